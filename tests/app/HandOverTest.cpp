// Two real copies of the program: the second hands its folder to the first
// and ends without a window of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <csignal>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "ProgramPaths.h"
#include "TestSupport.h"
#include "components/BigIniFiles.h"
#include "platform/files/FileNames.h"
#include "platform/process/SingleInstance.h"

using lv::TBigIniFile;
using lv::test::TDossierTemp;

namespace {

// How long a copy may take to start, to listen or to end. The sanitizer
// build starts LVTest many times slower on a loaded machine; each wait ends
// as soon as what it waits for happens.
constexpr int kAttenteMs = 60000;

class HandOverTest : public ::testing::Test {
protected:
  // Starts a copy whose program folder is cProgramme, in the folder cCourant,
  // with cExecution standing for its runtime folder.
  std::unique_ptr<QProcess> Lance(const QStringList& args, const QString& cProgramme, const QString& cCourant = {},
                                  const QString& cExecution = {})
  {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LV_TEST_DOSSIER_EXECUTION"), cExecution.isEmpty() ? execution.Chemin() : cExecution);
    // The locks' folder is the same for every start, whatever runtime
    // folder it sees; or the locks' folders under bases of the test's own.
    if (cBases.isEmpty()) {
      env.insert(QStringLiteral("LV_TEST_DOSSIER_VERROUS"), execution.Chemin());
    } else {
      env.insert(QStringLiteral("LV_TEST_DOSSIER_BASE_EXECUTION"), cBases + QStringLiteral("run"));
      env.insert(QStringLiteral("LV_TEST_DOSSIER_BASE_TEMPORAIRE"), cBases + QStringLiteral("tmp"));
    }
    env.insert(QStringLiteral("LV_TEST_DOSSIER_PROGRAMME"), cProgramme);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!cCourant.isEmpty())
      p->setWorkingDirectory(cCourant);
    const int nDescripteurs = nLimiteDescripteurs;
    const std::optional<rlim_t> nTaille = nLimiteTailleFichiers;
    p->setChildProcessModifier([nDescripteurs, nTaille] {
      if (nDescripteurs > 0) {
        const rlimit r {rlim_t(nDescripteurs), rlim_t(nDescripteurs)};
        ::setrlimit(RLIMIT_NOFILE, &r);
      }
      if (nTaille) {
        rlimit r {};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = *nTaille;
        ::setrlimit(RLIMIT_FSIZE, &r);
      }
      // As a shell leaves it: the program itself must keep a write past the
      // limit from killing it.
      ::signal(SIGXFSZ, SIG_DFL);
    });
    p->start(lv::test::CheminLVTest(), args);
    EXPECT_TRUE(p->waitForStarted(kAttenteMs));
    return p;
  }

  // Where the first copy of prog's LV.ini says it listens: the first line of
  // its lock file.
  QString SocketEnregistre() const
  {
    const QByteArray b = lv::test::LitFichier(lv::CheminVerrou(Ini(), DossierVerrous()));
    const qsizetype n = b.indexOf('\n');
    return n > 0 ? lv::NomDepuisOctets(b.left(n)) : QString();
  }

  // Waits until the first copy listens, and has had time for its first
  // activation.
  bool AttendsPremiere()
  {
    QElapsedTimer t;
    t.start();
    auto Ecoute = [this] {
      const QString c = SocketEnregistre();
      return !c.isEmpty() && QFileInfo::exists(c);
    };
    while (!Ecoute() && t.elapsed() < kAttenteMs)
      QThread::msleep(20);
    QThread::msleep(300);
    return Ecoute();
  }

  // A second copy: it must end by itself, at once and with exit code 0.
  void SecondeCopie(const QStringList& args, const QString& cCourant = {}, const QString& cExecution = {})
  {
    auto p = Lance(args, prog.Chemin(), cCourant, cExecution);
    ASSERT_TRUE(p->waitForFinished(kAttenteMs)) << args.value(0).toStdString();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }

  // Ends a first copy as the session's end does; it saves as it goes.
  static void Termine(QProcess& p)
  {
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(kAttenteMs));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }

  QString Ini() const { return prog.Chemin() + QStringLiteral("LV.ini"); }
  // Where the copies keep their locks, and listen unless told otherwise.
  QString DossierVerrous() const
  {
    if (!cBases.isEmpty())
      return cBases + QStringLiteral("tmp/lorvane-%1/").arg(::getuid());
    return execution.Chemin() + QStringLiteral("lorvane/");
  }

  // The bases of the locks' folders, in place of /run/user and /tmp, when
  // set (ending with '/'): the first copy's record is then read in the
  // temporary one's.
  QString cBases;
  int nLimiteDescripteurs = 0;  // RLIMIT_NOFILE of the copies started, when set
  std::optional<rlim_t> nLimiteTailleFichiers;  // RLIMIT_FSIZE of the copies started, when set
  TDossierTemp execution;
  TDossierTemp prog;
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
  const QByteArray iniAvant = lv::test::LitFichier(Ini());
  // Relative and without a trailing '/': handed over absolute, with one.
  SecondeCopie({QStringLiteral("B dossier")}, donnees.Chemin());
  // Already open: its tab becomes the active one, no tab is added.
  SecondeCopie({a});
  // Nothing usable to hand over: the first copy only comes to the front.
  SecondeCopie({});
  SecondeCopie({fichier});
  SecondeCopie({donnees.Chemin() + QStringLiteral("absent")});
  EXPECT_EQ(premiere->state(), QProcess::Running);
  // The second copies never read or wrote the settings.
  EXPECT_EQ(lv::test::LitFichier(Ini()), iniAvant);
  { SCOPED_TRACE("premiere A"); Termine(*premiere); }

  TBigIniFile ini(Ini());
  QStringList onglets, histo;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  ini.ReadSection(QStringLiteral("HISTORIQUE REPERTOIRES"), histo);
  EXPECT_EQ(onglets, (QStringList{a, b}));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), -5), 0);
  EXPECT_EQ(histo, (QStringList{a, b}));
}

TEST_F(HandOverTest, TwoCopiesStartedAtOnceMakeExactlyOneFirstCopy)
{
  auto p1 = Lance({}, prog.Chemin());
  auto p2 = Lance({}, prog.Chemin());
  QElapsedTimer t;
  t.start();
  while (p1->state() == QProcess::Running && p2->state() == QProcess::Running && t.elapsed() < kAttenteMs)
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
  EXPECT_EQ(SocketEnregistre(), QString());
  EXPECT_EQ(QDir(execution.Chemin() + QStringLiteral("lorvane")).entryList(QDir::System | QDir::Files), QStringList());
  auto p3 = Lance({}, prog.Chemin());
  ASSERT_TRUE(AttendsPremiere());
  EXPECT_EQ(p3->state(), QProcess::Running);
  { SCOPED_TRACE("p3"); Termine(*p3); }
}

TEST_F(HandOverTest, OneSettingsFileGetsOneWindowWhicheverRuntimeFolderEachStartSees)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  {
    TBigIniFile ini(Ini());
    ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
  }
  auto premiere = Lance({a}, prog.Chemin());
  ASSERT_TRUE(AttendsPremiere());
  // Started as from a session without XDG_RUNTIME_DIR: another runtime
  // folder, the same LV.ini.
  TDossierTemp autreExecution;
  auto seconde = Lance({b}, prog.Chemin(), {}, autreExecution.Chemin());
  ASSERT_TRUE(seconde->waitForFinished(kAttenteMs));
  EXPECT_EQ(seconde->exitCode(), 0);
  EXPECT_EQ(premiere->state(), QProcess::Running);
  { SCOPED_TRACE("premiere"); Termine(*premiere); }
  TBigIniFile ini(Ini());
  QStringList onglets;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  EXPECT_EQ(onglets, (QStringList{a, b}));
}

// A copy started while the user had no runtime folder keeps its lock in the
// temporary one; the runtime folder then appears (a login session starts):
// the next start still hands its folder over and ends, and no lock is left
// once the first copy has gone.
TEST_F(HandOverTest, AStartAfterTheRuntimeFolderAppearedMeetsTheCopyStartedWithoutIt)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  {
    TBigIniFile ini(Ini());
    ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
  }
  TDossierTemp bases;
  cBases = bases.Chemin();
  bases.CreeDossier(QStringLiteral("run"));
  bases.CreeDossier(QStringLiteral("tmp"));
  auto premiere = Lance({a}, prog.Chemin());
  ASSERT_TRUE(AttendsPremiere());
  const QString cExecution = bases.Chemin() + QStringLiteral("run/%1").arg(::getuid());
  ASSERT_EQ(::mkdir(lv::OctetsDuNom(cExecution).constData(), 0700), 0);
  SecondeCopie({b});
  EXPECT_EQ(premiere->state(), QProcess::Running);
  { SCOPED_TRACE("premiere"); Termine(*premiere); }
  TBigIniFile ini(Ini());
  QStringList onglets;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  EXPECT_EQ(onglets, (QStringList{a, b}));
  for (const QString& d : {cExecution + QStringLiteral("/lorvane"), DossierVerrous()})
    EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList()) << d.toStdString();
}

// LV.ini linked into a folder of the user's: a session, a second start
// through another way to the same file included, adds nothing beside the
// link nor beside the file it leads to, and the files there that bear the
// names a lock would keep their bytes (another program's lock of the file).
TEST_F(HandOverTest, ASessionOnALinkedSettingsFileLeavesTheFoldersOfTheLinkAndOfItsTargetAsTheyWere)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  TDossierTemp ailleurs;
  const QString cCible = ailleurs.Chemin() + QStringLiteral("settings.conf");
  const struct {
    const char* nom;
    QString cLien;  // what LV.ini links to
  } cas[] = {
      {"a link to the file", cCible},
      {"a chain of links", ailleurs.Chemin() + QStringLiteral("maillon.conf")},
  };
  ASSERT_TRUE(QFile::link(cCible, ailleurs.Chemin() + QStringLiteral("maillon.conf")));
  // The program's folder reached through a link of its own: another path
  // to the same LV.ini.
  const QString cAutreProg = donnees.Chemin() + QStringLiteral("prog-lien/");
  ASSERT_TRUE(QFile::link(prog.Chemin().chopped(1), cAutreProg.chopped(1)));
  // What a folder holds: names, where links lead, the bytes of the rest but
  // the settings file's, which the session writes. The thumbnails' folder
  // is the program's own, in the program's folder.
  const auto Contenu = [](const QString& cDossier) {
    QStringList l;
    for (const QFileInfo& i : QDir(cDossier).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                            QDir::System, QDir::Name)) {
      QString e = i.fileName();
      if (e == QStringLiteral("Vignettes") && i.isDir())
        continue;
      if (i.isSymLink())
        e += QStringLiteral(" -> ") + i.symLinkTarget();
      else if (i.fileName() != QStringLiteral("settings.conf"))
        e += QStringLiteral(": ") + QString::fromLatin1(lv::test::LitFichier(i.filePath()));
      l.append(e);
    }
    return l;
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    QFile::remove(Ini());
    ASSERT_TRUE(QFile::link(c.cLien, Ini()));
    {
      TBigIniFile ini(Ini());
      ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
    }
    ailleurs.Ecrit(QStringLiteral("settings.conf.lock"), "4242\n");
    prog.Ecrit(QStringLiteral("LV.ini.lock"), "autre programme\n");
    const QStringList progAvant = Contenu(prog.Chemin()), ailleursAvant = Contenu(ailleurs.Chemin());

    auto premiere = Lance({a}, prog.Chemin());
    ASSERT_TRUE(AttendsPremiere());
    auto seconde = Lance({b}, cAutreProg);
    ASSERT_TRUE(seconde->waitForFinished(kAttenteMs));
    EXPECT_EQ(seconde->exitCode(), 0);
    EXPECT_EQ(premiere->state(), QProcess::Running);
    { SCOPED_TRACE("premiere"); Termine(*premiere); }

    EXPECT_EQ(Contenu(prog.Chemin()), progAvant);
    EXPECT_EQ(Contenu(ailleurs.Chemin()), ailleursAvant);
    TBigIniFile ini(Ini());
    QStringList onglets;
    ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
    EXPECT_EQ(onglets, (QStringList{a, b}));
    // Nor is anything left where the locks are kept.
    EXPECT_EQ(QDir(DossierVerrous()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList());
    QFile::remove(cCible);
  }
}

TEST_F(HandOverTest, LaterStartsStillHandOverWhenIdleConnectionsWouldUseUpTheDescriptors)
{
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  {
    TBigIniFile ini(Ini());
    ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
  }
  // The first copy needs some 20 descriptors of its own; 60 connections
  // that say nothing would take it past its limit.
  nLimiteDescripteurs = 64;
  auto premiere = Lance({}, prog.Chemin());
  nLimiteDescripteurs = 0;
  ASSERT_TRUE(AttendsPremiere());
  const QByteArray cSocket = lv::OctetsDuNom(SocketEnregistre());
  std::vector<int> muettes;
  for (int i = 0; i < 60; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un adr {};
    adr.sun_family = AF_UNIX;
    std::memcpy(adr.sun_path, cSocket.constData(), size_t(cSocket.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adr), sizeof adr) == 0)
      muettes.push_back(fd);
    else
      ::close(fd);
  }
  EXPECT_GE(muettes.size(), 50u);
  QThread::msleep(500);

  SecondeCopie({b});
  EXPECT_EQ(premiere->state(), QProcess::Running);
  for (int fd : muettes)
    ::close(fd);
  { SCOPED_TRACE("premiere"); Termine(*premiere); }
  TBigIniFile ini(Ini());
  QStringList onglets;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  EXPECT_TRUE(onglets.contains(b)) << onglets.join(QLatin1Char(' ')).toStdString();
}

// A full disk (here a file-size limit of 0 bytes, with SIGXFSZ as a shell
// leaves it): the first copy cannot write where it listens, nor its
// settings. It is not killed by the limit, a second start still finds it and
// hands its folder over at once, and LV.ini stays byte for byte, with no
// temporary left beside it.
TEST_F(HandOverTest, OnAFullDiskTheFirstCopyIsStillFoundAndLosesNoSettings)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  {
    TBigIniFile ini(Ini());
    ini.lSauveAuto = false;
    ini.WriteBool(QStringLiteral("GENERAL"), QStringLiteral("lSauveOnglets"), true);
    ini.WriteString(QStringLiteral("ONGLETS SAUVEGARDES"), a, QString());
    ini.WriteString(QStringLiteral("HISTORIQUE REPERTOIRES"), a, QString());
    ini.WriteString(QStringLiteral("GENERAL"), QStringLiteral("cRep"), a);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QByteArray iniAvant = lv::test::LitFichier(Ini());
  nLimiteTailleFichiers = 0;
  auto premiere = Lance({}, prog.Chemin());
  nLimiteTailleFichiers.reset();
  // Its record stays empty: its socket itself says that it listens.
  auto Ecoute = [&] { return !QDir(DossierVerrous()).entryList({QStringLiteral("*.socket")}, QDir::System).isEmpty(); };
  QElapsedTimer t;
  t.start();
  while (!Ecoute() && t.elapsed() < kAttenteMs && premiere->state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_TRUE(Ecoute());
  QThread::msleep(300);
  EXPECT_EQ(SocketEnregistre(), QString());

  // The first copy reads the folder handed over: its opening shows.
  const int fdNotif = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(fdNotif, 0);
  ASSERT_GE(::inotify_add_watch(fdNotif, lv::OctetsDuNom(b).constData(), IN_OPEN), 0);
  t.restart();
  SecondeCopie({b});
  // Found, not given up after the 10 s a starting copy is waited for.
  EXPECT_LT(t.elapsed(), 8000);
  pollfd pf {fdNotif, POLLIN, 0};
  EXPECT_EQ(::poll(&pf, 1, 5000), 1) << "the folder handed over was never read";
  ::close(fdNotif);
  EXPECT_EQ(premiere->state(), QProcess::Running);
  { SCOPED_TRACE("premiere"); Termine(*premiere); }

  EXPECT_EQ(lv::test::LitFichier(Ini()), iniAvant);
  EXPECT_EQ(QDir(prog.Chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("LV.ini")});
}
