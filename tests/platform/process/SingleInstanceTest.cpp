#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "SingleInstanceTestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/process/SingleInstance.h"

using namespace lv;
using lv::test::TDossierTemp;

namespace {

// Runs the main thread's events for nMs.
void Laisse(int nMs)
{
  AttendsQue([] { return false; }, nMs);
}

// The instance folder under a runtime folder of the test's own.
QString DossierSous(const QString& cExecution)
{
  DefinitDossierExecution(cExecution);
  const QString d = DossierInstance();
  DefinitDossierExecution(QString());
  return d;
}

// Where the first copy of cIni says it listens (the lock file's record).
QString SocketEnregistre(const QString& cIni, const QString& cVerrous)
{
  const QByteArray b = lv::test::LitFichier(CheminVerrou(cIni, cVerrous));
  const qsizetype n = b.indexOf('\n');
  return n > 0 ? NomDepuisOctets(b.left(n)) : QString();
}

// A later copy in a thread of its own: whether it handed cChemin over, and
// whether it is the first copy afterwards. Its locks in cVerrous (none
// given: in its instance folder).
std::future<TIssue> SecondeCopie(const QString& cIni, const QString& cDossier, const QString& cChemin, int nAttenteMs,
                                 const QString& cVerrous = {})
{
  return std::async(std::launch::async, [=] {
    TInstanceUnique seconde(cIni, cDossier, cVerrous.isEmpty() ? cDossier : cVerrous);
    const bool lTransmis = seconde.Transmet(cChemin, nAttenteMs);
    return TIssue(lTransmis, seconde.EstPremiere());
  });
}


// A connection that says nothing, made as any process could; -1 when the
// socket's queue is full.
int ConnexionMuette(const QString& cSocket)
{
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un a {};
  a.sun_family = AF_UNIX;
  const QByteArray o = OctetsDuNom(cSocket);
  std::memcpy(a.sun_path, o.constData(), size_t(o.size()));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
    return fd;
  if (fd >= 0)
    ::close(fd);
  return -1;
}

// True when the other end has closed the connection (reset, when it was
// never accepted).
bool FermeeEnFace(int fd)
{
  pollfd p {fd, POLLIN, 0};
  if (::poll(&p, 1, 0) != 1)
    return false;
  char c;
  const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

int DescripteursOuverts() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size()); }

// A first copy listening in a runtime folder of the test's own, and the
// paths it was handed.
class PremiereQuiEcoute : public ::testing::Test {
protected:
  void SetUp() override
  {
    d = DossierSous(t.Chemin());
    premiere = std::make_unique<TInstanceUnique>(ini, d, d);
    ASSERT_TRUE(premiere->Ecoute());
    cSocket = SocketEnregistre(ini, d);
    QObject::connect(premiere.get(), &TInstanceUnique::Demande, [this](const QString& c) { recus.append(c); });
  }

  TDossierTemp t;
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  QString d;
  std::unique_ptr<TInstanceUnique> premiere;
  QString cSocket;
  QStringList recus;
};

} // namespace

TEST(CheminDossierRecevable, OnlyAbsoluteExistingFoldersWithOneTrailingSlash)
{
  TDossierTemp t;
  const QString d = t.CreeDossier(QStringLiteral("Photos"));  // ends with '/'
  const QString f = t.Ecrit(QStringLiteral("image.jpg"), "x");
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
    {QStringLiteral("/..") + d, d},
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
  EXPECT_EQ(CheminATransmettre(QStringLiteral(".")), brut);
  QDir::setCurrent(ancien);
}

TEST(CheminCanonique, WrittenWithoutDotsOrDoubledSlashesAsThePathReadsNotAsLinksResolve)
{
  const QString brut = NomDepuisOctets(QByteArray("/caf\xe9/"));
  struct Cas {
    QString chemin;
    QString attendu;
  } cas[] = {
    {QStringLiteral("/tmp/../tmp/x/"), QStringLiteral("/tmp/x/")},
    {QStringLiteral("/a/./b//c/"), QStringLiteral("/a/b/c/")},
    {QStringLiteral("//a/b/"), QStringLiteral("/a/b/")},
    {QStringLiteral("/a/b//"), QStringLiteral("/a/b/")},
    {QStringLiteral("/../x/"), QStringLiteral("/x/")},      // the root's parent is the root
    {QStringLiteral("/a/b/../../../"), QStringLiteral("/")},
    {QStringLiteral("/"), QStringLiteral("/")},
    {QStringLiteral("//"), QStringLiteral("/")},
    {QStringLiteral("/a/b"), QStringLiteral("/a/b")},       // no '/' added where none was
    {QStringLiteral("/a/b/.."), QStringLiteral("/a")},
    {QStringLiteral("/a/.../..b/b../"), QStringLiteral("/a/.../..b/b../")},  // names, not steps
    {brut + QStringLiteral("./"), brut},                    // bytes of other code pages kept
    {brut + QStringLiteral("../x/"), QStringLiteral("/x/")},
    {QStringLiteral("rel/../x/"), QStringLiteral("rel/../x/")},
    {QString(), QString()},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CheminCanonique(c.chemin), c.attendu) << c.chemin.toStdString();
}

TEST(TInstanceUnique, TheLockMakesExactlyOneFirstCopyUntilItEnds)
{
  TDossierTemp t;
  const QString d = DossierSous(t.Chemin());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  {
    TInstanceUnique premiere(ini, d, d);
    EXPECT_TRUE(premiere.EstPremiere());
    TInstanceUnique seconde(ini, d, d);
    EXPECT_FALSE(seconde.EstPremiere());
    EXPECT_FALSE(seconde.Ecoute());
    // Nobody listens: the second copy gives up after its wait.
    EXPECT_FALSE(seconde.Transmet(QStringLiteral("/"), 200));
    EXPECT_FALSE(seconde.EstPremiere());
  }
  TInstanceUnique apres(ini, d, d);
  EXPECT_TRUE(apres.EstPremiere());
}

TEST(TInstanceUnique, HandsThePathOverAndWaitsForTheAnswer)
{
  TDossierTemp t;
  const QString d = DossierSous(t.Chemin());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  QString cSocket;
  {
    TInstanceUnique morte(ini, d, d);
    ASSERT_TRUE(morte.Ecoute());
    cSocket = SocketEnregistre(ini, d);
  }
  // A socket file left by a copy that died is no obstacle.
  QFile(cSocket).open(QIODevice::WriteOnly);

  TInstanceUnique premiere(ini, d, d);
  ASSERT_TRUE(premiere.Ecoute());
  EXPECT_EQ(SocketEnregistre(ini, d), cSocket);
  EXPECT_TRUE(cSocket.startsWith(d));
  EXPECT_EQ(Mode(cSocket) & 077, 0u);
  QStringList recus;
  std::atomic<int>* enCours = nullptr;
  // The sender is still waiting while the request is handled.
  QObject::connect(&premiere, &TInstanceUnique::Demande, [&](const QString& c) {
    recus.append(c);
    EXPECT_EQ(enCours->load(), -1);
  });

  const QStringList envois = {QStringLiteral("/tmp/Dossier é/"), NomDepuisOctets("/tmp/caf\xE9/"), QString()};
  for (const QString& envoi : envois) {
    std::atomic<int> resultat{-1};
    enCours = &resultat;
    std::thread client([&] {
      TInstanceUnique seconde(ini, d, d);
      resultat = seconde.Transmet(envoi, 5000) ? 1 : 0;
    });
    EXPECT_TRUE(AttendsQue([&] { return resultat >= 0; }));
    client.join();
    EXPECT_EQ(resultat, 1);
  }
  EXPECT_EQ(recus, envois);
}

TEST_F(PremiereQuiEcoute, MalformedRequestsOnlyBringTheWindowForward)
{

  // A length far beyond any path: no buffer of that size is waited for.
  std::atomic<int> reponse{-1};
  std::thread client([&] {
    QLocalSocket s;
    s.connectToServer(cSocket);
    if (!s.waitForConnected(5000)) {
      reponse = 0;
      return;
    }
    s.write(QByteArray("\xFF\xFF\xFF\xF0", 4) + QByteArray(64, 'x'));
    s.waitForBytesWritten(5000);
    reponse = (s.waitForReadyRead(5000) && s.read(1) == QByteArray(1, '\1')) ? 1 : 0;
  });
  EXPECT_TRUE(AttendsQue([&] { return reponse >= 0; }));
  client.join();
  EXPECT_EQ(reponse, 1);
  EXPECT_EQ(recus, QStringList{QString()});
}

namespace {

// A request sent in pieces over a connection of its own, nPauseMs between
// them; with lCoupee the sender then ends its side, as one killed part-way.
// Whether the answer came.
bool EnvoieEnMorceaux(const QString& cSocket, const QList<QByteArray>& morceaux, int nPauseMs, bool lCoupee)
{
  const int fd = ConnexionMuette(cSocket);
  if (fd < 0)
    return false;
  for (const QByteArray& m : morceaux) {
    std::this_thread::sleep_for(std::chrono::milliseconds(nPauseMs));
    if (::send(fd, m.constData(), size_t(m.size()), MSG_NOSIGNAL) != m.size()) {
      ::close(fd);
      return false;
    }
  }
  if (lCoupee)
    ::shutdown(fd, SHUT_WR);
  pollfd p {fd, POLLIN, 0};
  char c = 0;
  const bool lReponse = ::poll(&p, 1, 5000) == 1 && ::recv(fd, &c, 1, MSG_DONTWAIT) == 1 && c == '\1';
  ::close(fd);
  return lReponse;
}

} // namespace

// A request whose length and path come in pieces, with pauses between them,
// is read whole and once; one whose path is cut short hands nothing over,
// not even the part that came, though that part names a folder.
TEST_F(PremiereQuiEcoute, ARequestInPiecesIsReadWholeOnceAndOneCutShortHandsNothingOver)
{
  const QString cDossier = t.CreeDossier(QStringLiteral("Photos"));
  const QString cChemin = t.CreeDossier(QStringLiteral("Photos/ab"));
  const QByteArray chemin = OctetsDuNom(cChemin);
  const QByteArray entete = QByteArray(3, '\0') + char(chemin.size());
  ASSERT_LT(chemin.size(), 128);
  QList<QByteArray> octetParOctet{entete};
  for (const char c : chemin)
    octetParOctet.append(QByteArray(1, c));
  const qsizetype nDossier = OctetsDuNom(cDossier).size();
  struct Cas {
    const char* nom;
    QList<QByteArray> morceaux;
    bool lEntiere;
  } cas[] = {
      {"the length, then the path a byte at a time", octetParOctet, true},
      {"the length in two pieces, then the path in two",
       {entete.left(2), entete.mid(2), chemin.left(5), chemin.mid(5)}, true},
      {"cut short after the folder above it", {entete, chemin.left(nDossier)}, false},
      {"cut short after the length", {entete}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    recus.clear();
    auto f = std::async(std::launch::async, [&] { return EnvoieEnMorceaux(cSocket, c.morceaux, 15, !c.lEntiere); });
    ASSERT_TRUE(AttendsQue([&] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(f.get(), c.lEntiere);
    Laisse(200);
    EXPECT_EQ(recus, c.lEntiere ? QStringList{cChemin} : QStringList());
  }
}

TEST(TInstanceUnique, OneSettingsFileHasOneFirstCopyWhateverRuntimeFolderEachStartSees)
{
  TDossierTemp t;
  // One start with XDG_RUNTIME_DIR set, one without: two instance folders.
  const QString d1 = DossierSous(t.CreeDossier(QStringLiteral("run1")));
  const QString d2 = DossierSous(t.CreeDossier(QStringLiteral("run2")));
  ASSERT_FALSE(d1.isEmpty());
  ASSERT_FALSE(d2.isEmpty());
  const QString prog = t.CreeDossier(QStringLiteral("prog"));
  const QString ini = prog + QStringLiteral("LV.ini");
  // The same LV.ini reached through a link to its folder.
  const QString lien = t.Chemin() + QStringLiteral("lien");
  ASSERT_TRUE(QFile::link(prog.chopped(1), lien));

  TInstanceUnique premiere(ini, d1, d1);
  ASSERT_TRUE(premiere.Ecoute());
  EXPECT_TRUE(QFileInfo::exists(CheminVerrou(ini, d1)));
  EXPECT_FALSE(QFileInfo::exists(ini + QStringLiteral(".lock")));
  QStringList recus;
  QObject::connect(&premiere, &TInstanceUnique::Demande, [&recus](const QString& c) { recus.append(c); });

  // Another settings file is another program's: its own first copy, with a
  // socket of its own in the same instance folder.
  const QString ini2 = t.CreeDossier(QStringLiteral("prog2")) + QStringLiteral("LV.ini");
  TInstanceUnique autre(ini2, d1, d1);
  EXPECT_TRUE(autre.EstPremiere());
  ASSERT_TRUE(autre.Ecoute());
  EXPECT_NE(SocketEnregistre(ini2, d1), SocketEnregistre(ini, d1));
  QStringList recusAutre;
  QObject::connect(&autre, &TInstanceUnique::Demande, [&recusAutre](const QString& c) { recusAutre.append(c); });

  for (const QString& cIni : {ini, lien + QStringLiteral("/LV.ini")}) {
    auto f = SecondeCopie(cIni, d2, QStringLiteral("/x/"), 2000, d1);
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); })) << cIni.toStdString();
    EXPECT_EQ(f.get(), TIssue(true, false)) << cIni.toStdString();
  }
  auto f = SecondeCopie(ini2, d2, QStringLiteral("/y/"), 2000, d1);
  ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
  EXPECT_EQ(f.get(), TIssue(true, false));
  EXPECT_EQ(recus, (QStringList{QStringLiteral("/x/"), QStringLiteral("/x/")}));
  EXPECT_EQ(recusAutre, QStringList{QStringLiteral("/y/")});
}

// A linked LV.ini on a drive not mounted leads where it will once the drive
// is back: a start through the link and one through the path it names meet
// at one lock, and nothing is made beside the link.
TEST(TInstanceUnique, ALinkIntoADriveNotMountedKeysTheLockOfTheFileItNames)
{
  TDossierTemp t;
  const QString d = DossierSous(t.CreeDossier(QStringLiteral("run")));
  ASSERT_FALSE(d.isEmpty());
  const QString lien = t.Chemin() + QStringLiteral("LV.ini");
  const QString cible = t.Chemin() + QStringLiteral("disque/LV.ini");
  ASSERT_TRUE(QFile::link(cible, lien));
  TInstanceUnique premiere(lien, d, d);
  EXPECT_TRUE(premiere.EstPremiere());
  TInstanceUnique seconde(cible, d, d);
  EXPECT_FALSE(seconde.EstPremiere());
  EXPECT_FALSE(QFileInfo::exists(lien + QStringLiteral(".lock")));
  EXPECT_TRUE(QFileInfo(lien).isSymLink());
}

// The lock goes with the copy that holds it. One left by a copy that
// crashed is no obstacle; a start that was waiting for the lock as the
// first copy ended takes it, and later starts meet that one, not a lock of
// their own.
TEST(TInstanceUnique, TheLockGoesWithItsHolderAndTheStartWaitingForItIsTheOneLaterStartsMeet)
{
  TDossierTemp t;
  const QString d = DossierSous(t.CreeDossier(QStringLiteral("run")));
  ASSERT_FALSE(d.isEmpty());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  const QString verrou = CheminVerrou(ini, d);
  ASSERT_TRUE(verrou.startsWith(d));
  t.Ecrit(verrou.mid(t.Chemin().size()), "/tmp/lorvane-mort/lv-0000.socket\n");
  const auto Contenu = [&d] {
    return QDir(d).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  };
  {
    auto premiere = std::make_unique<TInstanceUnique>(ini, d, d);
    EXPECT_TRUE(premiere->EstPremiere());
    ASSERT_TRUE(premiere->Ecoute());
    premiere->ArreteEcoute();
    TInstanceUnique attend(ini, d, d);
    EXPECT_FALSE(attend.EstPremiere());
    premiere.reset();
    EXPECT_EQ(Contenu(), QStringList());
    EXPECT_FALSE(attend.Transmet(QStringLiteral("/x/"), 200));
    ASSERT_TRUE(attend.EstPremiere());
    ASSERT_TRUE(attend.Ecoute());
    QStringList recus;
    QObject::connect(&attend, &TInstanceUnique::Demande, [&recus](const QString& c) { recus.append(c); });
    auto f = SecondeCopie(ini, d, QStringLiteral("/y/"), 5000);
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
    EXPECT_EQ(f.get(), TIssue(true, false));
    EXPECT_EQ(recus, QStringList{QStringLiteral("/y/")});
  }
  EXPECT_EQ(Contenu(), QStringList());
}

// A lock file removed under its holder (a cleaner of temporary folders, the
// end of a session): the next start takes a new file there and is the first
// copy. The old holder, as it ends, leaves that file alone, so that a
// further start meets the new first copy.
TEST(TInstanceUnique, ALockFileRemovedUnderItsHolderIsNotTheOneItRemovesAsItEnds)
{
  TDossierTemp t;
  const QString d = DossierSous(t.CreeDossier(QStringLiteral("run")));
  ASSERT_FALSE(d.isEmpty());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  auto ancienne = std::make_unique<TInstanceUnique>(ini, d, d);
  ASSERT_TRUE(ancienne->EstPremiere());
  ASSERT_EQ(::unlink(QFile::encodeName(CheminVerrou(ini, d)).constData()), 0);
  TInstanceUnique nouvelle(ini, d, d);
  ASSERT_TRUE(nouvelle.EstPremiere());
  ancienne.reset();
  EXPECT_TRUE(QFileInfo::exists(CheminVerrou(ini, d)));
  TInstanceUnique suivante(ini, d, d);
  EXPECT_FALSE(suivante.EstPremiere());
}

TEST(TInstanceUnique, ARuntimeFolderTooDeepForASocketAddressListensUnderTmp)
{
  TDossierTemp t;
  const QString profond = t.CreeDossier(QString(120, QLatin1Char('r')));
  const QString d = DossierSous(profond);
  ASSERT_FALSE(d.isEmpty());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  TInstanceUnique premiere(ini, d, d);
  ASSERT_TRUE(premiere.Ecoute());
  const QString cSocket = SocketEnregistre(ini, d);
  const QString court = QStringLiteral("/tmp/lorvane-%1/").arg(::getuid());
  EXPECT_TRUE(cSocket.startsWith(court)) << cSocket.toStdString();
  EXPECT_EQ(Mode(court) & 0777, 0700u);
  QStringList recus;
  QObject::connect(&premiere, &TInstanceUnique::Demande, [&recus](const QString& c) { recus.append(c); });
  auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 2000);
  ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
  EXPECT_EQ(f.get(), TIssue(true, false));
  EXPECT_EQ(recus, QStringList{QStringLiteral("/x/")});
}

TEST(TInstanceUnique, AStartDuringTheFirstCopysShutDownBecomesTheFirstCopy)
{
  TDossierTemp t;
  const QString d = DossierSous(t.Chemin());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  {
    // The request reaches a copy that no longer runs its events (it is
    // saving) and then ends without answering.
    auto premiere = std::make_unique<TInstanceUnique>(ini, d, d);
    ASSERT_TRUE(premiere->Ecoute());
    auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 2000);
    QThread::msleep(300);
    EXPECT_FALSE(Prete(f));
    premiere.reset();
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
    EXPECT_EQ(f.get(), TIssue(false, true));
  }
  {
    // Stopped listening before its save: a later start waits for the lock
    // for as long as the save takes, beyond its wait for a starting copy.
    auto premiere = std::make_unique<TInstanceUnique>(ini, d, d);
    ASSERT_TRUE(premiere->Ecoute());
    const QString cSocket = SocketEnregistre(ini, d);
    premiere->ArreteEcoute();
    EXPECT_FALSE(QFileInfo::exists(cSocket));
    auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 200);
    Laisse(1000);
    EXPECT_FALSE(Prete(f));
    premiere.reset();
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
    EXPECT_EQ(f.get(), TIssue(false, true));
  }
}

// A full disk or a file-size limit keeps the first copy from writing where
// it listens into its record: a later start still finds it, at the socket
// path it knows, and a record that cannot be brought up to date is never
// left naming a socket nobody listens on.
TEST(TInstanceUnique, AFirstCopyThatCannotWriteItsRecordIsStillFound)
{
  TDossierTemp t;
  const QString d = DossierSous(t.Chemin());
  const QString ini = t.Chemin() + QStringLiteral("LV.ini");
  const QString verrou = CheminVerrou(ini, d);
  {
    TInstanceUnique premiere(ini, d, d);
    ASSERT_TRUE(premiere.EstPremiere());
    bool lEcoute = false;
    {
      lv::test::TLimiteTailleFichiers limite(0);
      lEcoute = premiere.Ecoute();
    }
    ASSERT_TRUE(lEcoute);
    EXPECT_EQ(lv::test::LitFichier(verrou), QByteArray());
    QStringList recus;
    QObject::connect(&premiere, &TInstanceUnique::Demande, [&recus](const QString& c) { recus.append(c); });
    auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 5000);
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
    EXPECT_EQ(f.get(), TIssue(true, false));
    EXPECT_EQ(recus, QStringList{QStringLiteral("/x/")});
  }
  {
    // Its record written, then the disk fills before it stops listening.
    TInstanceUnique premiere(ini, d, d);
    ASSERT_TRUE(premiere.Ecoute());
    ASSERT_FALSE(SocketEnregistre(ini, d).isEmpty());
    {
      lv::test::TLimiteTailleFichiers limite(0);
      premiere.ArreteEcoute();
    }
    EXPECT_EQ(lv::test::LitFichier(verrou), QByteArray());
  }
}

TEST_F(PremiereQuiEcoute, IdleConnectionsAreCappedAndDroppedSoRequestsStillGetThrough)
{

  const int nAvant = DescripteursOuverts();
  std::vector<int> muettes;
  for (int i = 0; i < 40; ++i)
    if (const int fd = ConnexionMuette(cSocket); fd >= 0)
      muettes.push_back(fd);
  ASSERT_EQ(muettes.size(), 40u);
  QElapsedTimer depuis;
  depuis.start();
  Laisse(500);
  // Beside the 40 ends of ours, the first copy holds the connections it
  // handles and the few that Qt took ahead of them.
  EXPECT_LE(DescripteursOuverts() - nAvant, 40 + nConnexionsMax + 3);

  auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 10000);
  ASSERT_TRUE(AttendsQue([&] { return Prete(f); }, 20000));
  EXPECT_EQ(f.get(), TIssue(true, false));
  EXPECT_EQ(recus, QStringList{QStringLiteral("/x/")});
  // The first ones were dropped for saying nothing, a little after 2 s.
  ASSERT_TRUE(AttendsQue([&] { return FermeeEnFace(muettes.front()); }, 3000));
  EXPECT_LT(depuis.elapsed(), 4500);
  for (int fd : muettes)
    ::close(fd);
}

TEST_F(PremiereQuiEcoute, ListensAgainOnceFileDescriptorsAreBack)
{
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own checks open files (the type checks read the memory
  // map) and fail while this process has no descriptor left; the program's
  // own test under a descriptor limit covers the same in the plain build.
  GTEST_SKIP() << "needs file descriptors the sanitizer runtime takes";
#endif

  std::vector<int> muettes;
  for (int i = 0; i < 3; ++i)
    muettes.push_back(ConnexionMuette(cSocket));
  // No descriptor left to this process: accepting fails, and Qt closes
  // the server and removes its socket; the server must open again.
  rlimit avant {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &avant), 0);
  const int libre = ::dup(0);
  ASSERT_GE(libre, 0);
  ::close(libre);
  rlimit bas = avant;
  bas.rlim_cur = rlim_t(libre);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &bas), 0);
  Laisse(1500);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &avant), 0);
  // Never accepted, yet closed: the listening socket went.
  EXPECT_TRUE(FermeeEnFace(muettes.front())) << "the server did not fail: nothing tested";
  for (int fd : muettes)
    ::close(fd);

  auto f = SecondeCopie(ini, d, QStringLiteral("/x/"), 5000);
  ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
  EXPECT_EQ(f.get(), TIssue(true, false));
  EXPECT_EQ(recus, QStringList{QStringLiteral("/x/")});
}
