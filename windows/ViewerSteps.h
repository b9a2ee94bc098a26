#pragma once
// The eight zoom steps of the full-screen viewer and the placement rules of
// one axis: plain computations on sizes and positions in screen pixels
// (device pixels: at 100 % one picture pixel is one of them), shared by the
// window and its tests.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

namespace lv {

inline constexpr int kNbTailles = 8;
// The last step, 100 %.
inline constexpr int kDerniereTaille = kNbTailles - 1;
// The steps in percent; step 0 is the fit step ("Ajustée").
inline constexpr std::array<int, kNbTailles> TaillesPleinEcran = {0, 10, 25, 33, 50, 66, 75, 100};

// One zoom step for the current picture.
struct TEnrTaille {
  bool lDispo = false;        // offered for the current picture
  bool lDepasseEcran = false; // wider or taller than the screen at this step
  long double rFacteur = 0;   // percentage x 0.01; the fit factor for step 0
  int32_t nWidth = 0;         // shown size
  int32_t nHeight = 0;
  int32_t nLeft = 0;          // top-left corner on the screen (negative past its edges)
  int32_t nTop = 0;
};

using TTailles = std::array<TEnrTaille, kNbTailles>;

// The steps as the window is created: each factor from the table (0 for the
// fit step until a picture sets it), nothing offered, sizes 0.
TTailles TaillesInitiales();
// The zoom list's item text of step i: "Ajustée", "10 %", ..., "100 %".
QString TexteTaille(int i);

// Rounding of a real to whole pixels: to the nearest, halves to the even
// neighbour, kept within the range of int.
int32_t Arrondi(long double v);

// The step centred on the screen (divisions truncate toward zero).
void CentreTaille(TEnrTaille& t, QSize ecran);
// No gap at the left or top edge, then none at the right or bottom one.
int32_t BornePosit(int32_t p, int32_t nTaille, int32_t nEcran);
// BornePosit for an axis larger than the screen; centred otherwise.
int32_t PlaceAxe(int32_t p, int32_t nTaille, int32_t nEcran);

// The steps for a picture of w x h just shown: a picture larger than the
// screen on an axis offers the fit step, 100 % and every step at which it
// still exceeds the screen, each centred; any other offers only 100 %, its
// other steps left as they were. Every size is at least one pixel.
void CalculeTailles(TTailles& t, int w, int h, QSize ecran);
// The step to select when nSel is not offered: the first offered one from
// nSel on (the last step at the latest); nSel itself when it is offered.
int TailleOfferte(const TTailles& t, int nSel);
// The next offered step from nSel going by nPas (-1 or +1), wrapping; nSel
// when no other step is offered.
int TailleVoisine(const TTailles& t, int nSel, int nPas);
// The corner of the new step that keeps under the screen's centre the point
// of the picture that was there (r: new factor over old; anc: the corner
// now), then placed by PlaceAxe on each axis.
QPoint PositionApresZoom(long double r, QPoint anc, const TEnrTaille& nouv, QSize ecran);

// What to decode of a JPEG of w x h first, before the whole picture, for
// the step it will be shown at (nSel selected, adjusted as a new picture's
// steps are) over the screen: below 100 %, the whole reduced by nDiviseur
// (2, 4 or 8: the largest whose size still covers the step); at 100 %, the
// part zone that the centred picture puts on the screen. Neither (divisor
// 1, empty zone) when the first look would spare less than three quarters
// of the pixels of the whole, or with no screen.
struct TPremierRegard {
  int nDiviseur = 1;
  QRect zone;
  bool Vide() const { return nDiviseur == 1 && zone.isEmpty(); }
};
TPremierRegard PremierRegard(int w, int h, QSize ecran, int nSel);

// The overview's rectangle of the part of the picture on the screen, in the
// overview's pixels (the picture at left, top and of its shown size); an
// empty rectangle when a size is below one pixel.
QRect ZonePosit(const QRect& image, QSize apercu, QSize ecran);
// The picture's corner that brings the overview's point p to the screen's
// centre, within the edge rules; the corner as it is when a size is below
// one pixel.
QPoint PositionClicPosit(QPoint p, const QRect& image, QSize apercu, QSize ecran);

} // namespace lv
