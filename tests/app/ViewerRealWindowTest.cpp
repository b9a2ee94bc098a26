// The full-screen viewer opened from the main window on a real X server
// (run by ctest under xvfb-run): a double-click on a photograph of the grid
// shows it over the main window's whole screen in the viewer's background
// colour, from the viewer's first paint on; Escape gives the main window back with its grid as it was. The
// screenshots of both are left in the capture folder. Skipped on the
// offscreen platform.
#include "MetadataFixture.h"

#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QElapsedTimer>
#include <QPointer>

#include <random>
#include <string>
#include <vector>

#include "RealWindow.h"
#include "bench/CameraJpegs.h"
#include "ui_MainLV_fm.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/PleinEcran_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

// On a real X server only, the settings opening images in the viewer with
// its background 0x303030.
class FenetreReelleVisionneuse : public MetadonneesTest {
protected:
  void SetUp() override
  {
    MetadonneesTest::SetUp();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
    EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\n"
                            "nHeight_Main=620\r\nnValOuvrImg=3\r\nnOIOuvPleinEcranCoulFond=3158064\r\n"));
  }
};

QImage Capture(QScreen* ecran, const QString& cNom)
{
  // What the X server shows, not what the windows believe they painted.
  const QImage c = ecran->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  c.save(dossier + u'/' + cNom);
  return c;
}

} // namespace

TEST_F(FenetreReelleVisionneuse, ADoubleClickOnAPhotographShowsItFullScreenAndEscapeGivesTheGridBack)
{
  const QString cRep = donnees.Chemin() + QStringLiteral("photos/");
  ASSERT_TRUE(QDir().mkpath(cRep));
  donnees.Ecrit(QStringLiteral("photos/IMG_0001.JPG"), bench::PhotoJPEG(4000, 3000, 90, 3));
  donnees.Ecrit(QStringLiteral("photos/IMG_0002.JPG"), bench::PhotoJPEG(3000, 4000, 90, 4));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, cRep);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(fm->nValOuvrImg, 3);
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, QStringLiteral("IMG_0001.JPG"), c, r));
  ASSERT_TRUE(VaSur(*g, c, r));
  AttendAffichage(*fm);
  const int nLignes = g->Rows(), nHaut = g->TopRow();

  // The viewer's first paint of its picture area: the picture is there.
  struct TGuet : QObject {
    int nPeintures = 0;
    bool lImage = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
      auto* zone = qobject_cast<TZonePleinEcran*>(o);
      if (zone && e->type() == QEvent::Paint && nPeintures++ == 0)
        lImage = !zone->Image().source.isNull() || !zone->Image().apercu.isNull();
      return QObject::eventFilter(o, e);
    }
  } guet;
  qApp->installEventFilter(&guet);
  bool lVue = false;
  QImage vue;
  QRect geometrie;
  // From a timer's event: the picture that the viewer's reading thread
  // posts is handled while the timer's handler waits for it.
  QTimer::singleShot(50, fm.get(), [&] {
    AttendsQue([] { return qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
    auto* pe = qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget());
    if (!pe)
      return;
    AttendsQue([pe] { return !pe->ChargementEnCours(); });
    AttendAffichage(*pe);
    // Fitted to the screen, so that the background shows above and below.
    QTest::keyClick(pe->windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
    AttendAffichage(*pe);
    lVue = pe->ui()->cbTaille->currentIndex() == 0;
    geometrie = pe->geometry();
    vue = Capture(pe->screen(), QStringLiteral("plein_ecran_depuis_la_fenetre.png"));
    QTest::keyClick(pe->windowHandle(), Qt::Key_Escape);
  });
  // The double-click as the window system delivers it.
  const QRect rCell = g->CellRect(c, r).VersQRect();
  ASSERT_FALSE(rCell.isEmpty());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rCell.center());
  qApp->removeEventFilter(&guet);
  ASSERT_TRUE(lVue);
  EXPECT_GT(guet.nPeintures, 0);
  EXPECT_TRUE(guet.lImage);
  EXPECT_EQ(geometrie, fm->screen()->geometry());
  // The background in the viewer's colour (0x303030) above the fitted
  // picture, the picture itself in the middle.
  EXPECT_EQ(QColor(vue.pixel(vue.width() / 2, 2)), QColor(0x30, 0x30, 0x30));
  EXPECT_NE(QColor(vue.pixel(vue.width() / 2, vue.height() / 2)), QColor(0x30, 0x30, 0x30));

  AttendsQue([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
  AttendAffichage(*fm);
  Capture(fm->screen(), QStringLiteral("fenetre_apres_plein_ecran.png"));
  EXPECT_TRUE(fm->findChildren<TfmPleinEcran*>().isEmpty());
  EXPECT_EQ(fm->GrilleCourante(), g);
  EXPECT_EQ(g->Rows(), nLignes);
  EXPECT_EQ(g->TopRow(), nHaut);
  EXPECT_TRUE(g->IsCurrentCell(c, r));
  // Shown and taking input again (which window is active is the window
  // manager's business; the test's server has none).
  EXPECT_TRUE(fm->isEnabled());
  EXPECT_TRUE(fm->windowHandle()->isExposed());
}

namespace {

// What meets an open of the viewer at a random moment, and whether it
// closes the viewer.
enum class TQuoi {
  Echap,
  Quitter,
  DroitSurImage,
  SuivantePuisEchap,
  EchapAvant,
  ToucheAvant,
  RemiseAvant,
  Remise,
  Second
};
struct TGeste {
  TQuoi quoi;
  const char* nom;
  bool lFerme;
};
const TGeste kGestes[] = {
    {TQuoi::Echap, "Esc", true},
    {TQuoi::Quitter, "the quit button", true},
    {TQuoi::DroitSurImage, "the right button on the picture", true},
    {TQuoi::SuivantePuisEchap, "the next picture, then Esc", true},
    {TQuoi::EchapAvant, "Esc before the viewer's loop runs", true},
    {TQuoi::ToucheAvant, "a key to the main window before the viewer's loop runs", false},
    {TQuoi::RemiseAvant, "a folder handed over before the viewer's loop runs", false},
    {TQuoi::Remise, "a folder handed over while it shows", false},
    {TQuoi::Second, "a second double-click on the grid", false},
};

} // namespace

// Opens of the viewer by a double-click, each met at a random moment (seeded)
// by one of the things that may come while it opens or shows, some of them
// arriving before its loop runs (while the window waited for the first
// look). After each the viewer is gone, its modal loop ended, or it is on
// the screen and takes the keys. LV_OUVERTURES_VISIONNEUSE=N makes N opens
// instead of 24.
TEST_F(FenetreReelleVisionneuse, OpensMetAtRandomMomentsLeaveTheViewerOnTheScreenOrGone)
{
  const QString cRep = donnees.Chemin() + QStringLiteral("photos/");
  const QString cAutre = donnees.Chemin() + QStringLiteral("autres/");
  ASSERT_TRUE(QDir().mkpath(cRep));
  ASSERT_TRUE(QDir().mkpath(cAutre));
  donnees.Ecrit(QStringLiteral("photos/IMG_0001.JPG"), bench::PhotoJPEG(3000, 2000, 90, 3));
  donnees.Ecrit(QStringLiteral("photos/IMG_0002.JPG"), bench::PhotoJPEG(2000, 3000, 90, 4));
  donnees.Ecrit(QStringLiteral("autres/IMG_0003.JPG"), bench::PhotoJPEG(300, 200, 90, 5));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, cRep);
  ASSERT_NE(g, nullptr);
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, QStringLiteral("IMG_0001.JPG"), c, r));
  ASSERT_TRUE(VaSur(*g, c, r));
  AttendAffichage(*fm);
  QWindow* principale = fm->windowHandle();
  const QPoint centre = g->viewport()->mapTo(fm.get(), g->CellRect(c, r).VersQRect().center());
  // Returns once the viewer it opens has closed.
  const auto ouvre = [&] { QTest::mouseDClick(principale, Qt::LeftButton, Qt::NoModifier, centre); };
  // What the program block does when a later start hands a folder over.
  const auto remise = [&] {
    fm->AmeneAuPremierPlan();
    fm->WMExploreRep(cAutre);
  };
  const auto echap = [](QWidget* w) { QTest::keyClick(w->windowHandle(), Qt::Key_Escape); };

  const int nDemandees = qEnvironmentVariableIntValue("LV_OUVERTURES_VISIONNEUSE");
  const int nOuvertures = nDemandees > 0 ? nDemandees : 24;
  std::mt19937 alea(26);
  std::vector<std::string> fautes;
  for (int i = 0; i < nOuvertures; ++i) {
    const TGeste& geste = kGestes[alea() % std::size(kGestes)];
    const int nDelai = int(alea() % 400);
    const auto faute = [&](const char* quoi) {
      fautes.push_back("open " + std::to_string(i) + ", " + geste.nom + " after " + std::to_string(nDelai) +
                       " ms: " + quoi);
    };
    // Queued now, handled by the first loop that runs: the viewer's. The
    // double-click's last release comes first, to the window it was
    // pressed on.
    bool lVue = false;
    QMetaObject::invokeMethod(fm.get(), [&] {
      lVue = qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget()) != nullptr;
      QTest::mouseRelease(principale, Qt::LeftButton, Qt::NoModifier, centre);
    }, Qt::QueuedConnection);
    if (geste.quoi == TQuoi::EchapAvant)
      QMetaObject::invokeMethod(fm.get(), [&echap] {
        if (QWidget* m = QApplication::activeModalWidget())
          echap(m);
      }, Qt::QueuedConnection);
    else if (geste.quoi == TQuoi::ToucheAvant)
      QMetaObject::invokeMethod(fm.get(), [&] { echap(fm.get()); }, Qt::QueuedConnection);
    else if (geste.quoi == TQuoi::RemiseAvant)
      QMetaObject::invokeMethod(fm.get(), remise, Qt::QueuedConnection);
    QElapsedTimer t;
    t.start();
    QTimer veille;
    veille.setInterval(5);
    QObject::connect(&veille, &QTimer::timeout, [&] {
      QPointer<TfmPleinEcran> pe = qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget());
      if (!pe)
        return;
      if (t.elapsed() < nDelai)
        return;
      veille.stop();
      switch (geste.quoi) {
        case TQuoi::Echap:
          echap(pe);
          break;
        case TQuoi::Quitter:
          pe->ui()->btQuitter->click();
          break;
        case TQuoi::DroitSurImage:
          QTest::mouseClick(pe->windowHandle(), Qt::RightButton, Qt::NoModifier, pe->rect().center());
          break;
        case TQuoi::SuivantePuisEchap:
          QTest::keyClick(pe->windowHandle(), Qt::Key_Right, Qt::ControlModifier);
          if (pe)
            echap(pe);
          break;
        case TQuoi::Remise:
          remise();
          break;
        case TQuoi::Second:
          ouvre();
          break;
        default:
          break;
      }
      const auto montree = [&] {
        return pe->windowHandle()->isExposed() && QGuiApplication::focusWindow() == pe->windowHandle();
      };
      AttendsQue([&] { return !pe || QApplication::activeModalWidget() != pe || montree(); }, 3000);
      if (!pe || QApplication::activeModalWidget() != pe) {
        if (!geste.lFerme)
          faute("the viewer closed");
        return;
      }
      if (geste.lFerme) {
        faute("the viewer stayed");
      } else {
        AttendAffichage(*pe);
        if (!montree())
          faute("the viewer is not shown or takes no key");
        else if (!MontreCommeIlDessine(pe->screen()->grabWindow(0).toImage(), *pe))
          faute("the viewer is not on the screen");
      }
      pe->close();
    });
    veille.start();
    ouvre();
    veille.stop();
    if (QApplication::activeModalWidget() != nullptr) {
      faute("a modal window is left");
      break;
    }
    if (!lVue)
      faute("no modal viewer");
    EXPECT_TRUE(fm->findChildren<TfmPleinEcran*>().isEmpty());
  }
  for (const std::string& f : fautes)
    ADD_FAILURE() << f;
}
