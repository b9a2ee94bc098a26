/*
 * Asks stat about the path's own bytes from OctetsDuNom, and measures paths against PATH_MAX in
 * those same bytes.
 */
#include "platform/files/FileIdentity.h"

#include "platform/files/FileNames.h"

#include <climits>
#include <sys/stat.h>

namespace lv {

bool IdentiteFichier(const QString& cChemin, TIdentiteFichier& id)
{
  const QByteArray c = OctetsDuNom(cChemin);
  struct stat st;
  // stat follows links; an empty byte path fails before any call.
  if (c.isEmpty() || ::stat(c.constData(), &st) != 0)
    return false;
  id.nPeripherique = uint64_t(st.st_dev);
  id.nInode = uint64_t(st.st_ino);
  return true;
}

int LongueurCheminMax() { return PATH_MAX - 1; }

bool CheminAdmis(const QString& cChemin) { return OctetsDuNom(cChemin).size() <= LongueurCheminMax(); }

} // namespace lv
