// The grid pack in a real window on an X server (run by ctest under
// xvfb-run): a heading row, a fixed row and two fixed columns, row and cell
// looks, check boxes and a drop-down list opened on its cell. The screenshot
// is left in the capture folder; the fixed part is compared before and after
// scrolling, and the focus is followed through the list. Skipped on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "RealWindow.h"
#include "TsGridTestSupport.h"

namespace lv {
namespace {

QImage CaptureEcran(const QRect& zone)
{
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TEST(FenetreReelleGrillePack, PartiesFixesCasesEtListeDeroulante)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";

  QWidget fenetre;
  fenetre.setWindowTitle(QStringLiteral("Grille"));
  auto* disposition = new QVBoxLayout(&fenetre);
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* g = new TtsGrid;
  auto* autre = new QLineEdit;
  disposition->addWidget(g);
  disposition->addWidget(autre);

  // Columns: 1 a group picture, 2 the labels (both fixed), 3 check boxes,
  // 4 an operator from a list, 5 to 12 values. Rows: 1 a fixed row of
  // coloured squares, then groups of items.
  const int nCols = 12, nLignes = 30;
  g->SetDefaultRowHeight(18);
  g->SetDefaultColWidth(90);
  g->SetCols(nCols);
  g->SetRows(nLignes);
  g->SetFixedRowCount(1);
  g->SetFixedColCount(2);
  g->SetHeadingOn(true);
  g->SetHeadingHeight(18);
  g->SetReadOnly(false);
  g->SetWordWrap(true);
  g->SetRowHeight(1, 40);
  g->SetColWidth(1, 14);
  g->SetColWidth(2, 100);
  g->SetColWidth(3, 21);
  g->SetColWidth(4, 40);
  g->SetColControlType(1, ctPicture);
  g->SetColReadOnly(1, true);
  g->SetColReadOnly(2, true);
  g->SetColControlType(3, ctCheck);
  g->SetColButtonType(4, btCombo);
  g->SetFixedLineColor(clGray);
  const QStringList titres{"", "Donnée", "0", "Comp."};
  for (int c = 1; c <= nCols; ++c)
    g->SetColHeading(c, c <= 4 ? titres[c - 1] : QStringLiteral("Image %1").arg(c - 4));
  g->SetColHeadingButton(3, true);
  g->SetColHeadingAlignment(3, Qt::AlignCenter);
  QFont gras = g->font();
  gras.setBold(true);
  QFont souligne = g->font();
  souligne.setUnderline(true);
  const TColor groupes[] = {0x00E0F0FF, 0x00FFF0E0, 0x00E0FFE0};
  for (int r = 2; r <= nLignes; ++r) {
    const int groupe = (r - 2) / 10;
    g->SetRowColor(r, groupes[groupe]);
    if ((r - 2) % 10 == 0) {
      g->SetRowFont(r, gras);
      g->SetRowAlignment(r, Qt::AlignHCenter);
      g->SetCellColor(1, r, clWindow);
    }
  }
  g->SetCellFont(2, 5, souligne);
  g->SetCellAlignment(2, 5, Qt::AlignHCenter);
  g->SetRowVisible(7, false);
  g->SetRowHeight(8, 36);

  QPixmap moins(10, 10);
  moins.fill(Qt::white);
  {
    QPainter p(&moins);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 9, 9);
    p.drawLine(2, 5, 7, 5);
  }
  std::vector<bool> coches(size_t(nLignes + 1), false);
  coches[3] = coches[5] = true;
  std::vector<QString> operateurs(size_t(nLignes + 1), QStringLiteral("="));
  const QStringList kOperateurs{"< ", "<=", "= ", ">=", "> ", "<>"};
  g->OnCellLoaded = [&](TtsGrid*, int c, int r, QVariant& v) {
    if (r == 1)
      return;
    const bool lTete = (r - 2) % 10 == 0;
    switch (c) {
    case 1:
      if (lTete)
        v = moins;
      break;
    case 2: v = lTete ? QStringLiteral("Groupe %1").arg((r - 2) / 10 + 1) : QStringLiteral("Donnée %1").arg(r); break;
    case 3: v = coches[size_t(r)] ? 1 : 0; break;
    case 4: v = operateurs[size_t(r)]; break;
    default:
      v = r == 8 ? QStringLiteral("un texte assez long pour passer à la ligne")
                 : QStringLiteral("%1,%2").arg(c).arg(r);
    }
  };
  g->OnPaintCell = [](TtsGrid*, QPainter& p, int c, int r, const TtsRect& rect, TtsPaintCellState, bool& fait) {
    if (r != 1 || c < 3)
      return;
    p.fillRect(rect.Left + 5, rect.Top + 5, rect.Width() - 10, rect.Height() - 10,
               QColor::fromHsv((c * 40) % 360, 160, 230));
    fait = true;
  };
  g->OnCellEdit = [&](TtsGrid* s, int c, int r, bool) {
    if (c == 3)
      coches[size_t(r)] = s->CurrentCellValue().toInt() != 0;
    else if (c == 4)
      operateurs[size_t(r)] = s->CurrentCellValue().toString().trimmed();
  };
  g->OnComboInit = [](TtsGrid*, TtsCombo& combo, int, int) { combo.Rows = 6; };
  g->OnComboCellLoaded = [&](TtsGrid*, const TtsCombo&, int n, QString& v) { v = kOperateurs[n - 1]; };
  int nFermetures = 0;
  g->OnComboRollUp = [&](TtsGrid*, const TtsCombo&, int, int) { ++nFermetures; };

  fenetre.resize(640, 420);
  fenetre.show();
  test::AttendAffichage(fenetre);
  ASSERT_TRUE(fenetre.windowHandle()->isExposed());
  // Without a window manager the window is made active by hand; the focus
  // follows the list only in an active window.
  ASSERT_TRUE(test::ActiveEtAttend(fenetre));
  g->setFocus();
  test::AttendAffichage(fenetre);

  // The fixed part as on screen, before and after the rest scrolls.
  const QPoint origine = g->viewport()->mapToGlobal(QPoint(0, 0));
  const TtsRect coinFin = g->CellRect(2, 1);
  const QRect coin(origine, QSize(coinFin.Right + 1, coinFin.Bottom + 1));
  const QImage coinAvant = CaptureEcran(coin);
  g->SetTopRow(4);
  g->SetLeftCol(5);
  ASSERT_EQ(g->TopRow(), 4);
  ASSERT_EQ(g->LeftCol(), 5);
  test::AttendAffichage(fenetre);
  EXPECT_TRUE(CaptureEcran(coin) == coinAvant) << "the fixed corner moved";

  // Back to the check boxes; the list of the operator in row 5, dropped
  // down on its cell.
  g->SetTopRow(2);
  g->SetLeftCol(3);
  ASSERT_TRUE(g->MoveCurrentCell(4, 5));
  ASSERT_TRUE(g->StartCellEdit());
  auto* liste = g->findChild<QListWidget*>();
  ASSERT_NE(liste, nullptr);
  test::AttendAffichage(fenetre);
  EXPECT_TRUE(liste->isVisible());
  const QRect zone = fenetre.frameGeometry().united(liste->frameGeometry());
  const QImage capture = CaptureEcran(zone);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  capture.save(dossier + QStringLiteral("/grille_pack.png"));
  ASSERT_EQ(capture.size(), zone.size());

  // Esc closes the list; the grid keeps the keyboard.
  QTest::keyClick(liste, Qt::Key_Escape);
  test::AttendAffichage(fenetre);
  EXPECT_EQ(nFermetures, 1);
  EXPECT_FALSE(liste->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), g);
  // A pick with the keys.
  ASSERT_TRUE(g->StartCellEdit());
  test::AttendAffichage(fenetre);
  QTest::keyClick(liste, Qt::Key_Down);
  QTest::keyClick(liste, Qt::Key_Return);
  test::AttendAffichage(fenetre);
  EXPECT_EQ(operateurs[5], QStringLiteral(">="));
  EXPECT_EQ(nFermetures, 2);
  EXPECT_EQ(QApplication::focusWidget(), g);
}

} // namespace
} // namespace lv
