#include "platform/TsGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

#include "platform/InsertionPlaces.h"
#include "platform/TsGridInternals.h"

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
    w->removeEventFilter(this);
    QObject::disconnect(w, nullptr, this, nullptr);
    if (w->hasFocus())
      w->clearFocus();
    w->hide();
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
  const bool lMoins = n < Rows();
  lignes_.resize(static_cast<size_t>(n), TInfoLigne{nHautDefaut_, true});
  if (lMoins)
    NettoieAspects();
  GeometrieChangee();
}

void TtsGrid::InsertRows(int nPos, const std::vector<int>& hauteurs)
{
  std::vector<TtsRowInsertion> lignes;
  lignes.reserve(hauteurs.size());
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
  BornePlaces(places, Rows());
  std::vector<TInfoLigne> nouvelles;
  nouvelles.reserve(places.size());
  for (const TtsRowInsertion& l : places) {
    const size_t i = static_cast<size_t>(l.nPos - 1);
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
  nPos = std::max(1, nPos);
  n = std::min(n, Rows() - nPos + 1);
  if (n <= 0)
    return;
  const auto debut = lignes_.begin() + (nPos - 1);
  lignes_.erase(debut, debut + n);
  std::map<int, TAspect> aspects;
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

void TtsGrid::SetCols(int n)
{
  n = std::max(0, n);
  if (n == Cols())
    return;
  const bool lMoins = n < Cols();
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
  if (col < 1 || col > Cols() || row < 1 || row > Rows() || !RowVisible(row) || !ColVisible(col))
    return false;
  if (lEdition_ && (col != nColCour_ || row != nLigCour_))
    TermineEdition(true);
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
  auto construit = [](TAxe& axe, size_t n, int nFixes, auto visible, auto taille) {
    axe.visibles.clear();
    axe.pos.clear();
    axe.index.assign(n, -1);
    axe.nFixes = 0;
    long long p = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!visible(i))
        continue;
      axe.index[i] = static_cast<int>(axe.visibles.size());
      axe.visibles.push_back(static_cast<int>(i) + 1);
      axe.pos.push_back(p);
      p += taille(i) + kLigne;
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

int TtsGrid::HautTitres() const { return lTitres_ ? nHautTitres_ + kLigne : 0; }

int TtsGrid::HautCorps() const
{
  CalculeGeometrie();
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
  auto it = std::lower_bound(pos.begin() + nFixes, pos.end() - 1, total - place);
  const int k = static_cast<int>(it - pos.begin());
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
  if (row == TopRow() && row == nLigHaut_)
    return;
  nLigHaut_ = row;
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
    if (pos[static_cast<size_t>(i + 1)] - kLigne - p0 > place)
      break;
    ++n;
  }
  return n;
}

int TtsGrid::VisibleRowCount() const
{
  CalculeGeometrie();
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
  if (v < debutFixe)
    return 0;
  int i = -1;
  if (v < debutCorps) {
    const long long P = v - debutFixe;
    auto it = std::upper_bound(pos.begin(), pos.begin() + nFixes + 1, P);
    i = static_cast<int>(it - pos.begin()) - 1;
    if (i >= nFixes)
      return 0;
  } else {
    if (kPremier < 0)
      return 0;
    const long long P = pos[static_cast<size_t>(kPremier)] + (v - debutCorps);
    auto it = std::upper_bound(pos.begin() + kPremier, pos.end(), P);
    i = static_cast<int>(it - pos.begin()) - 1;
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
  if (x >= 0 && x < viewport()->width())
    DataCol = EntreeSous(geoColonnes_.visibles, geoColonnes_.pos, geoColonnes_.nFixes, IndexColonne(LeftCol()), 0,
                         GaucheCorps(), x);
  if (y < 0 || y >= viewport()->height())
    return cpOutside;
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
  const QRect avecLignes(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2);
  return avecLignes.intersected(viewport()->rect());
}

// The first index to show so that entry k fits whole in the room, moving the
// least from kPremier.
static int IndexPourMontrer(const std::vector<long long>& pos, int kPremier, int k, long long place)
{
  if (k < kPremier)
    return k;
  int t = kPremier;
  const long long fin = pos[static_cast<size_t>(k + 1)] - kLigne;
  while (t < k && fin - pos[static_cast<size_t>(t)] > place)
    ++t;
  return t;
}

void TtsGrid::ScrollCellIntoView(int col, int row)
{
  CalculeGeometrie();
  const int k = IndexVisible(row);
  const int kHaut = IndexVisible(TopRow());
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
  lAppliquePrevue_ = false;
  CalculeGeometrie();
  // Keep the top row and left column where the grid allows them, so that
  // rows appended later do not make the view jump back.
  if (const int h = TopRow(); h >= 1)
    nLigHaut_ = h;
  if (const int g = LeftCol(); g >= 1)
    nColGauche_ = g;
  lSynchroBarres_ = true;
  const int kHaut = IndexVisible(TopRow());
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, kHaut < 0 ? 0 : IndexHautMax() - geoLignes_.nFixes);
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setValue(kHaut < 0 ? 0 : kHaut - geoLignes_.nFixes);
  const int jGauche = IndexColonne(LeftCol());
  QScrollBar* hb = horizontalScrollBar();
  hb->setRange(0, jGauche < 0 ? 0 : IndexGaucheMax() - geoColonnes_.nFixes);
  hb->setPageStep(std::max(1, VisibleColCount()));
  hb->setValue(jGauche < 0 ? 0 : jGauche - geoColonnes_.nFixes);
  lSynchroBarres_ = false;
  PlaceEditeur();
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

void TtsGrid::SetFixedLineColor(TColor c)
{
  cCouleurLignesFixes_ = c;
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
    if (pos == cpHeading && ColHeadingButton(c)) {
      nTitreEnfonce_ = c;
      viewport()->update(RectTitre(c).VersQRect().adjusted(-1, -1, 1, 1));
    }
    if (pos == cpDataCell) {
      const bool lDejaCourante = IsCurrentCell(c, r);
      DeplaceCourante(c, r);
      if (!moi)
        return;
      if (IsCurrentCell(c, r) && !EditeSurAppui(c, r, lDejaCourante))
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
    const int nTitre = nTitreEnfonce_;
    if (nTitre != 0) {
      nTitreEnfonce_ = 0;
      viewport()->update(RectTitre(nTitre).VersQRect().adjusted(-1, -1, 1, 1));
    }
    // The release that ends a double-click makes no second click.
    if (!lApresDblClick_) {
      int c = 0, r = 0;
      const TtsClickPosition pos = CellFromXY(pt.x(), pt.y(), c, r);
      // A heading button is clicked when the press and the release are both
      // on it.
      if (nTitre != 0 && pos == cpHeading && c == nTitre && !Appelle(this, OnHeadingClick, this, nTitre))
        return;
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
      const bool lDejaCourante = IsCurrentCell(c, r);
      DeplaceCourante(c, r);
      if (!moi)
        return;
      // Its press is a second press on the cell: a check box toggles again,
      // a text opens its editor.
      if (IsCurrentCell(c, r) && !EditeSurAppui(c, r, lDejaCourante))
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

// The shown entry before (n < 0) or after (n > 0) a number on one axis, the
// number itself hidden or not; 0 when there is none.
static int Voisine(const std::vector<int>& visibles, int numero, int n)
{
  const auto it = std::lower_bound(visibles.begin(), visibles.end(), numero);
  const int kSuiv = static_cast<int>(it - visibles.begin());  // first shown >= numero
  const bool lMontre = it != visibles.end() && *it == numero;
  const int k = n < 0 ? kSuiv + n : (lMontre ? kSuiv + n : kSuiv + n - 1);
  return k >= 0 && k < static_cast<int>(visibles.size()) ? visibles[static_cast<size_t>(k)] : 0;
}

bool TtsGrid::HandleNavigationKey(int key, Qt::KeyboardModifiers shift)
{
  if (!HasCurrentCell())
    return false;
  CalculeGeometrie();
  const int col = nColCour_;
  const int row = nLigCour_;
  const std::vector<int>& lignes = geoLignes_.visibles;
  const std::vector<int>& cols = geoColonnes_.visibles;
  const int nVis = static_cast<int>(lignes.size());
  if (nVis == 0 || cols.empty())
    return false;
  const bool lCtrl = (shift & Qt::ControlModifier) != 0;
  // A hidden current row or column counts as lying between its shown
  // neighbours.
  const int colCour = ColVisible(col) ? col : (Voisine(cols, col, 1) != 0 ? Voisine(cols, col, 1) : cols.back());
  switch (key) {
  case Qt::Key_Up:
    if (const int r = Voisine(lignes, row, -1))
      DeplaceCourante(colCour, r);
    return true;
  case Qt::Key_Down:
    if (const int r = Voisine(lignes, row, 1))
      DeplaceCourante(colCour, r);
    return true;
  case Qt::Key_Left:
    if (const int c = Voisine(cols, col, -1))
      DeplaceCourante(c, row);
    return true;
  case Qt::Key_Right:
    if (const int c = Voisine(cols, col, 1))
      DeplaceCourante(c, row);
    return true;
  case Qt::Key_Home:
    DeplaceCourante(cols.front(), lCtrl ? lignes.front() : row);
    return true;
  case Qt::Key_End:
    DeplaceCourante(cols.back(), lCtrl ? lignes.back() : row);
    return true;
  case Qt::Key_PageDown:
  case Qt::Key_PageUp: {
    const int pas = std::max(1, VisibleRowCount() - 1);
    const auto it = std::lower_bound(lignes.begin(), lignes.end(), row);
    const int depart = static_cast<int>(it - lignes.begin());
    const int k = key == Qt::Key_PageDown ? depart + pas : depart - pas;
    DeplaceCourante(colCour, lignes[static_cast<size_t>(std::clamp(k, 0, nVis - 1))]);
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
  // Alt+Down opens a list before it could move the current cell.
  if (!lPris && ToucheOuvreListe(key, e->modifiers())) {
    if (!OuvreListe())
      return;
    lPris = true;
  }
  if (!lPris) {
    lPris = HandleNavigationKey(key, e->modifiers());
    if (!moi)
      return;
  }
  QChar ch;
  if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
    ch = e->text().at(0);
    if (OnKeyPress) {
      if (!Appelle(this, OnKeyPress, this, ch))
        return;
      lPris = lPris || ch.isNull();
    }
  }
  if (!lPris) {
    const std::optional<bool> lEdite = EditeSurTouche(key, e->modifiers(), ch);
    if (!lEdite)
      return;
    lPris = *lEdite;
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
  // The cell editor is part of the grid: the focus going to it and coming
  // back from it is no focus change.
  if (editeur_ && (lEntree ? lFocusDedans_ : QApplication::focusWidget() == editeur_))
    return lRes;
  lFocusDedans_ = lEntree;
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
