// The grid's geometry: the column count the visible rows need, fitted or
// default column widths, the two row heights that follow the font and the
// thumbnail size, and the showing and hiding of a folder's subtree.
#include "grid/FolderImageGrid.h"

#include <QFontMetrics>

#include <algorithm>

namespace lv {

void TFolderImageGrid::ChangePolice(const QString& cNom, int nTaille)
{
  QFont f = font();
  f.setFamily(cNom);
  if (nTaille > 0)
    f.setPointSize(nTaille);
  setFont(f);
  // Measured at once, without letting pending events run: a queued click
  // could otherwise free this grid in the middle of the call.
  const QFontMetrics fm(font());
  nHautLigRep = std::max(18, fm.height() + 4);
  nHautLigImg = _DimVig + nHautLigRep + 2;
  for (int r = 1; r <= NbLignes(); ++r)
    SetRowHeight(r, Ligne(r)->lRep ? nHautLigRep : nHautLigImg);
  if (_AdaptLargCol)
    AdapteLargCol();
}

void TFolderImageGrid::CalculeNbCol()
{
  int n = 0;
  for (int r = 1; r <= NbLignes(); ++r) {
    if (!RowVisible(r))
      continue;
    const TEnrContLig* lig = Ligne(r);
    n = std::max(n, lig->lRep ? lig->nNiv + 1 : lig->nNiv + int(lig->lstImg.size()));
  }
  SetCols(n);
  if (_AdaptLargCol)
    AdapteLargCol();
}

void TFolderImageGrid::AdapteLargCol()
{
  TSuspensionPeinture suspension(this);
  const QFontMetrics fm(font());
  const int nCols = Cols();
  std::vector<int> largs(size_t(nCols) + 1, 0);
  // One pass over the rows fills every column's largest request.
  for (int r = 1; r <= NbLignes(); ++r) {
    if (!RowVisible(r))
      continue;
    const TEnrContLig* lig = Ligne(r);
    if (lig->lRep) {
      const int c = lig->nNiv + 1;
      if (c <= nCols)
        largs[size_t(c)] = std::max(largs[size_t(c)], fm.horizontalAdvance(lig->cNom) + 21);
    } else {
      for (size_t k = 0; k < lig->lstImg.size(); ++k) {
        const int c = lig->nNiv + 1 + int(k);
        if (c > nCols)
          break;
        const int w = std::max(fm.horizontalAdvance(lig->lstImg[k].pEnr->cNomAff) + 3, _DimVig + 3);
        largs[size_t(c)] = std::max(largs[size_t(c)], w);
      }
    }
  }
  for (int c = 1; c <= nCols; ++c)
    SetColWidth(c, largs[size_t(c)]);
}

void TFolderImageGrid::MontreDescendants(bool lFerme, int nLig, int nNiv)
{
  MontreLignesDescendants(lFerme, nLig, nNiv);
  CalculeNbCol();
}

void TFolderImageGrid::MontreLignesDescendants(bool lFerme, int nLig, int nNiv)
{
  // visibles[k]: whether the latest folder row seen at depth nNiv + k is
  // visible; a row's parent is the latest folder row one level up.
  std::vector<bool> visibles{true};
  for (int r = nLig + 1; r <= NbLignes(); ++r) {
    const TEnrContLig* lig = Ligne(r);
    if (lig->nNiv <= nNiv)
      break;
    const size_t k = size_t(lig->nNiv - nNiv);
    if (lFerme) {
      SetRowVisible(r, false);
    } else if (k == 1) {
      SetRowVisible(r, true);
    } else if (!lig->pParent->lFerme) {
      SetRowVisible(r, visibles[k - 1]);
    }
    if (lig->lRep) {
      visibles.resize(k + 1);
      visibles[k] = RowVisible(r);
    }
  }
}

void TFolderImageGrid::SetDimVig(int value)
{
  _DimVig = value;
  SetDefaultColWidth(value + 3);
}

void TFolderImageGrid::SetNbMaxImgPrLig(int value)
{
  if (value >= 2 && value <= 32)
    _NbMaxImgPrLig = value;
}

void TFolderImageGrid::SetAdaptLargCol(bool value)
{
  _AdaptLargCol = value;
  if (value)
    AdapteLargCol();
}

} // namespace lv
