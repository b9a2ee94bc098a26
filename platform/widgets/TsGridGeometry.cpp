// Where the grid's rows and columns lie in its viewport: the geometry, the
// scrolling and the cell under a point.
#include "platform/widgets/TsGrid.h"

#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "platform/widgets/TsGridInternals.h"

namespace lv {

using tsgrid::kLigne;

// --- Geometry ------------------------------------------------------------------

void TtsGrid::GeometrieChangee()
{
  // Marks the cached axes as stale; CalculeGeometrie rebuilds them on their next use.
  lGeometrieValide_ = false;
  // Only one queued apply is pending at a time. AppliqueGeometrie clears the flag, so a direct
  // call made in the meantime turns the queued one into a no-op.
  if (!lAppliquePrevue_) {
    lAppliquePrevue_ = true;
    // Scroll bars follow once the caller's batch of changes is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (lAppliquePrevue_)
            AppliqueGeometrie();
        },
        Qt::QueuedConnection);
  }
  InvalidateGrid();
}

void TtsGrid::CalculeGeometrie() const
{
  if (lGeometrieValide_)
    return;
  // construit builds one axis. visibles lists the shown entries by number (from 1), and pos[k] is
  // where the k-th shown entry starts, plus one last end value. index maps an entry to its shown
  // index, or to -1 when hidden. For example, sizes 20, hidden and 30 with a line of L give
  // visibles {1,3}, pos {0,20+L,50+2L} and index {0,-1,1}.
  auto construit = [](TAxe& axe, size_t n, int nFixes, auto visible, auto taille) {
    axe.visibles.clear();
    axe.pos.clear();
    axe.index.assign(n, -1);
    axe.nFixes = 0;
    // Positions are summed as long long, so many large rows cannot overflow.
    long long p = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!visible(i))
        continue;
      axe.index[i] = static_cast<int>(axe.visibles.size());
      axe.visibles.push_back(static_cast<int>(i) + 1);
      axe.pos.push_back(p);
      p += taille(i) + kLigne;
      // Hidden fixed entries are not counted, so the fixed shown entries are always the first
      // nFixes of visibles.
      if (static_cast<int>(i) < nFixes)
        ++axe.nFixes;
    }
    axe.pos.push_back(p);
  };
  construit(
      geoLignes_, lignes_.size(), nLigFixes_, [this](size_t i) { return lignes_[i].lVisible; },
      [this](size_t i) { return lignes_[i].nHaut; });
  construit(
      geoColonnes_, colonnes_.size(), nColFixes_, [this](size_t i) { return colonnes_[i].lVisible; },
      [this](size_t i) { return colonnes_[i].nLarg; });
  lGeometrieValide_ = true;
}

// The height of the title band, with its line, or 0 when titles are off.
int TtsGrid::HautTitres() const { return lTitres_ ? nHautTitres_ + kLigne : 0; }

int TtsGrid::HautCorps() const
{
  CalculeGeometrie();
  // The result is clamped to 2^28, so the conversion to int cannot overflow.
  const long long y = HautTitres() + geoLignes_.Fixe();
  return static_cast<int>(std::min<long long>(y, 1 << 28));
}

int TtsGrid::GaucheCorps() const
{
  CalculeGeometrie();
  return static_cast<int>(std::min<long long>(geoColonnes_.Fixe(), 1 << 28));
}

int TtsGrid::IndexVisible(int row) const
{
  CalculeGeometrie();
  // Out of range gives -1, as a hidden row does through index.
  if (row < 1 || row > Rows())
    return -1;
  return geoLignes_.index[static_cast<size_t>(row - 1)];
}

int TtsGrid::IndexColonne(int col) const
{
  CalculeGeometrie();
  if (col < 1 || col > Cols())
    return -1;
  return geoColonnes_.index[static_cast<size_t>(col - 1)];
}

// The smallest index from which the remaining scrolled rows (columns) fit in
// the given room, never below the first scrolled one.
static int IndexDebutMax(const std::vector<long long>& pos, int nFixes, int nVis, long long place)
{
  const long long total = pos.back();
  // The search finds the first start from which the rest fits in the room. For example, pos
  // {0,21,42,63}, no fixed rows and a room of 40 look for 63-40=23 and find 42, so k=2, and the
  // last 21 fit.
  auto it = std::lower_bound(pos.begin() + nFixes, pos.end() - 1, total - place);
  const int k = static_cast<int>(it - pos.begin());
  // The result is kept between the first scrolled index and the last shown one.
  return std::clamp(k, nFixes, std::max(nFixes, nVis - 1));
}

int TtsGrid::IndexHautMax() const
{
  CalculeGeometrie();
  const int nVis = static_cast<int>(geoLignes_.visibles.size());
  return IndexDebutMax(geoLignes_.pos, geoLignes_.nFixes, nVis, viewport()->height() - HautCorps());
}

int TtsGrid::IndexGaucheMax() const
{
  CalculeGeometrie();
  const int nVis = static_cast<int>(geoColonnes_.visibles.size());
  return IndexDebutMax(geoColonnes_.pos, geoColonnes_.nFixes, nVis, viewport()->width() - GaucheCorps());
}

// The first scrolled entry at or after the kept number, no further than the
// largest allowed index; 0 when nothing scrolls.
static int PremierAffiche(const std::vector<int>& visibles, int nFixes, int nGarde, int kMax)
{
  if (static_cast<int>(visibles.size()) <= nFixes)
    return 0;
  // The kept number may be hidden or past the end, so the next shown entry is taken, or the last
  // one. It is capped at kMax, so the view never scrolls past what fills it.
  auto it = std::lower_bound(visibles.begin() + nFixes, visibles.end(), nGarde);
  int k = it == visibles.end() ? static_cast<int>(visibles.size()) - 1 : static_cast<int>(it - visibles.begin());
  k = std::min(k, kMax);
  return visibles[static_cast<size_t>(k)];
}

int TtsGrid::TopRow() const
{
  CalculeGeometrie();
  return PremierAffiche(geoLignes_.visibles, geoLignes_.nFixes, nLigHaut_, IndexHautMax());
}

int TtsGrid::LeftCol() const
{
  CalculeGeometrie();
  return PremierAffiche(geoColonnes_.visibles, geoColonnes_.nFixes, nColGauche_, IndexGaucheMax());
}

void TtsGrid::FixeHaut(int index)
{
  CalculeGeometrie();
  if (static_cast<int>(geoLignes_.visibles.size()) <= geoLignes_.nFixes)
    return;
  index = std::clamp(index, geoLignes_.nFixes, IndexHautMax());
  const int row = geoLignes_.visibles[static_cast<size_t>(index)];
  // The stored row may differ from TopRow when it is hidden or too far; only when both match is
  // there nothing to do.
  if (row == TopRow() && row == nLigHaut_)
    return;
  nLigHaut_ = row;
  // AppliqueGeometrie sets the scroll bars to the new top row.
  AppliqueGeometrie();
  InvalidateGrid();
}

void TtsGrid::FixeGauche(int index)
{
  CalculeGeometrie();
  if (static_cast<int>(geoColonnes_.visibles.size()) <= geoColonnes_.nFixes)
    return;
  index = std::clamp(index, geoColonnes_.nFixes, IndexGaucheMax());
  const int col = geoColonnes_.visibles[static_cast<size_t>(index)];
  if (col == nColGauche_)
    return;
  nColGauche_ = col;
  AppliqueGeometrie();
  InvalidateGrid();
}

// Index of the first shown entry at or after a number (the last one past
// the end).
static int IndexDepuisNumero(const std::vector<int>& visibles, int n)
{
  auto it = std::lower_bound(visibles.begin(), visibles.end(), n);
  return it == visibles.end() ? static_cast<int>(visibles.size()) - 1 : static_cast<int>(it - visibles.begin());
}

void TtsGrid::SetTopRow(int row)
{
  CalculeGeometrie();
  if (!geoLignes_.visibles.empty())
    FixeHaut(IndexDepuisNumero(geoLignes_.visibles, row));
}

void TtsGrid::SetLeftCol(int col)
{
  CalculeGeometrie();
  if (!geoColonnes_.visibles.empty())
    FixeGauche(IndexDepuisNumero(geoColonnes_.visibles, col));
}

void TtsGrid::ScrollRows(int n)
{
  // FixeHaut clamps, so a step past either end stops at the limit; a negative n scrolls up.
  const int k = IndexVisible(TopRow());
  if (k >= 0)
    FixeHaut(k + n);
}

// Entries fully shown from index k in the given room (an entry counts when
// it fits; its line may be cut).
static int NombreEntier(const std::vector<long long>& pos, int k, int nVis, long long place)
{
  if (k < 0)
    return 0;
  const long long p0 = pos[static_cast<size_t>(k)];
  int n = 0;
  for (int i = k; i < nVis; ++i) {
    // An entry counts when its end, without its trailing line, fits. For example, pos {0,21,42}, a
    // line of 1 and a room of 40 count entry 0 (20 ≤ 40) and stop at entry 1 (41 > 40), giving 1.
    if (pos[static_cast<size_t>(i + 1)] - kLigne - p0 > place)
      break;
    ++n;
  }
  return n;
}

int TtsGrid::VisibleRowCount() const
{
  CalculeGeometrie();
  // With no row to show at the top, the index is -1 and the count is 0.
  return NombreEntier(geoLignes_.pos, IndexVisible(TopRow()), static_cast<int>(geoLignes_.visibles.size()),
                      viewport()->height() - HautCorps());
}

int TtsGrid::VisibleColCount() const
{
  CalculeGeometrie();
  return NombreEntier(geoColonnes_.pos, IndexColonne(LeftCol()), static_cast<int>(geoColonnes_.visibles.size()),
                      viewport()->width() - GaucheCorps());
}

int TtsGrid::ClientWidth() const { return viewport()->width(); }

int TtsGrid::ClientHeight() const { return viewport()->height(); }

// The entry of one axis under a viewport coordinate: in the fixed part
// (from debutFixe) or in the scrolled one (from debutCorps, the first
// scrolled entry at kPremier); 0 for none.
static int EntreeSous(const std::vector<int>& visibles, const std::vector<long long>& pos, int nFixes, int kPremier,
                      long long debutFixe, long long debutCorps, long long v)
{
  // A point before the fixed part, such as on the titles for a row, lies on no entry.
  if (v < debutFixe)
    return 0;
  int i = -1;
  if (v < debutCorps) {
    const long long P = v - debutFixe;
    // Each entry spans from its start up to the next start, so a point on a line belongs to the
    // entry before it. An index of nFixes or more means the point is past the fixed entries.
    auto it = std::upper_bound(pos.begin(), pos.begin() + nFixes + 1, P);
    i = static_cast<int>(it - pos.begin()) - 1;
    if (i >= nFixes)
      return 0;
  } else {
    if (kPremier < 0)
      return 0;
    // The viewport coordinate becomes an axis position, counted from the start of the first
    // scrolled entry shown.
    const long long P = pos[static_cast<size_t>(kPremier)] + (v - debutCorps);
    auto it = std::upper_bound(pos.begin() + kPremier, pos.end(), P);
    i = static_cast<int>(it - pos.begin()) - 1;
    // A point past the last entry gives 0.
    if (i < kPremier || i >= static_cast<int>(visibles.size()))
      return 0;
  }
  return i >= 0 ? visibles[static_cast<size_t>(i)] : 0;
}

TtsClickPosition TtsGrid::CellFromXY(int x, int y, int& DataCol, int& DataRow) const
{
  DataCol = 0;
  DataRow = 0;
  CalculeGeometrie();
  // An x out of the viewport leaves DataCol at 0, but y is still checked.
  if (x >= 0 && x < viewport()->width())
    DataCol = EntreeSous(geoColonnes_.visibles, geoColonnes_.pos, geoColonnes_.nFixes, IndexColonne(LeftCol()), 0,
                         GaucheCorps(), x);
  if (y < 0 || y >= viewport()->height())
    return cpOutside;
  // The title band is a heading only above a column.
  if (y < HautTitres())
    return DataCol >= 1 ? cpHeading : cpOutside;
  DataRow = EntreeSous(geoLignes_.visibles, geoLignes_.pos, geoLignes_.nFixes, IndexVisible(TopRow()), HautTitres(),
                       HautCorps(), y);
  return DataCol >= 1 && DataRow >= 1 ? cpDataCell : cpOutside;
}

// A fixed entry from the start of its fixed part, a scrolled one from the
// first scrolled one shown; none before that one.
static bool Place(const std::vector<long long>& pos, int nFixes, int i, int kPremier, long long debutFixe,
                  long long debutCorps, int& p)
{
  long long v = 0;
  if (i < 0)
    return false;
  if (i < nFixes) {
    v = debutFixe + pos[static_cast<size_t>(i)];
  } else {
    // A scrolled entry before the first one shown, or one when nothing scrolls, has no place.
    if (kPremier < 0 || i < kPremier)
      return false;
    v = debutCorps + pos[static_cast<size_t>(i)] - pos[static_cast<size_t>(kPremier)];
  }
  // Far-off cells are clamped into int range; they are never on screen.
  p = static_cast<int>(std::min<long long>(v, 1 << 28));
  return true;
}

bool TtsGrid::XColonne(int col, int& x) const
{
  CalculeGeometrie();
  return Place(geoColonnes_.pos, geoColonnes_.nFixes, IndexColonne(col), IndexColonne(LeftCol()), 0, GaucheCorps(),
               x);
}

bool TtsGrid::YLigne(int row, int& y) const
{
  CalculeGeometrie();
  return Place(geoLignes_.pos, geoLignes_.nFixes, IndexVisible(row), IndexVisible(TopRow()), HautTitres(),
               HautCorps(), y);
}

bool TtsGrid::Disposition(int col, int row, TtsRect& r) const
{
  int x = 0, y = 0;
  // This fails for a hidden cell or a scrolled cell before the first one shown.
  if (!XColonne(col, x) || !YLigne(row, y))
    return false;
  r = {x, y, x + ColWidth(col), y + RowHeight(row)};
  return true;
}

TtsRect TtsGrid::CellRect(int col, int row) const
{
  TtsRect r;
  return Disposition(col, row, r) ? r : TtsRect{};
}

QRect TtsGrid::CellUpdateRect(int col, int row) const
{
  TtsRect r;
  if (!Disposition(col, row, r))
    return {};
  // The rectangle is grown by one pixel on each side, so the grid lines around it are repainted
  // too, then cut to the viewport.
  const QRect avecLignes(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2);
  return avecLignes.intersected(viewport()->rect());
}

// The first index to show so that entry k fits whole in the room, moving the
// least from kPremier.
static int IndexPourMontrer(const std::vector<long long>& pos, int kPremier, int k, long long place)
{
  // An entry before the first shown one becomes the first itself.
  if (k < kPremier)
    return k;
  int t = kPremier;
  const long long fin = pos[static_cast<size_t>(k + 1)] - kLigne;
  // The first index moves forward until entry k's end fits. For example, pos {0,21,42,63}, first
  // 0, k 2 and a room of 40 give an end of 62: 62 > 40 and 41 > 40, then 20 fits, so t=2.
  while (t < k && fin - pos[static_cast<size_t>(t)] > place)
    ++t;
  return t;
}

void TtsGrid::ScrollCellIntoView(int col, int row)
{
  CalculeGeometrie();
  const int k = IndexVisible(row);
  const int kHaut = IndexVisible(TopRow());
  // Fixed rows are always shown, and a hidden row has index -1, so neither scrolls.
  if (k >= geoLignes_.nFixes && kHaut >= 0) {
    const int t = IndexPourMontrer(geoLignes_.pos, kHaut, k, viewport()->height() - HautCorps());
    if (t != kHaut)
      FixeHaut(t);
  }
  const int j = IndexColonne(col);
  const int jGauche = IndexColonne(LeftCol());
  if (j >= geoColonnes_.nFixes && jGauche >= 0) {
    const int g = IndexPourMontrer(geoColonnes_.pos, jGauche, j, viewport()->width() - GaucheCorps());
    if (g != jGauche)
      FixeGauche(g);
  }
}

void TtsGrid::AppliqueGeometrie()
{
  // Clearing the flag makes any queued apply do nothing.
  lAppliquePrevue_ = false;
  CalculeGeometrie();
  // Keep the top row and left column where the grid allows them, so that
  // rows appended later do not make the view jump back.
  if (const int h = TopRow(); h >= 1)
    nLigHaut_ = h;
  if (const int g = LeftCol(); g >= 1)
    nColGauche_ = g;
  // The flag stops scrollContentsBy, which setValue may trigger, from changing the kept top row
  // and left column while the bars are set.
  lSynchroBarres_ = true;
  const int kHaut = IndexVisible(TopRow());
  QScrollBar* v = verticalScrollBar();
  // The bars count scrolled entries only: value 0 is the first scrolled entry, and the range ends
  // at the largest index that still fills the view.
  v->setRange(0, kHaut < 0 ? 0 : IndexHautMax() - geoLignes_.nFixes);
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setValue(kHaut < 0 ? 0 : kHaut - geoLignes_.nFixes);
  const int jGauche = IndexColonne(LeftCol());
  QScrollBar* hb = horizontalScrollBar();
  hb->setRange(0, jGauche < 0 ? 0 : IndexGaucheMax() - geoColonnes_.nFixes);
  hb->setPageStep(std::max(1, VisibleColCount()));
  hb->setValue(jGauche < 0 ? 0 : jGauche - geoColonnes_.nFixes);
  lSynchroBarres_ = false;
  // The editor follows its cell, or the edit ends if the cell went off screen.
  PlaceEditeur();
}

void TtsGrid::resizeEvent(QResizeEvent* e)
{
  QAbstractScrollArea::resizeEvent(e);
  // The room changed, so the bars' ranges and pages are set again.
  AppliqueGeometrie();
}

void TtsGrid::scrollContentsBy(int /*dx*/, int /*dy*/)
{
  // Changes made by AppliqueGeometrie itself are ignored.
  if (lSynchroBarres_)
    return;
  CalculeGeometrie();
  // A bar value becomes a shown index when nFixes is added. For example, with one fixed row, a
  // value of 3 gives visibles[4].
  const int v = verticalScrollBar()->value() + geoLignes_.nFixes;
  if (v >= 0 && v < static_cast<int>(geoLignes_.visibles.size()))
    nLigHaut_ = geoLignes_.visibles[static_cast<size_t>(v)];
  const int h = horizontalScrollBar()->value() + geoColonnes_.nFixes;
  if (h >= 0 && h < static_cast<int>(geoColonnes_.visibles.size()))
    nColGauche_ = geoColonnes_.visibles[static_cast<size_t>(h)];
  InvalidateGrid();
  PlaceEditeur();
}

bool TtsGrid::ThumbTracking() const { return verticalScrollBar()->hasTracking(); }

// Tracking is set on both bars, while ThumbTracking reads only the vertical one.
void TtsGrid::SetThumbTracking(bool l)
{
  verticalScrollBar()->setTracking(l);
  horizontalScrollBar()->setTracking(l);
}

} // namespace lv
