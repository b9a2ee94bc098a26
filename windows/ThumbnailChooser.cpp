#include "windows/ThumbnailChooser.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "platform/widgets/TsGrid.h"

namespace lv {

namespace {

// The pack draws a one-pixel line after every column and row, outside the
// width and height it is given.
constexpr int kLigne = 1;

} // namespace

void DimensionneChoixVig(int nDimVig, int nMaxCol, int nLargeur, int nHauteur, TtsGrid& grChoix, QWidget& pnChoix,
    int nNbImages)
{
  const int nCellule = std::max(1, nDimVig + 3);
  grChoix.SetDefaultColWidth(nCellule - kLigne);
  grChoix.SetDefaultRowHeight(nCellule - kLigne);
  const int m = grChoix.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grChoix) + 6;
  // A space narrower than one cell still gets its column: the panel then
  // reaches past the space rather than hold no image.
  int nCol = std::max(1, (nLargeur - pnChoix.x() - m) / nCellule);
  if (nMaxCol != -1)
    nCol = std::max(1, std::min(nCol, nMaxCol));
  const int nImages = std::max(0, nNbImages);
  int nLig = 1;
  if (nImages > nCol)
    nLig = nImages / nCol + (nImages % nCol != 0 ? 1 : 0);
  else
    nCol = std::max(1, nImages);
  // Columns and rows already there keep their sizes: they are given again.
  grChoix.SetCols(nCol);
  grChoix.SetRows(nLig);
  for (int c = 1; c <= nCol; ++c)
    grChoix.SetColWidth(c, nCellule - kLigne);
  for (int r = 1; r <= nLig; ++r)
    grChoix.SetRowHeight(r, nCellule - kLigne);
  const long long nHautLignes = (long long)nLig * nCellule + 6;
  const int nHaut = int(std::clamp<long long>(std::min<long long>(nHauteur - pnChoix.y() - 6, nHautLignes), 1, 1 << 24));
  pnChoix.resize(nCol * nCellule + m, nHaut);
}

int ImageCelluleChoix(int nCol, int nLig, int nNbCol, int nNbImages)
{
  if (nCol < 1 || nLig < 1 || nNbCol < 1 || nCol > nNbCol)
    return -1;
  const long long n = (long long)(nLig - 1) * nNbCol + nCol - 1;
  return n < nNbImages ? int(n) : -1;
}

QPoint CelluleImageChoix(int n, int nNbCol)
{
  const int c = std::max(1, nNbCol);
  return {n % c + 1, n / c + 1};
}

void MontreLigneChoix(TtsGrid& grChoix, int nLig)
{
  if (nLig < 1 || nLig > grChoix.Rows())
    return;
  const int nHaut = grChoix.TopRow();
  const int nVisibles = std::max(1, grChoix.VisibleRowCount());
  if (nLig < nHaut)
    grChoix.SetTopRow(nLig);
  else if (nLig >= nHaut + nVisibles)
    grChoix.SetTopRow(nLig - nVisibles + 1);
}

} // namespace lv
