#include "platform/files/TemporaryFiles.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

// A regular file itself (a link is not followed) of this user's, last
// written before t.
bool Abandonne(const struct stat& st, const QDateTime& t)
{
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec) < t;
}

// Closes the folder on every path out.
struct TFermeFd {
  int fd;
  ~TFermeFd()
  {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

bool EstNomTemporaire(const QString& cNom, const QString& cPrefixe)
{
  const QLatin1String marque(kMarqueTemporaire);
  const qsizetype nDebut = cPrefixe.size() + marque.size();
  if (cPrefixe.isEmpty() || cNom.size() != nDebut + 6 || !cNom.startsWith(cPrefixe)
      || QStringView(cNom).sliced(cPrefixe.size(), marque.size()) != marque)
    return false;
  for (qsizetype i = nDebut; i < cNom.size(); ++i) {
    const char16_t c = cNom[i].unicode();
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
      return false;
  }
  return true;
}

QStringList TemporairesAbandonnes(const QString& cDossier, const QString& cPrefixe, const QDateTime& avant)
{
  QStringList lst;
  for (const QString& nom : NomsDuDossier(cDossier)) {
    struct stat st {};
    if (EstNomTemporaire(nom, cPrefixe) && ::lstat(OctetsDuNom(cDossier + nom).constData(), &st) == 0
        && Abandonne(st, avant))
      lst.append(cDossier + nom);
  }
  return lst;
}

bool SupprimeTemporaire(const QString& cChemin, const QDateTime& avant)
{
  const QByteArray c = OctetsDuNom(cChemin);
  const qsizetype nBarre = c.lastIndexOf('/');
  if (nBarre < 0 || nBarre + 1 == c.size())
    return false;
  // Looked at and removed in the one folder, so that the name judged is the
  // name removed even when a folder on the way is replaced meanwhile.
  const TFermeFd dossier{::open(nBarre == 0 ? "/" : c.first(nBarre).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dossier.fd < 0)
    return false;
  const QByteArray nom = c.mid(nBarre + 1);
  struct stat st {};
  return ::fstatat(dossier.fd, nom.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && Abandonne(st, avant)
         && ::unlinkat(dossier.fd, nom.constData(), 0) == 0;
}

} // namespace lv
