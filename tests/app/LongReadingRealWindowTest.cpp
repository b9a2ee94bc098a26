// The main window on a real X server while a long reading runs: it is on
// the screen, painted, before the start folder's reading begins; a close
// asked by the window manager, and a second start's folder, sent during a
// reading wait until it is over, neither lost nor taken in its middle.
#include "MainLVFixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QToolButton>

#include <chrono>
#include <thread>

#include "JpegFixtures.h"
#include "ProgramPaths.h"
#include "app/LV.h"
#include "platform/process/SingleInstance.h"
#include "OtherXClient.h"
#include "RealWindow.h"
#include "SlowThumbnails.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

class FenetreReelleLecture : public MainLVTest {
protected:
  // 30 pictures of 1600 x 1200.
  QString Photos()
  {
    const QString d = donnees.CreeDossier(QStringLiteral("Photos"));
    const QByteArray jpeg = JpegUni(1600, 1200, QColor(220, 30, 30));
    for (int i = 0; i < 30; ++i)
      donnees.Ecrit(QStringLiteral("Photos/img_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), jpeg);
    return d;
  }
  void SetUp() override
  {
    MainLVTest::SetUp();
    EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=1000\r\n"
                            "nHeight_Main=700\r\nlSauveVig=0\r\nlMsgConfQuitAppli=0\r\n"));
  }
  static QRect Ecran() { return QGuiApplication::primaryScreen()->geometry(); }
};

} // namespace

// Started on a folder, the window is painted before the folder's first
// thumbnail is made: the screen, seen from another client of the server
// when the first thumbnail begins, shows the left panel's buttons as they
// draw themselves. So it is when a close is asked as the window appears,
// before its first activation has run: the close waits for it, and the
// window closes once the start folder is read, not at once with the folder
// then read in a window gone.
TEST_F(FenetreReelleLecture, LaFenetreEstPeinteAvantLaLectureDuDossierDeDepart)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  const QString photos = Photos();
  TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  const QRect ecran = Ecran();
  for (const bool lFermee : {false, true}) {
    SCOPED_TRACE(lFermee ? "closed as it appears" : "started");
    QImage vue;
    TFabriquesLentes lentes(20, 0, [&] { vue = x.Ecran(ecran); });
    auto fm = std::make_unique<TfmMainLV>(QStringList{photos});
    fm->show();
    if (lFermee) {
      fm->close();
      EXPECT_TRUE(fm->isVisible()) << "closed before its first activation";
    }
    QElapsedTimer t;
    t.start();
    while (!lentes.ActionFaite() && t.elapsed() < 10000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(lentes.ActionFaite()) << "the start folder was never read";
    if (!lFermee)
      vue.save(QDir(qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath())).filePath("debut_lecture.png"));
    Ui::TfmMainLV& u = *fm->ui();
    for (QWidget* w : std::initializer_list<QWidget*>{u.btQuitter, u.btOptions, u.btExplorer})
      EXPECT_TRUE(MontreCommeIlDessine(vue, *w)) << w->objectName().toStdString();
    if (lFermee) {
      while (fm->isVisible() && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      EXPECT_FALSE(fm->isVisible()) << "the close was lost";
      ASSERT_NE(fm->GrilleCourante(), nullptr);
      EXPECT_EQ(fm->GrilleCourante()->NbLignes(), 1 + 3);
    }
  }
}

// A close asked while a reading runs leaves the window up until the reading
// is over, then closes it.
TEST_F(FenetreReelleLecture, UneFermeturePendantUneLectureAttendQuElleFinisse)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  const QString photos = Photos();
  auto fm = Demarre();
  AttendAffichage(*fm);
  TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  const uintptr_t w = fm->winId();
  bool lVisiblePendant = false;
  TFabriquesLentes lentes(40, 5, [&] {
    x.Ferme(w);
    // Time for it to reach the program while the reading goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  fm->ExploreRep(true, photos);
  ASSERT_TRUE(lentes.ActionFaite());
  lVisiblePendant = fm->isVisible();
  EXPECT_TRUE(lVisiblePendant) << "closed in the middle of the reading";
  EXPECT_EQ(fm->GrilleCourante()->NbLignes(), 1 + 3);
  QElapsedTimer t;
  t.start();
  while (fm->isVisible() && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(fm->isVisible()) << "the close was lost";
}

// A close asked as the window appears and another asked during the start
// folder's reading are one close, whose question is asked once.
TEST_F(FenetreReelleLecture, DeuxFermeturesAvantLaFinDeLaPremiereLectureNePosentQuUneQuestion)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=1000\r\n"
                          "nHeight_Main=700\r\nlSauveVig=0\r\nlMsgConfQuitAppli=1\r\n"));
  boites.lReponse = false;
  const QString photos = Photos();
  TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  auto fm = std::make_unique<TfmMainLV>(QStringList{photos});
  fm->show();
  const uintptr_t w = fm->winId();
  TFabriquesLentes lentes(20, 5, [&] {
    x.Ferme(w);
    // Time for it to reach the program while the reading goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  fm->close();
  QElapsedTimer t;
  t.start();
  while (boites.questions.isEmpty() && t.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(lentes.ActionFaite()) << "the start folder was never read";
  // Time for a second question, were one asked.
  t.restart();
  while (t.elapsed() < 500)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(boites.questions.size(), 1) << boites.questions.join(u'|').toStdString();
  EXPECT_TRUE(fm->isVisible()) << "closed though the question was answered no";
}

// A second start during a reading waits its turn: its folder opens as a tab
// once the reading is over.
TEST_F(FenetreReelleLecture, UnSecondDemarragePendantUneLectureOuvreSonDossierApres)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  const QString photos = Photos();
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  TDossierTemp execution;
  // The places the tests' program takes from the environment.
  DefinitDossierExecution(execution.Chemin());
  DefinitDossierVerrous(execution.Chemin());
  struct TRetablit {
    ~TRetablit()
    {
      DefinitDossierExecution(QString());
      DefinitDossierVerrous(QString());
    }
  } retablit;
  TInstanceUnique instance(Emplacements().cFichierIni, DossierInstance(), DossiersVerrous());
  ASSERT_TRUE(instance.EstPremiere());
  auto fm = Demarre();
  AttendAffichage(*fm);
  RepondAuxDemarrages(instance, fm.get());
  instance.Ecoute();
  const int nAvant = fm->ui()->pcGrilles->count();

  QProcess seconde;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("LV_TEST_DOSSIER_EXECUTION"), execution.Chemin());
  env.insert(QStringLiteral("LV_TEST_DOSSIER_PROGRAMME"), prog.Chemin());
  seconde.setProcessEnvironment(env);
  seconde.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Started as the reading begins; it has handed its folder over well
  // before the reading ends.
  TFabriquesLentes lentes(40, 0, [&] { std::this_thread::sleep_for(std::chrono::milliseconds(2500)); });
  seconde.start(CheminLVTest(), {b});
  ASSERT_TRUE(seconde.waitForStarted(10000));
  fm->ExploreRep(true, photos);
  ASSERT_TRUE(lentes.ActionFaite());
  EXPECT_EQ(fm->ui()->pcGrilles->count(), nAvant + 1) << "the folder handed over opened in the middle";
  QElapsedTimer t;
  t.start();
  while (fm->ui()->pcGrilles->count() < nAvant + 2 && t.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  const QStringList onglets = Onglets(*fm);
  ASSERT_EQ(onglets.size(), nAvant + 2);
  EXPECT_EQ(onglets.mid(nAvant), (QStringList{photos, b}));
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), nAvant + 1);
  seconde.waitForFinished(10000);
  EXPECT_EQ(seconde.state(), QProcess::NotRunning);
  EXPECT_EQ(seconde.exitCode(), 0);
  instance.ArreteEcoute();
}
