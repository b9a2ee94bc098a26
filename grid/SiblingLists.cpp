// The siblings of the current folder or image, for the menu that goes to
// one of them: their list, or the cell of one of them.
#include "grid/FolderImageGrid.h"

#include "grid/ChildRows.h"

namespace lv {

int TFolderImageGrid::ListeFreres(bool lListe, QStringList& lst, int nIndice, int& nCol, int& nLig) const
{
  int nResultat = -1;
  CelluleCourante(true, nCol, nLig);
  const bool lRep = EstCelluleRep(false, nCol, nLig);
  if (nLig <= 1 || (!lRep && !EstCelluleImg(false, nCol, nLig)))
    return -1;
  const int nParent = LigneParent(nLig - 1);
  if (nParent < 0)
    return -1;
  const int nColCour = nCol, nLigCour = nLig;
  int j = 0;
  bool lListeFaite = false;
  auto frere = [&](int nColFrere, int nLigFrere, const QString& cNom, bool lCourant) {
    if (lListe) {
      if (!lListeFaite) {
        lst = QStringList();
        lListeFaite = true;
      }
      lst << cNom;
      if (lCourant)
        nResultat = j;
    } else if (j == nIndice) {
      nCol = nColFrere;
      nLig = nLigFrere;
      nResultat = 1;
    }
    ++j;
  };
  ParcourtLignesEnfants(lstContLig, nParent, [&](int i, const TEnrContLig& lig) {
    const int r = i + 1;
    if (lRep) {
      if (lig.lRep)
        // The row, not the name shown: two names of one folder can show
        // alike (the same word in UTF-8 and in Latin-1).
        frere(lig.nNiv + 1, r, lig.cNom, r == nLigCour);
    } else if (!lig.lRep) {
      for (size_t k = 0; k < lig.lstImg.size(); ++k) {
        const int c = lig.nNiv + 1 + int(k);
        frere(c, r, lig.lstImg[k].pEnr->cNomFic, r == nLigCour && c == nColCour);
        if (!lListe && nResultat == 1)
          break;
      }
    }
    return lListe || nResultat != 1;
  });
  return nResultat;
}

} // namespace lv
