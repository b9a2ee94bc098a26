// The looks of rows and cells in the grid pack: colours, fonts and
// alignment, each resolved cell before row before grid, painted by the grid
// from the values OnCellLoaded gives (texts, wrapped or not, and pictures),
// and kept with their rows.
#include <gtest/gtest.h>

#include "TsGridTestSupport.h"

#include <QPainter>
#include <QPixmap>

#include <map>
#include <memory>
#include <vector>

namespace lv {
namespace {

using test::Encre;
using test::Pixel;
using test::Rendu;

// 3 columns of 80 and 4 rows of 30; every cell shows the text that the map
// gives it (none by default).
struct TGrilleTextes {
  TGrilleTextes()
  {
    g->resize(300, 200);
    g->SetDefaultColWidth(80);
    g->SetDefaultRowHeight(30);
    g->SetCols(3);
    g->SetRows(4);
    g->OnCellLoaded = [this](TtsGrid*, int c, int r, QVariant& v) {
      if (const auto it = textes.find({c, r}); it != textes.end())
        v = it->second;
    };
    g->show();
    QApplication::processEvents();
  }
  QRect Cellule(int c, int r) const { return g->CellRect(c, r).VersQRect(); }
  QRect EncreDe(int c, int r) const
  {
    return Encre(Rendu(g.get()), Cellule(c, r), test::Couleur(g->EffectiveCellColor(c, r), *g));
  }
  std::unique_ptr<TtsGrid> g = std::make_unique<TtsGrid>();
  std::map<std::pair<int, int>, QVariant> textes;
};

TEST(TsGridAspect, ACellsColourWinsOverItsRowsWhichWinsOverTheGrids)
{
  TGrilleTextes t;
  TtsGrid& g = *t.g;
  g.SetColor(clWhite);
  g.SetRowColor(2, clYellow);
  g.SetRowColor(4, clBtnFace);  // a system colour, resolved through the palette
  g.SetCellColor(2, 2, clAqua);
  g.SetCellColor(3, 3, clLime);
  // The canvas handed to OnPaintCell carries the cell's colour; the grid
  // then paints the cell itself.
  std::map<std::pair<int, int>, QRgb> pinceaux;
  g.OnPaintCell = [&](TtsGrid*, QPainter& p, int c, int r, const TtsRect&, TtsPaintCellState, bool&) {
    pinceaux[{c, r}] = p.brush().color().rgb() | 0xFF000000u;
  };
  const QImage img = Rendu(&g);
  struct TCas {
    int c, r;
    QRgb attendu;
  };
  const std::vector<TCas> cas{
      {1, 1, qRgb(255, 255, 255)}, {1, 2, qRgb(255, 255, 0)}, {2, 2, qRgb(0, 255, 255)},
      {3, 3, qRgb(0, 255, 0)},     {1, 3, qRgb(255, 255, 255)}, {2, 4, test::Couleur(clBtnFace, g)},
  };
  for (const auto& k : cas) {
    const QPoint m = test::Centre(g.CellRect(k.c, k.r));
    EXPECT_EQ(Pixel(img, m.x(), m.y()), k.attendu) << k.c << "," << k.r;
    EXPECT_EQ((pinceaux[{k.c, k.r}]), k.attendu) << k.c << "," << k.r;
  }
  EXPECT_EQ(g.RowColor(2), clYellow);
  EXPECT_EQ(g.CellColor(1, 2), std::nullopt);

  // Taken back, the row's colour shows again.
  g.SetCellColor(2, 2, std::nullopt);
  EXPECT_EQ(g.EffectiveCellColor(2, 2), clYellow);
  const QPoint m = test::Centre(g.CellRect(2, 2));
  EXPECT_EQ(Pixel(Rendu(&g), m.x(), m.y()), qRgb(255, 255, 0));
}

TEST(TsGridAspect, TextsArePaintedInTheirCellsFontAndAlignment)
{
  TGrilleTextes t;
  TtsGrid& g = *t.g;
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 4; ++r)
      t.textes[{c, r}] = QStringLiteral("HHH");
  QFont gras = g.font();
  gras.setBold(true);
  gras.setPixelSize(16);
  g.SetRowFont(2, gras);
  QFont petit = g.font();
  petit.setPixelSize(9);
  g.SetCellFont(3, 2, petit);
  EXPECT_EQ(g.EffectiveCellFont(3, 2), petit);
  EXPECT_EQ(g.EffectiveCellFont(1, 2), gras);

  // The font shows in the size of the ink.
  const QRect normal = t.EncreDe(1, 1);
  const QRect grand = t.EncreDe(1, 2);
  const QRect cellule = t.EncreDe(3, 2);
  ASSERT_FALSE(normal.isNull());
  EXPECT_GT(grand.width(), normal.width());
  EXPECT_GT(grand.height(), normal.height());
  EXPECT_LT(cellule.height(), grand.height());

  // Alignment: the row's for the row, the cell's over it; what an alignment
  // leaves out is left, or top. Texts keep 2 pixels off the sides.
  g.SetRowAlignment(3, Qt::AlignRight | Qt::AlignBottom);
  g.SetCellAlignment(2, 3, Qt::AlignHCenter);
  g.SetCellAlignment(3, 3, Qt::AlignVCenter);
  EXPECT_EQ(g.EffectiveCellAlignment(1, 3), Qt::AlignRight | Qt::AlignBottom);
  EXPECT_EQ(g.EffectiveCellAlignment(2, 3), Qt::AlignHCenter | Qt::AlignTop);
  EXPECT_EQ(g.EffectiveCellAlignment(3, 3), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(g.EffectiveCellAlignment(1, 4), Qt::AlignLeft | Qt::AlignTop);
  const QRect gauche = t.EncreDe(1, 4);
  const QRect droite = t.EncreDe(1, 3);
  const QRect centre = t.EncreDe(2, 3);
  const QRect milieu = t.EncreDe(3, 3);
  const QRect c14 = t.Cellule(1, 4), c13 = t.Cellule(1, 3), c23 = t.Cellule(2, 3), c33 = t.Cellule(3, 3);
  EXPECT_NEAR(gauche.left() - c14.left(), 2, 1);
  EXPECT_NEAR(c13.right() - droite.right(), 2, 2);
  EXPECT_LE(std::abs((centre.left() - c23.left()) - (c23.right() - centre.right())), 2);
  // Top, middle and bottom of the row, in that order.
  EXPECT_LT(gauche.top() - c14.top(), milieu.top() - c33.top());
  EXPECT_LT(milieu.top() - c33.top(), droite.top() - c13.top());
  EXPECT_EQ(centre.top() - c23.top(), gauche.top() - c14.top());
}

TEST(TsGridAspect, LongTextsWrapOntoFurtherLinesOnlyWhenAsked)
{
  TGrilleTextes t;
  TtsGrid& g = *t.g;
  g.SetRowHeight(1, 90);
  t.textes[{1, 1}] = QStringLiteral("aaaa bbbb cccc dddd eeee");
  // A path has no blank to break at: it is broken anywhere.
  t.textes[{2, 1}] = QStringLiteral("/home/utilisateur/Photos/vacances/plage.jpg");
  // Line ends of any kind break the line, wrapping or not.
  t.textes[{3, 1}] = QStringLiteral("ab\r\ncd\ref");
  const int ligne = QFontMetrics(g.font()).height();
  EXPECT_LT(t.EncreDe(1, 1).height(), ligne + 1);
  EXPECT_LT(t.EncreDe(2, 1).height(), ligne + 1);
  EXPECT_GT(t.EncreDe(3, 1).height(), 2 * ligne);
  // Unwrapped, the text is cut at the cell's edge: nothing of it beyond.
  EXPECT_LE(t.EncreDe(1, 1).right(), t.Cellule(1, 1).right());

  g.SetWordWrap(true);
  EXPECT_GT(t.EncreDe(1, 1).height(), ligne);
  EXPECT_GT(t.EncreDe(2, 1).height(), ligne);
  EXPECT_LE(t.EncreDe(2, 1).right(), t.Cellule(2, 1).right() - 2);
}

TEST(TsGridAspect, PicturesArePaintedAtTheirOwnSizeAsAligned)
{
  TGrilleTextes t;
  TtsGrid& g = *t.g;
  g.SetColor(clWhite);
  g.SetColControlType(1, ctPicture);
  g.SetColWidth(1, 12);
  QPixmap rouge(10, 10);
  rouge.fill(Qt::red);
  t.textes[{1, 1}] = rouge;
  t.textes[{1, 2}] = rouge.toImage();
  g.SetCellAlignment(1, 2, Qt::AlignCenter);
  const QRect a = t.EncreDe(1, 1);
  const QRect b = t.EncreDe(1, 2);
  const QRect c1 = t.Cellule(1, 1), c2 = t.Cellule(1, 2);
  EXPECT_EQ(a, QRect(c1.left(), c1.top(), 10, 10));
  EXPECT_EQ(b, QRect(c2.left() + 1, c2.top() + 10, 10, 10));
  EXPECT_EQ(Pixel(Rendu(&g), b.left(), b.top()), qRgb(255, 0, 0));
}

TEST(TsGridAspect, LooksStayWithTheirRowsAndGoWithThem)
{
  TtsGrid g;
  g.SetCols(2);
  g.SetRows(4);
  QFont f = g.font();
  f.setItalic(true);
  g.SetRowColor(2, clRed);
  g.SetRowAlignment(2, Qt::AlignRight);
  g.SetRowReadOnly(3, true);
  g.SetCellFont(1, 3, f);
  g.SetCellColor(2, 1, clBlue);
  // Outside the counts nothing is kept.
  g.SetRowColor(5, clRed);
  g.SetCellColor(3, 1, clRed);
  EXPECT_EQ(g.RowColor(5), std::nullopt);
  EXPECT_EQ(g.CellColor(3, 1), std::nullopt);

  g.InsertRows(2, {10, 10});
  EXPECT_EQ(g.RowColor(2), std::nullopt);
  EXPECT_EQ(g.RowColor(4), clRed);
  EXPECT_EQ(g.RowAlignment(4), Qt::Alignment(Qt::AlignRight));
  EXPECT_TRUE(g.RowReadOnly(5));
  EXPECT_EQ(g.CellFont(1, 5), f);
  EXPECT_EQ(g.CellColor(2, 1), clBlue);  // above the inserted rows

  // Dropped rows and columns take their looks with them.
  g.SetRows(4);
  g.SetCols(1);
  g.SetRows(6);
  g.SetCols(2);
  EXPECT_EQ(g.RowColor(4), clRed);
  EXPECT_FALSE(g.RowReadOnly(5));
  EXPECT_EQ(g.CellFont(1, 5), std::nullopt);
  EXPECT_EQ(g.CellColor(2, 1), std::nullopt);
}

} // namespace
} // namespace lv
