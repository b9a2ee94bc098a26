// The grid pack's heading row: headings that act as buttons raise a click
// event, others do not; their look, raised and sunk; and their place while
// the cells scroll.
#include <gtest/gtest.h>

#include "TsGridTestSupport.h"

#include <memory>
#include <tuple>
#include <vector>

namespace lv {
namespace {

using test::Pixel;
using test::Rendu;
using test::Souris;

// Three columns of 60 under a heading 17 high: column 1's heading "0" is a
// centred button, column 2's "Donnée" a plain left-aligned heading,
// column 3's "Valeur" a right-aligned button.
std::unique_ptr<TtsGrid> GrilleTitres(int nLignes = 5, int largeur = 300)
{
  auto g = std::make_unique<TtsGrid>();
  g->resize(largeur, 150);
  g->SetDefaultColWidth(60);
  g->SetDefaultRowHeight(19);
  g->SetCols(3);
  g->SetRows(nLignes);
  g->SetHeadingOn(true);
  g->SetHeadingHeight(17);
  const std::vector<std::tuple<QString, Qt::Alignment, bool>> titres{
      {QStringLiteral("0"), Qt::AlignCenter, true},
      {QStringLiteral("Donnée"), Qt::AlignLeft | Qt::AlignVCenter, false},
      {QStringLiteral("Valeur"), Qt::AlignRight | Qt::AlignVCenter, true}};
  for (int c = 1; c <= 3; ++c) {
    const auto& [texte, al, bouton] = titres[size_t(c - 1)];
    g->SetColHeading(c, texte);
    g->SetColHeadingAlignment(c, al);
    g->SetColHeadingButton(c, bouton);
  }
  g->show();
  QApplication::processEvents();
  return g;
}

QPoint Titre(int col) { return QPoint(61 * (col - 1) + 30, 8); }

TEST(TsGridTitres, OnlyAClickOnAHeadingButtonRaisesTheHeadingClick)
{
  auto g = GrilleTitres();
  std::vector<int> titres;
  using TClic = std::tuple<int, int, int, int, TtsClickPosition, TtsClickPosition>;
  std::vector<TClic> clics;
  g->OnHeadingClick = [&](TtsGrid* s, int col) {
    EXPECT_EQ(s, g.get());
    titres.push_back(col);
  };
  g->OnClickCell = [&](TtsGrid*, int cd, int rd, int cu, int ru, TtsClickPosition pd, TtsClickPosition pu) {
    clics.emplace_back(cd, rd, cu, ru, pd, pu);
  };
  ASSERT_TRUE(g->MoveCurrentCell(2, 3));
  QWidget* v = g->viewport();
  const QPoint cellule11 = test::Centre(g->CellRect(1, 1));
  struct TCas {
    const char* nom;
    std::vector<std::tuple<QEvent::Type, QPoint, Qt::MouseButton>> evenements;
    std::vector<int> attendus;
  };
  const auto appui = QEvent::MouseButtonPress;
  const auto relache = QEvent::MouseButtonRelease;
  const std::vector<TCas> cas{
      {"click on a button", {{appui, Titre(1), Qt::LeftButton}, {relache, Titre(1), Qt::LeftButton}}, {1}},
      {"click on the other button", {{appui, Titre(3), Qt::LeftButton}, {relache, Titre(3), Qt::LeftButton}}, {3}},
      {"click on a plain heading", {{appui, Titre(2), Qt::LeftButton}, {relache, Titre(2), Qt::LeftButton}}, {}},
      {"released on another heading", {{appui, Titre(1), Qt::LeftButton}, {relache, Titre(2), Qt::LeftButton}}, {}},
      {"released on a cell", {{appui, Titre(1), Qt::LeftButton}, {relache, cellule11, Qt::LeftButton}}, {}},
      {"pressed on a cell", {{appui, cellule11, Qt::LeftButton}, {relache, Titre(1), Qt::LeftButton}}, {}},
      {"right button", {{appui, Titre(1), Qt::RightButton}, {relache, Titre(1), Qt::RightButton}}, {}},
      {"double-click: one click",
       {{appui, Titre(1), Qt::LeftButton},
        {relache, Titre(1), Qt::LeftButton},
        {QEvent::MouseButtonDblClick, Titre(1), Qt::LeftButton},
        {relache, Titre(1), Qt::LeftButton}},
       {1}},
  };
  for (const auto& c : cas) {
    titres.clear();
    for (const auto& [type, pt, bouton] : c.evenements)
      Souris(v, type, pt, bouton);
    EXPECT_EQ(titres, c.attendus) << c.nom;
  }
  // A press on a heading moves no current cell; the cell clicks report the
  // heading as row 0.
  g->MoveCurrentCell(2, 3);
  clics.clear();
  test::Clic(v, Titre(3));
  EXPECT_EQ(g->CurrentDataCol(), 2);
  EXPECT_EQ(g->CurrentDataRow(), 3);
  EXPECT_EQ(clics, (std::vector<TClic>{{3, 0, 3, 0, cpHeading, cpHeading}}));
}

TEST(TsGridTitres, AHeadingShowsItsTextAsAlignedAndAButtonSinksWhilePressed)
{
  auto g = GrilleTitres();
  const QRgb face = test::Couleur(clBtnFace, *g);
  const QRgb clair = test::Couleur(clBtnHighlight, *g);
  const QRgb ombre = test::Couleur(clBtnShadow, *g);
  const QImage img = Rendu(g.get());

  // The button's bevel, raised; the plain heading has none.
  EXPECT_EQ(Pixel(img, 0, 0), clair);
  EXPECT_EQ(Pixel(img, 59, 16), ombre);
  EXPECT_EQ(Pixel(img, 61, 0), face);
  EXPECT_EQ(Pixel(img, 120, 16), face);

  // The texts inside the bevel: centred, from the left edge, to the right
  // edge, each kept 2 pixels off the edges.
  const QRect texte1 = test::Encre(img, QRect(1, 1, 58, 15), face);
  const QRect texte2 = test::Encre(img, QRect(61, 1, 60, 16), face);
  const QRect texte3 = test::Encre(img, QRect(123, 1, 58, 15), face);
  ASSERT_FALSE(texte1.isNull());
  ASSERT_FALSE(texte2.isNull());
  ASSERT_FALSE(texte3.isNull());
  EXPECT_LE(std::abs((texte1.left() - 0) - (59 - texte1.right())), 2);
  EXPECT_NEAR(texte2.left(), 61 + 2, 1);
  EXPECT_NEAR(texte3.right(), 122 + 59 - 2, 2);

  // Held down: the bevel turns over and the text moves a pixel down right.
  Souris(g->viewport(), QEvent::MouseButtonPress, Titre(1));
  const QImage enfonce = Rendu(g.get());
  EXPECT_EQ(Pixel(enfonce, 0, 0), ombre);
  EXPECT_EQ(Pixel(enfonce, 59, 16), clair);
  EXPECT_EQ(test::Encre(enfonce, QRect(1, 1, 58, 15), face), texte1.translated(1, 1));
  Souris(g->viewport(), QEvent::MouseButtonRelease, Titre(1));
  EXPECT_TRUE(Rendu(g.get()) == img);

  // A new text shows at once.
  g->SetColHeading(1, QStringLiteral("12"));
  EXPECT_GT(test::Encre(Rendu(g.get()), QRect(1, 1, 58, 15), face).width(), texte1.width());
}

TEST(TsGridTitres, TheHeadingStaysOnTopAndFollowsItsColumnsSideways)
{
  // 30 rows scroll under the heading; in 130 pixels the columns scroll too.
  auto g = GrilleTitres(30, 130);
  const int H = 18;
  const QImage avant = Rendu(g.get());
  g->SetTopRow(10);
  ASSERT_EQ(g->TopRow(), 10);
  const QImage apres = Rendu(g.get());
  EXPECT_TRUE(avant.copy(0, 0, g->ClientWidth(), H) == apres.copy(0, 0, g->ClientWidth(), H));
  EXPECT_EQ(g->CellRect(1, 10).Top, H);

  g->SetLeftCol(2);
  ASSERT_EQ(g->LeftCol(), 2);
  int col = 0, row = 0;
  EXPECT_EQ(g->CellFromXY(5, 5, col, row), cpHeading);
  EXPECT_EQ(col, 2);
  const QImage decale = Rendu(g.get());
  const QRgb face = test::Couleur(clBtnFace, *g);
  EXPECT_NEAR(test::Encre(decale, QRect(0, 1, 60, 16), face).left(), 2, 1) << "column 2's text at the left edge";
}

} // namespace
} // namespace lv
