// The looks given to rows and cells (colour, font, alignment, read-only
// rows), how they resolve to what a cell is painted with, and how they stay
// with their rows when rows are inserted or dropped; the grid's own colours.
#include "platform/widgets/TsGrid.h"

#include <algorithm>

namespace lv {

// Returns the row's own look, or null when it has none; the empty check skips the lookup when no
// row has a look.
const TtsGrid::TAspect* TtsGrid::AspectLigne(int row) const
{
  if (aspectsLignes_.empty())
    return nullptr;
  const auto it = aspectsLignes_.find(row);
  return it == aspectsLignes_.end() ? nullptr : &it->second;
}

// Cell looks are keyed by (row, col), row first, unlike the (col, row) order of the arguments;
// null when the cell has no look.
const TtsGrid::TAspect* TtsGrid::AspectCellule(int col, int row) const
{
  if (aspectsCellules_.empty())
    return nullptr;
  const auto it = aspectsCellules_.find({row, col});
  return it == aspectsCellules_.end() ? nullptr : &it->second;
}

// operator[] creates an empty look for a row that had none, so each setter calls RetireSiVide
// afterwards to keep only looks that set something.
TtsGrid::TAspect& TtsGrid::AspectLigneModifiable(int row) { return aspectsLignes_[row]; }

TtsGrid::TAspect& TtsGrid::AspectCelluleModifiable(int col, int row) { return aspectsCellules_[{row, col}]; }

// Erases the row's look only once every part of it is unset; a missing row is left alone.
void TtsGrid::RetireSiVide(int row)
{
  if (const auto it = aspectsLignes_.find(row); it != aspectsLignes_.end() && it->second.Vide())
    aspectsLignes_.erase(it);
}

void TtsGrid::RetireSiVide(int col, int row)
{
  if (const auto it = aspectsCellules_.find({row, col}); it != aspectsCellules_.end() && it->second.Vide())
    aspectsCellules_.erase(it);
}

// Erases looks of rows beyond Rows() or columns beyond Cols(), and any empty look; erase hands
// back the next iterator, so the loop never steps on an erased entry.
void TtsGrid::NettoieAspects()
{
  for (auto it = aspectsLignes_.begin(); it != aspectsLignes_.end();)
    it = it->first > Rows() || it->second.Vide() ? aspectsLignes_.erase(it) : std::next(it);
  for (auto it = aspectsCellules_.begin(); it != aspectsCellules_.end();)
    it = it->first.first > Rows() || it->first.second > Cols() || it->second.Vide() ? aspectsCellules_.erase(it)
                                                                                     : std::next(it);
}

// Fills the given maps with each look at its shifted row; insertions must be sorted by nPos for
// upper_bound. Example: insertions at 2 and 5 move row 1 to 1, row 4 to 5 and row 5 to 7. emplace
// keeps any entry already in the output maps.
void TtsGrid::AspectsDecales(const std::vector<TtsRowInsertion>& insertions, std::map<int, TAspect>& lignes,
                             std::map<std::pair<int, int>, TAspect>& cellules) const
{
  // A row moves down by the number of rows inserted at or above it.
  const auto decalee = [&](int row) {
    const auto fin = std::upper_bound(insertions.begin(), insertions.end(), row,
        [](int r, const TtsRowInsertion& l) { return r < l.nPos; });
    return row + static_cast<int>(fin - insertions.begin());
  };
  for (const auto& [row, a] : aspectsLignes_)
    lignes.emplace(decalee(row), a);
  for (const auto& [cle, a] : aspectsCellules_)
    cellules.emplace(std::pair{decalee(cle.first), cle.second}, a);
}

// Only the row's own colour, with no fallback; nullopt when the row has no look or no colour. The
// other Row and Cell getters below work the same way.
std::optional<TColor> TtsGrid::RowColor(int row) const
{
  const TAspect* a = AspectLigne(row);
  return a ? a->couleur : std::nullopt;
}

std::optional<QFont> TtsGrid::RowFont(int row) const
{
  const TAspect* a = AspectLigne(row);
  return a ? a->police : std::nullopt;
}

std::optional<Qt::Alignment> TtsGrid::RowAlignment(int row) const
{
  const TAspect* a = AspectLigne(row);
  return a ? a->alignement : std::nullopt;
}

std::optional<TColor> TtsGrid::CellColor(int col, int row) const
{
  const TAspect* a = AspectCellule(col, row);
  return a ? a->couleur : std::nullopt;
}

std::optional<QFont> TtsGrid::CellFont(int col, int row) const
{
  const TAspect* a = AspectCellule(col, row);
  return a ? a->police : std::nullopt;
}

std::optional<Qt::Alignment> TtsGrid::CellAlignment(int col, int row) const
{
  const TAspect* a = AspectCellule(col, row);
  return a ? a->alignement : std::nullopt;
}

// Rows outside 1..Rows() are ignored. Passing nullopt clears just the colour, and the look goes
// once nothing else is set. The whole grid is repainted because a row spans all columns.
void TtsGrid::SetRowColor(int row, std::optional<TColor> c)
{
  if (row < 1 || row > Rows())
    return;
  AspectLigneModifiable(row).couleur = c;
  RetireSiVide(row);
  InvalidateGrid();
}

void TtsGrid::SetRowFont(int row, std::optional<QFont> f)
{
  if (row < 1 || row > Rows())
    return;
  AspectLigneModifiable(row).police = std::move(f);
  RetireSiVide(row);
  InvalidateGrid();
}

void TtsGrid::SetRowAlignment(int row, std::optional<Qt::Alignment> a)
{
  if (row < 1 || row > Rows())
    return;
  AspectLigneModifiable(row).alignement = a;
  RetireSiVide(row);
  InvalidateGrid();
}

// Cells outside the grid are ignored; only that cell is repainted.
void TtsGrid::SetCellColor(int col, int row, std::optional<TColor> c)
{
  if (col < 1 || col > Cols() || row < 1 || row > Rows())
    return;
  AspectCelluleModifiable(col, row).couleur = c;
  RetireSiVide(col, row);
  InvalidateCell(col, row);
}

void TtsGrid::SetCellFont(int col, int row, std::optional<QFont> f)
{
  if (col < 1 || col > Cols() || row < 1 || row > Rows())
    return;
  AspectCelluleModifiable(col, row).police = std::move(f);
  RetireSiVide(col, row);
  InvalidateCell(col, row);
}

void TtsGrid::SetCellAlignment(int col, int row, std::optional<Qt::Alignment> a)
{
  if (col < 1 || col > Cols() || row < 1 || row > Rows())
    return;
  AspectCelluleModifiable(col, row).alignement = a;
  RetireSiVide(col, row);
  InvalidateCell(col, row);
}

// The cell's colour wins over its row's, which wins over the grid colour cCouleur_.
TColor TtsGrid::EffectiveCellColor(int col, int row) const
{
  if (const TAspect* a = AspectCellule(col, row); a && a->couleur)
    return *a->couleur;
  if (const TAspect* a = AspectLigne(row); a && a->couleur)
    return *a->couleur;
  return cCouleur_;
}

// Same order as for the colour, ending at the widget's font.
QFont TtsGrid::EffectiveCellFont(int col, int row) const
{
  if (const TAspect* a = AspectCellule(col, row); a && a->police)
    return *a->police;
  if (const TAspect* a = AspectLigne(row); a && a->police)
    return *a->police;
  return font();
}

// Example: a row alignment of AlignRight alone, with no cell alignment, gives AlignRight |
// AlignTop; with no look at all, left and top.
Qt::Alignment TtsGrid::EffectiveCellAlignment(int col, int row) const
{
  Qt::Alignment al = Qt::AlignLeft | Qt::AlignTop;
  if (const TAspect* a = AspectCellule(col, row); a && a->alignement)
    al = *a->alignement;
  else if (const TAspect* b = AspectLigne(row); b && b->alignement)
    al = *b->alignement;
  // What an alignment leaves out of one direction is left, or top.
  if ((al & Qt::AlignHorizontal_Mask) == 0)
    al |= Qt::AlignLeft;
  if ((al & Qt::AlignVertical_Mask) == 0)
    al |= Qt::AlignTop;
  return al;
}

// Repaints only when the setting changes.
void TtsGrid::SetWordWrap(bool l)
{
  if (l == lRetourLigne_)
    return;
  lRetourLigne_ = l;
  InvalidateGrid();
}

// cCouleur_ is also the fallback colour of every cell without one and the fill under the cells,
// hence the full repaint.
void TtsGrid::SetColor(TColor c)
{
  cCouleur_ = c;
  InvalidateGrid();
}

void TtsGrid::SetLineColor(TColor c)
{
  cCouleurLignes_ = c;
  InvalidateGrid();
}

void TtsGrid::SetFixedLineColor(TColor c)
{
  cCouleurLignesFixes_ = c;
  InvalidateGrid();
}

} // namespace lv
