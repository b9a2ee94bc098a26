/*
 * Maps item ids, which are also table row numbers, to their group, their labels and their display
 * text for one image. TexteMD takes the file name, size and date straight from the image record.
 * It reaches every other item through ChampMD, which picks the matching field of the EXIF or IPTC
 * record. Headers and ids with no field give no pointer and hence an empty text.
 */
#include "windows/TableauMDItems.h"

#include "grid/SizeDateTexts.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/MetadataLabels.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/files/FileNames.h"

namespace lv {

int GroupeMD(int nIdDonnee)
{
  // Example: 4 gives 0, 6 gives 1, and both 19 and 40 give 2.
  return nIdDonnee >= kLigneIPTC ? 2 : nIdDonnee > 5 ? 1 : 0;
}

QString NomLigneMD(int nIdDonnee)
{
  return NomItemTableauMD(nIdDonnee);
}

QString LibelleMD(int nIdDonnee)
{
  const QString cNom = NomLigneMD(nIdDonnee);
  if (nIdDonnee < kLigneIPTC)
    return cNom;
  // Sub-group headers sit at rows 20, 30 and 35: id 27 takes row 20's name, 31 takes row 30's and
  // 36 takes row 35's.
  const int nSousGroupe = nIdDonnee <= 29 ? 20 : nIdDonnee <= 34 ? 30 : 35;
  return NomLigneMD(nSousGroupe) + QLatin1Char('-') + cNom;
}

int FinGroupeMD(int nLigneGroupe)
{
  switch (nLigneGroupe) {
  case kLigneGeneral: return 5;
  case kLigneEXIF: return 18;
  case kLigneIPTC: return kDerniereLigneMD;
  default: return 0;
  }
}

const QString* ChampMD(const TEnrContCell& img, int nIdDonnee)
{
  // Ids 7 to 18 read only the EXIF record; 18 falls to the default, the comment field.
  if (nIdDonnee >= 7 && nIdDonnee <= 18) {
    const TEnrMDEXIF* e = img.pEXIF.get();
    if (!e)
      return nullptr;
    switch (nIdDonnee) {
    case 7: return &e->cAppareil;
    case 8: return &e->cFocale;
    case 9: return &e->cVitesse;
    case 10: return &e->cDiaphragme;
    case 11: return &e->cDate;
    case 12: return &e->cISO;
    case 13: return &e->cOrientation;
    case 14: return &e->cModeExpo;
    case 15: return &e->cModeMesure;
    case 16: return &e->cBalanceBlancs;
    case 17: return &e->cFlash;
    default: return &e->cCommentaire;
    }
  }
  const TEnrMDIPTC* i = img.pIPTC.get();
  if (!i)
    return nullptr;
  switch (nIdDonnee) {
  case 21: return &i->cTitre;
  case 22: return &i->cTexte;
  case 23: return &i->cDroitsAuteur;
  case 24: return &i->cAuteurLegende;
  case 25: return &i->cContact;
  case 26: return &i->cInstrSpec;
  case 27: return &i->cMotsCles;
  case 28: return &i->cCategories;
  case 29: return &i->cUrgence;
  case 31: return &i->cAuteur;
  case 32: return &i->cTitreAuteur;
  case 33: return &i->cCredits;
  case 34: return &i->cSource;
  case 36: return &i->cNom;
  case 37: return &i->cDate;
  case 38: return &i->cVille;
  case 39: return &i->cEtat;
  case 40: return &i->cPays;
  default: return nullptr;
  }
}

QString TexteMD(const TEnrContCell& img, int nIdDonnee)
{
  switch (nIdDonnee) {
  case 3: return NomAffichable(img.cNomFic);
  case 4: return TailleEnTexte(img.nTaille);
  case 5: return DateEnTexte(img.nDate, QString());
  default: break;
  }
  const QString* c = ChampMD(img, nIdDonnee);
  // Missing records, header rows and empty values all give an empty text, so a unit or prefix
  // never shows alone. Example: a focal "50" gives "50 mm", an aperture "2.8" gives "f/2.8".
  if (!c || c->isEmpty())
    return QString();
  switch (nIdDonnee) {
  case 8: return *c + QStringLiteral(" mm");
  case 9: return *c + QStringLiteral(" s");
  case 10: return QStringLiteral("f/") + *c;
  case 11:
  case 37: return DateMDEnTexte(*c);
  default: return *c;
  }
}

QString NomFichierAffiche(const TEnrContCell& img)
{
  const QString c = TexteMD(img, kLigneImage);
  // With no '/', lastIndexOf gives -1 and the whole text is kept; "a/b.jpg" gives "b.jpg".
  return c.mid(c.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace lv
