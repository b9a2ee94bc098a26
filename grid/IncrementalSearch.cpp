// The incremental search: letters, digits, '-' and '_' typed less than a
// second apart make a text, and the next shown folder or image name that
// begins with it becomes current.
#include "grid/FolderImageGrid.h"

#include <QPointer>

#include <algorithm>

namespace lv {

namespace {

// Keys typed closer together than this add to the text; a longer pause
// starts a new one.
constexpr int64_t kMsEntreCars = 1000;

// Whether the name begins with the search text, case ignored. The text
// holds only capitals, digits, '-' and '_', and the only characters that
// upper-case to those are the small letters a to z: any wider mapping
// (the dotless i, the long s) would find names that the search never did.
bool CommencePar(const QString& cNom, const QString& cTexte)
{
  if (cNom.size() < cTexte.size())
    return false;
  for (qsizetype i = 0; i < cTexte.size(); ++i) {
    char16_t c = cNom[i].unicode();
    if (c >= u'a' && c <= u'z')
      c = char16_t(c - u'a' + u'A');
    if (c != cTexte[i].unicode())
      return false;
  }
  return true;
}

} // namespace

void TFolderImageGrid::FixeHorlogeRecherche(THorlogeMs horloge)
{
  horlogeRech = std::move(horloge);
  nMsDernCar = horlogeRech();
}

void TFolderImageGrid::ToucheRecherche(char cCar)
{
  const int64_t nMaintenant = horlogeRech();
  if (nMaintenant - nMsDernCar < kMsEntreCars)
    cTexteRech += QLatin1Char(cCar);
  else
    cTexteRech = QString(QLatin1Char(cCar));
  QPointer<TFolderImageGrid> moi(this);
  RechercheCarParCar();
  if (moi)
    nMsDernCar = horlogeRech();
}

void TFolderImageGrid::RechercheCarParCar()
{
  if (!HasCurrentCell())
    return;
  const int nCol = CurrentDataCol();
  const int nLig = CurrentDataRow();
  const TEnrContLig* C = Ligne(nLig);
  if (!C)
    return;
  const int nLignes = NbLignes();
  // From a folder, the rows after it and round to the one before it; from
  // an image, the images after it, the rows after its own, and round to its
  // own row again from its first image.
  int r = C->lRep ? nLig + 1 : nLig;
  const int nArret = C->lRep ? nLig : nLig + 1;
  size_t kDebut = C->lRep ? 0 : size_t(std::max(0, nCol - C->nNiv));
  bool lEnroule = false;
  for (;;) {
    if (r > nLignes) {
      // Round once at the most: from an image of the last row the stop row
      // lies past the last row and is never reached.
      if (!_RechCarPCarCyclique || lEnroule)
        return;
      r = 1;
      lEnroule = true;
    }
    if (lEnroule && r == nArret)
      return;
    if (RowVisible(r)) {
      const TEnrContLig* lig = Ligne(r);
      if (lig->lRep) {
        if (CommencePar(lig->cNom, cTexteRech)) {
          RendCourante(lig->nNiv + 1, r);
          return;
        }
      } else {
        for (size_t k = kDebut; k < lig->lstImg.size(); ++k) {
          if (CommencePar(lig->lstImg[k].pEnr->cNomAff, cTexteRech)) {
            RendCourante(lig->nNiv + 1 + int(k), r);
            return;
          }
        }
      }
    }
    kDebut = 0;
    ++r;
  }
}

} // namespace lv
