#include "platform/widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace lv {

namespace {

// The part of [debut, fin) that an axis of the screen covers, in 64 bits:
// a saved left plus a saved width may pass 32.
int64_t Recouvrement(int64_t debut, int64_t fin, int nEcran, int nTaille)
{
  return std::max<int64_t>(0, std::min<int64_t>(fin, int64_t(nEcran) + nTaille) - std::max<int64_t>(debut, nEcran));
}

// The size on one axis: no larger than the screen, no smaller than the
// minimum.
int TailleBornee(int32_t n, int nMin, int nEcran) { return std::max(nMin, int(std::min<int64_t>(n, nEcran))); }

// The position on one axis that keeps the whole size on the screen.
int PositionBornee(int32_t n, int nTaille, int nEcran, int nTailleEcran)
{
  const int64_t nMax = std::max<int64_t>(nEcran, int64_t(nEcran) + nTailleEcran - nTaille);
  return int(std::clamp<int64_t>(n, nEcran, nMax));
}

} // namespace

QRect PlacementSurEcran(int32_t nLeft, int32_t nTop, int32_t nWidth, int32_t nHeight, const QSize& nMin,
                        const QList<QRect>& ecrans, const QRect& primaire)
{
  // Which screen it is on is judged at the size it will have at least.
  const int64_t droite = int64_t(nLeft) + std::max<int64_t>(nWidth, std::max(nMin.width(), 1));
  const int64_t bas = int64_t(nTop) + std::max<int64_t>(nHeight, std::max(nMin.height(), 1));
  QRect ecran;
  int64_t nMeilleur = 0;
  for (const QRect& e : ecrans) {
    const int64_t n = Recouvrement(nLeft, droite, e.x(), e.width()) * Recouvrement(nTop, bas, e.y(), e.height());
    if (n > nMeilleur) {
      nMeilleur = n;
      ecran = e;
    }
  }
  const bool lRencontre = nMeilleur > 0;
  if (!lRencontre)
    ecran = primaire;
  if (ecran.isEmpty()) {
    // No screen to go by (none is known): only what a window system takes.
    constexpr int nMaxSansEcran = 32767;
    return QRect(std::clamp<int32_t>(nLeft, -nMaxSansEcran, nMaxSansEcran),
                 std::clamp<int32_t>(nTop, -nMaxSansEcran, nMaxSansEcran),
                 TailleBornee(nWidth, nMin.width(), nMaxSansEcran), TailleBornee(nHeight, nMin.height(), nMaxSansEcran));
  }
  const int w = TailleBornee(nWidth, nMin.width(), ecran.width());
  const int h = TailleBornee(nHeight, nMin.height(), ecran.height());
  if (!lRencontre)
    return QRect(ecran.topLeft(), QSize(w, h));
  return QRect(PositionBornee(nLeft, w, ecran.x(), ecran.width()), PositionBornee(nTop, h, ecran.y(), ecran.height()),
               w, h);
}

QRect PlacementSurEcran(int32_t nLeft, int32_t nTop, int32_t nWidth, int32_t nHeight, const QSize& nMin)
{
  QList<QRect> ecrans;
  for (QScreen* s : QGuiApplication::screens())
    ecrans.append(s->availableGeometry());
  QScreen* p = QGuiApplication::primaryScreen();
  return PlacementSurEcran(nLeft, nTop, nWidth, nHeight, nMin, ecrans, p ? p->availableGeometry() : QRect());
}

} // namespace lv
