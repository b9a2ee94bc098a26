// The left panel: its splitter, its collapse, and the width saved at exit.
#include "MainLVFixture.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "components/BigIniFiles.h"
#include "components/ExpColPanel.h"
#include "platform/widgets/Splitter.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

void Glisse(QWidget* w, int dx) { GlisseSouris(w, QPointF(1, 10), QPointF(1 + dx, 10)); }

int LargeurSauvee(const QString& ini)
{
  TBigIniFile f(ini);
  return f.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("pnGauche.Width"), -1);
}

} // namespace

TEST_F(MainLVTest, TheSplitterSizesTheLeftPanelAndItsControlsWithinLimits)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnWidth_Main=800\r\nnHeight_Main=600\r\npnGauche.Width=260\r\n"));
  auto fm = Demarre();
  Ui::TfmMainLV& u = *fm->ui();
  EXPECT_EQ(u.pnGauche->width(), 260);
  struct Cas {
    int dx;
    int largeur;
  } cas[] = {{40, 300}, {-200, 224}, {1000, 800 - 3 - 224}};
  for (const Cas& c : cas) {
    Glisse(u.spVert, c.dx);
    EXPECT_EQ(u.pnGauche->width(), c.largeur) << c.dx;
    EXPECT_EQ(u.tvReps->width(), c.largeur - 23);
    EXPECT_EQ(u.cbHistoReps->width(), c.largeur - 47);
    EXPECT_EQ(u.btSupprHisto->x(), c.largeur - 34);
    EXPECT_EQ(u.btQuitter->width(), c.largeur - 23);
    EXPECT_EQ(u.pnGauche->_LargHautRef(), c.largeur);
    EXPECT_EQ(u.tvReps->height(), u.pnGauche->height() - 141);
    EXPECT_EQ(u.btQuitter->y(), u.tvReps->height() + 11 + 28 + 64);
  }
  Glisse(u.spVert, 300 - u.pnGauche->width());
  Arrete(fm);
  EXPECT_EQ(LargeurSauvee(Ini()), 300);
}

TEST_F(MainLVTest, ACollapsedLeftPanelStaysCollapsedAndIsSavedAtTheMinimumWidth)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\npnGauche.Width=280\r\n"));
  auto fm = Demarre();
  Ui::TfmMainLV& u = *fm->ui();
  u.pnGauche->ToggleState();
  EXPECT_EQ(u.pnGauche->width(), 9);
  Glisse(u.spVert, 100);
  EXPECT_EQ(u.pnGauche->width(), 9);
  Arrete(fm);
  EXPECT_EQ(LargeurSauvee(Ini()), 224);

  // The next start shows the panel expanded, at the minimum width.
  auto fm2 = Demarre();
  EXPECT_EQ(fm2->ui()->pnGauche->_PanelState(), psExpanded);
  EXPECT_EQ(fm2->ui()->pnGauche->width(), 224);
  // Expanded again, it comes back at the width it had.
  fm2->ui()->pnGauche->ToggleState();
  fm2->ui()->pnGauche->ToggleState();
  EXPECT_EQ(fm2->ui()->pnGauche->width(), 224);
}

// A hand-edited left panel width: the panel and the grid beside it both
// keep at least the splitter's minimum, in the window as it opens (normal
// or maximised over its screen), and the width saved is that one.
TEST_F(MainLVTest, AHandEditedLeftPanelWidthLeavesThePanelAndTheGridTheirMinimum)
{
  QScreen* ecran = QGuiApplication::primaryScreen();
  ASSERT_TRUE(ecran);
  const int nEcran = ecran->availableGeometry().width();
  ASSERT_GE(nEcran, 700);
  const int nMaxNormale = 640 - 3 - 224;
  struct Cas {
    const char* largeur;
    int nEtat;
    int attendue;
  } cas[] = {
      {"0", 0, 224},
      {"-40", 0, 224},
      {"-2147483648", 0, 224},
      {"2147483647", 0, nMaxNormale},
      {"500", 0, nMaxNormale},       // wider than this window allows
      {"300", 0, 300},
      {"2147483647", 2, nEcran - 3 - 224},
      {"500", 2, std::min(500, nEcran - 3 - 224)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.largeur << ", state " << c.nEtat);
    EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=%1\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=640\r\n"
                            "nHeight_Main=480\r\npnGauche.Width=%2\r\n")
                 .arg(c.nEtat)
                 .arg(QLatin1String(c.largeur)));
    auto fm = Demarre();
    Ui::TfmMainLV& u = *fm->ui();
    EXPECT_EQ(u.pnGauche->width(), c.attendue);
    EXPECT_EQ(u.tvReps->width(), c.attendue - 23);
    // Maximised, less the frame the window keeps on this platform, which
    // is not known before the window is shown.
    const int nCadre = c.nEtat == 2 ? nEcran - fm->width() : 0;
    EXPECT_LE(nCadre, 8);
    EXPECT_GE(u.pnDroite->width() + nCadre, 224);
    EXPECT_TRUE(u.tvReps->isVisible());
    Arrete(fm);
    EXPECT_EQ(LargeurSauvee(Ini()), c.attendue);
  }
}
