// The full-screen viewer's zoom steps and placement rules, on the sizes the
// design's own examples use.
#include <gtest/gtest.h>

#include "windows/ViewerSteps.h"

namespace lv {
namespace {

const QSize kEcran(1024, 768);

TTailles Tailles(int w, int h, QSize ecran = kEcran)
{
  TTailles t = TaillesInitiales();
  CalculeTailles(t, w, h, ecran);
  return t;
}

TEST(EtapesZoom, GrandeImageOffreAjusteeCentEtLesEtapesQuiDepassent)
{
  const TTailles t = Tailles(4000, 3000);
  EXPECT_DOUBLE_EQ(double(t[0].rFacteur), 0.256);
  struct {
    int i;
    bool lDispo, lDepasse;
    int w, h;
  } const attendus[] = {
      {0, true, false, 1024, 768}, {1, false, false, 400, 300}, {2, false, false, 1000, 750},
      {3, true, true, 1320, 990}, {4, true, true, 2000, 1500}, {5, true, true, 2640, 1980},
      {6, true, true, 3000, 2250}, {7, true, true, 4000, 3000},
  };
  for (const auto& a : attendus) {
    SCOPED_TRACE(a.i);
    const TEnrTaille& e = t[size_t(a.i)];
    EXPECT_EQ(e.lDispo, a.lDispo);
    EXPECT_EQ(e.lDepasseEcran, a.lDepasse);
    EXPECT_EQ(e.nWidth, a.w);
    EXPECT_EQ(e.nHeight, a.h);
  }
  // Offered steps are centred, a division that truncates toward zero.
  EXPECT_EQ(t[3].nLeft, -148);
  EXPECT_EQ(t[3].nTop, -111);
  EXPECT_EQ(t[0].nLeft, 0);
  EXPECT_EQ(t[0].nTop, 0);
}

TEST(EtapesZoom, ImageQuiTientOuAjusteeExactementNOffreQueCent)
{
  for (const QSize s : {QSize(800, 600), QSize(1024, 768), QSize(1, 1)}) {
    SCOPED_TRACE(s.width());
    TTailles t = TaillesInitiales();
    // What a large picture before left in the other steps stays there.
    CalculeTailles(t, 4000, 3000, kEcran);
    const TEnrTaille avant = t[4];
    CalculeTailles(t, s.width(), s.height(), kEcran);
    for (int i = 0; i < kDerniereTaille; ++i) {
      EXPECT_FALSE(t[size_t(i)].lDispo);
      EXPECT_FALSE(t[size_t(i)].lDepasseEcran);
    }
    EXPECT_EQ(t[4].nWidth, avant.nWidth);
    EXPECT_EQ(t[4].nLeft, avant.nLeft);
    const TEnrTaille& cent = t[kDerniereTaille];
    EXPECT_TRUE(cent.lDispo);
    EXPECT_EQ(cent.nWidth, s.width());
    EXPECT_EQ(cent.nLeft, (1024 - s.width()) / 2);
    EXPECT_EQ(cent.nTop, (768 - s.height()) / 2);
  }
}

TEST(EtapesZoom, ImageTresAllongeeGardeAuMoinsUnPixel)
{
  for (const QSize s : {QSize(20000, 2), QSize(2, 20000), QSize(100000, 1)}) {
    SCOPED_TRACE(s.width());
    const TTailles t = Tailles(s.width(), s.height(), QSize(1280, 1024));
    for (const TEnrTaille& e : t) {
      if (!e.lDispo)
        continue;
      EXPECT_GE(e.nWidth, 1);
      EXPECT_GE(e.nHeight, 1);
      EXPECT_TRUE(e.lDepasseEcran || &e == &t[0]);
    }
    EXPECT_GT(t[0].rFacteur, 0);
  }
  const TTailles t = Tailles(20000, 2, QSize(1280, 1024));
  EXPECT_EQ(t[0].nWidth, 1280);
  EXPECT_EQ(t[0].nHeight, 1);
  // 2 x 0.25 rounds to 0, half to even: one pixel all the same.
  EXPECT_EQ(t[2].nHeight, 1);
}

TEST(EtapesZoom, EtapeChoisieOuLaSuivanteOfferte)
{
  const TTailles petite = Tailles(800, 600), grande = Tailles(4000, 3000);
  // Fitted, then a small picture: 100 %; 50 % stays 50 % on a large one.
  EXPECT_EQ(TailleOfferte(petite, 0), kDerniereTaille);
  EXPECT_EQ(TailleOfferte(grande, 4), 4);
  EXPECT_EQ(TailleOfferte(grande, 1), 3);
  EXPECT_EQ(TailleOfferte(grande, 0), 0);
}

TEST(EtapesZoom, EtapeVoisineSauteCellesNonOffertesEnBouclant)
{
  const TTailles grande = Tailles(4000, 3000), petite = Tailles(800, 600);
  struct {
    const TTailles* t;
    int nSel, nPas, nAttendu;
  } const cas[] = {
      {&grande, 7, +1, 0}, {&grande, 0, +1, 3}, {&grande, 3, -1, 0}, {&grande, 0, -1, 7},
      {&grande, 5, +1, 6}, {&petite, 7, +1, 7}, {&petite, 7, -1, 7},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TailleVoisine(*c.t, c.nSel, c.nPas), c.nAttendu) << c.nSel << " " << c.nPas;
}

TEST(EtapesZoom, UnAxe)
{
  EXPECT_EQ(BornePosit(5, 3000, 1024), 0);
  EXPECT_EQ(BornePosit(-2000, 3000, 1024), 1024 - 3000);
  EXPECT_EQ(BornePosit(-500, 3000, 1024), -500);
  EXPECT_EQ(PlaceAxe(-500, 3000, 1024), -500);
  EXPECT_EQ(PlaceAxe(-500, 800, 1024), 112);
  EXPECT_EQ(PlaceAxe(40, 1024, 1024), 0);
}

TEST(EtapesZoom, LeCentreDeLEcranGardeSonPointDeLImage)
{
  TTailles t = Tailles(4000, 3000);
  // 100 % centred: the screen's centre (512, 384) shows the picture's
  // point (2000, 1500); at 50 % it shows (1000, 750).
  const TEnrTaille& cent = t[kDerniereTaille];
  const QPoint p = PositionApresZoom(0.5L, QPoint(cent.nLeft, cent.nTop), t[4], kEcran);
  EXPECT_EQ(512 - p.x(), 1000);
  EXPECT_EQ(384 - p.y(), 750);
  // Panned to the top-left corner, the edge rule wins over the centre.
  EXPECT_EQ(PositionApresZoom(0.5L, QPoint(0, 0), t[4], kEcran), QPoint(0, 0));
  // To a step that fits the screen: centred.
  EXPECT_EQ(PositionApresZoom(t[0].rFacteur, QPoint(cent.nLeft, cent.nTop), t[0], kEcran), QPoint(0, 0));
  // Back up: 50 % to 100 % from (-488, -366) comes back to the centre.
  EXPECT_EQ(PositionApresZoom(2.0L, QPoint(-488, -366), cent, kEcran), QPoint(cent.nLeft, cent.nTop));
}

TEST(EtapesZoom, ZoneDeLApercuEtClicSurLApercu)
{
  // 3000 x 2000 at 100 % centred on 1024 x 768, overview 150 x 100: one
  // overview pixel for 20 of the picture.
  const QRect image(-988, -616, 3000, 2000);
  EXPECT_EQ(ZonePosit(image, QSize(150, 100), kEcran), QRect(49, 31, 51, 38));
  EXPECT_EQ(ZonePosit(QRect(0, 0, 3000, 2000), QSize(150, 100), kEcran), QRect(0, 0, 51, 38));
  // The clicked point comes to the centre, within the edge rules.
  EXPECT_EQ(PositionClicPosit(QPoint(75, 50), image, QSize(150, 100), kEcran), QPoint(-988, -616));
  EXPECT_EQ(PositionClicPosit(QPoint(0, 0), image, QSize(150, 100), kEcran), QPoint(0, 0));
  EXPECT_EQ(PositionClicPosit(QPoint(150, 100), image, QSize(150, 100), kEcran), QPoint(1024 - 3000, 768 - 2000));
  // No size to divide by: nothing drawn, nothing moved.
  EXPECT_TRUE(ZonePosit(image, QSize(0, 100), kEcran).isEmpty());
  EXPECT_TRUE(ZonePosit(QRect(0, 0, 0, 5), QSize(150, 100), kEcran).isEmpty());
  EXPECT_EQ(PositionClicPosit(QPoint(3, 3), image, QSize(0, 0), kEcran), image.topLeft());
  // A picture 20000 x 2 with an overview one pixel high.
  const QRect z = ZonePosit(QRect(-500, 511, 20000, 2), QSize(100, 1), QSize(1280, 1024));
  EXPECT_EQ(z.width(), 6);
  EXPECT_EQ(z.height(), 512);
}

TEST(EtapesZoom, PremierRegardLeMoinsQuiCouvreLEcran)
{
  const QSize hd(1920, 1080);
  struct {
    const char* nom;
    int w, h;
    QSize ecran;
    int nSel;
    int nDiviseur;
    QRect zone;
  } const cas[] = {
      // Fitted: 1620 x 1080, which 3000 x 2000 covers and 1500 x 1000 does not.
      {"24 Mpixels fitted", 6000, 4000, hd, 0, 2, {}},
      {"96 Mpixels fitted", 12000, 8000, hd, 0, 4, {}},
      {"384 Mpixels fitted", 24000, 16000, hd, 0, 8, {}},
      // libjpeg rounds the reduced size up: 1024 x 768 from 4095 x 3071 at 1/4.
      {"reduced size rounded up", 4095, 3071, kEcran, 0, 4, {}},
      // 10 % and 25 % fit the screen, so 33 % (1980 x 1320) shows.
      {"a step not offered goes up", 6000, 4000, hd, 1, 2, {}},
      {"50 %, exactly the half", 6000, 4000, hd, 4, 2, {}},
      {"75 %: no reduced size covers it", 6000, 4000, hd, 6, 1, {}},
      // At 100 % the centred picture's middle.
      {"100 %", 6000, 4000, hd, kDerniereTaille, 1, QRect(2040, 1460, 1920, 1080)},
      {"100 %, wider than the screen only", 8000, 1000, hd, kDerniereTaille, 1, QRect(3040, 0, 1920, 1000)},
      // Over a quarter of the picture on the screen: the whole at once.
      {"100 %, most of it on the screen", 2400, 1600, hd, kDerniereTaille, 1, {}},
      {"fits the screen", 1900, 1000, hd, 0, 1, {}},
      {"no screen", 6000, 4000, QSize(), 0, 1, {}},
      {"no picture", 0, 0, hd, 0, 1, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const TPremierRegard r = PremierRegard(c.w, c.h, c.ecran, c.nSel);
    EXPECT_EQ(r.nDiviseur, c.nDiviseur);
    EXPECT_EQ(r.zone, c.zone);
    EXPECT_EQ(r.Vide(), c.nDiviseur == 1 && c.zone.isEmpty());
  }
}

TEST(EtapesZoom, TextesDeLaListe)
{
  EXPECT_EQ(TexteTaille(0), QStringLiteral("Ajustée"));
  EXPECT_EQ(TexteTaille(1), QStringLiteral("10 %"));
  EXPECT_EQ(TexteTaille(7), QStringLiteral("100 %"));
  EXPECT_EQ(Arrondi(2.5L), 2);
  EXPECT_EQ(Arrondi(3.5L), 4);
  EXPECT_EQ(Arrondi(-2.5L), -2);
}

} // namespace
} // namespace lv
