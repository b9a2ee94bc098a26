/*
 * Checks the single-instance support: which folder paths a copy may send and how a command-line
 * argument becomes one, the per-user instance folder and its permissions, the lock that makes one
 * copy first, and the local socket over which a later copy hands a path to the first and waits for
 * its answer. Tests that set the run folder reset it to empty once DossierInstance has been read
 * or before they end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/FileNames.h"
#include "platform/SingleInstance.h"

using namespace lv;
using lv::test::TDossierTemp;

namespace {

// Runs the main thread's events until fait() holds or 10 s have passed.
template <class F>
bool AttendsQue(F fait)
{
  // Events must run on this thread while waiting, since the listening copy's socket is served by
  // this thread's event loop.
  QElapsedTimer t;
  t.start();
  while (!fait() && t.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Tested once more so a condition met right at the deadline still counts.
  return fait();
}

mode_t Mode(const QString& c)
{
  // Zeroed so a failed lstat yields mode 0; lstat reports a link itself, not its target.
  struct stat st {};
  ::lstat(QFile::encodeName(c).constData(), &st);
  return st.st_mode;
}

} // namespace

TEST(CheminDossierRecevable, OnlyAbsoluteExistingFoldersWithOneTrailingSlash)
{
  TDossierTemp t;
  const QString d = t.CreeDossier(QStringLiteral("Photos"));  // ends with '/'
  const QString f = t.Ecrit(QStringLiteral("image.jpg"), "x");
  // nLongMaxCheminTransmis letters between two slashes, two characters over the limit.
  const QString longChemin = QStringLiteral("/") + QString(nLongMaxCheminTransmis, QLatin1Char('a')) + QStringLiteral("/");
  struct Cas {
    QString chemin;
    bool recevable;
  } cas[] = {
    {d, true},
    {QStringLiteral("/"), true},
    {d.chopped(1), false},                               // no trailing '/'
    {d + QStringLiteral("/"), false},                    // two of them
    {QStringLiteral("Photos/"), false},                  // relative
    {QString(), false},
    {f, false},                                          // a file
    {f + QStringLiteral("/"), false},
    {t.Chemin() + QStringLiteral("absent/"), false},
    {d + QChar(0) + QStringLiteral("/"), false},
    {longChemin, false},
    {t.CreeDossierOctets("caf\xE9"), true},  // not UTF-8
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CheminDossierRecevable(c.chemin), c.recevable) << c.chemin.toStdString();
}

TEST(CheminATransmettre, MadeAbsoluteWithOneTrailingSlashOrNothing)
{
  TDossierTemp t;
  const QString d = t.CreeDossier(QStringLiteral("Un dossier"));
  t.Ecrit(QStringLiteral("fichier.jpg"), "x");
  const QString brut = t.CreeDossierOctets("caf\xE9");
  const QString ancien = QDir::currentPath();
  // Relative arguments resolve against the temporary folder; the old current folder is put back at
  // the end.
  ASSERT_TRUE(QDir::setCurrent(t.Chemin()));
  struct Cas {
    QString argument;
    QString attendu;
  } cas[] = {
    {QStringLiteral("Un dossier"), d},
    {QStringLiteral("./Un dossier/"), d},
    {QStringLiteral("Un dossier//"), d},
    {d, d},
    {d.chopped(1), d},
    {QStringLiteral("Un dossier/../Un dossier"), d},
    {QStringLiteral("/"), QStringLiteral("/")},
    {NomDepuisOctets("caf\xE9"), brut},
    {brut, brut},
    {QStringLiteral("fichier.jpg"), QString()},
    {QStringLiteral("absent"), QString()},
    {QString(), QString()},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CheminATransmettre(c.argument), c.attendu) << c.argument.toStdString();
  // The current folder's own name is not UTF-8 either.
  ASSERT_EQ(::chdir(OctetsDuNom(brut).constData()), 0);
  // Set through chdir with the raw bytes, so "." must come back as that same non-UTF-8 folder.
  EXPECT_EQ(CheminATransmettre(QStringLiteral(".")), brut);
  QDir::setCurrent(ancien);
}

TEST(DossierInstance, PrivateToTheUserAndRefusedWhenOthersCanEnter)
{
  TDossierTemp t;
  DefinitDossierExecution(t.Chemin());
  const QString d = DossierInstance();
  EXPECT_EQ(d, t.Chemin() + QStringLiteral("lorvane/"));
  // Only the owner may read, write or enter.
  EXPECT_EQ(Mode(d) & 0777, 0700u);

  // A folder that others may enter (made by someone else, or loosened) is
  // not used: the program then runs alone rather than listen there.
  ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0755), 0);
  EXPECT_EQ(DossierInstance(), QString());
  // Reset so later tests do not inherit this run folder.
  DefinitDossierExecution(QString());
}

TEST(TInstanceUnique, TheLockMakesExactlyOneFirstCopyUntilItEnds)
{
  TDossierTemp t;
  DefinitDossierExecution(t.Chemin());
  const QString d = DossierInstance();
  // Cleared at once: the instances below are given d directly.
  DefinitDossierExecution(QString());
  {
    TInstanceUnique premiere(d);
    EXPECT_TRUE(premiere.EstPremiere());
    TInstanceUnique seconde(d);
    EXPECT_FALSE(seconde.EstPremiere());
    // A copy without the lock cannot listen.
    EXPECT_FALSE(seconde.Ecoute());
    // Nobody listens: the second copy gives up after its wait.
    EXPECT_FALSE(seconde.Transmet(QStringLiteral("/"), 200));
  }
  // Leaving the block destroys both copies, so the lock is free and a new copy is first again.
  TInstanceUnique apres(d);
  EXPECT_TRUE(apres.EstPremiere());
}

TEST(TInstanceUnique, HandsThePathOverAndWaitsForTheAnswer)
{
  TDossierTemp t;
  DefinitDossierExecution(t.Chemin());
  const QString d = DossierInstance();
  DefinitDossierExecution(QString());
  // A socket file left by a copy that died is no obstacle.
  QFile(d + QStringLiteral("lv.socket")).open(QIODevice::WriteOnly);

  TInstanceUnique premiere(d);
  // Listening succeeds despite the stale file, and the socket grants no group or other
  // permissions.
  ASSERT_TRUE(premiere.Ecoute());
  EXPECT_EQ(Mode(d + QStringLiteral("lv.socket")) & 077, 0u);
  QStringList recus;
  std::atomic<int>* enCours = nullptr;
  // The sender is still waiting while the request is handled.
  QObject::connect(&premiere, &TInstanceUnique::Demande, [&](const QString& c) {
    recus.append(c);
    // Still -1 here means the client's Transmet has not yet returned while the request is handled.
    EXPECT_EQ(enCours->load(), -1);
  });

  // A non-UTF-8 name and an empty path must arrive unchanged and in sending order.
  const QStringList envois = {QStringLiteral("/tmp/Dossier é/"), NomDepuisOctets("/tmp/caf\xE9/"), QString()};
  for (const QString& envoi : envois) {
    std::atomic<int> resultat{-1};
    enCours = &resultat;
    std::thread client([&] {
      TInstanceUnique seconde(d);
      resultat = seconde.Transmet(envoi, 5000) ? 1 : 0;
    });
    // The main thread runs events so the first copy can serve the client; join only once the
    // result is in.
    EXPECT_TRUE(AttendsQue([&] { return resultat >= 0; }));
    client.join();
    EXPECT_EQ(resultat, 1);
  }
  EXPECT_EQ(recus, envois);
}

TEST(TInstanceUnique, MalformedRequestsOnlyBringTheWindowForward)
{
  TDossierTemp t;
  DefinitDossierExecution(t.Chemin());
  const QString d = DossierInstance();
  DefinitDossierExecution(QString());
  TInstanceUnique premiere(d);
  ASSERT_TRUE(premiere.Ecoute());
  QStringList recus;
  QObject::connect(&premiere, &TInstanceUnique::Demande, [&recus](const QString& c) { recus.append(c); });

  // A length far beyond any path: no buffer of that size is waited for.
  std::atomic<int> reponse{-1};
  std::thread client([&] {
    QLocalSocket s;
    s.connectToServer(d + QStringLiteral("lv.socket"));
    if (!s.waitForConnected(5000)) {
      reponse = 0;
      return;
    }
    // Four bytes giving a length far beyond any path, then only 64 bytes; the first copy still
    // answers with the single byte 1.
    s.write(QByteArray("\xFF\xFF\xFF\xF0", 4) + QByteArray(64, 'x'));
    s.waitForBytesWritten(5000);
    reponse = (s.waitForReadyRead(5000) && s.read(1) == QByteArray(1, '\1')) ? 1 : 0;
  });
  EXPECT_TRUE(AttendsQue([&] { return reponse >= 0; }));
  client.join();
  EXPECT_EQ(reponse, 1);
  // The malformed request emits Demande once, with an empty path.
  EXPECT_EQ(recus, QStringList{QString()});
}
