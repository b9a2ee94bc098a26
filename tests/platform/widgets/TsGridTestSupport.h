#pragma once
// What the grid pack's tests share: mouse and key events sent straight to a
// widget, offscreen renders and their pixels.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/widgets/TsGrid.h"

namespace lv::test {

inline void Souris(QWidget* w, QEvent::Type type, QPoint pt, Qt::MouseButton b = Qt::LeftButton,
                   Qt::KeyboardModifiers m = Qt::NoModifier)
{
  const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), b, boutons, m);
  QCoreApplication::sendEvent(w, &e);
}

// A left press and release at one point.
inline void Clic(QWidget* w, QPoint pt)
{
  Souris(w, QEvent::MouseButtonPress, pt);
  Souris(w, QEvent::MouseButtonRelease, pt);
}

// A key press with the text it types (none for keys that type nothing).
inline void Touche(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texte = {})
{
  QKeyEvent e(QEvent::KeyPress, key, m, texte);
  QCoreApplication::sendEvent(w, &e);
}

inline QPoint Centre(const TtsRect& r) { return r.VersQRect().center(); }

inline QImage Rendu(TtsGrid* g)
{
  QImage img(g->viewport()->size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  g->viewport()->render(&img);
  return img;
}

// Colours compared as 8-bit RGB (palette colours carry 16-bit channels).
inline QRgb Pixel(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
inline QRgb Couleur(TColor c, const QWidget& w) { return VersQColor(c, &w.palette()).rgb() | 0xFF000000u; }

// The smallest rectangle holding the pixels of a rectangle that differ from
// a colour (a null rectangle when there are none).
inline QRect Encre(const QImage& img, const QRect& zone, QRgb fond)
{
  QRect r;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      if (Pixel(img, x, y) != (fond | 0xFF000000u))
        r |= QRect(x, y, 1, 1);
  return r;
}

} // namespace lv::test
