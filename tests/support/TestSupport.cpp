/*
 * Implements the shared test helpers. A temporary folder can be filled through Qt, with names
 * given as text, or through POSIX calls, with names given as the file system's raw bytes. The file
 * also provides byte-level checks and reads of paths, the location of the shared test data, and a
 * way to set a file's modification time. EcritOctets and CreeDossierOctets join a relative part to
 * CheminOctets(), whose trailing '/' keeps the join valid. Their results pass through
 * NomDepuisOctets, so they match how the program itself holds names.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileNames.h"

namespace lv::test {

// QTemporaryDir replaces the XXXXXX with a unique suffix and creates the folder; if creation
// fails, isValid() is false and the destructor skips the removal.
TDossierTemp::TDossierTemp() : dir_(QDir::tempPath() + QStringLiteral("/lv-test-XXXXXX")) {}

TDossierTemp::~TDossierTemp()
{
  if (!dir_.isValid())
    return;
  ::nftw(
      CheminOctets().constData(),
      [](const char* chemin, const struct stat*, int, struct FTW*) {
        // FTW_DEPTH visits a folder's entries before the folder itself, so std::remove finds it
        // empty by then. FTW_PHYS walks links without following them. Returning 0 keeps the walk
        // going even when one removal fails; 16 bounds the descriptors nftw holds open at once.
        std::remove(chemin);
        return 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

// The trailing '/' lets callers append a relative name directly, e.g. Chemin() + "a/b.jpg".
QString TDossierTemp::Chemin() const { return dir_.path() + QLatin1Char('/'); }

QString TDossierTemp::Ecrit(const QString& cRelatif, const QByteArray& octets) const
{
  const QString chemin = Chemin() + cRelatif;
  // mkpath on the file's parent creates every missing folder on the way; if the open then fails,
  // nothing is written but the path is still returned.
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(octets);
  return chemin;
}

QString TDossierTemp::CreeDossier(const QString& cRelatif) const
{
  const QString chemin = Chemin() + cRelatif;
  QDir().mkpath(chemin);
  return chemin.endsWith(QLatin1Char('/')) ? chemin : chemin + QLatin1Char('/');
}

QByteArray TDossierTemp::CheminOctets() const { return QFile::encodeName(Chemin()); }

QString TDossierTemp::EcritOctets(const QByteArray& cRelatif, const QByteArray& octets) const
{
  const QByteArray chemin = CheminOctets() + cRelatif;
  // O_TRUNC replaces an existing file of that name; without O_CREAT's parent the open fails and
  // the path is returned all the same.
  const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    // A short or failed write removes the file, so no test ever finds only part of the bytes.
    if (::write(fd, octets.constData(), size_t(octets.size())) != octets.size())
      ::unlink(chemin.constData());
    ::close(fd);
  }
  return NomDepuisOctets(chemin);
}

QString TDossierTemp::CreeDossierOctets(const QByteArray& cRelatif) const
{
  const QByteArray chemin = CheminOctets() + cRelatif;
  ::mkdir(chemin.constData(), 0755);
  // mkdir fails quietly when the parent is missing or the folder exists; the returned path ends
  // with '/' exactly once.
  return NomDepuisOctets(chemin.endsWith('/') ? chemin : chemin + '/');
}

bool FichierOctetsExiste(const QByteArray& chemin)
{
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts as a regular file.
  return ::stat(chemin.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DossierOctetsExiste(const QByteArray& chemin)
{
  struct stat st;
  return ::stat(chemin.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray LitFichierOctets(const QByteArray& chemin)
{
  QByteArray r;
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return r;
  char tampon[4096];
  ssize_t n;
  // Reads 4096-byte chunks until read returns 0 at the end or -1 on error; an error keeps the
  // bytes read so far.
  while ((n = ::read(fd, tampon, sizeof tampon)) > 0)
    r.append(tampon, qsizetype(n));
  ::close(fd);
  return r;
}

QString DonneesPartagees()
{
  // LV_DONNEES_PARTAGEES names the folder where the project does not sit
  // beside shared/ (a worktree one level deeper, for instance).
  const QString cEnv = qEnvironmentVariable("LV_DONNEES_PARTAGEES");
  // cleanPath folds the "/.." away, e.g. "/src/lv/../shared/testdata" becomes
  // "/src/shared/testdata".
  const QString d = QDir::cleanPath(cEnv.isEmpty() ? QStringLiteral(LV_SOURCE_DIR) + QStringLiteral("/../shared/testdata") : cEnv);
  return QFileInfo(d).isDir() ? d + QLatin1Char('/') : QString();
}

QByteArray LitFichier(const QString& cChemin)
{
  QFile f(cChemin);
  // A missing or unreadable file gives empty bytes, the same as an empty file.
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

bool FixeDateModif(const QString& cChemin, int nSecondes)
{
  // utimensat takes the access time in t[0] and the modification time in t[1]; both become now
  // minus nSecondes, e.g. 3600 puts them an hour back. Flag 0 follows links.
  timespec t[2];
  if (::clock_gettime(CLOCK_REALTIME, &t[0]) != 0)
    return false;
  t[0].tv_sec -= nSecondes;
  t[1] = t[0];
  return ::utimensat(AT_FDCWD, OctetsDuNom(cChemin).constData(), t, 0) == 0;
}

} // namespace lv::test
