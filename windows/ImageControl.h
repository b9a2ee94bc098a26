#pragma once
// An image control: a bitmap shown at its own size from the control's
// top-left corner, the control sized to it. Its clicks and button releases
// go to the handlers set.
#include <QImage>
#include <QWidget>
#include <functional>

namespace lv {

class TImageControle : public QWidget {
  Q_OBJECT
public:
  using TSourisEvent = std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;

  explicit TImageControle(QWidget* parent = nullptr);

  // The bitmap, drawn on by its owner; Actualise shows what was drawn.
  QImage& Bitmap() { return bitmap_; }
  // A new bitmap: the control takes its size (1 x 1 at the least).
  void FixeBitmap(const QImage& bitmap);
  void Actualise() { update(); }

  // A left press and release on the control, at the point of the release.
  std::function<void(int X, int Y)> OnClick;
  TSourisEvent OnMouseUp;

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  QImage bitmap_;
  bool lAppuiGauche_ = false;
};

} // namespace lv
