// The end of a session reaches the program as a signal: TERM (logout, kill),
// INT (Ctrl+C in a terminal) or HUP (its terminal closed). Each closes
// through the normal shut-down, settings saved, and without the quit
// question, which nobody would be there to answer.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

#include "ProgramPaths.h"
#include "TestSupport.h"

using lv::test::TDossierTemp;

namespace {

// Whether the process catches the signal: it then has its handler in place.
bool Intercepte(qint64 pid, int nSignal)
{
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    if (ligne.startsWith("SigCgt:")) {
      bool ok = false;
      const qulonglong masque = ligne.mid(7).trimmed().toULongLong(&ok, 16);
      return ok && (masque >> (nSignal - 1)) & 1;
    }
  }
  return false;
}

} // namespace

TEST(ShutdownSignals, EachEndsTheProgramThroughItsNormalShutDownWithoutAQuestion)
{
  for (const int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(nSignal);
    TDossierTemp execution, prog, donnees;
    // With the quit question on: at a real logout no one answers it.
    const QString ini = prog.Ecrit(QStringLiteral("LV.ini"), "[GENERAL]\r\nlMsgConfQuitAppli=1\r\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LV_TEST_DOSSIER_EXECUTION"), execution.Chemin());
    env.insert(QStringLiteral("LV_TEST_DOSSIER_PROGRAMME"), prog.Chemin());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(lv::test::CheminLVTest(), {donnees.Chemin()});
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    while (!Intercepte(p.processId(), nSignal) && t.elapsed() < 10000)
      QThread::msleep(20);
    EXPECT_TRUE(Intercepte(p.processId(), nSignal));
    // Time for the window to come up and for its first activation.
    QThread::msleep(500);
    ASSERT_EQ(::kill(pid_t(p.processId()), nSignal), 0);
    if (!p.waitForFinished(10000)) {
      ADD_FAILURE() << "still running";
      p.kill();
      p.waitForFinished(5000);
      continue;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray sauve = lv::test::LitFichier(ini);
    EXPECT_TRUE(sauve.startsWith("[GENERAL]\r\nlMsgConfQuitAppli=1\r\nkcVersion=v 1.13\r\n")) << sauve.left(80).toStdString();
    EXPECT_TRUE(sauve.contains(QByteArray("\r\ncRep=") + donnees.Chemin().toUtf8() + "\r\n"));
  }
}
