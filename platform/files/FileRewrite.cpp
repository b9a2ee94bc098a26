#include "platform/files/FileRewrite.h"

#include "platform/files/ByteReader.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

constexpr uint64_t kTailleMax = 16u << 20;

// The temporary beside the file: its name and a dot, then the mark and
// the six letters or digits that RemplaceFichier adds.
QByteArray PrefixeTemporaire(const QString& cCible)
{
  return OctetsDuNom(cCible.mid(cCible.lastIndexOf(u'/') + 1)) + '.';
}

TLecteurOctets::TIdentite Identite(const struct stat& st)
{
  return {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), int64_t(st.st_mtim.tv_sec),
          int64_t(st.st_mtim.tv_nsec)};
}

bool Inchange(const TFichierARecrire& f)
{
  struct stat st {};
  return ::stat(OctetsDuNom(f.cCible).constData(), &st) == 0 && Identite(st) == f.identite;
}

bool EcritTout(int fd, const char* p, qsizetype n, off_t nPos)
{
  while (n > 0) {
    const ssize_t r = ::pwrite(fd, p, size_t(n), nPos);
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return false;
    p += r;
    n -= r;
    nPos += r;
  }
  return true;
}

// Over the file's own bytes, in its inode.
bool EcritEnPlace(const TFichierARecrire& f, const QByteArray& neuf)
{
  const QByteArray cible = OctetsDuNom(f.cCible);
  const int fd = ::open(cible.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st {};
  const QByteArray& ancien = f.octets;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Identite(st) == f.identite;
  // The space first: a disk that cannot hold the longer text refuses it
  // here, before a byte has changed. A file system that cannot set space
  // aside is written all the same; a write that then fails is undone below.
  if (ok && neuf.size() > ancien.size())
    ok = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(neuf.size())) == 0 || errno == EOPNOTSUPP;
  qsizetype nCommun = 0;
  while (nCommun < ancien.size() && nCommun < neuf.size() && ancien[nCommun] == neuf[nCommun])
    ++nCommun;
  bool lEcrit = false;
  if (ok) {
    lEcrit = true;
    ok = EcritTout(fd, neuf.constData() + nCommun, neuf.size() - nCommun, off_t(nCommun))
         && (neuf.size() >= ancien.size() || ::ftruncate(fd, off_t(neuf.size())) == 0);
  }
  if (ok) {
    int r;
    do {
      r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    ok = r == 0 || errno == EINVAL || errno == ENOTSUP;
  }
  if (!ok && lEcrit) {
    // A write that failed part-way (a size limit, a device error): the old
    // bytes back over what it changed, into blocks the file already held.
    EcritTout(fd, ancien.constData() + nCommun, ancien.size() - nCommun, off_t(nCommun));
    [[maybe_unused]] const int r = ::ftruncate(fd, off_t(ancien.size()));
  }
  ok = ::close(fd) == 0 && ok;
  return ok;
}

} // namespace

TFichierARecrire LitFichierARecrire(const QString& cChemin)
{
  TFichierARecrire f;
  f.cCible = cChemin;
  const QByteArray chemin = OctetsDuNom(cChemin);
  struct stat st {};
  if (chemin.isEmpty())
    return f;
  if (::lstat(chemin.constData(), &st) != 0) {
    // A folder on the way missing, or a file in its place: nothing there.
    if (errno == ENOENT || errno == ENOTDIR)
      f.eEtat = TFichierARecrire::Absent;
    return f;
  }
  if (S_ISLNK(st.st_mode)) {
    f.cCible = CheminReel(cChemin);
    if (f.cCible.isEmpty()) {
      f.eEtat = errno == ENOENT ? TFichierARecrire::LienSansCible : TFichierARecrire::Illisible;
      return f;
    }
    if (::stat(OctetsDuNom(f.cCible).constData(), &st) != 0)
      return f;
  }
  if (!S_ISREG(st.st_mode)) {
    f.eEtat = TFichierARecrire::PasUnFichier;
    return f;
  }
  f.droits = LitDroitsFichier(f.cCible);
  const auto lecteur = TLecteurOctets::OuvreFichier(f.cCible);
  if (!lecteur || lecteur->Taille() > kTailleMax || !lecteur->LitBloc(lecteur->Taille(), f.octets))
    return f;
  f.nLiens = st.st_nlink;
  f.identite = lecteur->Identite();
  f.eEtat = f.droits.lEcrivable ? TFichierARecrire::Lu : TFichierARecrire::LectureSeule;
  return f;
}

bool RecritFichier(const TFichierARecrire& f, const QByteArray& neuf)
{
  if (f.eEtat == TFichierARecrire::Absent)
    return RemplaceFichier(f.cCible, neuf, PrefixeTemporaire(f.cCible));
  if (f.eEtat != TFichierARecrire::Lu || !Inchange(f))
    return false;
  const QString cDossier = f.cCible.left(f.cCible.lastIndexOf(u'/') + 1);
  if (f.nLiens == 1 && ::faccessat(AT_FDCWD, OctetsDuNom(cDossier).constData(), W_OK | X_OK, AT_EACCESS) == 0) {
    bool lDroits = true;
    if (RemplaceFichier(f.cCible, neuf, PrefixeTemporaire(f.cCible), [&](int fd) {
          lDroits = AppliqueDroits(fd, f.droits);
          return lDroits;
        }))
      return true;
    if (lDroits)
      return false;
  }
  return EcritEnPlace(f, neuf);
}

} // namespace lv
