// The page control's tab bar on several rows: every tab shown whole and
// apart from the others, the current tab's row against the pages, the
// clicks and signals of Qt's tab bar, and one row again when the mode is
// switched off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <vector>

#include "platform/widgets/PageControl.h"

using namespace lv;

namespace {

class PageControlTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    pc.setDocumentMode(true);
    pc.resize(400, 300);
    for (int i = 0; i < 12; ++i)
      pc.addTab(new QLabel(), QStringLiteral("Dossier numéro %1").arg(i));
    pc.show();
    QApplication::processEvents();
  }

  TMultiLineTabBar& Barre() { return *pc.BarreOnglets(); }
  void Multi(bool l)
  {
    pc.SetMultiLine(l);
    QApplication::processEvents();
  }
  int HautOnglet() { return Barre().RectOnglet(0).height(); }
  // The row of tab i from the top, 0 the first.
  int Rangee(int i) { return Barre().RectOnglet(i).top() / HautOnglet(); }
  void Clic(int i, Qt::MouseButton b)
  {
    const QPointF p = Barre().RectOnglet(i).center();
    QMouseEvent e(QEvent::MouseButtonPress, p, Barre().mapToGlobal(p), b, b, Qt::NoModifier);
    QApplication::sendEvent(&Barre(), &e);
    QMouseEvent r(QEvent::MouseButtonRelease, p, Barre().mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Barre(), &r);
  }

  TPageControl pc;
};

} // namespace

TEST_F(PageControlTest, OnOneRowItIsQtsTabBar)
{
  EXPECT_TRUE(pc.tabBar() == &Barre());
  EXPECT_FALSE(Barre().MultiLine());
  EXPECT_EQ(Barre().NbRangees(), 1);
  EXPECT_TRUE(Barre().usesScrollButtons());
  for (int i = 0; i < pc.count(); ++i)
    EXPECT_EQ(Barre().RectOnglet(i), Barre().tabRect(i));
  EXPECT_EQ(Barre().height(), Barre().QTabBar::sizeHint().height());
}

TEST_F(PageControlTest, OnSeveralRowsEveryTabIsShownWholeAndApart)
{
  const int nHautUneRangee = Barre().height();
  // On one row, with scroll buttons, every tab has its natural size.
  std::vector<QSize> tailles;
  for (int i = 0; i < pc.count(); ++i)
    tailles.push_back(Barre().tabRect(i).size());
  Multi(true);
  TMultiLineTabBar& b = Barre();
  const int n = b.NbRangees();
  ASSERT_GT(n, 2);
  EXPECT_EQ(b.width(), pc.width());
  EXPECT_EQ(b.height(), n * HautOnglet());
  EXPECT_GT(b.height(), nHautUneRangee);
  EXPECT_FALSE(b.usesScrollButtons());
  for (int i = 0; i < pc.count(); ++i) {
    const QRect r = b.RectOnglet(i);
    SCOPED_TRACE(i);
    EXPECT_TRUE(b.rect().contains(r));
    EXPECT_EQ(r.size(), tailles[i]);
    EXPECT_EQ(b.OngletEn(r.center()), i);
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(r.intersects(b.RectOnglet(j))) << j;
  }
  // In order along each row.
  for (int i = 1; i < pc.count(); ++i) {
    if (Rangee(i) == Rangee(i - 1)) {
      EXPECT_GT(b.RectOnglet(i).left(), b.RectOnglet(i - 1).left());
    }
  }
  // The pages start below the rows.
  EXPECT_GE(pc.currentWidget()->mapTo(&pc, QPoint(0, 0)).y(), b.geometry().bottom());

  // A wider control needs fewer rows, a narrower one more.
  pc.resize(1200, 300);
  QApplication::processEvents();
  EXPECT_LT(b.NbRangees(), n);
  EXPECT_EQ(b.height(), b.NbRangees() * HautOnglet());
  pc.resize(150, 300);
  QApplication::processEvents();
  EXPECT_EQ(b.NbRangees(), pc.count());  // every tab wider than half the bar
  for (int i = 0; i < pc.count(); ++i)
    EXPECT_LE(b.RectOnglet(i).width(), b.width());
  // The tabs never make the control wider than its place.
  EXPECT_LE(pc.minimumSizeHint().width(), 150);
}

TEST_F(PageControlTest, TheCurrentTabsRowLiesAgainstThePages)
{
  Multi(true);
  const int nDerniere = Barre().NbRangees() - 1;
  for (const int i : {0, 5, 11, 3}) {
    SCOPED_TRACE(i);
    pc.setCurrentIndex(i);
    EXPECT_EQ(Rangee(i), nDerniere);
    // The rows keep their order round the turn, outward from the pages:
    // the row after the current one (the first row, after the last) lies
    // just beyond it.
    int j = i;
    while (j < pc.count() && Rangee(j) == nDerniere)
      ++j;
    EXPECT_EQ(Rangee(j < pc.count() ? j : 0), nDerniere - 1);
  }
  // Tabs below the pages: the current row comes first.
  Barre().setShape(QTabBar::RoundedSouth);
  pc.setCurrentIndex(7);
  EXPECT_EQ(Rangee(7), 0);
}

TEST_F(PageControlTest, ClicksOnAnyRowGiveTheSignalsOfQtsTabBar)
{
  Multi(true);
  pc.setCurrentIndex(0);
  // A tab of the top row, away from the current one.
  int i = -1;
  for (int j = 0; j < pc.count() && i < 0; ++j)
    if (Rangee(j) == 0)
      i = j;
  ASSERT_GT(i, 0);
  QSignalSpy change(&pc, &QTabWidget::currentChanged);
  QSignalSpy clic(&pc, &QTabWidget::tabBarClicked);
  QSignalSpy clicBarre(&Barre(), &QTabBar::tabBarClicked);
  Clic(i, Qt::RightButton);
  EXPECT_EQ(pc.currentIndex(), 0);
  EXPECT_EQ(change.count(), 0);
  EXPECT_EQ(clicBarre.count(), 1);
  Clic(i, Qt::LeftButton);
  EXPECT_EQ(pc.currentIndex(), i);
  ASSERT_EQ(change.count(), 1);
  EXPECT_EQ(change.at(0).at(0).toInt(), i);
  ASSERT_EQ(clic.count(), 2);
  EXPECT_EQ(clic.at(1).at(0).toInt(), i);
  // The clicked tab's row came down against the pages.
  EXPECT_EQ(Rangee(i), Barre().NbRangees() - 1);
  // A disabled tab is not chosen.
  pc.setTabEnabled(0, false);
  Clic(0, Qt::LeftButton);
  EXPECT_EQ(pc.currentIndex(), i);

  QSignalSpy double_(&Barre(), &QTabBar::tabBarDoubleClicked);
  const QPointF p = Barre().RectOnglet(3).center();
  QMouseEvent e(QEvent::MouseButtonDblClick, p, Barre().mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(&Barre(), &e);
  ASSERT_EQ(double_.count(), 1);
  EXPECT_EQ(double_.at(0).at(0).toInt(), 3);
}

TEST_F(PageControlTest, SwitchedOffItIsOneScrollingRowAgain)
{
  const int nHaut = Barre().height();
  Multi(true);
  ASSERT_GT(Barre().height(), nHaut);
  Multi(false);
  EXPECT_EQ(Barre().height(), nHaut);
  EXPECT_EQ(Barre().NbRangees(), 1);
  EXPECT_TRUE(Barre().usesScrollButtons());
  EXPECT_EQ(Barre().RectOnglet(4), Barre().tabRect(4));
  // Adding and removing tabs in multi-line mode changes the rows.
  Multi(true);
  const int n = Barre().NbRangees();
  for (int i = 0; i < 8; ++i)
    pc.addTab(new QLabel(), QStringLiteral("Encore un dossier %1").arg(i));
  QApplication::processEvents();
  EXPECT_GT(Barre().NbRangees(), n);
  EXPECT_EQ(Barre().height(), Barre().NbRangees() * HautOnglet());
  while (pc.count() > 1)
    delete pc.widget(pc.count() - 1);
  QApplication::processEvents();
  EXPECT_EQ(Barre().NbRangees(), 1);
  EXPECT_EQ(Barre().height(), HautOnglet());
}
