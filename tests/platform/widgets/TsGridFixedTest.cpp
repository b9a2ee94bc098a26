// The grid pack's layout beyond plain scrolled cells: fixed rows and columns
// that stay put while the rest scrolls, the heading row above them, hidden
// columns, and bringing a cell into view on request.
#include <gtest/gtest.h>

#include "TsGridTestSupport.h"

#include <QPainter>
#include <QScrollBar>

#include <memory>
#include <vector>

namespace lv {
namespace {

using test::Pixel;
using test::Rendu;

// 10 columns of 40 pixels (slots of 41) and 20 rows of 19 (slots of 20) in
// 300 x 200 pixels: both scroll. Row 1 and columns 1 and 2 are fixed, under
// a heading 15 high (16 with its line): the fixed part ends at x 82 and
// y 36, and the scrolled cells start there.
std::unique_ptr<TtsGrid> GrilleFixe()
{
  auto g = std::make_unique<TtsGrid>();
  g->resize(300, 200);
  g->SetDefaultColWidth(40);
  g->SetDefaultRowHeight(19);
  g->SetCols(10);
  g->SetRows(20);
  g->SetFixedRowCount(1);
  g->SetFixedColCount(2);
  g->SetHeadingOn(true);
  g->SetHeadingHeight(15);
  g->show();
  QApplication::processEvents();
  return g;
}

QColor CouleurDe(int col, int row) { return QColor((col * 23) % 256, (row * 11) % 256, 120); }

// Each cell in a colour of its own, and white over the lines left of it and
// above it, as the thumbnail grid draws its outlines: what a cell draws
// there must never reach over a fixed cell's lines.
void PeintParCellule(TtsGrid* g)
{
  g->OnPaintCell = [](TtsGrid*, QPainter& p, int col, int row, const TtsRect& r, TtsPaintCellState etat,
                      bool& fait) {
    p.fillRect(r.VersQRect(), CouleurDe(col, row));
    p.fillRect(r.Left - 1, r.Top - 1, r.Width() + 2, 1, Qt::white);
    p.fillRect(r.Left - 1, r.Top - 1, 1, r.Height() + 2, Qt::white);
    if (etat & pcsCurrent)
      p.fillRect(r.Left + 2, r.Top + 2, 5, 5, Qt::black);
    fait = true;
  };
}

TEST(TsGridFixe, FixedCellsAndTheHeadingKeepTheirPlaceWhileTheRestScrolls)
{
  auto g = GrilleFixe();
  EXPECT_EQ(g->TopRow(), 2);
  EXPECT_EQ(g->LeftCol(), 3);
  EXPECT_EQ(g->CellRect(1, 1), (TtsRect{0, 16, 40, 35}));
  EXPECT_EQ(g->CellRect(3, 2), (TtsRect{82, 36, 122, 55}));

  g->SetTopRow(5);
  g->SetLeftCol(6);
  ASSERT_EQ(g->TopRow(), 5);
  ASSERT_EQ(g->LeftCol(), 6);
  const std::vector<std::pair<std::pair<int, int>, TtsRect>> rects{
      {{1, 1}, {0, 16, 40, 35}},   {{2, 1}, {41, 16, 81, 35}},  {{6, 1}, {82, 16, 122, 35}},
      {{1, 5}, {0, 36, 40, 55}},   {{6, 5}, {82, 36, 122, 55}}, {{7, 6}, {123, 56, 163, 75}},
      {{3, 1}, {}},                // a fixed row's cell scrolled off to the left
      {{1, 2}, {}},                // a fixed column's cell scrolled off the top
      {{3, 4}, {}},
  };
  for (const auto& [cell, r] : rects)
    EXPECT_EQ(g->CellRect(cell.first, cell.second), r) << cell.first << "," << cell.second;

  struct TCas {
    int x, y, col, row;
    TtsClickPosition pos;
  };
  const std::vector<TCas> cas{
      {5, 5, 1, 0, cpHeading},      {90, 5, 6, 0, cpHeading},
      {5, 15, 1, 0, cpHeading},     // the heading's line belongs to it
      {5, 20, 1, 1, cpDataCell},    {90, 20, 6, 1, cpDataCell},  {81, 35, 2, 1, cpDataCell},
      {5, 40, 1, 5, cpDataCell},    {82, 36, 6, 5, cpDataCell},  {124, 57, 7, 6, cpDataCell},
  };
  for (const auto& c : cas) {
    int col = -1, row = -1;
    EXPECT_EQ(g->CellFromXY(c.x, c.y, col, row), c.pos) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

TEST(TsGridFixe, PixelsOfTheFixedPartStayPutAndScrolledCellsNeverReachOverThem)
{
  auto g = GrilleFixe();
  g->SetFixedLineColor(clRed);
  PeintParCellule(g.get());
  const QImage avant = Rendu(g.get());
  g->SetTopRow(5);
  g->SetLeftCol(6);
  const QImage apres = Rendu(g.get());

  // The corner (fixed row by fixed columns, with the headings over them)
  // has not moved by a pixel.
  const QRect coin(0, 0, 82, 36);
  EXPECT_TRUE(avant.copy(coin) == apres.copy(coin));
  // The fixed row shows the scrolled columns, the fixed columns the
  // scrolled rows.
  const std::vector<std::tuple<int, int, int, int>> centres{
      {20, 25, 1, 1}, {100, 25, 6, 1}, {20, 45, 1, 5}, {100, 45, 6, 5}, {140, 65, 7, 6}};
  for (const auto& [x, y, col, row] : centres)
    EXPECT_EQ(Pixel(apres, x, y), CouleurDe(col, row).rgb()) << x << "," << y;
  // The lines that close the fixed part keep the fixed line colour: the
  // scrolled cells' white outlines left of and above them are cut off.
  const QRgb rouge = qRgb(255, 0, 0);
  for (const int y : {20, 40, 100})
    EXPECT_EQ(Pixel(apres, 81, y), rouge) << "x 81, y " << y;
  for (const int x : {5, 100, 200}) {
    EXPECT_EQ(Pixel(apres, x, 35), rouge) << "x " << x << ", y 35";
    EXPECT_EQ(Pixel(apres, x, 15), rouge) << "x " << x << ", y 15";
  }
  // Between scrolled cells the outlines still cover the lines.
  EXPECT_EQ(Pixel(apres, 122, 100), qRgb(255, 255, 255));
}

TEST(TsGridFixe, RepaintingOneCellGivesThePixelsOfAFullRepaint)
{
  auto g = GrilleFixe();
  PeintParCellule(g.get());
  g->SetTopRow(4);
  g->SetLeftCol(5);
  g->MoveCurrentCell(5, 4);
  QImage image = Rendu(g.get());
  // From a scrolled cell to fixed ones and back: only the two cells are
  // repainted each time.
  const std::vector<std::pair<int, int>> destinations{{2, 4}, {2, 1}, {1, 1}, {6, 1}, {6, 5}};
  for (const auto& [c, r] : destinations) {
    const int oc = g->CurrentDataCol(), orow = g->CurrentDataRow();
    ASSERT_TRUE(g->MoveCurrentCell(c, r));
    ASSERT_EQ(g->TopRow(), 4);
    ASSERT_EQ(g->LeftCol(), 5);
    const QRegion zone = QRegion(g->CellUpdateRect(oc, orow)) + g->CellUpdateRect(c, r);
    g->viewport()->render(&image, zone.boundingRect().topLeft(), zone);
    const QImage complet = Rendu(g.get());
    EXPECT_TRUE(image == complet) << "move to " << c << "," << r;
    image = complet;
  }
}

TEST(TsGridFixe, ScrollingStopsWhereTheLastScrolledRowsAndColumnsFillTheRest)
{
  auto g = GrilleFixe();
  // What the fixed part leaves: whole slots of 20 (41) pixels.
  const int nLignes = (g->ClientHeight() - 36) / 20;
  const int nCols = (g->ClientWidth() - 82) / 41;
  g->SetTopRow(99);
  g->SetLeftCol(99);
  EXPECT_EQ(g->TopRow(), 21 - nLignes);
  EXPECT_EQ(g->LeftCol(), 11 - nCols);
  // Nothing scrolls into the fixed part.
  g->SetTopRow(1);
  g->SetLeftCol(1);
  EXPECT_EQ(g->TopRow(), 2);
  EXPECT_EQ(g->LeftCol(), 3);
  g->ScrollRows(-5);
  EXPECT_EQ(g->TopRow(), 2);

  // The scroll bars count the scrolled rows and columns only.
  QApplication::processEvents();
  EXPECT_EQ(g->verticalScrollBar()->maximum(), 21 - nLignes - 2);
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 11 - nCols - 3);
  g->verticalScrollBar()->setValue(3);
  g->horizontalScrollBar()->setValue(2);
  EXPECT_EQ(g->TopRow(), 5);
  EXPECT_EQ(g->LeftCol(), 5);

  // With every row fixed nothing scrolls, and there is no top row.
  g->SetFixedRowCount(20);
  EXPECT_EQ(g->TopRow(), 0);
  EXPECT_EQ(g->CellRect(1, 20).Top, 16 + 19 * 20);
}

TEST(TsGridFixe, ACellIsBroughtIntoViewOnRequestOnItsScrolledAxesOnly)
{
  auto g = GrilleFixe();
  const int nLignes = (g->ClientHeight() - 36 + 1) / 20;  // rows whose last line may be cut
  const int nCols = (g->ClientWidth() - 82 + 1) / 41;
  g->SetRowVisible(18, false);
  struct TCas {
    int col, row;
    int nHaut, nGauche;
  };
  const std::vector<TCas> cas{
      {1, 1, 2, 3},                       // fixed both ways: nothing moves
      {1, 15, 16 - nLignes, 3},           // a fixed column: only the rows scroll, the least needed
      {9, 1, 16 - nLignes, 10 - nCols},   // a fixed row: only the columns scroll
      {4, 3, 3, 4},                       // before the first shown: it becomes the first
      {4, 18, 3, 4},                      // a hidden row moves nothing
      {11, 30, 3, 4},                     // outside the counts: nothing
  };
  for (const auto& c : cas) {
    g->PutCellInView(c.col, c.row);
    EXPECT_EQ(g->TopRow(), c.nHaut) << c.col << "," << c.row;
    EXPECT_EQ(g->LeftCol(), c.nGauche) << c.col << "," << c.row;
  }
  // The cell is wholly shown: its bottom and right edges are in the view.
  g->PutCellInView(10, 20);
  const TtsRect r = g->CellRect(10, 20);
  EXPECT_LE(r.Bottom, g->ClientHeight());
  EXPECT_LE(r.Right, g->ClientWidth());
}

// Columns of 30, 40, 50, 60 and 70 pixels (slots of 31 to 71).
std::unique_ptr<TtsGrid> GrilleCinqColonnes(int largeur = 400)
{
  auto g = std::make_unique<TtsGrid>();
  g->resize(largeur, 100);
  g->SetCols(5);
  for (int c = 1; c <= 5; ++c)
    g->SetColWidth(c, 20 + 10 * c);
  g->SetRows(3);
  g->show();
  QApplication::processEvents();
  return g;
}

TEST(TsGridFixe, AHiddenColumnTakesNoPixelAndNoMoveStopsOnIt)
{
  auto g = GrilleCinqColonnes();
  g->SetColVisible(2, false);
  EXPECT_FALSE(g->ColVisible(2));
  EXPECT_TRUE(g->CellRect(2, 1).IsEmpty());
  EXPECT_EQ(g->CellRect(3, 1).Left, 31);
  int col = 0, row = 0;
  g->CellFromXY(31, 5, col, row);
  EXPECT_EQ(col, 3);
  g->CellFromXY(30, 5, col, row);
  EXPECT_EQ(col, 1);
  EXPECT_FALSE(g->MoveCurrentCell(2, 1));

  ASSERT_TRUE(g->MoveCurrentCell(1, 1));
  struct TCas {
    std::function<void()> avant;
    int key;
    Qt::KeyboardModifiers m;
    int nCol, nLig;
  };
  const std::vector<TCas> cas{
      {{}, Qt::Key_Right, Qt::NoModifier, 3, 1},
      {{}, Qt::Key_Left, Qt::NoModifier, 1, 1},
      {[&] { g->SetColVisible(1, false); }, Qt::Key_Home, Qt::NoModifier, 3, 1},
      {[&] { g->SetColVisible(5, false); }, Qt::Key_End, Qt::ControlModifier, 4, 3},
      // The current column hidden under the cell: the neighbours are the
      // shown columns on either side, and up and down go to the next one.
      {[&] { g->SetColVisible(5, true), g->SetColVisible(4, false); }, Qt::Key_Left, Qt::NoModifier, 3, 3},
      {[&] { EXPECT_FALSE(g->MoveCurrentCell(4, 3)); }, Qt::Key_Right, Qt::NoModifier, 5, 3},
      {[&] { g->SetColVisible(4, true), g->MoveCurrentCell(4, 3), g->SetColVisible(4, false); }, Qt::Key_Right,
       Qt::NoModifier, 5, 3},
      {[&] { g->SetColVisible(4, true), g->MoveCurrentCell(4, 3), g->SetColVisible(4, false); }, Qt::Key_Up,
       Qt::NoModifier, 5, 2},
  };
  for (size_t i = 0; i < cas.size(); ++i) {
    if (cas[i].avant)
      cas[i].avant();
    test::Touche(g.get(), cas[i].key, cas[i].m);
    EXPECT_EQ(g->CurrentDataCol(), cas[i].nCol) << "case " << i;
    EXPECT_EQ(g->CurrentDataRow(), cas[i].nLig) << "case " << i;
  }
}

TEST(TsGridFixe, HiddenColumnsDoNotCountInScrollingOrInTheFixedPart)
{
  // 120 pixels: columns 4 and 5 (131 with their lines) do not fit together.
  auto g = GrilleCinqColonnes(120);
  const int W = g->ClientWidth();
  ASSERT_EQ(W, 120);
  g->SetLeftCol(9);
  EXPECT_EQ(g->LeftCol(), 5);
  g->SetColVisible(4, false);
  g->SetColVisible(5, false);
  g->SetLeftCol(9);
  EXPECT_EQ(g->LeftCol(), 2);  // 2 and 3 (41 + 51) fit in 120, 1 to 3 do not
  g->SetColVisible(4, true);
  g->SetColVisible(5, true);

  // A hidden fixed column narrows the fixed part.
  g->SetFixedColCount(2);
  g->SetColVisible(1, false);
  EXPECT_EQ(g->CellRect(2, 1).Left, 0);
  g->SetLeftCol(1);
  EXPECT_EQ(g->LeftCol(), 3);
  EXPECT_EQ(g->CellRect(3, 1).Left, 41);
}

} // namespace
} // namespace lv
