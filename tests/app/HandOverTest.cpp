// Two real copies of the program: the second hands its folder to the first
// and ends without a window of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>

#include "ProgramPaths.h"
#include "TestSupport.h"
#include "components/BigIniFiles.h"

using lv::TBigIniFile;
using lv::test::TDossierTemp;

namespace {

class HandOverTest : public ::testing::Test {
protected:
  // Starts a copy whose program folder is cProgramme, in the folder cCourant.
  std::unique_ptr<QProcess> Lance(const QStringList& args, const QString& cProgramme, const QString& cCourant = {})
  {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LV_TEST_DOSSIER_EXECUTION"), execution.Chemin());
    env.insert(QStringLiteral("LV_TEST_DOSSIER_PROGRAMME"), cProgramme);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!cCourant.isEmpty())
      p->setWorkingDirectory(cCourant);
    p->start(lv::test::CheminLVTest(), args);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  // Waits until the first copy listens, and has had time for its first
  // activation.
  bool AttendsPremiere()
  {
    const QString cSocket = execution.Chemin() + QStringLiteral("lorvane/lv.socket");
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(cSocket) && t.elapsed() < 10000)
      QThread::msleep(20);
    QThread::msleep(300);
    return QFileInfo::exists(cSocket);
  }

  // A second copy: it must end by itself, at once and with exit code 0.
  void SecondeCopie(const QStringList& args, const QString& cCourant = {})
  {
    auto p = Lance(args, prog2.Chemin(), cCourant);
    ASSERT_TRUE(p->waitForFinished(15000)) << args.value(0).toStdString();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }

  // Ends a first copy as the session's end does; it saves as it goes.
  static void Termine(QProcess& p)
  {
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }

  QString Ini() const { return prog.Chemin() + QStringLiteral("LV.ini"); }

  TDossierTemp execution;
  TDossierTemp prog;
  TDossierTemp prog2;  // the second copies' own: must stay empty
  TDossierTemp donnees;
};

} // namespace

TEST_F(HandOverTest, ASecondStartHandsItsFolderToTheFirstCopyAndEnds)
{
  ASSERT_TRUE(QFileInfo(lv::test::CheminLVTest()).isExecutable());
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B dossier"));
  const QString fichier = donnees.Ecrit(QStringLiteral("photo.jpg"), "x");
  {
    TBigIniFile ini(Ini());
    ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
  }

  auto premiere = Lance({a}, prog.Chemin());
  ASSERT_TRUE(AttendsPremiere());
  // Relative and without a trailing '/': handed over absolute, with one.
  SecondeCopie({QStringLiteral("B dossier")}, donnees.Chemin());
  // Already open: its tab becomes the active one, no tab is added.
  SecondeCopie({a});
  // Nothing usable to hand over: the first copy only comes to the front.
  SecondeCopie({});
  SecondeCopie({fichier});
  SecondeCopie({donnees.Chemin() + QStringLiteral("absent")});
  EXPECT_EQ(premiere->state(), QProcess::Running);
  { SCOPED_TRACE("premiere A"); Termine(*premiere); }

  TBigIniFile ini(Ini());
  QStringList onglets, histo;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  ini.ReadSection(QStringLiteral("HISTORIQUE REPERTOIRES"), histo);
  EXPECT_EQ(onglets, (QStringList{a, b}));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), -5), 0);
  EXPECT_EQ(histo, (QStringList{a, b}));
  // The second copies never read or wrote settings of their own.
  EXPECT_FALSE(QFileInfo::exists(prog2.Chemin() + QStringLiteral("LV.ini")));
}

TEST_F(HandOverTest, TwoCopiesStartedAtOnceMakeExactlyOneFirstCopy)
{
  auto p1 = Lance({}, prog.Chemin());
  auto p2 = Lance({}, prog.Chemin());
  QElapsedTimer t;
  t.start();
  while (p1->state() == QProcess::Running && p2->state() == QProcess::Running && t.elapsed() < 15000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const bool fini1 = p1->state() != QProcess::Running;
  const bool fini2 = p2->state() != QProcess::Running;
  ASSERT_NE(fini1, fini2);
  QProcess& seconde = fini1 ? *p1 : *p2;
  QProcess& premiere = fini1 ? *p2 : *p1;
  seconde.waitForFinished(1000);
  EXPECT_EQ(seconde.exitCode(), 0);
  ASSERT_TRUE(AttendsPremiere());
  EXPECT_EQ(premiere.state(), QProcess::Running);
  { SCOPED_TRACE("premiere B"); Termine(premiere); }
  EXPECT_TRUE(QFileInfo::exists(Ini()));

  // Once the first copy has ended, the next start is a first copy again.
  EXPECT_FALSE(QFileInfo::exists(execution.Chemin() + QStringLiteral("lorvane/lv.socket")));
  auto p3 = Lance({}, prog.Chemin());
  ASSERT_TRUE(AttendsPremiere());
  EXPECT_EQ(p3->state(), QProcess::Running);
  { SCOPED_TRACE("p3"); Termine(*p3); }
}
