#pragma once
// Where the program keeps its files. "LV.ini" and the cache folder
// "Vignettes/" sit beside the executable when that folder is writable;
// otherwise in the user's configuration and cache folders. Resolved once at
// start; tests set their own.
#include <QString>

namespace lv {

struct TEmplacements {
  QString cDossierProgramme;   // the executable's folder, ending with '/'
  QString cFichierIni;         // full path of LV.ini
  QString cDossierVignettes;   // the thumbnail cache folder, ending with '/'
};

// Works out the places for an executable living in cDossierProgramme.
TEmplacements ResoutEmplacements(const QString& cDossierProgramme);
// The places in force (resolved from the running executable on first use).
const TEmplacements& Emplacements();
void DefinitEmplacements(const TEmplacements& e);

// A folder path with exactly one trailing '/'.
QString AvecSeparateur(const QString& cDossier);

} // namespace lv
