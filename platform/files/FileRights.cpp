#include "platform/files/FileRights.h"

#include "platform/files/FileNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

TDroitsFichier LitDroitsFichier(const QString& cChemin)
{
  TDroitsFichier d;
  const QByteArray chemin = OctetsDuNom(cChemin);
  struct stat st {};
  if (::stat(chemin.constData(), &st) != 0)
    return d;
  d.lExiste = true;
  d.nMode = st.st_mode & 07777;
  d.nProprietaire = st.st_uid;
  d.nGroupe = st.st_gid;
  d.lEcrivable = ::faccessat(AT_FDCWD, chemin.constData(), W_OK, AT_EACCESS) == 0 &&
                 (::geteuid() != 0 || (st.st_mode & 0222) != 0);
  return d;
}

bool AppliqueDroits(int fd, const TDroitsFichier& d)
{
  if (!d.lExiste || fd < 0)
    return true;
  bool ok = true;
  // The owner first: changing it clears the set-id bits, which the mode
  // then puts back.
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return false;
  if (st.st_uid != d.nProprietaire || st.st_gid != d.nGroupe) {
    if (::fchown(fd, d.nProprietaire, d.nGroupe) != 0) {
      // Not the owner's to give away: at least the group, when it is one
      // of ours.
      ok = false;
      [[maybe_unused]] const int r = ::fchown(fd, uid_t(-1), d.nGroupe);
    }
  }
  if (::fchmod(fd, mode_t(d.nMode)) != 0)
    ok = false;
  return ok;
}

} // namespace lv
