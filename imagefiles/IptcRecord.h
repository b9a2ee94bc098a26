#pragma once
// The IPTC texts (the application record) of one image, made once when
// read. An empty text means "not found".
#include <QString>

namespace lv {

struct TEnrMDIPTC {
  QString cTitre;          // headline
  QString cTexte;          // caption / abstract
  QString cDroitsAuteur;   // copyright notice
  QString cAuteurLegende;  // caption writer
  QString cContact;
  QString cInstrSpec;      // special instructions
  QString cMotsCles;       // every keyword, blank-separated
  QString cCategories;     // category, then the supplemental categories
  QString cUrgence;
  QString cAuteur;         // by-line
  QString cTitreAuteur;    // by-line title
  QString cCredits;
  QString cSource;
  QString cNom;            // object name
  QString cDate;           // date created, day/month/year
  QString cVille;          // city, then the sub-location
  QString cEtat;           // province or state
  QString cPays;           // country name, then the country code
};

} // namespace lv
