/*
 * Shows a bitmap at its own size and turns a left press and release into a click: the press sets
 * lAppuiGauche_, and the release reports OnClick only when that flag is set and the release point
 * lies inside the control, then reports OnMouseUp for any button unless OnClick freed the control.
 */
#include "windows/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace lv {

TImageControle::TImageControle(QWidget* parent) : QWidget(parent)
{
  // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void TImageControle::FixeBitmap(const QImage& bitmap)
{
  bitmap_ = bitmap;
  resize(std::max(1, bitmap_.width()), std::max(1, bitmap_.height()));
  update();
}

void TImageControle::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!bitmap_.isNull())
    p.drawImage(QPoint(0, 0), bitmap_);
}

void TImageControle::mousePressEvent(QMouseEvent* e)
{
  if (e->button() == Qt::LeftButton)
    lAppuiGauche_ = true;
  e->accept();
}

void TImageControle::mouseReleaseEvent(QMouseEvent* e)
{
  e->accept();
  const QPoint p = e->position().toPoint();
  const bool lClic = e->button() == Qt::LeftButton && lAppuiGauche_ && rect().contains(p);
  if (e->button() == Qt::LeftButton)
    lAppuiGauche_ = false;
  // Either handler may close the window and free this control.
  QPointer<TImageControle> garde(this);
  if (lClic && OnClick)
    OnClick(p.x(), p.y());
  if (garde && OnMouseUp)
    OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

} // namespace lv
