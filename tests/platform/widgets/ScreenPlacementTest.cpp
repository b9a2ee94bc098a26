#include <gtest/gtest.h>

#include <climits>

#include "platform/widgets/ScreenPlacement.h"

// Saved or hand-edited placements: on the screen they meet most, no larger
// than it, no smaller than the form's minimum, and whole on it.
TEST(ScreenPlacement, ASavedPlacementIsBroughtWholeOntoOneScreenWithinItsSize)
{
  const QRect primaire(0, 0, 1920, 1080);
  const QList<QRect> ecrans = {primaire, QRect(1920, 0, 1280, 1024)};
  const QSize min(600, 400);
  struct Cas {
    const char* nom;
    int32_t x, y, w, h;
    QRect expected;
  } cas[] = {
      {"on the primary screen", 100, 100, 800, 600, QRect(100, 100, 800, 600)},
      {"on the second screen", 2000, 50, 800, 600, QRect(2000, 50, 800, 600)},
      {"mostly on the second screen", 1800, 900, 800, 600, QRect(1920, 424, 800, 600)},
      {"hanging off the left edge", -200, 100, 800, 600, QRect(0, 100, 800, 600)},
      {"a screen that is gone", 5000, 3000, 800, 600, QRect(0, 0, 800, 600)},
      {"off screen and too large", -4000, -10, 3000, 2000, QRect(0, 0, 1920, 1080)},
      {"hand-edited to the largest numbers", 0, 0, INT32_MAX, INT32_MAX, QRect(0, 0, 1920, 1080)},
      {"far away and huge", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, QRect(0, 0, 1920, 1080)},
      {"a huge rectangle reaching the second screen", 1000, 0, INT32_MAX, 500, QRect(1920, 0, 1280, 500)},
      {"the lowest numbers", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, QRect(0, 0, 600, 400)},
      {"smaller than the form allows", 10, 10, 100, 0, QRect(10, 10, 600, 400)},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(lv::PlacementSurEcran(c.x, c.y, c.w, c.h, min, ecrans, primaire), c.expected) << c.nom;

  // On a screen smaller than the form's minimum, the minimum wins.
  const QRect petit(0, 0, 500, 300);
  EXPECT_EQ(lv::PlacementSurEcran(50, 50, 800, 600, min, {petit}, petit), QRect(0, 0, 600, 400));
  // No screen known: only the size is bounded.
  EXPECT_EQ(lv::PlacementSurEcran(INT32_MAX, 5, INT32_MAX, 0, min, {}, QRect()), QRect(32767, 5, 32767, 400));
}
