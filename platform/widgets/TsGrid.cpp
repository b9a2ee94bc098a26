/*
 * Keeps the grid's row and column bookkeeping, the current cell and its repaint requests. Every
 * change of counts, sizes, visibility, fixed parts or heading ends in GeometrieChangee. Row and
 * cell looks live in two maps keyed by row and by (row, column). Inserting or deleting rows builds
 * new maps with the keys shifted and swaps them in, so the looks follow their rows. Repaint
 * requests are dropped while the suspension counter is above 0, and the last ResumePainting asks
 * for one whole repaint.
 */
#include "platform/widgets/TsGrid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>

#include "platform/widgets/InsertionPlaces.h"
#include "platform/widgets/TsGridInternals.h"

namespace lv {

using tsgrid::Appelle;
using tsgrid::kLigne;

TtsGrid::TtsGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // We paint every pixel of the viewport ourselves.
  viewport()->setAutoFillBackground(false);
  // Qt then does not clear the viewport before each paint, since every pixel is painted anyway.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  AppliqueGeometrie();
}

TtsGrid::~TtsGrid()
{
  // A handler may delete the grid from inside an event of the editor or the
  // list (a change typed, an entry clicked): they go once that event is
  // over.
  for (QWidget* w : {static_cast<QWidget*>(editeur_), static_cast<QWidget*>(liste_)}) {
    if (!w)
      continue;
    // The filter and connections go first, so the editor or list, still alive until deleteLater
    // runs, sends nothing back to this grid.
    w->removeEventFilter(this);
    QObject::disconnect(w, nullptr, this, nullptr);
    if (w->hasFocus())
      w->clearFocus();
    w->hide();
    // Unparented, the widget is not deleted along with the grid's children while its own event may
    // still be running; deleteLater frees it once control is back in the event loop.
    w->setParent(nullptr);
    w->deleteLater();
  }
}

// --- Rows and columns --------------------------------------------------------

void TtsGrid::SetRows(int n)
{
  n = std::max(0, n);
  if (n == Rows())
    return;
  // Taken before the resize, which changes Rows().
  const bool lMoins = n < Rows();
  // Added rows get the default height and are visible; rows already there keep theirs.
  lignes_.resize(static_cast<size_t>(n), TInfoLigne{nHautDefaut_, true});
  // Only a lower count can leave looks beyond the last row.
  if (lMoins)
    NettoieAspects();
  GeometrieChangee();
}

void TtsGrid::InsertRows(int nPos, const std::vector<int>& hauteurs)
{
  std::vector<TtsRowInsertion> lignes;
  lignes.reserve(hauteurs.size());
  // Every entry has the same position, so they form one run, inserted before nPos in the given
  // order.
  for (const int h : hauteurs)
    lignes.push_back({nPos, h});
  InsertRows(lignes);
}

void TtsGrid::InsertRows(const std::vector<TtsRowInsertion>& lignes)
{
  if (lignes.empty())
    return;
  const size_t nAvant = lignes_.size();
  std::vector<TtsRowInsertion> places(lignes);
  // The positions are clamped on a copy, leaving the caller's vector as given.
  BornePlaces(places, Rows());
  std::vector<TInfoLigne> nouvelles;
  nouvelles.reserve(places.size());
  for (const TtsRowInsertion& l : places) {
    const size_t i = static_cast<size_t>(l.nPos - 1);
    // A negative height becomes 0. A row inserted at the end (i equal to the old count) is
    // visible; otherwise it copies the row it goes before. For example, nPos 1 copies old row 1.
    nouvelles.push_back(TInfoLigne{std::max(0, l.nHaut), i >= nAvant || lignes_[i].lVisible});
  }
  // Everything that may fail for want of memory comes before the first
  // change: the looks in their new places, then the room for the rows.
  std::map<int, TAspect> aspects;
  std::map<std::pair<int, int>, TAspect> cellules;
  AspectsDecales(places, aspects, cellules);
  lignes_.reserve(nAvant + places.size());
  InsereAuxPlaces(lignes_, places, [&](size_t k) { return nouvelles[k]; });
  aspectsLignes_.swap(aspects);
  aspectsCellules_.swap(cellules);
  GeometrieChangee();
}

void TtsGrid::DeleteRows(int nPos, int n)
{
  // Example: 10 rows, nPos 8, n 5: n becomes 3, so rows 8 to 10 go. An nPos past the last row
  // gives n of 0 or less, and nothing changes.
  nPos = std::max(1, nPos);
  n = std::min(n, Rows() - nPos + 1);
  if (n <= 0)
    return;
  const auto debut = lignes_.begin() + (nPos - 1);
  lignes_.erase(debut, debut + n);
  std::map<int, TAspect> aspects;
  // Looks above nPos keep their keys, looks below move up by n, and looks of removed rows are
  // dropped. Example: nPos 5, n 3: row 12's look moves to 9.
  for (auto& [row, a] : aspectsLignes_)
    if (row < nPos || row >= nPos + n)
      aspects.emplace(row < nPos ? row : row - n, std::move(a));
  std::map<std::pair<int, int>, TAspect> cellules;
  for (auto& [cle, a] : aspectsCellules_)
    if (cle.first < nPos || cle.first >= nPos + n)
      cellules.emplace(std::pair{cle.first < nPos ? cle.first : cle.first - n, cle.second}, std::move(a));
  aspectsLignes_.swap(aspects);
  aspectsCellules_.swap(cellules);
  GeometrieChangee();
}

void TtsGrid::DeleteRows(const std::vector<int>& rows)
{
  if (rows.empty())
    return;
  // A row left moves up by the number of rows taken out above it; 0 for
  // one taken out.
  const auto nouvelle = [&](int row) {
    // rows must be rising for the binary search. Example: rows {2, 5}. Row 5 gives 0. Row 4 finds
    // 5 at index 1, so it becomes 3. Row 7 finds the end at index 2, so it becomes 5.
    const auto it = std::lower_bound(rows.begin(), rows.end(), row);
    return it != rows.end() && *it == row ? 0 : row - static_cast<int>(it - rows.begin());
  };
  // The looks in their new places first: only they may fail for want of
  // memory, before anything has changed.
  std::map<int, TAspect> aspects;
  for (const auto& [row, a] : aspectsLignes_)
    if (const int r = nouvelle(row); r > 0)
      aspects.emplace(r, a);
  std::map<std::pair<int, int>, TAspect> cellules;
  for (const auto& [cle, a] : aspectsCellules_)
    if (const int r = nouvelle(cle.first); r > 0)
      cellules.emplace(std::pair{r, cle.second}, a);
  size_t nGardees = 0;
  auto prochaine = rows.begin();
  // Compacts in place: because the numbers rise, the next row to remove is always the one
  // prochaine points at, and kept rows only move towards the front.
  for (size_t i = 0; i < lignes_.size(); ++i) {
    if (prochaine != rows.end() && *prochaine == static_cast<int>(i + 1))
      ++prochaine;
    else
      lignes_[nGardees++] = lignes_[i];
  }
  lignes_.erase(lignes_.begin() + static_cast<std::ptrdiff_t>(nGardees), lignes_.end());
  aspectsLignes_.swap(aspects);
  aspectsCellules_.swap(cellules);
  GeometrieChangee();
}

void TtsGrid::SetCols(int n)
{
  n = std::max(0, n);
  if (n == Cols())
    return;
  const bool lMoins = n < Cols();
  // New columns take the default width with the remaining attributes as declared in TInfoColonne.
  colonnes_.resize(static_cast<size_t>(n), TInfoColonne{nLargDefaut_});
  if (lMoins)
    NettoieAspects();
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
  // A hidden row takes no pixel, so its height changes nothing on screen.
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

TtsGrid::TInfoColonne* TtsGrid::Colonne(int col)
{
  return col >= 1 && col <= Cols() ? &colonnes_[static_cast<size_t>(col - 1)] : nullptr;
}

const TtsGrid::TInfoColonne* TtsGrid::Colonne(int col) const
{
  return col >= 1 && col <= Cols() ? &colonnes_[static_cast<size_t>(col - 1)] : nullptr;
}

int TtsGrid::ColWidth(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c ? c->nLarg : 0;
}

void TtsGrid::SetColWidth(int col, int w)
{
  TInfoColonne* c = Colonne(col);
  if (!c)
    return;
  w = std::max(0, w);
  if (c->nLarg == w)
    return;
  c->nLarg = w;
  GeometrieChangee();
}

bool TtsGrid::ColVisible(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c && c->lVisible;
}

void TtsGrid::SetColVisible(int col, bool lVisible)
{
  TInfoColonne* c = Colonne(col);
  if (!c || c->lVisible == lVisible)
    return;
  c->lVisible = lVisible;
  GeometrieChangee();
}

// --- Fixed rows and columns, heading -------------------------------------------

void TtsGrid::SetFixedRowCount(int n)
{
  n = std::max(0, n);
  if (n == nLigFixes_)
    return;
  nLigFixes_ = n;
  GeometrieChangee();
}

void TtsGrid::SetFixedColCount(int n)
{
  n = std::max(0, n);
  if (n == nColFixes_)
    return;
  nColFixes_ = n;
  GeometrieChangee();
}

void TtsGrid::SetHeadingOn(bool l)
{
  if (l == lTitres_)
    return;
  lTitres_ = l;
  GeometrieChangee();
}

void TtsGrid::SetHeadingHeight(int h)
{
  h = std::max(0, h);
  if (h == nHautTitres_)
    return;
  nHautTitres_ = h;
  // The height affects the layout only while the heading is shown.
  if (lTitres_)
    GeometrieChangee();
}

QString TtsGrid::ColHeading(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c ? c->cTitre : QString();
}

void TtsGrid::SetColHeading(int col, const QString& texte)
{
  TInfoColonne* c = Colonne(col);
  if (!c || c->cTitre == texte)
    return;
  c->cTitre = texte;
  // Only that heading's rectangle is repainted, widened by a pixel each way for its lines. The
  // update is skipped while suspended, since the resume repaints everything.
  if (lTitres_ && nSuspension_ == 0)
    viewport()->update(RectTitre(col).VersQRect().adjusted(-1, -1, 1, 1));
}

Qt::Alignment TtsGrid::ColHeadingAlignment(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c && c->alignTitre ? *c->alignTitre : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TtsGrid::SetColHeadingAlignment(int col, Qt::Alignment a)
{
  if (TInfoColonne* c = Colonne(col)) {
    c->alignTitre = a;
    InvalidateGrid();
  }
}

bool TtsGrid::ColHeadingButton(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c && c->lBoutonTitre;
}

void TtsGrid::SetColHeadingButton(int col, bool l)
{
  if (TInfoColonne* c = Colonne(col)) {
    c->lBoutonTitre = l;
    InvalidateGrid();
  }
}

// --- Current cell ------------------------------------------------------------

bool TtsGrid::HasCurrentCell() const
{
  return nColCour_ >= 1 && nColCour_ <= Cols() && nLigCour_ >= 1 && nLigCour_ <= Rows();
}

bool TtsGrid::MoveCurrentCell(int col, int row) { return DeplaceCourante(col, row); }

bool TtsGrid::DeplaceCourante(int col, int row)
{
  // Refused without any change, the editor included.
  if (col < 1 || col > Cols() || row < 1 || row > Rows() || !RowVisible(row) || !ColVisible(col))
    return false;
  // The open edit is ended, keeping its text, before the current cell changes.
  if (lEdition_ && (col != nColCour_ || row != nLigCour_))
    TermineEdition(true);
  const bool lAncienne = HasCurrentCell();
  const int nAncCol = lAncienne ? nColCour_ : 0;
  const int nAncLig = lAncienne ? nLigCour_ : 0;
  // Moving to the current cell itself reports nothing; it only scrolls, and not from inside the
  // handler.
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
    // A false result ends here without touching any member, as the handler may have deleted the
    // grid.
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
  // While a whole-grid repaint is pending, a cell update would add nothing.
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
    // A hidden viewport gets no paint, so no whole repaint is recorded as pending for it.
    lToutDemande_ = viewport()->isVisible();
  }
}

void TtsGrid::SuspendPainting() { ++nSuspension_; }

void TtsGrid::ResumePainting()
{
  // An unmatched resume is ignored, so the counter never goes below 0.
  if (nSuspension_ == 0)
    return;
  // Only the outermost resume, taking the counter from 1 to 0, applies the layout and asks for the
  // single repaint; inner ones just count down.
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
  // grille_ is a QPointer, so it reads null if the grid was deleted during the scope, and the
  // resume is skipped.
  if (grille_)
    grille_->ResumePainting();
}

} // namespace lv
