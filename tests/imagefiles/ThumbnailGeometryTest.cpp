/*
 * These tests check how PlanifieVignette fits a w x h source into a d x d cell: the bitmap size,
 * the centring offsets, whether the source is kept unchanged, and the JPEG decoding divisor that
 * DiviseurEchelleJPEG derives. They also check AjusteLargeur's widening and TailleLue's save
 * decision.
 */
#include <gtest/gtest.h>

#include "imagefiles/ThumbnailGeometry.h"

using namespace lv;

TEST(ThumbnailGeometry, SizesOffsetsAndDecodingScale)
{
  // Take 4000 x 3000 into 100 as an example. The bitmap is 100 x 75, y is (100 - 75) / 2 = 12,
  // which shows as 13, and 4000 / 8 = 500 still covers 100, so the divisor is 8.
  struct Cas {
    int w, h, d;
    bool inchangee;
    int largBitmap, hautBitmap, decX, decY;  // offsets from 1, as the cell shows them
    int diviseur;
  } cas[] = {
    {4000, 3000, 100, false, 100, 75, 1, 13, 8},
    {730, 1000, 100, false, 74, 100, 14, 1, 8},     // w' 73 = 1 mod 4: one pixel wider, offset from 73
    {750, 1000, 100, false, 75, 100, 13, 1, 8},
    {100, 80, 100, true, 100, 80, 1, 11, 1},
    {80, 100, 100, true, 80, 100, 11, 1, 1},
    {200, 75, 100, false, 100, 38, 1, 32, 2},       // 37.5 rounds to the even 38
    {200, 25, 100, false, 100, 12, 1, 45, 2},       // 12.5 rounds to the even 12
    {160, 120, 200, false, 200, 150, 1, 26, 1},     // enlarged, full-size decoding
    {6000, 4000, 100, false, 100, 67, 1, 17, 8},
    {4000, 6000, 100, false, 67, 100, 17, 1, 8},
    {799, 400, 100, false, 100, 50, 1, 26, 4},      // 799 div 8 = 99 < 100
    {65000, 1, 100, false, 100, 1, 1, 50, 8},       // never 0 pixels
    {1, 65000, 100, false, 2, 100, 50, 1, 8},       // w' 1 = 1 mod 4
    {1, 1, 100, false, 100, 100, 1, 1, 1},
    {300, 300, 40, false, 40, 40, 1, 1, 4},
  };
  // Each case must be accepted before its plan is compared.
  for (const Cas& c : cas) {
    TPlanVignette p;
    ASSERT_TRUE(PlanifieVignette(c.w, c.h, c.d, p)) << c.w << "x" << c.h;
    EXPECT_EQ(p.lInchangee, c.inchangee) << c.w << "x" << c.h;
    EXPECT_EQ(p.nLargBitmap, c.largBitmap) << c.w << "x" << c.h;
    EXPECT_EQ(p.nHautBitmap, c.hautBitmap) << c.w << "x" << c.h;
    EXPECT_EQ(p.x + 1, c.decX) << c.w << "x" << c.h;
    EXPECT_EQ(p.y + 1, c.decY) << c.w << "x" << c.h;
    // The divisor is the largest of 8, 4, 2 and 1 that keeps the decoded longer side at least d.
    // For 799 x 400, 799 / 8 = 99 is too small, while 799 / 4 = 199 is enough, so the divisor is
    // 4.
    EXPECT_EQ(DiviseurEchelleJPEG(p.nCote, c.d), c.diviseur) << c.w << "x" << c.h;
  }
  TPlanVignette p;
  // A zero or negative width, height or cell size is refused.
  EXPECT_FALSE(PlanifieVignette(0, 100, 100, p));
  EXPECT_FALSE(PlanifieVignette(100, -1, 100, p));
  EXPECT_FALSE(PlanifieVignette(100, 100, 0, p));
}

TEST(ThumbnailGeometry, AjusteLargeurWidensOnlyOneModFour)
{
  // Only widths equal to 1 mod 4 grow by one, for example 5 to 6 and 73 to 74. Every other width
  // stays unchanged.
  const int entree[] = {0, 1, 2, 3, 4, 5, 73, 74, 75, 76, 77};
  const int sortie[] = {0, 2, 2, 3, 4, 6, 74, 74, 75, 76, 78};
  for (size_t i = 0; i < std::size(entree); ++i)
    EXPECT_EQ(AjusteLargeur(entree[i]), sortie[i]) << entree[i];
}

TEST(ThumbnailGeometry, OnlySourcesLongerThan300PixelsStayWorthSaving)
{
  // When cache is true, the flag ends true only if a side exceeds 300. 300 x 200 is cleared, while
  // 301 x 200 is kept. When cache is false, the flag keeps its incoming value.
  struct { bool cache; int w, h; bool avant, apres; } cas[] = {
    {true, 300, 200, true, false}, {true, 200, 300, true, false}, {true, 301, 200, true, true},
    {true, 200, 301, true, true},  {true, 160, 120, false, false}, {false, 160, 120, true, true},
  };
  for (const auto& c : cas) {
    bool lSauve = c.avant;
    TailleLue(c.cache, c.w, c.h, lSauve);
    EXPECT_EQ(lSauve, c.apres) << c.w << "x" << c.h;
  }
}
