#include <gtest/gtest.h>

#include "platform/widgets/TsGrid.h"
#include "TsGridTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <tuple>
#include <vector>

using lv::TtsClickPosition;
using lv::TtsGrid;
using lv::TtsRect;
using lv::test::Rendu;
using lv::test::Souris;
using lv::test::Touche;

namespace {

// A shown grid of a known size: 3 columns of 30, 40 and 50 pixels, rows of
// the given heights.
std::unique_ptr<TtsGrid> Grille(const std::vector<int>& hauteurs, int largeur = 300, int hauteur = 200)
{
  auto g = std::make_unique<TtsGrid>();
  g->resize(largeur, hauteur);
  g->SetCols(3);
  g->SetColWidth(1, 30);
  g->SetColWidth(2, 40);
  g->SetColWidth(3, 50);
  g->SetRows(static_cast<int>(hauteurs.size()));
  for (size_t i = 0; i < hauteurs.size(); ++i)
    g->SetRowHeight(static_cast<int>(i) + 1, hauteurs[i]);
  g->show();
  QApplication::processEvents();
  return g;
}

struct TDeplacement {
  int OldCol, NewCol, OldRow, NewRow;
  bool operator==(const TDeplacement&) const = default;
};

} // namespace

TEST(TsGrid, RowAttributesStayWithTheirRowNumbersWhenRowsAreAppended)
{
  TtsGrid g;
  g.SetDefaultRowHeight(20);
  g.SetDefaultColWidth(64);
  g.SetRows(3);
  g.SetCols(2);
  g.SetRowHeight(1, 10);
  g.SetRowHeight(2, 30);
  g.SetRowVisible(2, false);
  g.SetColWidth(2, 7);

  g.SetDefaultRowHeight(25);
  g.SetDefaultColWidth(90);  // applies to new columns only
  g.SetRows(5);
  g.SetCols(3);
  const std::vector<std::tuple<int, int, bool>> attendu{
      {1, 10, true}, {2, 30, false}, {3, 20, true}, {4, 25, true}, {5, 25, true}};
  for (const auto& [row, h, vis] : attendu) {
    EXPECT_EQ(g.RowHeight(row), h) << "row " << row;
    EXPECT_EQ(g.RowVisible(row), vis) << "row " << row;
  }
  EXPECT_EQ(g.ColWidth(1), 64);
  EXPECT_EQ(g.ColWidth(2), 7);
  EXPECT_EQ(g.ColWidth(3), 90);

  // Rows dropped and added again come back as new rows.
  g.SetRows(1);
  g.SetRows(2);
  EXPECT_EQ(g.RowHeight(2), 25);
  EXPECT_TRUE(g.RowVisible(2));
  EXPECT_EQ(g.RowHeight(1), 10);
  // Numbers outside the counts read as nothing and ignore writes.
  g.SetRowHeight(3, 99);
  g.SetRowVisible(0, false);
  EXPECT_EQ(g.RowHeight(3), 0);
  EXPECT_FALSE(g.RowVisible(3));
  EXPECT_EQ(g.ColWidth(0), 0);
}

TEST(TsGrid, InsertedRowsPushTheRowsBelowDownWithTheirAttributes)
{
  TtsGrid g;
  g.SetRows(3);
  for (int r = 1; r <= 3; ++r)
    g.SetRowHeight(r, 10 * r);
  g.SetCols(1);
  g.SetRowVisible(2, false);
  ASSERT_TRUE(g.MoveCurrentCell(1, 3));

  // In the middle: the new rows take the visibility of the row at their place.
  g.InsertRows(2, {5, 6});
  // At the end: visible.
  g.InsertRows(6, {7});
  g.InsertRows(1, {});
  const std::vector<std::tuple<int, int, bool>> attendu{
      {1, 10, true}, {2, 5, false}, {3, 6, false}, {4, 20, false}, {5, 30, true}, {6, 7, true}};
  ASSERT_EQ(g.Rows(), 6);
  for (const auto& [row, h, vis] : attendu) {
    EXPECT_EQ(g.RowHeight(row), h) << "row " << row;
    EXPECT_EQ(g.RowVisible(row), vis) << "row " << row;
  }
  EXPECT_EQ(g.CurrentDataRow(), 3) << "the current cell stays by number";
}

// Rows inserted at many places in one step are those that inserting each run
// of one place alone gives, the last run first: heights, visibility, looks
// and the current cell by number; positions below the one before, or
// outside the rows, are taken as the grid takes them.
TEST(TsGrid, RowsInsertedAtManyPlacesInOneStepAreThoseOfOneRunAtATime)
{
  using TIns = TtsGrid::TtsRowInsertion;
  const std::vector<std::vector<TIns>> cas{
      {{1, 5}, {3, 6}, {3, 7}, {6, 8}},          // first, twice in the middle, at the end
      {{2, 5}, {2, 6}, {2, 7}},                  // one place: the call for one block
      {{4, 5}, {2, 6}, {9, 7}, {-3, 8}},         // falling and out of range
      {{6, 5}, {6, 6}},
  };
  // Rows 10, 20 (hidden), 30, 40 (hidden), 50; looks on rows 2 and 5 and on
  // a cell of row 3.
  auto prepare = [](TtsGrid& g) {
    g.SetCols(2);
    g.SetRows(5);
    for (int r = 1; r <= 5; ++r)
      g.SetRowHeight(r, 10 * r);
    g.SetRowVisible(2, false);
    g.SetRowVisible(4, false);
    g.SetRowColor(2, lv::clRed);
    g.SetRowReadOnly(5, true);
    g.SetCellColor(2, 3, lv::clBlue);
    ASSERT_TRUE(g.MoveCurrentCell(1, 3));
  };
  auto etat = [](const TtsGrid& g) {
    std::vector<std::tuple<int, bool, std::optional<lv::TColor>, bool, std::optional<lv::TColor>>> v;
    for (int r = 1; r <= g.Rows(); ++r)
      v.emplace_back(g.RowHeight(r), g.RowVisible(r), g.RowColor(r), g.RowReadOnly(r), g.CellColor(2, r));
    return std::pair{v, g.CurrentDataRow()};
  };
  for (const auto& lignes : cas) {
    SCOPED_TRACE(lignes.size());
    TtsGrid d, u;
    prepare(d);
    prepare(u);
    d.InsertRows(lignes);
    // The same one run at a time, the last first, with the places clamped
    // as the grid clamps them.
    std::vector<TIns> places(lignes);
    int nPlancher = 1;
    for (TIns& l : places) {
      l.nPos = std::clamp(l.nPos, nPlancher, u.Rows() + 1);
      nPlancher = l.nPos;
    }
    for (size_t fin = places.size(); fin > 0;) {
      size_t debut = fin - 1;
      while (debut > 0 && places[debut - 1].nPos == places[fin - 1].nPos)
        --debut;
      std::vector<int> hauteurs;
      for (size_t k = debut; k < fin; ++k)
        hauteurs.push_back(places[k].nHaut);
      u.InsertRows(places[debut].nPos, hauteurs);
      fin = debut;
    }
    EXPECT_EQ(d.Rows(), 5 + int(lignes.size()));
    EXPECT_EQ(etat(d), etat(u));
  }
}

// Rows taken out at many places in one step: those that taking out one run
// at a time, the last first, leaves; after an insertion at many places, the
// rows inserted taken out give back the grid as it was, looks and the
// current cell by number included.
TEST(TsGrid, RowsDeletedAtManyPlacesInOneStepAreThoseOfOneRunAtATime)
{
  // Rows 10 to 80, 30 and 60 hidden; looks on rows 2, 5 and 8 and on cells
  // of rows 3 and 7.
  auto prepare = [](TtsGrid& g) {
    g.SetCols(2);
    g.SetRows(8);
    for (int r = 1; r <= 8; ++r)
      g.SetRowHeight(r, 10 * r);
    g.SetRowVisible(3, false);
    g.SetRowVisible(6, false);
    g.SetRowColor(2, lv::clRed);
    g.SetRowReadOnly(5, true);
    g.SetRowColor(8, lv::clGreen);
    g.SetCellColor(2, 3, lv::clBlue);
    g.SetCellColor(1, 7, lv::clYellow);
    ASSERT_TRUE(g.MoveCurrentCell(1, 4));
  };
  auto etat = [](const TtsGrid& g) {
    std::vector<std::tuple<int, bool, std::optional<lv::TColor>, bool, std::optional<lv::TColor>,
        std::optional<lv::TColor>>> v;
    for (int r = 1; r <= g.Rows(); ++r)
      v.emplace_back(g.RowHeight(r), g.RowVisible(r), g.RowColor(r), g.RowReadOnly(r), g.CellColor(1, r),
          g.CellColor(2, r));
    return std::pair{v, g.CurrentDataRow()};
  };
  const std::vector<std::vector<int>> cas{
      {1, 2, 5, 8},     // the first two, one with looks, and the last
      {3},              // one hidden row
      {4, 5, 6},        // one run: the call for one block
      {2, 3, 7},
      {1, 2, 3, 4, 5, 6, 7, 8},
  };
  for (const auto& rangees : cas) {
    SCOPED_TRACE(rangees.size());
    TtsGrid d, u;
    prepare(d);
    prepare(u);
    d.DeleteRows(rangees);
    for (size_t fin = rangees.size(); fin > 0;) {
      size_t debut = fin - 1;
      while (debut > 0 && rangees[debut - 1] == rangees[debut] - 1)
        --debut;
      u.DeleteRows(rangees[debut], int(fin - debut));
      fin = debut;
    }
    EXPECT_EQ(d.Rows(), 8 - int(rangees.size()));
    EXPECT_EQ(etat(d), etat(u));
  }

  using TIns = TtsGrid::TtsRowInsertion;
  TtsGrid g, avant;
  prepare(g);
  prepare(avant);
  g.InsertRows(std::vector<TIns>{{1, 5}, {3, 6}, {3, 7}, {7, 8}, {9, 9}});
  ASSERT_EQ(g.Rows(), 13);
  // Now 5, 10, 20, 6, 7, 30, 40, 50, 60, 8, 70, 80, 9.
  g.DeleteRows(std::vector<int>{1, 4, 5, 10, 13});
  EXPECT_EQ(etat(g), etat(avant));
  g.DeleteRows(std::vector<int>{});
  EXPECT_EQ(etat(g), etat(avant));
}

TEST(TsGrid, CellUnderAPointOwnsItsRightAndBottomLinesAndNoRowPastTheLast)
{
  // Rows 10, (hidden) 15, 20 pixels: row 1 spans y 0-9 with its line at 10,
  // row 3 spans 11-30 with its line at 31; columns at x 0-29|30, 31-70|71,
  // 72-121|122.
  auto g = Grille({10, 15, 20});
  g->SetRowVisible(2, false);
  struct TCas {
    int x, y, col, row;
    TtsClickPosition pos;
  };
  const std::vector<TCas> cas{
      {0, 0, 1, 1, lv::cpDataCell},      {29, 9, 1, 1, lv::cpDataCell},
      {30, 10, 1, 1, lv::cpDataCell},    // on both lines of the cell
      {31, 11, 2, 3, lv::cpDataCell},    // the hidden row takes no pixel
      {71, 31, 2, 3, lv::cpDataCell},    {72, 5, 3, 1, lv::cpDataCell},
      {122, 5, 3, 1, lv::cpDataCell},    {123, 5, 0, 1, lv::cpOutside},  // right of the last column
      {5, 32, 1, 0, lv::cpOutside},      // below the last row
      {5, 199, 1, 0, lv::cpOutside},     {-1, -1, 0, 0, lv::cpOutside},
  };
  for (const auto& c : cas) {
    int col = -1, row = -1;
    EXPECT_EQ(g->CellFromXY(c.x, c.y, col, row), c.pos) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  EXPECT_EQ(g->CellRect(2, 3), (TtsRect{31, 11, 71, 31}));
  EXPECT_TRUE(g->CellRect(2, 2).IsEmpty());

  // After the last row is gone, its pixels are below the last row.
  g->SetRows(1);
  int col = 0, row = 0;
  EXPECT_EQ(g->CellFromXY(40, 20, col, row), lv::cpOutside);
  EXPECT_EQ(row, 0);
  g->SetRows(0);
  EXPECT_EQ(g->CellFromXY(0, 0, col, row), lv::cpOutside);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(g->TopRow(), 0);
}

TEST(TsGrid, ScrollingKeepsTheLastPageFullAndFollowsTheCurrentCell)
{
  // 20 rows of 19 pixels (slots of 20) in a viewport 100 pixels high: five
  // rows fit, so the top row goes no further than row 16.
  auto g = Grille(std::vector<int>(20, 19), 300, 100);
  const int H = g->ClientHeight();
  ASSERT_EQ(H, 100);
  EXPECT_EQ(g->VisibleRowCount(), 5);
  g->SetTopRow(50);
  EXPECT_EQ(g->TopRow(), 16);
  g->SetTopRow(7);
  EXPECT_EQ(g->TopRow(), 7);
  EXPECT_EQ(g->CellRect(1, 8).Top, 20);
  int col = 0, row = 0;
  g->CellFromXY(0, 0, col, row);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(g->verticalScrollBar()->value(), 6);

  // Appending rows moves nothing on screen.
  g->SetRows(40);
  QApplication::processEvents();
  EXPECT_EQ(g->TopRow(), 7);

  // A hidden top row gives the next shown one.
  g->SetRowVisible(7, false);
  EXPECT_EQ(g->TopRow(), 8);

  // Moving the current cell below the screen scrolls just enough.
  g->MoveCurrentCell(1, 20);
  EXPECT_EQ(g->TopRow(), 16);
  g->MoveCurrentCell(1, 3);
  EXPECT_EQ(g->TopRow(), 3);
  g->ScrollRows(2);
  EXPECT_EQ(g->TopRow(), 5);

  // Columns of 30, 40 and 50 pixels (slots of 31, 41, 51) in 80 pixels:
  // column 3 alone may be the left column; once it is narrowed to 20,
  // columns 2 and 3 fit together and the left column comes back to 2.
  auto etroite = Grille({10}, 80, 50);
  etroite->SetLeftCol(9);
  EXPECT_EQ(etroite->LeftCol(), 3);
  EXPECT_EQ(etroite->CellRect(3, 1).Left, 0);
  EXPECT_TRUE(etroite->CellRect(1, 1).IsEmpty());
  etroite->SetColWidth(3, 20);
  EXPECT_EQ(etroite->LeftCol(), 2);
}

TEST(TsGrid, MovesAreReportedOnceAndAMoveFromTheHandlerIsSilent)
{
  auto g = Grille({10, 10, 10, 10});
  std::vector<TDeplacement> vus;
  bool lRefuseCol3 = false;
  g->OnCellChanged = [&](TtsGrid* s, int oc, int nc, int orow, int nrow) {
    EXPECT_EQ(s, g.get());
    vus.push_back({oc, nc, orow, nrow});
    if (lRefuseCol3 && nc == 3) {
      EXPECT_TRUE(s->MoveCurrentCell(oc, orow));  // put back, unreported
    }
  };

  EXPECT_TRUE(g->MoveCurrentCell(2, 3));  // first placement: no old cell
  EXPECT_TRUE(g->MoveCurrentCell(2, 3));  // no move, no report
  EXPECT_TRUE(g->MoveCurrentCell(1, 1));
  lRefuseCol3 = true;
  EXPECT_TRUE(g->MoveCurrentCell(3, 4));
  EXPECT_EQ(g->CurrentDataCol(), 1);
  EXPECT_EQ(g->CurrentDataRow(), 1);
  // The handler's own put-back did not silence later moves.
  EXPECT_TRUE(g->MoveCurrentCell(2, 2));
  // Refused: outside the counts, or a hidden row.
  g->SetRowVisible(4, false);
  EXPECT_FALSE(g->MoveCurrentCell(1, 4));
  EXPECT_FALSE(g->MoveCurrentCell(4, 1));
  EXPECT_FALSE(g->MoveCurrentCell(0, 1));
  EXPECT_EQ((std::vector<TDeplacement>{{0, 2, 0, 3}, {2, 1, 3, 1}, {1, 3, 1, 4}, {1, 2, 1, 2}}), vus);

  // User moves: a press on a cell, and the grid's own arrow keys, which pass
  // over hidden rows.
  vus.clear();
  lRefuseCol3 = false;
  Souris(g->viewport(), QEvent::MouseButtonPress, g->CellRect(3, 1).VersQRect().center());
  Souris(g->viewport(), QEvent::MouseButtonRelease, g->CellRect(3, 1).VersQRect().center());
  g->SetRowVisible(4, true);
  g->SetRowVisible(2, false);
  Touche(g.get(), Qt::Key_Down);
  Touche(g.get(), Qt::Key_Left);
  EXPECT_EQ((std::vector<TDeplacement>{{2, 3, 2, 1}, {3, 3, 1, 3}, {3, 2, 3, 3}}), vus);

  // No rows: the numbers stay, but there is no current cell; the next move
  // reports none as its old cell.
  vus.clear();
  g->SetRows(0);
  EXPECT_EQ(g->CurrentDataCol(), 2);
  EXPECT_EQ(g->CurrentDataRow(), 3);
  EXPECT_FALSE(g->HasCurrentCell());
  Touche(g.get(), Qt::Key_Up);  // nothing to move
  g->SetRows(1);
  EXPECT_TRUE(g->MoveCurrentCell(1, 1));
  EXPECT_EQ((std::vector<TDeplacement>{{0, 1, 0, 1}}), vus);
}

TEST(TsGrid, ClicksReportPressAndReleaseCellsAndADoubleClickMakesNoSecondClick)
{
  auto g = Grille({10, 10});
  using TClic = std::tuple<int, int, int, int, TtsClickPosition, TtsClickPosition>;
  std::vector<TClic> clics;
  std::vector<std::tuple<int, int, TtsClickPosition>> doubles;
  g->OnClickCell = [&](TtsGrid*, int cd, int rd, int cu, int ru, TtsClickPosition pd, TtsClickPosition pu) {
    clics.emplace_back(cd, rd, cu, ru, pd, pu);
  };
  g->OnDblClickCell = [&](TtsGrid*, int c, int r, TtsClickPosition p) { doubles.emplace_back(c, r, p); };
  QWidget* v = g->viewport();
  const QPoint c21 = g->CellRect(2, 1).VersQRect().center();

  // Press on a cell, release below the last row.
  Souris(v, QEvent::MouseButtonPress, c21);
  Souris(v, QEvent::MouseButtonRelease, QPoint(5, 150));
  // A double-click: press, release, double-click, release.
  Souris(v, QEvent::MouseButtonPress, c21);
  Souris(v, QEvent::MouseButtonRelease, c21);
  Souris(v, QEvent::MouseButtonDblClick, c21);
  Souris(v, QEvent::MouseButtonRelease, c21);
  // A right click is no cell click and does not move the current cell.
  Souris(v, QEvent::MouseButtonPress, QPoint(5, 15), Qt::RightButton);
  Souris(v, QEvent::MouseButtonRelease, QPoint(5, 15), Qt::RightButton);

  EXPECT_EQ((std::vector<TClic>{{2, 1, 1, 0, lv::cpDataCell, lv::cpOutside},
                                {2, 1, 2, 1, lv::cpDataCell, lv::cpDataCell}}),
            clics);
  EXPECT_EQ((std::vector<std::tuple<int, int, TtsClickPosition>>{{2, 1, lv::cpDataCell}}), doubles);
  EXPECT_EQ(g->CurrentDataRow(), 1);
}

TEST(TsGrid, ADoubleClickActsOnTheCellItsFirstPressChose)
{
  // Rows of 19 pixels (slots of 20) in 50 pixels: row 3 is cut at the
  // bottom. Its press scrolls it into view, and the same screen point then
  // lies on row 4.
  auto g = Grille(std::vector<int>(6, 19), 300, 50);
  std::vector<std::tuple<int, int, TtsClickPosition>> doubles;
  g->OnDblClickCell = [&](TtsGrid*, int c, int r, TtsClickPosition p) { doubles.emplace_back(c, r, p); };
  QWidget* v = g->viewport();
  const QPoint pt(40, 45);
  int col = 0, row = 0;
  ASSERT_EQ(g->CellFromXY(pt.x(), pt.y(), col, row), lv::cpDataCell);
  ASSERT_EQ(row, 3);

  Souris(v, QEvent::MouseButtonPress, pt);
  Souris(v, QEvent::MouseButtonRelease, pt);
  ASSERT_EQ(g->TopRow(), 2) << "the press brings the cut row into view";
  g->CellFromXY(pt.x(), pt.y(), col, row);
  ASSERT_EQ(row, 4);
  Souris(v, QEvent::MouseButtonDblClick, pt);
  Souris(v, QEvent::MouseButtonRelease, pt);

  EXPECT_EQ((std::vector<std::tuple<int, int, TtsClickPosition>>{{2, 3, lv::cpDataCell}}), doubles);
  EXPECT_EQ(g->CurrentDataRow(), 3);
  EXPECT_EQ(g->TopRow(), 2);

  // A double-click whose first press was no left press on this grid takes
  // the cell under the point.
  doubles.clear();
  Souris(v, QEvent::MouseButtonPress, QPoint(40, 5), Qt::RightButton);
  Souris(v, QEvent::MouseButtonRelease, QPoint(40, 5), Qt::RightButton);
  Souris(v, QEvent::MouseButtonDblClick, QPoint(40, 5));
  Souris(v, QEvent::MouseButtonRelease, QPoint(40, 5));
  EXPECT_EQ((std::vector<std::tuple<int, int, TtsClickPosition>>{{2, 2, lv::cpDataCell}}), doubles);
}

TEST(TsGrid, OnlyAnAcceptedMoveScrollsItsCellIntoView)
{
  // 20 rows of 19 pixels (slots of 20) in 90 pixels: row 5 of the first
  // page is cut at the bottom. Moves to column 3 are refused (put back by
  // the handler), moves to column 2 of row 1 are sent on to row 12.
  auto g = Grille(std::vector<int>(20, 19), 300, 90);
  g->OnCellChanged = [](TtsGrid* s, int oc, int nc, int orow, int nrow) {
    if (nc == 3)
      s->MoveCurrentCell(oc, orow);
    else if (nc == 2 && nrow == 1)
      s->MoveCurrentCell(2, 12);
  };
  g->MoveCurrentCell(1, 18);
  ASSERT_EQ(g->TopRow(), 15);
  g->SetTopRow(1);  // the current cell is now far off screen
  QWidget* v = g->viewport();

  struct TCas {
    const char* nom;
    std::function<void()> deplace;
    int nCol, nLig, nHaut;
  };
  const std::vector<TCas> cas{
      // The press on row 5, cut at the bottom, would bring it into view,
      // and the put-back would then scroll to row 18.
      {"refused press on a cut row",
       [&] {
         Souris(v, QEvent::MouseButtonPress, QPoint(80, 85));
         Souris(v, QEvent::MouseButtonRelease, QPoint(80, 85));
       },
       1, 18, 1},
      {"refused program move", [&] { g->MoveCurrentCell(3, 20); }, 1, 18, 1},
      {"accepted press on a cut row",
       [&] {
         Souris(v, QEvent::MouseButtonPress, QPoint(40, 85));
         Souris(v, QEvent::MouseButtonRelease, QPoint(40, 85));
       },
       2, 5, 2},
      {"move sent on by the handler", [&] { g->MoveCurrentCell(2, 1); }, 2, 12, 9},
  };
  for (const auto& c : cas) {
    c.deplace();
    EXPECT_EQ(g->CurrentDataCol(), c.nCol) << c.nom;
    EXPECT_EQ(g->CurrentDataRow(), c.nLig) << c.nom;
    EXPECT_EQ(g->TopRow(), c.nHaut) << c.nom;
  }
}

TEST(TsGrid, TheWheelScrollsTheSystemsLinesPerWholeNotch)
{
  const int n = QApplication::wheelScrollLines();
  struct TCas {
    std::vector<int> deltas;
    int nNotches;  // toward the user
  };
  const std::vector<TCas> cas{
      {{-120}, 1}, {{-360}, 3}, {{120}, -1}, {{40, 40, 40}, -1}, {{-60, -60}, 1},
      {{-60, 60, 60}, -1},     // turning back starts afresh
      {{-100, -100, -40}, 2},  // what is past a notch is kept for the next
      {{0}, 0},
  };
  for (const auto& c : cas) {
    auto g = Grille(std::vector<int>(60, 9), 300, 100);
    g->SetTopRow(30);
    for (int d : c.deltas) {
      QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(g->viewport(), &e);
    }
    EXPECT_EQ(g->TopRow() - 30, c.nNotches * n) << c.deltas[0] << " x" << c.deltas.size();
  }
}

namespace {

// Draws cells the way the thumbnail grid does: an outline over the lines
// around the cell, a frame on the current cell, a line from the row above
// down through the cell, and a text.
void PeintComme(TtsGrid* g, int* nAppels = nullptr)
{
  g->OnPaintCell = [nAppels](TtsGrid*, QPainter& p, int col, int row, const TtsRect& r,
                             lv::TtsPaintCellState etat, bool& fait) {
    if (nAppels)
      ++*nAppels;
    p.setBrush(QColor((col * 70) % 256, (row * 40) % 256, 200));
    p.setPen(Qt::white);
    p.drawRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1);
    if (etat & lv::pcsCurrent) {
      p.setPen(Qt::red);
      p.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    }
    // Over the line above the cell, in a colour of the row; the end point
    // (on the line below) is left out.
    const int xm = r.Left + r.Width() / 2;
    p.setPen(QColor(0, (row * 60) % 256, 0));
    p.drawLine(xm, r.Top - 1, xm, r.Bottom - 1);
    p.drawText(r.VersQRect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1:%2").arg(col).arg(row));
    fait = true;
  };
}

} // namespace

TEST(TsGrid, OneCellRepaintGivesThePixelsOfAFullRepaint)
{
  auto g = Grille({16, 16, 16, 16});
  PeintComme(g.get());
  g->MoveCurrentCell(2, 2);
  QImage avant = Rendu(g.get());

  // Cases: the current cell moves down, sideways, and to a neighbour whose
  // line crosses the old one; each time only the two cells are repainted.
  const std::vector<std::pair<int, int>> destinations{{2, 3}, {3, 3}, {3, 2}, {1, 1}};
  for (const auto& [c, r] : destinations) {
    const int oc = g->CurrentDataCol(), orow = g->CurrentDataRow();
    g->MoveCurrentCell(c, r);
    const QRegion zone = QRegion(g->CellUpdateRect(oc, orow)) + g->CellUpdateRect(c, r);
    // render() puts the region's top-left corner at the given offset.
    g->viewport()->render(&avant, zone.boundingRect().topLeft(), zone);
    const QImage complet = Rendu(g.get());
    EXPECT_TRUE(avant == complet) << "move to " << c << "," << r;
    avant = complet;
  }
  // The update rectangle is the cell with its four lines.
  EXPECT_EQ(g->CellUpdateRect(2, 2), QRect(30, 16, 42, 18));
}

TEST(TsGrid, ACellLeftToTheGridIsFilledAndTheCurrentOneFramed)
{
  auto g = Grille({16, 16});
  g->SetColor(0x00FFFF00);  // cyan
  g->MoveCurrentCell(2, 2);
  g->clearFocus();
  const QImage img = Rendu(g.get());
  const TtsRect r = g->CellRect(2, 2);
  const QRgb cadre = lv::VersQColor(lv::clBtnShadow, &g->palette()).rgb();
  const QRgb fond = qRgb(0, 255, 255);
  struct TCas {
    int x, y;
    QRgb attendu;
  };
  const std::vector<TCas> cas{
      {r.Left, r.Top, cadre},           {r.Right - 1, r.Bottom - 1, cadre}, {r.Left + 5, r.Bottom - 1, cadre},
      {r.Left + 1, r.Top + 1, fond},    {r.Right - 2, r.Bottom - 2, fond},
      {g->CellRect(1, 1).Left, g->CellRect(1, 1).Top, fond},  // not the current cell: no frame
  };
  for (const auto& c : cas)
    EXPECT_EQ(img.pixel(c.x, c.y) | 0xFF000000u, c.attendu) << c.x << "," << c.y;
}

TEST(TsGrid, PaintingWaitsWhileSuspendedAndRepaintsOnceAtTheEnd)
{
  auto g = Grille({10, 10});
  int nAppels = 0;
  PeintComme(g.get(), &nAppels);
  QApplication::processEvents();
  nAppels = 0;

  g->InvalidateCell(1, 1);
  EXPECT_EQ(nAppels, 0);  // deferred
  QApplication::processEvents();
  EXPECT_GT(nAppels, 0);
  EXPECT_LT(nAppels, 6);  // one cell and its neighbours, not all six

  nAppels = 0;
  {
    lv::TSuspensionPeinture s1(g.get());
    g->SuspendPainting();
    EXPECT_EQ(g->PaintingSuspension(), 2);
    g->SetRows(3);
    g->InvalidateCell(1, 1);
    g->MoveCurrentCell(2, 2);
    QApplication::processEvents();
    g->ResumePainting();
    QApplication::processEvents();
    EXPECT_EQ(nAppels, 0);
  }
  EXPECT_EQ(g->PaintingSuspension(), 0);
  QApplication::processEvents();
  EXPECT_EQ(nAppels, 9);  // the whole grid: 3 rows of 3 columns
  g->ResumePainting();     // an extra resume is harmless
  EXPECT_EQ(g->PaintingSuspension(), 0);

  // The guard outlives a grid deleted inside its scope.
  auto* h = new TtsGrid;
  {
    lv::TSuspensionPeinture s(h);
    delete h;
  }
}

TEST(TsGrid, AHandlerMayDeleteTheGrid)
{
  // Each case connects one handler that deletes the grid, then triggers it.
  struct TCas {
    const char* nom;
    std::function<void(TtsGrid*, std::function<void()>)> connecte;
    std::function<void(TtsGrid*)> declenche;
  };
  auto pressionSur11 = [](TtsGrid* g) {
    Souris(g->viewport(), QEvent::MouseButtonPress, QPoint(3, 3));
  };
  const std::vector<TCas> cas{
      {"cell moved by a press", [](TtsGrid* g, auto d) { g->OnCellChanged = [d](TtsGrid*, int, int, int, int) { d(); }; },
       pressionSur11},
      {"cell moved by a key",
       [](TtsGrid* g, auto d) {
         g->MoveCurrentCell(1, 1);
         g->OnCellChanged = [d](TtsGrid*, int, int, int, int) { d(); };
       },
       [](TtsGrid* g) { Touche(g, Qt::Key_Down); }},
      {"mouse down", [](TtsGrid* g, auto d) { g->OnMouseDown = [d](TtsGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { d(); }; },
       pressionSur11},
      {"click",
       [](TtsGrid* g, auto d) {
         g->OnClickCell = [d](TtsGrid*, int, int, int, int, TtsClickPosition, TtsClickPosition) { d(); };
       },
       [&](TtsGrid* g) {
         QPointer<TtsGrid> p(g);
         pressionSur11(g);
         if (p)
           Souris(g->viewport(), QEvent::MouseButtonRelease, QPoint(3, 3));
       }},
      {"double-click",
       [](TtsGrid* g, auto d) { g->OnDblClickCell = [d](TtsGrid*, int, int, TtsClickPosition) { d(); }; },
       [](TtsGrid* g) { Souris(g->viewport(), QEvent::MouseButtonDblClick, QPoint(3, 3)); }},
      {"key down", [](TtsGrid* g, auto d) { g->OnKeyDown = [d](TtsGrid*, int&, Qt::KeyboardModifiers) { d(); }; },
       [](TtsGrid* g) { Touche(g, Qt::Key_Down); }},
      {"focus in", [](TtsGrid* g, auto d) { g->OnEnter = [d](TtsGrid*) { d(); }; },
       [](TtsGrid* g) {
         QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
         QCoreApplication::sendEvent(g, &e);
       }},
      {"heading click",
       [](TtsGrid* g, auto d) {
         g->SetHeadingOn(true);
         g->SetColHeadingButton(1, true);
         g->OnHeadingClick = [d](TtsGrid*, int) { d(); };
       },
       [](TtsGrid* g) { lv::test::Clic(g->viewport(), QPoint(3, 3)); }},
      {"check box toggled",
       [](TtsGrid* g, auto d) {
         g->SetReadOnly(false);
         g->SetColControlType(1, lv::ctCheck);
         g->OnCellEdit = [d](TtsGrid*, int, int, bool) { d(); };
       },
       pressionSur11},
      // The editor and the list are in the middle of their own events then.
      {"text typed in the editor",
       [](TtsGrid* g, auto d) {
         g->SetReadOnly(false);
         g->MoveCurrentCell(1, 1);
         g->StartCellEdit();
         g->OnCellEdit = [d](TtsGrid*, int, int, bool) { d(); };
       },
       [](TtsGrid* g) { Touche(g->findChild<QLineEdit*>(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); }},
      {"drop-down entry clicked",
       [](TtsGrid* g, auto d) {
         g->SetReadOnly(false);
         g->SetColButtonType(1, lv::btCombo);
         g->OnComboInit = [](TtsGrid*, lv::TtsCombo& c, int, int) { c.Rows = 2; };
         g->OnComboRollUp = [d](TtsGrid*, const lv::TtsCombo&, int, int) { d(); };
         g->MoveCurrentCell(1, 1);
         g->StartCellEdit();
       },
       [](TtsGrid* g) {
         auto* l = g->findChild<QListWidget*>();
         lv::test::Clic(l->viewport(), l->visualItemRect(l->item(1)).center());
       }},
  };
  for (const auto& c : cas) {
    auto* g = Grille({10, 10}).release();
    QPointer<TtsGrid> p(g);
    c.connecte(g, [g] { delete g; });
    c.declenche(g);
    EXPECT_TRUE(p.isNull()) << c.nom;
    if (p)
      delete g;
    // What the grid left to be deleted later goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
