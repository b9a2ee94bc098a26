// The program's arguments are its folders: a folder named like one of Qt's
// own options ("-reverse", "-style=windows") is explored like any other
// and changes nothing of the interface; Qt's options come only from the
// environment.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "ProgramPaths.h"
#include "TestSupport.h"

using lv::test::TDossierTemp;

TEST(QtOptionsArguments, AFolderNamedLikeAQtOptionIsExploredAndChangesNothingElse)
{
  const struct {
    const char* dossier;
    const char* envStyle; // QT_STYLE_OVERRIDE; nullptr: unset
    const char* rapport;  // layout direction and style
  } cas[] = {
      {"-reverse", nullptr, "LTR\nfusion\n"},
      {"-style=windows", nullptr, "LTR\nfusion\n"},
      // The environment still speaks to Qt.
      {"-reverse", "windows", "LTR\nwindows\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.dossier << " " << (c.envStyle ? c.envStyle : ""));
    TDossierTemp execution, prog, donnees;
    const QString cDossier = donnees.CreeDossier(QString::fromLatin1(c.dossier));
    const QString cRapport = prog.Chemin() + QStringLiteral("rapport");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    if (c.envStyle)
      env.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QString::fromLatin1(c.envStyle));
    env.insert(QStringLiteral("LV_TEST_DOSSIER_EXECUTION"), execution.Chemin());
    env.insert(QStringLiteral("LV_TEST_DOSSIER_PROGRAMME"), prog.Chemin());
    env.insert(QStringLiteral("LV_TEST_RAPPORT"), cRapport);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Relative to the folder it starts in, as a shell would give it.
    p.setWorkingDirectory(donnees.Chemin());
    p.start(lv::test::CheminLVTest(), {QString::fromLatin1(c.dossier)});
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(cRapport) && t.elapsed() < 15000)
      QThread::msleep(20);
    // Time for the first activation, which explores the folder.
    QThread::msleep(500);
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(15000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(lv::test::LitFichier(cRapport), QByteArray(c.rapport));
    // The folder was the one explored: the tree's folder at exit.
    const QByteArray ini = lv::test::LitFichier(prog.Chemin() + QStringLiteral("LV.ini"));
    EXPECT_TRUE(ini.contains("\r\ncRep=" + cDossier.toUtf8() + "\r\n")) << ini.left(400).toStdString();
  }
}
