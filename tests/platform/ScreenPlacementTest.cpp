#include <gtest/gtest.h>

#include "platform/ScreenPlacement.h"

TEST(ScreenPlacement, ARectangleOnNoScreenMovesOntoThePrimaryOne)
{
  const QRect primaire(0, 0, 1920, 1080);
  const QList<QRect> ecrans = {primaire, QRect(1920, 0, 1280, 1024)};
  struct Cas { QRect saved; QRect expected; };
  const Cas cas[] = {
      {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},      // on the primary screen
      {QRect(2000, 50, 800, 600), QRect(2000, 50, 800, 600)},      // on the second screen
      {QRect(1800, 900, 800, 600), QRect(1800, 900, 800, 600)},    // partly on a screen
      {QRect(5000, 3000, 800, 600), QRect(0, 0, 800, 600)},        // a screen that is gone
      {QRect(-4000, -10, 3000, 2000), QRect(0, 0, 1920, 1080)},    // off screen and too large
  };
  for (const Cas& c : cas)
    EXPECT_EQ(lv::RectangleSurUnEcran(c.saved, ecrans, primaire), c.expected);
}
