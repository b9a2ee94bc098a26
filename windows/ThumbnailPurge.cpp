#include "windows/ThumbnailPurge.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fts.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imagefiles/FileKinds.h"
#include "platform/files/FileNames.h"
#include "platform/widgets/MessageBoxes.h"

namespace lv {

namespace {

// The cache's real folder (links and "." or ".." resolved, no trailing
// '/'), or empty when cRepCacheVig is not the absolute path of an existing
// folder.
QByteArray DossierReel(const QString& cRepCacheVig)
{
  if (!cRepCacheVig.startsWith(QLatin1Char('/')))
    return {};
  char* reel = ::realpath(OctetsDuNom(cRepCacheVig).constData(), nullptr);
  if (!reel)
    return {};
  QByteArray r(reel);
  std::free(reel);
  struct stat st;
  if (::stat(r.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
    return {};
  return r;
}

// Local midnight at the start of the day, in seconds since the epoch; false
// for no valid day.
bool Limite(const QDate& dJour, qint64& nLimite)
{
  const QDateTime minuit = dJour.startOfDay();
  if (!minuit.isValid())
    return false;
  nLimite = minuit.toSecsSinceEpoch();
  return true;
}

// When a cache file was written: its modification time, unless its status
// changed earlier than that. A thumbnail of an image dated in the future
// takes the image's time (the cache judges its files by it), and its
// status-change time, which no call can set to another time than now, is
// when that was done; a cache copied or moved in keeps the modification
// time of its writing.
qint64 DateEcriture(const struct stat& st) { return qint64(std::min(st.st_mtim.tv_sec, st.st_ctim.tv_sec)); }

bool Anterieur(const struct stat& st, qint64 nLimite) { return DateEcriture(st) < nLimite; }

// An open folder that closes itself.
class TDossierOuvert {
public:
  explicit TDossierOuvert(int fd = -1) : fd_(fd) {}
  ~TDossierOuvert()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  TDossierOuvert(const TDossierOuvert&) = delete;
  TDossierOuvert& operator=(const TDossierOuvert&) = delete;
  int fd() const { return fd_; }
  void Remplace(int fd)
  {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_;
};

int OuvreSansLien(int fdParent, const char* nom)
{
  return ::openat(fdParent, nom, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Deletes the file at cRelatif below the open cache folder, walking every
// folder on the way without following a link: a folder replaced by a link
// since the listing leads nowhere.
void SupprimeDansCache(int fdCache, const QByteArray& cRelatif, qint64 nLimite)
{
  const QList<QByteArray> noms = cRelatif.split('/');
  if (noms.isEmpty() || noms.contains(QByteArray()) || noms.contains("..") || noms.contains("."))
    return;
  TDossierOuvert dossier(::dup(fdCache));
  for (qsizetype i = 0; i + 1 < noms.size() && dossier.fd() >= 0; ++i)
    dossier.Remplace(OuvreSansLien(dossier.fd(), noms[i].constData()));
  if (dossier.fd() < 0)
    return;
  // On this system the folder's rights decide, never the file's own: a
  // read-only file goes as it is.
  struct stat st;
  const char* nom = noms.last().constData();
  if (::fstatat(dossier.fd(), nom, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && Anterieur(st, nLimite))
    ::unlinkat(dossier.fd(), nom, 0);
}

} // namespace

QStringList ChercheVigAnt(const QString& cRepCacheVig, const QDate& dJour)
{
  QStringList lst;
  QByteArray racine = DossierReel(cRepCacheVig);
  qint64 nLimite = 0;
  if (racine.isEmpty() || !Limite(dJour, nLimite))
    return lst;
  // A physical walk: links are reported as links, never entered, so no
  // cycle of links can hold it; fts also reports a folder met again.
  char* const racines[] = {racine.data(), nullptr};
  FTS* fts = ::fts_open(racines, FTS_PHYSICAL | FTS_NOCHDIR, nullptr);
  if (!fts)
    return lst;
  while (FTSENT* e = ::fts_read(fts)) {
    const bool lCache = e->fts_level == FTS_ROOTLEVEL;
    const bool lPoint = !lCache && e->fts_name[0] == '.';
    if (e->fts_info == FTS_D) {
      if (lPoint)
        ::fts_set(fts, e, FTS_SKIP);
    } else if (e->fts_info == FTS_F && !lCache && !lPoint && EstJPEG(NomDepuisOctets(QByteArray(e->fts_name)))
               && Anterieur(*e->fts_statp, nLimite)) {
      lst.append(NomDepuisOctets(QByteArray(e->fts_path)));
    }
  }
  ::fts_close(fts);
  return lst;
}

void SupprDossiersVides(const QString& cRepCacheVig)
{
  const QByteArray racine = DossierReel(cRepCacheVig);
  if (racine.isEmpty())
    return;
  TDossierOuvert cache(::open(racine.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (cache.fd() < 0)
    return;
  // Listed first, removed afterwards: the folder does not change while it
  // is read.
  QList<QByteArray> dossiers;
  if (DIR* d = ::fdopendir(::dup(cache.fd()))) {
    while (const dirent* e = ::readdir(d)) {
      struct stat st;
      if (e->d_name[0] != '.' && ::fstatat(cache.fd(), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
          && S_ISDIR(st.st_mode))
        dossiers.append(QByteArray(e->d_name));
    }
    ::closedir(d);
  }
  for (const QByteArray& nom : dossiers)
    ::unlinkat(cache.fd(), nom.constData(), AT_REMOVEDIR);
}

void SupprVigAnt(QWidget* parent, const QString& cRepCacheVig, const QDate& dJour)
{
  const QStringList lst = ChercheVigAnt(cRepCacheVig, dJour);
  if (lst.isEmpty()) {
    BoitesMessage().Erreur(parent, QStringLiteral("Aucune vignette à supprimer."));
    return;
  }
  if (!BoitesMessage().Question(parent, QStringLiteral("Supprimer les %1 vignettes trouvées ?").arg(lst.size())))
    return;
  // The cache is found again as it is now; every listed path lies below
  // its real folder as it was.
  const QByteArray racine = DossierReel(cRepCacheVig);
  qint64 nLimite = 0;
  if (racine.isEmpty() || !Limite(dJour, nLimite))
    return;
  TDossierOuvert cache(::open(racine.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (cache.fd() < 0)
    return;
  const QByteArray prefixe = racine.endsWith('/') ? racine : racine + '/';
  for (const QString& cChemin : lst) {
    const QByteArray octets = OctetsDuNom(cChemin);
    if (octets.startsWith(prefixe))
      SupprimeDansCache(cache.fd(), octets.mid(prefixe.size()), nLimite);
  }
  SupprDossiersVides(cRepCacheVig);
}

} // namespace lv
