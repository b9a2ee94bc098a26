/*
 * Resizes a neighbouring panel by dragging a thin bar. A left press records the pointer position
 * along the bar's axis and the panel's size, read through the getter from DefinitPanneau. Each
 * move adds the pointer's travel to that starting size, clamps the result and passes it to the
 * setter. The release raises Moved. A press is only taken once the getter is set; without it the
 * press goes on to QWidget.
 */
#include "platform/widgets/Splitter.h"

#include <QMouseEvent>
#include <QPainter>

namespace lv {

TSplitter::TSplitter(QWidget* parent) : QWidget(parent) { DefinitCote(coGauche); }

void TSplitter::DefinitCote(TCote cote)
{
  m_cote = cote;
  if (cote == coGauche) {
    setFixedWidth(3);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setCursor(Qt::SizeHorCursor);
  } else {
    setFixedHeight(3);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setCursor(Qt::SizeVerCursor);
  }
}

void TSplitter::SetColor(TColor c)
{
  m_couleur = c;
  update();
}

void TSplitter::DefinitPanneau(std::function<int()> taille, std::function<void(int)> fixeTaille)
{
  m_taille = std::move(taille);
  m_fixeTaille = std::move(fixeTaille);
}

int TSplitter::TailleBornee(int nTaille) const
{
  const QWidget* p = parentWidget();
  // Without a parent the total is 0, so the clamp below always gives the minimum size.
  return TailleBornee(nTaille, p ? (m_cote == coGauche ? p->width() : p->height()) : 0);
}

int TSplitter::TailleBornee(int nTaille, int nTotal) const
{
  // The panel, the bar and what is left on the other side share the parent.
  const int nEpaisseur = m_cote == coGauche ? width() : height();
  // Example: nTotal 200, bar 3, minimum 30: nMax is 167. With nTotal 50, nMax is 17; the minimum
  // test comes second, so 30 wins.
  const int nMax = nTotal - nEpaisseur - m_minSize;
  if (nTaille > nMax)
    nTaille = nMax;
  if (nTaille < m_minSize)
    nTaille = m_minSize;
  return nTaille;
}

int TSplitter::Position(const QPointF& global) const
{
  // y is negated so that moving the pointer up grows a bottom panel, as moving right grows a left
  // one. Example: y goes from 500 to 480, and the position goes from -500 to -480, which is +20.
  return m_cote == coGauche ? int(global.x()) : -int(global.y());
}

void TSplitter::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), VersQColor(m_couleur, &palette()));
}

void TSplitter::mousePressEvent(QMouseEvent* e)
{
  if (e->button() != Qt::LeftButton || !m_taille) {
    QWidget::mousePressEvent(e);
    return;
  }
  m_glisse = true;
  m_depart = Position(e->globalPosition());
  m_tailleDepart = m_taille();
}

void TSplitter::mouseMoveEvent(QMouseEvent* e)
{
  if (!m_glisse || !m_fixeTaille)
    return;
  const int n = TailleBornee(m_tailleDepart + Position(e->globalPosition()) - m_depart);
  // The setter is called only when the clamped size really differs from the panel's current one.
  if (n != m_taille())
    m_fixeTaille(n);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* e)
{
  if (!m_glisse || e->button() != Qt::LeftButton)
    return;
  m_glisse = false;
  emit Moved();
}

} // namespace lv
