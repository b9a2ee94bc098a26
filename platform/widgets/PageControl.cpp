/*
 * TMultiLineTabBar keeps Qt's tab bar as it is on one row. When ModeRangees holds, it replaces the
 * bar's geometry, painting, hover, tooltips and mouse handling with its own row layout. Dispose
 * works that layout out from the tabs' size hints each time it is asked, with nothing cached, so
 * every hit test, paint and size query lays the tabs out again. TPageControl installs one such bar
 * and has its layout redone when the mode changes.
 */
#include "platform/widgets/PageControl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace lv {

namespace {

bool FormeDuBas(QTabBar::Shape s) { return s == QTabBar::RoundedSouth || s == QTabBar::TriangularSouth; }

bool FormeHorizontale(QTabBar::Shape s)
{
  return s == QTabBar::RoundedNorth || s == QTabBar::TriangularNorth || FormeDuBas(s);
}

} // namespace

TMultiLineTabBar::TMultiLineTabBar(QWidget* parent) : QTabBar(parent) {}

void TMultiLineTabBar::SetMultiLine(bool lMultiLigne)
{
  // Setting the same mode twice does nothing, so the saved scroll-button choice is not overwritten
  // with the one multi-line mode forced.
  if (lMultiLigne == lMultiLigne_)
    return;
  lMultiLigne_ = lMultiLigne;
  // Rows never scroll: every tab is always shown.
  if (lMultiLigne_) {
    lBoutonsDefil_ = usesScrollButtons();
    setUsesScrollButtons(false);
  } else {
    setUsesScrollButtons(lBoutonsDefil_);
  }
  // A hover index from the other layout would mark the wrong tab.
  nSurvol_ = -1;
  updateGeometry();
  update();
}

int TMultiLineTabBar::LargeurDisponible() const
{
  if (auto* tw = qobject_cast<const QTabWidget*>(parentWidget()))
    return tw->width();
  return width();
}

TMultiLineTabBar::TDisposition TMultiLineTabBar::Dispose(int w) const
{
  TDisposition d;
  const int n = count();
  d.rects.resize(n);
  d.rangees.resize(n);
  // No tabs: nRangees and the height stay 0.
  if (n == 0)
    return d;
  int nHautOnglet = 0;
  std::vector<int> largeurs(n);
  for (int i = 0; i < n; ++i) {
    const QSize s = tabSizeHint(i);
    // A tab wider than the bar is cut to the bar's width, and to 1 pixel when w is 0 or less, so
    // every row holds at least one tab.
    largeurs[i] = std::min(s.width(), std::max(1, w));
    nHautOnglet = std::max(nHautOnglet, s.height());
  }
  std::vector<int> x(n);
  int r = 0;
  int xCour = 0;
  for (int i = 0; i < n; ++i) {
    // A new row starts only when the row already has a tab and this one would overflow it. For
    // example, widths 60, 50 and 40 at w=100 give rows 0, 1 and 1.
    if (xCour > 0 && xCour + largeurs[i] > w) {
      ++r;
      xCour = 0;
    }
    x[i] = xCour;
    d.rangees[i] = r;
    xCour += largeurs[i];
  }
  d.nRangees = r + 1;
  d.nHauteur = d.nRangees * nHautOnglet;
  const int iCour = currentIndex();
  // With no current tab, the last row laid out stands for the current one.
  const int rCour = iCour >= 0 && iCour < n ? d.rangees[iCour] : d.nRangees - 1;
  for (int i = 0; i < n; ++i) {
    // Counted from the pages outward, the current row first, then the rows
    // after it, coming round to those before it.
    const int nDepuisPages = (d.rangees[i] - rCour + d.nRangees) % d.nRangees;
    const int nLigne = FormeDuBas(shape()) ? nDepuisPages : d.nRangees - 1 - nDepuisPages;
    d.rects[i] = QRect(x[i], nLigne * nHautOnglet, largeurs[i], nHautOnglet);
  }
  return d;
}

bool TMultiLineTabBar::ModeRangees() const { return lMultiLigne_ && FormeHorizontale(shape()); }

QRect TMultiLineTabBar::RectOnglet(int i) const
{
  if (!ModeRangees())
    return tabRect(i);
  if (i < 0 || i >= count())
    return QRect();
  return Dispose(width()).rects[i];
}

int TMultiLineTabBar::OngletEn(const QPoint& p) const
{
  if (!ModeRangees())
    return tabAt(p);
  const TDisposition d = Dispose(width());
  for (int i = 0; i < count(); ++i)
    if (d.rects[i].contains(p))
      return i;
  return -1;
}

int TMultiLineTabBar::NbRangees() const { return ModeRangees() ? std::max(1, Dispose(width()).nRangees) : 1; }

QSize TMultiLineTabBar::sizeHint() const
{
  if (!ModeRangees())
    return QTabBar::sizeHint();
  const int w = LargeurDisponible();
  // Asks for the whole width the bar will get, and the height of all its rows at that width.
  return QSize(w, Dispose(w).nHauteur);
}

QSize TMultiLineTabBar::minimumSizeHint() const
{
  if (!ModeRangees())
    return QTabBar::minimumSizeHint();
  // Wider tabs are cut to the bar's width; the rows grow instead.
  int nHaut = 0;
  for (int i = 0; i < count(); ++i)
    nHaut = std::max(nHaut, tabSizeHint(i).height());
  return QSize(0, nHaut);
}

int TMultiLineTabBar::heightForWidth(int w) const
{
  // The layout gets the rows' height for every width it tries, since hasHeightForWidth is true in
  // multi-line mode.
  return ModeRangees() ? Dispose(w).nHauteur : QTabBar::heightForWidth(w);
}

void TMultiLineTabBar::tabLayoutChange()
{
  QTabBar::tabLayoutChange();
  // A tab added, removed or renamed may change the number of rows.
  if (ModeRangees())
    updateGeometry();
}

bool TMultiLineTabBar::event(QEvent* e)
{
  if (!ModeRangees())
    return QTabBar::event(e);
  // The tab bar's own hover and hints work on its one-row layout.
  switch (e->type()) {
  case QEvent::HoverEnter:
  case QEvent::HoverMove: {
    // Repaints only when the hovered tab changes. Taking the event keeps the base class from
    // tracking hover on its one-row layout.
    const int i = OngletEn(static_cast<QHoverEvent*>(e)->position().toPoint());
    if (i != nSurvol_) {
      nSurvol_ = i;
      update();
    }
    return true;
  }
  case QEvent::HoverLeave:
    nSurvol_ = -1;
    update();
    return true;
  case QEvent::ToolTip: {
    auto* h = static_cast<QHelpEvent*>(e);
    const int i = OngletEn(h->pos());
    // No tab, or a tab without a tip: any tip showing is hidden.
    if (i >= 0 && !tabToolTip(i).isEmpty())
      QToolTip::showText(h->globalPos(), tabToolTip(i), this);
    else
      QToolTip::hideText();
    return true;
  }
  default:
    return QTabBar::event(e);
  }
}

void TMultiLineTabBar::paintEvent(QPaintEvent* e)
{
  if (!ModeRangees()) {
    QTabBar::paintEvent(e);
    return;
  }
  const TDisposition d = Dispose(width());
  const int iCour = currentIndex();
  QStylePainter p(this);
  if (drawBase()) {
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = shape();
    base.documentMode = documentMode();
    base.rect = rect();
    base.tabBarRect = rect();
    // The selected tab's place in the base line is given only when a tab is current.
    if (iCour >= 0)
      base.selectedTabRect = d.rects[iCour];
    p.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
  }
  auto dessine = [&](int i) {
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    opt.rect = d.rects[i];
    // Shown whole: the tab bar elided it for its one-row width.
    opt.text = tabText(i);
    // First and last are judged within the tab's own row, so each row's ends are drawn as ends.
    const bool lPremier = i == 0 || d.rangees[i - 1] != d.rangees[i];
    const bool lDernier = i == count() - 1 || d.rangees[i + 1] != d.rangees[i];
    opt.position = lPremier && lDernier ? QStyleOptionTab::OnlyOneTab
                   : lPremier         ? QStyleOptionTab::Beginning
                   : lDernier         ? QStyleOptionTab::End
                                      : QStyleOptionTab::Middle;
    opt.selectedPosition = QStyleOptionTab::NotAdjacent;
    // Tabs count as next to the selected one only on its own row.
    if (iCour >= 0 && d.rangees[iCour] == d.rangees[i]) {
      if (iCour == i - 1)
        opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
      else if (iCour == i + 1)
        opt.selectedPosition = QStyleOptionTab::NextIsSelected;
    }
    // Hover comes from nSurvol_, kept up to date by event, not from the base class's state.
    opt.state.setFlag(QStyle::State_MouseOver, i == nSurvol_ && isTabEnabled(i));
    p.drawControl(QStyle::CE_TabBarTab, opt);
  };
  // The current tab last: it overlaps its neighbours and the base line.
  for (int i = 0; i < count(); ++i)
    if (i != iCour && isTabVisible(i))
      dessine(i);
  if (iCour >= 0)
    dessine(iCour);
}

void TMultiLineTabBar::mousePressEvent(QMouseEvent* e)
{
  if (!ModeRangees()) {
    QTabBar::mousePressEvent(e);
    return;
  }
  const int i = OngletEn(e->position().toPoint());
  // Emitted for every button, with -1 when the press is on no tab.
  emit tabBarClicked(i);
  if (e->button() != Qt::LeftButton) {
    // Only the left button changes tabs; other presses go on to the parent.
    e->ignore();
    return;
  }
  if (i >= 0 && isTabEnabled(i))
    setCurrentIndex(i);
  e->accept();
}

void TMultiLineTabBar::mouseMoveEvent(QMouseEvent* e)
{
  // Tabs are not dragged between rows.
  if (ModeRangees())
    e->accept();
  else
    QTabBar::mouseMoveEvent(e);
}

void TMultiLineTabBar::mouseReleaseEvent(QMouseEvent* e)
{
  if (ModeRangees())
    e->accept();
  else
    QTabBar::mouseReleaseEvent(e);
}

void TMultiLineTabBar::mouseDoubleClickEvent(QMouseEvent* e)
{
  if (!ModeRangees()) {
    QTabBar::mouseDoubleClickEvent(e);
    return;
  }
  emit tabBarDoubleClicked(OngletEn(e->position().toPoint()));
  e->accept();
}

// ---------------------------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent), barre_(new TMultiLineTabBar(this))
{
  setTabBar(barre_);
}

void TPageControl::SetMultiLine(bool lMultiLigne)
{
  barre_->SetMultiLine(lMultiLigne);
  // The bar's height changes with the setting: the pages move.
  updateGeometry();
  // The event is sent at once, so the tab widget places its bar and pages again now.
  QEvent demande(QEvent::LayoutRequest);
  QApplication::sendEvent(this, &demande);
}

} // namespace lv
