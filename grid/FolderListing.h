#pragma once
// Listing one folder for the grid: its sub-folders and its image files, each
// in the order the grid shows them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace lv {

// One image file found while a folder is read; lives only for that reading.
struct TEnrFicImg {
  QString cNom;       // file name, without folder
  int64_t nTaille = 0; // size in bytes
  int32_t nDate = -1;  // last-write time, packed (-1 when it has no packed form)
  QByteArray octets;   // the name as the file system gives it, for the sort
};

struct TContenuDossier {
  QStringList lstSousReps;           // sub-folder names, sorted for display
  std::vector<TEnrFicImg> lstFics;   // image files, sorted by name
};

// Byte-wise order of the file names as the file system stores them: a name
// that is a prefix of another comes first, every capital before every small
// letter (IMG_10.JPG before IMG_9.JPG).
bool CompareNomsFic(const TEnrFicImg& a, const TEnrFicImg& b);

// Lists cChemin (ending with '/'). Names beginning with '.' are skipped.
// Folders, and links to folders, are sub-folders; regular files (after
// following links) with a JPEG extension are images, and so are the other
// supported kinds when lLitImgRAW is set; everything else is ignored. A
// folder that cannot be listed gives two empty lists.
TContenuDossier ListeDossier(const QString& cChemin, bool lLitImgRAW);

// The listing a grid's reading makes: ListeDossier, or the function a test
// put in its place (a listing that fails part-way, as when memory runs
// out). Called on the user-interface thread only.
using TListeurDossier = std::function<TContenuDossier(const QString& cChemin, bool lLitImgRAW)>;
TContenuDossier ListeDossierPourLecture(const QString& cChemin, bool lLitImgRAW);
// An empty function gives back ListeDossier.
void RemplaceListeurDossier(TListeurDossier listeur);

// Sorts folder names for display: the default locale's comparison of the
// names as shown, without regard to case; names equal in it kept in
// byte-wise order so that the result never depends on the order of the
// listing.
void TrieSousReps(QStringList& lst);

} // namespace lv
