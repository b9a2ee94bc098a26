/*
 * Brings a saved window rectangle back onto the screens. The live overload collects each screen's
 * available area and passes it to the pure one, which keeps r or moves it.
 */
#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace lv {

QRect RectangleSurUnEcran(const QRect& r, const QList<QRect>& ecrans, const QRect& primaire)
{
  for (const QRect& e : ecrans)
    if (e.intersects(r))
      return r;
  // With no primary screen, r is left as it is.
  if (primaire.isEmpty())
    return r;
  return QRect(primaire.topLeft(), r.size().boundedTo(primaire.size()));
}

QRect RectangleSurUnEcran(const QRect& r)
{
  QList<QRect> ecrans;
  for (QScreen* s : QGuiApplication::screens())
    ecrans.append(s->availableGeometry());
  QScreen* p = QGuiApplication::primaryScreen();
  return RectangleSurUnEcran(r, ecrans, p ? p->availableGeometry() : QRect());
}

} // namespace lv
