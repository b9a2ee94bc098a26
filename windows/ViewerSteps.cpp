/*
 * Implements the zoom steps and placement of ViewerSteps.h. CalculeTailles fills the steps from
 * the factors of TaillesInitiales, TailleOfferte and TailleVoisine choose among the offered ones,
 * and PlaceAxe keeps a position within the edge rules. PremierRegard runs the same CalculeTailles
 * and TailleOfferte as the viewer, so the first look fits the step the picture will actually be
 * shown at. Every real passes through Arrondi, and so through Borne, before it becomes a pixel.
 */
#include "windows/ViewerSteps.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// Far beyond any screen, yet sums and differences of such values stay
// within int.
constexpr long double kBorne = 1 << 28;

long double Borne(long double v)
{
  // NaN is caught first because clamp would pass it through, and converting NaN to int32_t is
  // undefined.
  if (std::isnan(v))
    return 0;
  return std::clamp(v, -kBorne, kBorne);
}

int32_t TailleMin1(long double v)
{
  // A factor can round a thin side to zero (for example 3 pixels at 10 % gives 0.3, which rounds
  // to 0); it is raised to 1.
  return std::max<int32_t>(1, Arrondi(v));
}

} // namespace

TTailles TaillesInitiales()
{
  TTailles t{};
  for (int i = 0; i < kNbTailles; ++i)
    t[size_t(i)].rFacteur = TaillesPleinEcran[size_t(i)] * 0.01L;
  return t;
}

QString TexteTaille(int i)
{
  if (i == 0)
    return QStringLiteral("Ajustée");
  // An index above the last step reads as 100 %.
  return QStringLiteral("%1 %").arg(TaillesPleinEcran[size_t(std::clamp(i, 0, kDerniereTaille))]);
}

int32_t Arrondi(long double v)
{
  return int32_t(std::nearbyint(Borne(v)));
}

void CentreTaille(TEnrTaille& t, QSize ecran)
{
  // This goes negative for a step wider than the screen: 3000 on 1920 gives -540.
  t.nLeft = (ecran.width() - t.nWidth) / 2;
  t.nTop = (ecran.height() - t.nHeight) / 2;
}

int32_t BornePosit(int32_t p, int32_t nTaille, int32_t nEcran)
{
  if (p > 0)
    return 0;
  // With screen 1000, size 1500 and p -700: -700 + 1500 = 800 < 1000, so the result is -500. The
  // sum is taken in 64 bits so it cannot overflow.
  if (int64_t(p) + nTaille < nEcran)
    return nEcran - nTaille;
  return p;
}

int32_t PlaceAxe(int32_t p, int32_t nTaille, int32_t nEcran)
{
  if (nTaille > nEcran)
    return BornePosit(p, nTaille, nEcran);
  return (nEcran - nTaille) / 2;
}

void CalculeTailles(TTailles& t, int w, int h, QSize ecran)
{
  const int nLarg = std::max(1, w), nHaut = std::max(1, h);
  const bool lGrande = ecran.width() < nLarg || ecran.height() < nHaut;
  for (int i = 0; i < kNbTailles; ++i) {
    TEnrTaille& e = t[size_t(i)];
    const bool lDerniere = i == kDerniereTaille;
    if (lGrande) {
      if (i == 0)
        e.rFacteur = std::min((long double)ecran.width() / nLarg, (long double)ecran.height() / nHaut);
      e.nWidth = TailleMin1(nLarg * e.rFacteur);
      e.nHeight = TailleMin1(nHaut * e.rFacteur);
      e.lDepasseEcran = ecran.width() < e.nWidth || ecran.height() < e.nHeight;
      // Steps between the fit step and 100 % that fit the screen add nothing. In that example, 33
      // % gives 1320 x 990 and is not offered, while 50 % gives 2000 x 1500 and is.
      e.lDispo = i == 0 || lDerniere || e.lDepasseEcran;
      if (e.lDispo)
        CentreTaille(e, ecran);
    } else {
      e.lDispo = lDerniere;
      e.lDepasseEcran = false;
      if (lDerniere) {
        e.nWidth = nLarg;
        e.nHeight = nHaut;
        CentreTaille(e, ecran);
      }
    }
  }
}

int TailleOfferte(const TTailles& t, int nSel)
{
  int i = std::clamp(nSel, 0, kDerniereTaille);
  // CalculeTailles always offers the last step, so the search stops there.
  while (i < kDerniereTaille && !t[size_t(i)].lDispo)
    ++i;
  return i;
}

int TailleVoisine(const TTailles& t, int nSel, int nPas)
{
  const int nDepart = std::clamp(nSel, 0, kDerniereTaille);
  // Adding kNbTailles keeps the sum non-negative: step 0 with -1 gives 7.
  const auto suivant = [nPas](int i) { return (i + nPas % kNbTailles + kNbTailles) % kNbTailles; };
  int i = suivant(nDepart);
  while (!t[size_t(i)].lDispo && i != nDepart)
    i = suivant(i);
  return i;
}

QPoint PositionApresZoom(long double r, QPoint anc, const TEnrTaille& nouv, QSize ecran)
{
  const int32_t cx = ecran.width() / 2, cy = ecran.height() / 2;
  // The point under the centre moves to cx - r·(cx - x): with cx 960, x -540 and r 2, this gives
  // -2040.
  const int32_t x = Arrondi(cx - Borne(r * ((long double)cx - anc.x())));
  const int32_t y = Arrondi(cy - Borne(r * ((long double)cy - anc.y())));
  return {PlaceAxe(x, nouv.nWidth, ecran.width()), PlaceAxe(y, nouv.nHeight, ecran.height())};
}

TPremierRegard PremierRegard(int w, int h, QSize ecran, int nSel)
{
  TPremierRegard r;
  if (w < 1 || h < 1 || ecran.isEmpty())
    return r;
  TTailles t = TaillesInitiales();
  CalculeTailles(t, w, h, ecran);
  const TEnrTaille& e = t[size_t(TailleOfferte(t, nSel))];
  const int64_t nPixels = int64_t(w) * h;
  if (e.nWidth == w && e.nHeight == h) {
    // -nLeft, -nTop is the first picture pixel on the screen. For 4000 x 3000 on 1920 x 1080 the
    // zone is (1040, 960, 1920, 1080), and its 2.07 M pixels are at most a quarter of 12 M.
    const QRect zone = QRect(-e.nLeft, -e.nTop, ecran.width(), ecran.height()).intersected(QRect(0, 0, w, h));
    if (int64_t(zone.width()) * zone.height() * 4 <= nPixels)
      r.zone = zone;
    return r;
  }
  // libjpeg's size at 1/d is rounded up.
  for (const int d : {8, 4, 2})
    if ((w + d - 1) / d >= e.nWidth && (h + d - 1) / d >= e.nHeight) {
      r.nDiviseur = d;
      break;
    }
  return r;
}

QRect ZonePosit(const QRect& image, QSize apercu, QSize ecran)
{
  if (image.width() < 1 || image.height() < 1 || apercu.width() < 1 || apercu.height() < 1)
    return {};
  const long double sx = (long double)image.width() / apercu.width();
  const long double sy = (long double)image.height() / apercu.height();
  // sx is picture pixels per overview pixel: a left of -1040 at sx 20 gives x 52.
  const int32_t x = Arrondi(-image.left() / sx), y = Arrondi(-image.top() / sy);
  const int32_t w = Arrondi(ecran.width() / sx), h = Arrondi(ecran.height() / sy);
  return QRect(x, y, w, h);
}

QPoint PositionClicPosit(QPoint p, const QRect& image, QSize apercu, QSize ecran)
{
  if (image.width() < 1 || image.height() < 1 || apercu.width() < 1)
    return image.topLeft();
  const long double s = (long double)image.width() / apercu.width();
  const int32_t x = Arrondi(p.x() * s - ecran.width() / 2);
  const int32_t y = Arrondi(p.y() * s - ecran.height() / 2);
  return {PlaceAxe(-x, image.width(), ecran.width()), PlaceAxe(-y, image.height(), ecran.height())};
}

} // namespace lv
