#include "platform/files/FileSystem.h"

#include "platform/files/FileNames.h"
#include "platform/files/TemporaryFiles.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

bool Etat(const QString& cChemin, struct stat& st)
{
  const QByteArray c = OctetsDuNom(cChemin);
  return !c.isEmpty() && ::stat(c.constData(), &st) == 0;
}

// Closes the listing on every path out.
struct TFermeDossier {
  DIR* d;
  ~TFermeDossier() { if (d) ::closedir(d); }
};

} // namespace

bool Existe(const QString& cChemin)
{
  struct stat st;
  return Etat(cChemin, st);
}

bool EstDossier(const QString& cChemin)
{
  struct stat st;
  return Etat(cChemin, st) && S_ISDIR(st.st_mode);
}

bool EstFichier(const QString& cChemin)
{
  struct stat st;
  return Etat(cChemin, st) && S_ISREG(st.st_mode);
}

bool CreeDossiers(const QString& cChemin)
{
  const QByteArray c = OctetsDuNom(cChemin);
  if (c.isEmpty())
    return false;
  // Every folder on the way, from the top: one that is already there (or
  // that another process makes meanwhile) is fine.
  for (qsizetype i = 1; i <= c.size(); ++i) {
    if (i < c.size() && c[i] != '/')
      continue;
    const QByteArray partie = c.first(i);
    if (::mkdir(partie.constData(), 0777) != 0 && errno != EEXIST)
      return false;
  }
  return EstDossier(cChemin);
}

bool SupprimeNom(const QString& cChemin)
{
  const QByteArray c = OctetsDuNom(cChemin);
  return !c.isEmpty() && ::unlink(c.constData()) == 0;
}

void ParcourtDossier(const QString& cDossier, const std::function<bool(const QString& cNom)>& f)
{
  const QByteArray c = OctetsDuNom(cDossier);
  if (c.isEmpty())
    return;
  TFermeDossier dossier{::opendir(c.constData())};
  if (!dossier.d)
    return;
  while (const dirent* e = ::readdir(dossier.d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
      continue;
    if (!f(NomDepuisOctets(e->d_name)))
      return;
  }
}

QStringList NomsDuDossier(const QString& cDossier)
{
  QStringList noms;
  ParcourtDossier(cDossier, [&noms](const QString& cNom) {
    noms.append(cNom);
    return true;
  });
  std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) { return CompareOctets(a, b) < 0; });
  return noms;
}

QString CheminCanonique(const QString& cChemin)
{
  if (!cChemin.startsWith(QLatin1Char('/')))
    return cChemin;
  QStringList composants;
  for (const QString& c : cChemin.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (c == QLatin1String("..")) {
      if (!composants.isEmpty())
        composants.removeLast();
    } else if (c != QLatin1String(".")) {
      composants.append(c);
    }
  }
  QString r = QLatin1Char('/') + composants.join(QLatin1Char('/'));
  if (cChemin.endsWith(QLatin1Char('/')) && r.size() > 1)
    r += QLatin1Char('/');
  return r;
}

QString CheminAbsolu(const QString& cChemin)
{
  if (cChemin.isEmpty() || cChemin.startsWith(QLatin1Char('/')))
    return CheminCanonique(cChemin);
  char tampon[PATH_MAX];
  if (!::getcwd(tampon, sizeof tampon))
    return cChemin;
  return CheminCanonique(NomDepuisOctets(tampon) + QLatin1Char('/') + cChemin);
}

QString CheminReel(const QString& cChemin)
{
  const QByteArray c = OctetsDuNom(cChemin);
  if (c.isEmpty())
    return {};
  char* r = ::realpath(c.constData(), nullptr);
  if (!r)
    return {};
  const QString cReel = NomDepuisOctets(r);
  std::free(r);
  return cReel;
}

QString CibleDesLiens(const QString& cChemin)
{
  QByteArray c = OctetsDuNom(cChemin);
  if (c.isEmpty())
    return {};
  // The kernel's own limit on the links of one path.
  constexpr int nMaxLiens = 40;
  for (int nLiens = 0;; ++nLiens) {
    struct stat st {};
    if (::lstat(c.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
      break;
    if (nLiens == nMaxLiens)
      return {};
    // The size a link reports may be wrong (some file systems give 0): read
    // into a larger buffer until the target fits.
    QByteArray cible(std::max<qsizetype>(qsizetype(st.st_size), 256) + 1, Qt::Uninitialized);
    ssize_t n;
    while ((n = ::readlink(c.constData(), cible.data(), size_t(cible.size()))) == ssize_t(cible.size()) &&
           cible.size() < PATH_MAX)
      cible.resize(cible.size() * 2);
    if (n <= 0 || n == ssize_t(cible.size()))
      return {};
    cible.truncate(n);
    if (cible.startsWith('/')) {
      c = cible;
    } else {
      const qsizetype nBarre = c.lastIndexOf('/');
      c = (nBarre < 0 ? QByteArray() : c.first(nBarre + 1)) + cible;
    }
  }
  // The folder as it resolves, so that ".." and the folders' own links
  // give one path; as written when it does not resolve.
  const qsizetype nBarre = c.lastIndexOf('/');
  const QByteArray dossier = nBarre < 0 ? QByteArray(".") : nBarre == 0 ? QByteArray("/") : c.first(nBarre);
  const QByteArray nom = c.mid(nBarre + 1);
  if (nom.isEmpty() || nom == "." || nom == "..")
    return NomDepuisOctets(c);
  char* r = ::realpath(dossier.constData(), nullptr);
  if (!r)
    return NomDepuisOctets(c);
  QByteArray reel(r);
  std::free(r);
  if (!reel.endsWith('/'))
    reel += '/';
  return NomDepuisOctets(reel + nom);
}

bool RemplaceFichier(const QString& cChemin, const QByteArray& octets, const QByteArray& cPrefixeTemp,
                     const std::function<bool(int fd)>& prepare, bool lSynchronise)
{
  const QByteArray cible = OctetsDuNom(cChemin);
  if (cible.isEmpty() || cible.endsWith('/'))
    return false;
  const qsizetype nBarre = cible.lastIndexOf('/');
  const QByteArray dossier = nBarre < 0 ? QByteArray("./") : cible.first(nBarre + 1);
  // A new name of our mark and six random letters or digits, made by an
  // exclusive creation: unlike mkostemp's 0600, the file starts with the
  // rights any new file of this user gets (0666 less the umask).
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray modele;
  int fd = -1;
  for (int nEssai = 0; nEssai < 100 && fd < 0; ++nEssai) {
    modele = dossier + cPrefixeTemp + kMarqueTemporaire;
    for (int i = 0; i < 6; ++i)
      modele += kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))];
    fd = ::open(modele.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      return false;
  }
  if (fd < 0)
    return false;
  bool ok = !prepare || prepare(fd);
  const char* p = octets.constData();
  qsizetype reste = octets.size();
  while (ok && reste > 0) {
    const ssize_t n = ::write(fd, p, size_t(reste));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    reste -= n;
  }
  // Some file systems (network ones, those with quotas) report a full disk
  // only when the data reach it: at the sync, or at the close.
  if (ok && lSynchronise) {
    int r;
    do {
      r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    ok = r == 0 || errno == EINVAL || errno == ENOTSUP;
  }
  ok = ::close(fd) == 0 && ok;
  if (ok)
    ok = ::rename(modele.constData(), cible.constData()) == 0;
  if (!ok) {
    ::unlink(modele.constData());
    return false;
  }
  if (!lSynchronise)
    return true;
  // The new name itself reaches the disk with its folder; the file is in
  // place whatever this says.
  const int fdDossier = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdDossier >= 0) {
    ::fsync(fdDossier);
    ::close(fdDossier);
  }
  return true;
}

bool EcritFichierEntier(const QString& cChemin, const QByteArray& octets, const char* cPrefixeTemp, unsigned nMode,
                        bool lSynchronise)
{
  if (!cChemin.contains(u'/') || octets.isEmpty())
    return false;
  return RemplaceFichier(cChemin, octets, cPrefixeTemp, [nMode](int fd) { return ::fchmod(fd, mode_t(nMode)) == 0; },
                         lSynchronise);
}

} // namespace lv
