// The grid's answers to the mouse, the wheel, the keys and the focus.
#include "platform/widgets/TsGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

#include "platform/widgets/TsGridInternals.h"

namespace lv {

using tsgrid::Appelle;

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
