// The single start's folders: the instance folder, the locks' folders in
// their order and checks, and a start that meets the first copy whichever
// of them it found.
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

TEST(DossierInstance, PrivateToTheUserAndRefusedWhenOthersCanEnter)
{
  TDossierTemp t;
  DefinitDossierExecution(t.Chemin());
  const QString d = DossierInstance();
  EXPECT_EQ(d, t.Chemin() + QStringLiteral("lorvane/"));
  EXPECT_EQ(Mode(d) & 0777, 0700u);

  // A folder that others may enter (made by someone else, or loosened) is
  // not used: the program then runs alone rather than listen there.
  ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0755), 0);
  EXPECT_EQ(DossierInstance(), QString());
  DefinitDossierExecution(QString());
}

// The locks' folder is the one the system makes for the user, not the
// runtime or temporary folder the environment names: a start from a
// session without XDG_RUNTIME_DIR meets the copy the desktop started.
TEST(DossierVerrous, TheSameWhateverRuntimeOrTemporaryFolderTheEnvironmentNames)
{
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), tmp = qgetenv("TMPDIR");
  const bool lXdg = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), lTmp = qEnvironmentVariableIsSet("TMPDIR");
  TDossierTemp t;
  const QString cUid = QString::number(::getuid());
  const QStringList d = DossiersVerrous();
  const QString cSysteme = QStringLiteral("/run/user/") + cUid + QStringLiteral("/lorvane/");
  const QString cCourt = QStringLiteral("/tmp/lorvane-") + cUid + QStringLiteral("/");
  EXPECT_TRUE(d == (QStringList{cSysteme, cCourt}) || d == QStringList{cCourt}) << d.join(u' ').toStdString();
  for (const QString& c : d)
    EXPECT_EQ(Mode(c) & 0777, 0700u) << c.toStdString();
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(t.CreeDossier(QStringLiteral("run"))));
  qputenv("TMPDIR", QFile::encodeName(t.CreeDossier(QStringLiteral("tmp"))));
  EXPECT_EQ(DossiersVerrous(), d);
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(DossiersVerrous(), d);
  lXdg ? qputenv("XDG_RUNTIME_DIR", xdg) : qunsetenv("XDG_RUNTIME_DIR");
  lTmp ? qputenv("TMPDIR", tmp) : qunsetenv("TMPDIR");
  // Tests put them in a folder of their own, under the same rule.
  DefinitDossierVerrous(t.Chemin());
  EXPECT_EQ(DossiersVerrous(), QStringList{t.Chemin() + QStringLiteral("lorvane/")});
  EXPECT_EQ(Mode(t.Chemin() + QStringLiteral("lorvane")) & 0777, 0700u);
  DefinitDossierVerrous(QString());
}

namespace {

// The runtime and temporary bases of the locks' folders, in a folder of the
// test's own, for as long as it lives; the socket's instance folder there
// too.
class TBasesVerrous {
public:
  TBasesVerrous()
  {
    run = t.CreeDossier(QStringLiteral("run"));
    tmp = t.CreeDossier(QStringLiteral("tmp"));
    DefinitBasesVerrous(run, tmp);
    DefinitDossierExecution(t.CreeDossier(QStringLiteral("exec")));
    instance = DossierInstance();
  }
  ~TBasesVerrous()
  {
    DefinitBasesVerrous(QString(), QString());
    DefinitDossierExecution(QString());
  }
  // The user's runtime folder (made as the system makes it, 0700), and the
  // locks' folders under each base.
  QString Execution() const { return run + QString::number(::getuid()); }
  bool CreeExecution() const { return ::mkdir(QFile::encodeName(Execution()).constData(), 0700) == 0; }
  QString VerrousExecution() const { return Execution() + QStringLiteral("/lorvane/"); }
  QString VerrousTemporaires() const { return tmp + QStringLiteral("lorvane-") + QString::number(::getuid()) + u'/'; }

  TDossierTemp t;
  QString run, tmp, instance;
};

// Whether a lock is held on the file at that path, by this process or
// another (a new opening of it cannot take it).
bool Tenu(const QString& c)
{
  const int fd = ::open(QFile::encodeName(c).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return false;
  const bool lTenu = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return lTenu;
}

} // namespace

// The locks' folders, and the lock files a first copy takes there: the
// user's runtime folder first, then the temporary one, each only while it
// is the user's alone; a lock file that is a link, or that someone else
// owns or may write, is left as it stands and not used.
TEST(DossiersVerrous, TheRuntimeFolderComesFirstAndEveryFolderOrLockNotTheUsersAloneIsRefused)
{
  enum TObjet { Rien, Lien, FichierOuvert, FichierEtranger };
  const struct {
    const char* nom;
    std::function<void(const TBasesVerrous&)> prepare;
    QStringList attendus;  // "run", "tmp", "instance"
    TObjet eObjet = Rien;  // what stands at the lock's path in the runtime folder
    bool lRoot = false;    // needs chown
  } cas[] = {
      {"the runtime folder first", [](const TBasesVerrous& b) { b.CreeExecution(); }, {"run", "tmp"}},
      {"without it, the temporary one", [](const TBasesVerrous&) {}, {"tmp"}},
      {"a runtime folder open to others",
       [](const TBasesVerrous& b) {
         b.CreeExecution();
         ::chmod(QFile::encodeName(b.Execution()).constData(), 0755);
       },
       {"tmp"}},
      {"a runtime folder of another user's",
       [](const TBasesVerrous& b) {
         b.CreeExecution();
         ASSERT_EQ(::chown(QFile::encodeName(b.Execution()).constData(), 65534, 65534), 0);
       },
       {"tmp"}, Rien, true},
      {"a runtime folder that is a link",
       [](const TBasesVerrous& b) {
         const QString c = b.t.CreeDossier(QStringLiteral("ailleurs"));
         ::chmod(QFile::encodeName(c).constData(), 0700);
         ASSERT_TRUE(QFile::link(c.chopped(1), b.Execution()));
       },
       {"tmp"}},
      {"its lorvane folder open to others",
       [](const TBasesVerrous& b) {
         b.CreeExecution();
         ::mkdir(QFile::encodeName(b.VerrousExecution()).constData(), 0755);
         ::chmod(QFile::encodeName(b.VerrousExecution()).constData(), 0755);
       },
       {"tmp"}},
      {"a temporary folder open to others",
       [](const TBasesVerrous& b) {
         ::mkdir(QFile::encodeName(b.VerrousTemporaires()).constData(), 0700);
         ::chmod(QFile::encodeName(b.VerrousTemporaires()).constData(), 0777);
       },
       {"instance"}},
      {"a temporary folder of another user's",
       [](const TBasesVerrous& b) {
         ::mkdir(QFile::encodeName(b.VerrousTemporaires()).constData(), 0700);
         ASSERT_EQ(::chown(QFile::encodeName(b.VerrousTemporaires()).constData(), 65534, 65534), 0);
       },
       {"instance"}, Rien, true},
      {"the runtime folder alone when the temporary one is refused",
       [](const TBasesVerrous& b) {
         b.CreeExecution();
         ::mkdir(QFile::encodeName(b.VerrousTemporaires()).constData(), 0700);
         ::chmod(QFile::encodeName(b.VerrousTemporaires()).constData(), 0777);
       },
       {"run"}},
      {"a link at the lock's path", [](const TBasesVerrous& b) { b.CreeExecution(); }, {"run", "tmp"}, Lien},
      {"a lock file others may write", [](const TBasesVerrous& b) { b.CreeExecution(); }, {"run", "tmp"},
       FichierOuvert},
      {"a lock file of another user's", [](const TBasesVerrous& b) { b.CreeExecution(); }, {"run", "tmp"},
       FichierEtranger, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.lRoot && ::geteuid() != 0) {
      std::cout << "[ skipped row ] " << c.nom << ": only root can give a file to another user\n";
      continue;
    }
    TBasesVerrous b;
    ASSERT_FALSE(b.instance.isEmpty());
    c.prepare(b);
    QStringList attendus;
    for (const QString& a : c.attendus)
      attendus.append(a == QLatin1String("run") ? b.VerrousExecution()
                      : a == QLatin1String("tmp") ? b.VerrousTemporaires() : b.instance);
    const QStringList d = DossiersVerrous();
    EXPECT_EQ(d, attendus);
    // Nothing is made in a runtime folder that is not there or not ours.
    if (!attendus.contains(b.VerrousExecution())) {
      EXPECT_FALSE(QFileInfo::exists(b.VerrousExecution()) && Mode(b.VerrousExecution()) == (S_IFDIR | 0700));
    }

    const QString ini = b.t.Chemin() + QStringLiteral("LV.ini");
    const QString cPlace = CheminVerrou(ini, b.VerrousExecution());
    const QString cCible = b.t.Chemin() + QStringLiteral("cible");
    if (c.eObjet == Lien) {
      ASSERT_TRUE(QFile::link(cCible, cPlace));
    } else if (c.eObjet != Rien) {
      b.t.Ecrit(cPlace.mid(b.t.Chemin().size()), "autre\n");
      ASSERT_EQ(::chmod(QFile::encodeName(cPlace).constData(), c.eObjet == FichierOuvert ? 0622 : 0600), 0);
      if (c.eObjet == FichierEtranger) {
        ASSERT_EQ(::chown(QFile::encodeName(cPlace).constData(), 65534, 65534), 0);
      }
    }
    const mode_t nModeAvant = Mode(cPlace);
    {
      TInstanceUnique premiere(ini, b.instance, d);
      EXPECT_TRUE(premiere.EstPremiere());
      EXPECT_TRUE(premiere.Ecoute());
      for (const QString& v : d) {
        const QString cVerrou = CheminVerrou(ini, v);
        if (cVerrou == cPlace && c.eObjet != Rien)
          continue;
        EXPECT_EQ(Mode(cVerrou), mode_t(S_IFREG | 0600)) << cVerrou.toStdString();
        EXPECT_TRUE(Tenu(cVerrou)) << cVerrou.toStdString();
      }
      if (c.eObjet != Rien) {
        // Left as it stood, and not taken.
        EXPECT_EQ(Mode(cPlace), nModeAvant);
        EXPECT_FALSE(Tenu(cPlace));
        EXPECT_FALSE(QFileInfo::exists(cCible));
        if (c.eObjet != Lien) {
          EXPECT_EQ(lv::test::LitFichier(cPlace), QByteArray("autre\n"));
        }
      }
    }
    if (c.eObjet == Lien) {
      EXPECT_TRUE(QFileInfo(cPlace).isSymLink());
    } else if (c.eObjet != Rien) {
      EXPECT_EQ(lv::test::LitFichier(cPlace), QByteArray("autre\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(cCible));
  }
}

// The user's runtime folder comes or goes while a first copy runs (a login
// session starts, the last one ends): the next start still meets that copy,
// wherever its lock was taken, and leaves no lock of its own.
TEST(TInstanceUnique, AStartMeetsTheFirstCopyWhereverItsLockWasTakenAsTheRuntimeFolderComesOrGoes)
{
  const struct {
    const char* nom;
    bool lAvant;  // the runtime folder is there as the first copy starts
    std::function<void(const TBasesVerrous&)> change;
  } cas[] = {
      {"the runtime folder comes", false, [](const TBasesVerrous& b) { ASSERT_TRUE(b.CreeExecution()); }},
      {"the runtime folder goes", true,
       [](const TBasesVerrous& b) { ASSERT_TRUE(QDir(b.Execution()).removeRecursively()); }},
      {"the runtime folder is made again", true,
       [](const TBasesVerrous& b) {
         ASSERT_TRUE(QDir(b.Execution()).removeRecursively());
         ASSERT_TRUE(b.CreeExecution());
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TBasesVerrous b;
    if (c.lAvant) {
      ASSERT_TRUE(b.CreeExecution());
    }
    const QString ini = b.t.Chemin() + QStringLiteral("LV.ini");
    TInstanceUnique premiere(ini, b.instance, DossiersVerrous());
    ASSERT_TRUE(premiere.EstPremiere());
    ASSERT_TRUE(premiere.Ecoute());
    QStringList recus;
    QObject::connect(&premiere, &TInstanceUnique::Demande, [&recus](const QString& cChemin) { recus.append(cChemin); });
    c.change(b);

    const QStringList d = DossiersVerrous();
    auto f = std::async(std::launch::async, [&] {
      TInstanceUnique seconde(ini, b.instance, d);
      const bool lTransmis = seconde.Transmet(QStringLiteral("/x/"), 2000);
      return TIssue(lTransmis, seconde.EstPremiere());
    });
    ASSERT_TRUE(AttendsQue([&] { return Prete(f); }));
    EXPECT_EQ(f.get(), TIssue(true, false));
    EXPECT_EQ(recus, QStringList{QStringLiteral("/x/")});
    // The lock it took in the folder the first copy does not hold went
    // back as it found the other one taken.
    if (QFileInfo::exists(b.VerrousExecution())) {
      EXPECT_EQ(QDir(b.VerrousExecution()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                QStringList());
    }
  }
}
