#include "platform/TsGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

namespace lv {

// Every cell is followed by a one-pixel line on its right and below it; a
// cell's slot is its size plus that line.
static constexpr int kLigne = 1;

// Calls a handler through a copy of it, so that a handler that deletes the
// grid (and the handler with it) still runs to its end; false when the grid
// is gone afterwards.
template <class F, class... A>
static bool Appelle(TtsGrid* g, const F& f, A&&... a)
{
  if (!f)
    return true;
  QPointer<TtsGrid> moi(g);
  F copie = f;
  copie(std::forward<A>(a)...);
  return !moi.isNull();
}

TtsGrid::TtsGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // We paint every pixel of the viewport ourselves.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  AppliqueGeometrie();
}

TtsGrid::~TtsGrid() = default;

// --- Rows and columns --------------------------------------------------------

void TtsGrid::SetRows(int n)
{
  n = std::max(0, n);
  if (n == Rows())
    return;
  lignes_.resize(static_cast<size_t>(n), TInfoLigne{nHautDefaut_, true});
  GeometrieChangee();
}

void TtsGrid::InsertRows(int nPos, const std::vector<int>& hauteurs)
{
  if (hauteurs.empty())
    return;
  nPos = std::clamp(nPos, 1, Rows() + 1);
  const bool lVisible = nPos > Rows() || lignes_[static_cast<size_t>(nPos - 1)].lVisible;
  std::vector<TInfoLigne> nouvelles;
  nouvelles.reserve(hauteurs.size());
  for (const int h : hauteurs)
    nouvelles.push_back(TInfoLigne{std::max(0, h), lVisible});
  lignes_.insert(lignes_.begin() + (nPos - 1), nouvelles.begin(), nouvelles.end());
  GeometrieChangee();
}

void TtsGrid::SetCols(int n)
{
  n = std::max(0, n);
  if (n == Cols())
    return;
  largeurs_.resize(static_cast<size_t>(n), nLargDefaut_);
  GeometrieChangee();
}

void TtsGrid::SetDefaultRowHeight(int h) { nHautDefaut_ = std::max(0, h); }

void TtsGrid::SetDefaultColWidth(int w) { nLargDefaut_ = std::max(0, w); }

int TtsGrid::RowHeight(int row) const
{
  return row >= 1 && row <= Rows() ? lignes_[static_cast<size_t>(row - 1)].nHaut : 0;
}

void TtsGrid::SetRowHeight(int row, int h)
{
  if (row < 1 || row > Rows())
    return;
  h = std::max(0, h);
  auto& l = lignes_[static_cast<size_t>(row - 1)];
  if (l.nHaut == h)
    return;
  l.nHaut = h;
  if (l.lVisible)
    GeometrieChangee();
}

bool TtsGrid::RowVisible(int row) const
{
  return row >= 1 && row <= Rows() && lignes_[static_cast<size_t>(row - 1)].lVisible;
}

void TtsGrid::SetRowVisible(int row, bool lVisible)
{
  if (row < 1 || row > Rows())
    return;
  auto& l = lignes_[static_cast<size_t>(row - 1)];
  if (l.lVisible == lVisible)
    return;
  l.lVisible = lVisible;
  GeometrieChangee();
}

int TtsGrid::ColWidth(int col) const
{
  return col >= 1 && col <= Cols() ? largeurs_[static_cast<size_t>(col - 1)] : 0;
}

void TtsGrid::SetColWidth(int col, int w)
{
  if (col < 1 || col > Cols())
    return;
  w = std::max(0, w);
  if (largeurs_[static_cast<size_t>(col - 1)] == w)
    return;
  largeurs_[static_cast<size_t>(col - 1)] = w;
  GeometrieChangee();
}

// --- Current cell ------------------------------------------------------------

bool TtsGrid::HasCurrentCell() const
{
  return nColCour_ >= 1 && nColCour_ <= Cols() && nLigCour_ >= 1 && nLigCour_ <= Rows();
}

bool TtsGrid::MoveCurrentCell(int col, int row) { return DeplaceCourante(col, row); }

bool TtsGrid::DeplaceCourante(int col, int row)
{
  if (col < 1 || col > Cols() || row < 1 || row > Rows() || !RowVisible(row))
    return false;
  const bool lAncienne = HasCurrentCell();
  const int nAncCol = lAncienne ? nColCour_ : 0;
  const int nAncLig = lAncienne ? nLigCour_ : 0;
  if (lAncienne && col == nColCour_ && row == nLigCour_) {
    if (!lDansCellChanged_)
      ScrollCellIntoView(col, row);
    return true;
  }
  if (lAncienne)
    InvalidateCell(nAncCol, nAncLig);
  nColCour_ = col;
  nLigCour_ = row;
  InvalidateCell(col, row);
  // A move made by the handler itself (typically a refused move being put
  // back) is applied without a new notification, and without scrolling:
  // the outer move scrolls once its handler is done.
  if (lDansCellChanged_)
    return true;
  if (OnCellChanged) {
    lDansCellChanged_ = true;
    if (!Appelle(this, OnCellChanged, this, nAncCol, col, nAncLig, row))
      return false;
    lDansCellChanged_ = false;
  }
  // Only a move the handler kept brings its cell into view; a refused move,
  // put back, leaves the view where the user had it.
  const bool lRendue = lAncienne && nColCour_ == nAncCol && nLigCour_ == nAncLig;
  if (!lRendue && HasCurrentCell())
    ScrollCellIntoView(nColCour_, nLigCour_);
  return true;
}

// --- Painting ------------------------------------------------------------------

void TtsGrid::InvalidateCell(int col, int row)
{
  if (nSuspension_ > 0 || lToutDemande_)
    return;
  const QRect r = CellUpdateRect(col, row);
  if (!r.isEmpty())
    viewport()->update(r);
}

void TtsGrid::InvalidateGrid()
{
  // Rows inserted one by one ask for many repaints; one request is enough
  // until the paint comes.
  if (nSuspension_ == 0 && !lToutDemande_) {
    viewport()->update();
    lToutDemande_ = viewport()->isVisible();
  }
}

void TtsGrid::SuspendPainting() { ++nSuspension_; }

void TtsGrid::ResumePainting()
{
  if (nSuspension_ == 0)
    return;
  if (--nSuspension_ == 0) {
    AppliqueGeometrie();
    InvalidateGrid();
  }
}

TSuspensionPeinture::TSuspensionPeinture(TtsGrid* g) : grille_(g)
{
  if (grille_)
    grille_->SuspendPainting();
}

TSuspensionPeinture::~TSuspensionPeinture()
{
  if (grille_)
    grille_->ResumePainting();
}

void TtsGrid::PrepareCellCanvas(QPainter& p, int /*col*/, int /*row*/)
{
  const QPalette& pal = palette();
  p.setBrush(VersQColor(cCouleur_, &pal));
  QPen pen(VersQColor(cCouleurLignes_, &pal));
  pen.setWidth(0);
  p.setPen(pen);
  p.setBackground(VersQColor(cCouleur_, &pal));
  p.setFont(font());
}

void TtsGrid::PaintCellDefault(QPainter& p, int /*col*/, int /*row*/, const TtsRect& r, TtsPaintCellState state)
{
  p.fillRect(r.VersQRect(), VersQColor(cCouleur_, &palette()));
  if ((state & pcsCurrent) != 0)
    PaintCurrentCellFrame(p, r);
}

void TtsGrid::PaintCurrentCellFrame(QPainter& p, const TtsRect& r) const
{
  if (r.IsEmpty())
    return;
  const QColor cadre = VersQColor(hasFocus() ? clHighlight : clBtnShadow, &palette());
  p.fillRect(r.Left, r.Top, r.Width(), 1, cadre);
  p.fillRect(r.Left, r.Bottom - 1, r.Width(), 1, cadre);
  p.fillRect(r.Left, r.Top, 1, r.Height(), cadre);
  p.fillRect(r.Right - 1, r.Top, 1, r.Height(), cadre);
}

void TtsGrid::TraceCellule(QPainter& p, int col, int row, const TtsRect& r)
{
  const QPalette& pal = palette();
  const QColor lignes = VersQColor(cCouleurLignes_, &pal);
  p.fillRect(r.Right, r.Top, kLigne, r.Height() + kLigne, lignes);
  p.fillRect(r.Left, r.Bottom, r.Width(), kLigne, lignes);
  if (r.IsEmpty())
    return;
  const TtsPaintCellState etat = IsCurrentCell(col, row) ? pcsCurrent : 0;
  p.save();
  PrepareCellCanvas(p, col, row);
  bool lFait = false;
  if (OnPaintCell)
    OnPaintCell(this, p, col, row, r, etat, lFait);
  if (!lFait)
    PaintCellDefault(p, col, row, r, etat);
  p.restore();
}

void TtsGrid::PaintRegion(QPainter& p, const QRegion& region)
{
  CalculeGeometrie();
  p.save();
  p.setClipRegion(region, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const QColor fond = VersQColor(cCouleur_, &palette());
  for (const QRect& r : region)
    p.fillRect(r, fond);

  const int W = viewport()->width();
  const int H = viewport()->height();
  const int nVis = static_cast<int>(lignesVisibles_.size());
  const int nGauche = LeftCol();
  if (nVis > 0 && nGauche >= 1) {
    const int iHaut = IndexVisible(TopRow());
    const long long y0 = yVisible_[static_cast<size_t>(iHaut)];
    // Rows in order, then columns left to right: a cell drawn later may draw
    // over the grid lines of the cells before it, so a partial repaint
    // redraws, in the same order, every cell whose rectangle with its lines
    // meets the region, and gets the very pixels of a full repaint.
    for (int i = iHaut; i < nVis; ++i) {
      const int top = static_cast<int>(yVisible_[static_cast<size_t>(i)] - y0);
      if (top > H)
        break;
      const int row = lignesVisibles_[static_cast<size_t>(i)];
      const int bottom = top + RowHeight(row);
      int x = 0;
      for (int col = nGauche; col <= Cols() && x <= W; ++col) {
        const int w = ColWidth(col);
        const TtsRect r{x, top, x + w, bottom};
        x += w + kLigne;
        if (!region.intersects(QRect(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2)))
          continue;
        TraceCellule(p, col, row, r);
      }
    }
  }
  p.restore();
}

void TtsGrid::paintEvent(QPaintEvent* e)
{
  // Whatever was asked for before is painted now, with this region.
  lToutDemande_ = false;
  QPainter p(viewport());
  PaintRegion(p, e->region());
}

// --- Geometry ------------------------------------------------------------------

void TtsGrid::GeometrieChangee()
{
  lGeometrieValide_ = false;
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
  lignesVisibles_.clear();
  yVisible_.clear();
  indexLigne_.assign(lignes_.size(), -1);
  long long y = 0;
  for (size_t i = 0; i < lignes_.size(); ++i) {
    if (!lignes_[i].lVisible)
      continue;
    indexLigne_[i] = static_cast<int>(lignesVisibles_.size());
    lignesVisibles_.push_back(static_cast<int>(i) + 1);
    yVisible_.push_back(y);
    y += lignes_[i].nHaut + kLigne;
  }
  yVisible_.push_back(y);
  lGeometrieValide_ = true;
}

int TtsGrid::IndexVisible(int row) const
{
  CalculeGeometrie();
  if (row < 1 || row > Rows())
    return -1;
  return indexLigne_[static_cast<size_t>(row - 1)];
}

int TtsGrid::IndexHautMax() const
{
  CalculeGeometrie();
  const long long total = yVisible_.back();
  const int H = viewport()->height();
  // The smallest index from which the remaining rows fit in the viewport.
  auto it = std::lower_bound(yVisible_.begin(), yVisible_.end() - 1, total - H);
  const int k = static_cast<int>(it - yVisible_.begin());
  const int nVis = static_cast<int>(lignesVisibles_.size());
  return std::clamp(k, 0, std::max(0, nVis - 1));
}

int TtsGrid::ColGaucheMax() const
{
  const int W = viewport()->width();
  long long somme = 0;
  int c = Cols();
  while (c >= 1) {
    somme += ColWidth(c) + kLigne;
    if (somme > W)
      break;
    --c;
  }
  return std::clamp(c + 1, 1, std::max(1, Cols()));
}

int TtsGrid::TopRow() const
{
  CalculeGeometrie();
  if (lignesVisibles_.empty())
    return 0;
  auto it = std::lower_bound(lignesVisibles_.begin(), lignesVisibles_.end(), nLigHaut_);
  int k = it == lignesVisibles_.end() ? static_cast<int>(lignesVisibles_.size()) - 1
                                      : static_cast<int>(it - lignesVisibles_.begin());
  k = std::min(k, IndexHautMax());
  return lignesVisibles_[static_cast<size_t>(k)];
}

int TtsGrid::LeftCol() const
{
  if (Cols() == 0)
    return 0;
  return std::clamp(nColGauche_, 1, ColGaucheMax());
}

void TtsGrid::FixeHaut(int index)
{
  CalculeGeometrie();
  if (lignesVisibles_.empty())
    return;
  index = std::clamp(index, 0, IndexHautMax());
  const int row = lignesVisibles_[static_cast<size_t>(index)];
  if (row == TopRow() && row == nLigHaut_)
    return;
  nLigHaut_ = row;
  AppliqueGeometrie();
  InvalidateGrid();
}

void TtsGrid::SetTopRow(int row)
{
  CalculeGeometrie();
  if (lignesVisibles_.empty())
    return;
  auto it = std::lower_bound(lignesVisibles_.begin(), lignesVisibles_.end(), row);
  const int k = it == lignesVisibles_.end() ? static_cast<int>(lignesVisibles_.size()) - 1
                                            : static_cast<int>(it - lignesVisibles_.begin());
  FixeHaut(k);
}

void TtsGrid::SetLeftCol(int col)
{
  if (Cols() == 0)
    return;
  col = std::clamp(col, 1, ColGaucheMax());
  if (col == nColGauche_)
    return;
  nColGauche_ = col;
  AppliqueGeometrie();
  InvalidateGrid();
}

void TtsGrid::ScrollRows(int n)
{
  const int k = IndexVisible(TopRow());
  if (k >= 0)
    FixeHaut(k + n);
}

int TtsGrid::VisibleRowCount() const
{
  CalculeGeometrie();
  const int k = IndexVisible(TopRow());
  if (k < 0)
    return 0;
  const int H = viewport()->height();
  const long long y0 = yVisible_[static_cast<size_t>(k)];
  int n = 0;
  const int nVis = static_cast<int>(lignesVisibles_.size());
  // A row counts when the row itself fits; its bottom line may be cut.
  for (int i = k; i < nVis; ++i) {
    const long long bas = yVisible_[static_cast<size_t>(i + 1)] - kLigne - y0;
    if (bas > H)
      break;
    ++n;
  }
  return n;
}

int TtsGrid::VisibleColCount() const
{
  const int W = viewport()->width();
  long long x = 0;
  int n = 0;
  for (int c = LeftCol(); c >= 1 && c <= Cols(); ++c) {
    if (x + ColWidth(c) > W)
      break;
    x += ColWidth(c) + kLigne;
    ++n;
  }
  return n;
}

int TtsGrid::ClientWidth() const { return viewport()->width(); }

int TtsGrid::ClientHeight() const { return viewport()->height(); }

TtsClickPosition TtsGrid::CellFromXY(int x, int y, int& DataCol, int& DataRow) const
{
  DataCol = 0;
  DataRow = 0;
  CalculeGeometrie();
  if (x >= 0 && x < viewport()->width()) {
    long long bord = 0;
    for (int c = LeftCol(); c >= 1 && c <= Cols(); ++c) {
      bord += ColWidth(c) + kLigne;
      if (x < bord) {
        DataCol = c;
        break;
      }
    }
  }
  const int k = IndexVisible(TopRow());
  if (y >= 0 && y < viewport()->height() && k >= 0) {
    const long long Y = yVisible_[static_cast<size_t>(k)] + y;
    // The first shown row whose slot ends below Y.
    auto it = std::upper_bound(yVisible_.begin() + k, yVisible_.end(), Y);
    const int i = static_cast<int>(it - yVisible_.begin()) - 1;
    if (i >= k && i < static_cast<int>(lignesVisibles_.size()))
      DataRow = lignesVisibles_[static_cast<size_t>(i)];
  }
  return DataCol >= 1 && DataRow >= 1 ? cpDataCell : cpOutside;
}

TtsRect TtsGrid::CellRect(int col, int row) const
{
  const int nGauche = LeftCol();
  const int k = IndexVisible(row);
  const int kHaut = IndexVisible(TopRow());
  if (col < 1 || col > Cols() || col < nGauche || k < 0 || kHaut < 0 || k < kHaut)
    return {};
  long long x = 0;
  for (int c = nGauche; c < col; ++c)
    x += ColWidth(c) + kLigne;
  const long long top = yVisible_[static_cast<size_t>(k)] - yVisible_[static_cast<size_t>(kHaut)];
  // Far-off cells are clamped into int range; they are never on screen.
  const int lim = 1 << 28;
  const int ix = static_cast<int>(std::min<long long>(x, lim));
  const int iy = static_cast<int>(std::min<long long>(top, lim));
  return {ix, iy, ix + ColWidth(col), iy + RowHeight(row)};
}

QRect TtsGrid::CellUpdateRect(int col, int row) const
{
  const int k = IndexVisible(row);
  if (col < 1 || col > Cols() || col < LeftCol() || k < 0 || k < IndexVisible(TopRow()))
    return {};
  const TtsRect r = CellRect(col, row);
  const QRect avecLignes(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2);
  return avecLignes.intersected(viewport()->rect());
}

void TtsGrid::ScrollCellIntoView(int col, int row)
{
  CalculeGeometrie();
  const int k = IndexVisible(row);
  if (k >= 0) {
    const int kHaut = IndexVisible(TopRow());
    const int H = viewport()->height();
    int t = kHaut;
    if (k < kHaut) {
      t = k;
    } else {
      // The smallest top from which the row itself (not its line) fits.
      const long long bas = yVisible_[static_cast<size_t>(k + 1)] - kLigne;
      while (t < k && bas - yVisible_[static_cast<size_t>(t)] > H)
        ++t;
    }
    if (t != kHaut)
      FixeHaut(t);
  }
  if (col >= 1 && col <= Cols()) {
    const int nGauche = LeftCol();
    const int W = viewport()->width();
    int g = nGauche;
    if (col < nGauche) {
      g = col;
    } else {
      auto largeurJusque = [&](int depuis) {
        long long x = 0;
        for (int c = depuis; c < col; ++c)
          x += ColWidth(c) + kLigne;
        return x + ColWidth(col);
      };
      while (g < col && largeurJusque(g) > W)
        ++g;
    }
    if (g != nGauche)
      SetLeftCol(g);
  }
}

void TtsGrid::AppliqueGeometrie()
{
  lAppliquePrevue_ = false;
  CalculeGeometrie();
  // Keep the top row and left column where the grid allows them, so that
  // rows appended later do not make the view jump back.
  if (const int h = TopRow(); h >= 1)
    nLigHaut_ = h;
  if (const int g = LeftCol(); g >= 1)
    nColGauche_ = g;
  lSynchroBarres_ = true;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, lignesVisibles_.empty() ? 0 : IndexHautMax());
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setValue(std::max(0, IndexVisible(TopRow())));
  QScrollBar* hb = horizontalScrollBar();
  hb->setRange(0, Cols() == 0 ? 0 : ColGaucheMax() - 1);
  hb->setPageStep(std::max(1, VisibleColCount()));
  hb->setValue(std::max(0, LeftCol() - 1));
  lSynchroBarres_ = false;
}

void TtsGrid::resizeEvent(QResizeEvent* e)
{
  QAbstractScrollArea::resizeEvent(e);
  AppliqueGeometrie();
}

void TtsGrid::scrollContentsBy(int /*dx*/, int /*dy*/)
{
  if (lSynchroBarres_)
    return;
  CalculeGeometrie();
  const int v = verticalScrollBar()->value();
  if (v >= 0 && v < static_cast<int>(lignesVisibles_.size()))
    nLigHaut_ = lignesVisibles_[static_cast<size_t>(v)];
  nColGauche_ = horizontalScrollBar()->value() + 1;
  InvalidateGrid();
}

bool TtsGrid::ThumbTracking() const { return verticalScrollBar()->hasTracking(); }

void TtsGrid::SetThumbTracking(bool l)
{
  verticalScrollBar()->setTracking(l);
  horizontalScrollBar()->setTracking(l);
}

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

// --- Mouse, keys, focus --------------------------------------------------------

void TtsGrid::mousePressEvent(QMouseEvent* e)
{
  QPointer<TtsGrid> moi(this);
  const QPoint pt = e->position().toPoint();
  int c = 0, r = 0;
  const TtsClickPosition pos = CellFromXY(pt.x(), pt.y(), c, r);
  lAppuiGaucheDernier_ = e->button() == Qt::LeftButton;
  if (e->button() == Qt::LeftButton) {
    lGaucheEnfoncee_ = true;
    lApresDblClick_ = false;
    nColAppui_ = c;
    nLigAppui_ = r;
    posAppui_ = pos;
    nInstantAppui_ = e->timestamp();
    if (pos == cpDataCell) {
      DeplaceCourante(c, r);
      if (!moi)
        return;
    }
  }
  Appelle(this, OnMouseDown, this, e->button(), e->modifiers(), pt.x(), pt.y());
}

void TtsGrid::mouseReleaseEvent(QMouseEvent* e)
{
  const QPoint pt = e->position().toPoint();
  if (e->button() == Qt::LeftButton && lGaucheEnfoncee_) {
    lGaucheEnfoncee_ = false;
    // The release that ends a double-click makes no second click.
    if (!lApresDblClick_ && OnClickCell) {
      int c = 0, r = 0;
      const TtsClickPosition pos = CellFromXY(pt.x(), pt.y(), c, r);
      if (!Appelle(this, OnClickCell, this, nColAppui_, nLigAppui_, c, r, posAppui_, pos))
        return;
    }
  }
  if (e->button() == Qt::LeftButton)
    lApresDblClick_ = false;
  Appelle(this, OnMouseUp, this, e->button(), e->modifiers(), pt.x(), pt.y());
}

void TtsGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
  QPointer<TtsGrid> moi(this);
  const QPoint pt = e->position().toPoint();
  const bool lGauche = e->button() == Qt::LeftButton;
  int c = 0, r = 0;
  TtsClickPosition pos = cpOutside;
  // The double-click belongs to the cell its first press chose: that press
  // may have scrolled a cut row into view, and the same screen point now
  // lies on another cell. Without that press (it went to another widget, or
  // long ago) the point is all there is.
  const bool lAppuiValable = lGauche && lAppuiGaucheDernier_
      && e->timestamp() - nInstantAppui_ <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  lAppuiGaucheDernier_ = false;
  if (lAppuiValable) {
    c = nColAppui_;
    r = nLigAppui_;
    pos = posAppui_;
  } else {
    pos = CellFromXY(pt.x(), pt.y(), c, r);
  }
  if (lGauche) {
    lGaucheEnfoncee_ = true;
    lApresDblClick_ = true;
    if (pos == cpDataCell) {
      DeplaceCourante(c, r);
      if (!moi)
        return;
    }
  }
  if (!Appelle(this, OnMouseDown, this, e->button(), e->modifiers(), pt.x(), pt.y()))
    return;
  if (lGauche)
    Appelle(this, OnDblClickCell, this, c, r, pos);
}

void TtsGrid::mouseMoveEvent(QMouseEvent* e)
{
  const QPoint pt = e->position().toPoint();
  Appelle(this, OnMouseMove, this, e->buttons(), e->modifiers(), pt.x(), pt.y());
}

void TtsGrid::wheelEvent(QWheelEvent* e)
{
  const int dy = e->angleDelta().y();
  if (dy == 0) {
    e->ignore();
    return;
  }
  // Touchpads send small deltas: add them up to whole notches, starting
  // afresh when the wheel turns the other way.
  if ((nCumulMolette_ < 0) != (dy < 0))
    nCumulMolette_ = 0;
  nCumulMolette_ += dy;
  const int crans = nCumulMolette_ / 120;
  nCumulMolette_ -= crans * 120;
  e->accept();
  if (crans != 0)
    WheelNotches(crans);
}

void TtsGrid::WheelNotches(int nCrans) { ScrollRows(-nCrans * QApplication::wheelScrollLines()); }

bool TtsGrid::HandleNavigationKey(int key, Qt::KeyboardModifiers shift)
{
  if (!HasCurrentCell())
    return false;
  CalculeGeometrie();
  const int col = nColCour_;
  const int row = nLigCour_;
  const int nVis = static_cast<int>(lignesVisibles_.size());
  if (nVis == 0)
    return false;
  // Position among the shown rows; a hidden current row counts as lying
  // between its shown neighbours.
  const auto it = std::lower_bound(lignesVisibles_.begin(), lignesVisibles_.end(), row);
  const int kSuiv = static_cast<int>(it - lignesVisibles_.begin());  // first shown row >= row
  const bool lMontree = RowVisible(row);
  const int k = lMontree ? kSuiv : -1;
  auto ligneA = [&](int index) { return lignesVisibles_[static_cast<size_t>(std::clamp(index, 0, nVis - 1))]; };
  const bool lCtrl = (shift & Qt::ControlModifier) != 0;
  switch (key) {
  case Qt::Key_Up:
    if (kSuiv > 0)
      DeplaceCourante(col, ligneA(kSuiv - 1));
    return true;
  case Qt::Key_Down: {
    const int kBas = lMontree ? kSuiv + 1 : kSuiv;
    if (kBas < nVis)
      DeplaceCourante(col, ligneA(kBas));
    return true;
  }
  case Qt::Key_Left:
    if (col > 1)
      DeplaceCourante(col - 1, row);
    return true;
  case Qt::Key_Right:
    if (col < Cols())
      DeplaceCourante(col + 1, row);
    return true;
  case Qt::Key_Home:
    DeplaceCourante(1, lCtrl ? ligneA(0) : row);
    return true;
  case Qt::Key_End:
    DeplaceCourante(Cols(), lCtrl ? ligneA(nVis - 1) : row);
    return true;
  case Qt::Key_PageDown:
  case Qt::Key_PageUp: {
    const int pas = std::max(1, VisibleRowCount() - 1);
    const int depart = k >= 0 ? k : kSuiv;
    DeplaceCourante(col, ligneA(key == Qt::Key_PageDown ? depart + pas : depart - pas));
    return true;
  }
  default:
    return false;
  }
}

void TtsGrid::keyPressEvent(QKeyEvent* e)
{
  QPointer<TtsGrid> moi(this);
  int key = e->key();
  if (!Appelle(this, OnKeyDown, this, key, e->modifiers()))
    return;
  bool lPris = key == 0;
  if (!lPris) {
    lPris = HandleNavigationKey(key, e->modifiers());
    if (!moi)
      return;
  }
  if (OnKeyPress && !e->text().isEmpty() && e->text().at(0).isPrint()) {
    QChar ch = e->text().at(0);
    if (!Appelle(this, OnKeyPress, this, ch))
      return;
    lPris = lPris || ch.isNull();
  }
  // Keys nobody used go on to the parent (a dialog's Esc and Enter).
  e->setAccepted(lPris);
}

void TtsGrid::keyReleaseEvent(QKeyEvent* e)
{
  int key = e->key();
  Appelle(this, OnKeyUp, this, key, e->modifiers());
}

bool TtsGrid::event(QEvent* e)
{
  const bool lEntree = e->type() == QEvent::FocusIn;
  if (!lEntree && e->type() != QEvent::FocusOut)
    return QAbstractScrollArea::event(e);
  // The focus events are raised once Qt is done with the widget, so that a
  // handler may delete the grid.
  const bool lPopup = static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason;
  QPointer<TtsGrid> moi(this);
  const bool lRes = QAbstractScrollArea::event(e);
  if (!moi || lPopup)
    return lRes;
  Appelle(this, lEntree ? OnEnter : OnExit, this);
  return lRes;
}

void TtsGrid::focusInEvent(QFocusEvent* e)
{
  QAbstractScrollArea::focusInEvent(e);
  // A pop-up menu taking the keyboard for a while is no focus change.
  if (e->reason() != Qt::PopupFocusReason && HasCurrentCell())
    InvalidateCell(nColCour_, nLigCour_);
}

void TtsGrid::focusOutEvent(QFocusEvent* e)
{
  QAbstractScrollArea::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason && HasCurrentCell())
    InvalidateCell(nColCour_, nLigCour_);
}

} // namespace lv
