// What the grid answers about its cells: which one is current, whether a
// cell shows a folder's name or an image, and the path and figures under it.
#include "grid/FolderImageGrid.h"

namespace lv {

void TFolderImageGrid::CelluleCourante(bool lCourante, int& nCol, int& nLig) const
{
  if (!lCourante)
    return;
  nCol = CurrentDataCol();
  nLig = CurrentDataRow();
}

bool TFolderImageGrid::EstCelluleRep(bool lCourante, int nCol, int nLig) const
{
  CelluleCourante(lCourante, nCol, nLig);
  // Ligne() knows no row 0, none past the last and none of an emptied grid.
  const TEnrContLig* lig = Ligne(nLig);
  return nCol > 0 && lig && lig->lRep && nCol == lig->nNiv + 1;
}

bool TFolderImageGrid::EstCelluleImg(bool lCourante, int nCol, int nLig) const
{
  CelluleCourante(lCourante, nCol, nLig);
  return nCol > 0 && ImageCellule(nCol, nLig) != nullptr;
}

bool TFolderImageGrid::EstRep(bool lCourante, int& nCol, int& nLig) const
{
  CelluleCourante(lCourante, nCol, nLig);
  return EstCelluleRep(false, nCol, nLig);
}

bool TFolderImageGrid::EstImg(bool lCourante, int& nCol, int& nLig) const
{
  CelluleCourante(lCourante, nCol, nLig);
  return EstCelluleImg(false, nCol, nLig);
}

QString TFolderImageGrid::NomRep(bool lCourante, int nCol, int nLig) const
{
  if (!EstRep(lCourante, nCol, nLig))
    return {};
  return Ligne(nLig)->cChemin;
}

QString TFolderImageGrid::NomImg(bool lCourante, int nCol, int nLig) const
{
  if (!EstImg(lCourante, nCol, nLig))
    return {};
  return Ligne(nLig)->cChemin + ImageCellule(nCol, nLig)->cNomFic;
}

bool TFolderImageGrid::InfosRep(bool lCourante, int nCol, int nLig, QString& cChemin, int& nNbImg,
    long double& xTailleKo) const
{
  if (!EstRep(lCourante, nCol, nLig))
    return false;
  const TEnrContLig* lig = Ligne(nLig);
  cChemin = lig->cChemin;
  nNbImg = lig->nNbImg;
  xTailleKo = lig->xTailleKo;
  return true;
}

bool TFolderImageGrid::InfosImg(bool lCourante, int nCol, int nLig, QString& cNomComplet, int64_t& nTaille,
    int32_t& nDate) const
{
  if (!EstImg(lCourante, nCol, nLig))
    return false;
  const TEnrContCell* img = ImageCellule(nCol, nLig);
  cNomComplet = Ligne(nLig)->cChemin + img->cNomFic;
  nTaille = img->nTaille;
  nDate = img->nDate;
  return true;
}

int TFolderImageGrid::LigneParent(int nIndex) const
{
  if (nIndex < 0 || nIndex >= NbLignes())
    return -1;
  const TEnrContLig* pParent = lstContLig[size_t(nIndex)]->pParent;
  if (!pParent)
    return -1;
  // A folder's rows all follow its own, so the search goes up from the row.
  for (int i = nIndex - 1; i >= 0; --i)
    if (lstContLig[size_t(i)].get() == pParent)
      return i;
  return -1;
}

} // namespace lv
