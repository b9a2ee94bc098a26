/*
 * Finds leftover temporaries in one folder. Each listed name must have the prefix plus six letters
 * or digits, then lstat must show a regular file written before the cutoff; matches come back as
 * full paths.
 */
#include "platform/TemporaryFiles.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"

#include <sys/stat.h>

namespace lv {

namespace {

// A regular file itself (a link is not followed) last written before t.
bool FichierEcritAvant(const QString& cChemin, const QDateTime& t)
{
  struct stat st {};
  // Only whole seconds of the modification time are compared, so a file written in the same second
  // as t can count as older.
  return ::lstat(OctetsDuNom(cChemin).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
         QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec) < t;
}

} // namespace

bool EstNomTemporaire(const QString& cNom, const QString& cPrefixe)
{
  // The length test comes first: with a 4-character prefix, only names of exactly 10 characters go
  // on to the scan.
  if (cPrefixe.isEmpty() || cNom.size() != cPrefixe.size() + 6 || !cNom.startsWith(cPrefixe))
    return false;
  for (qsizetype i = cPrefixe.size(); i < cNom.size(); ++i) {
    const char16_t c = cNom[i].unicode();
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
      return false;
  }
  return true;
}

QStringList TemporairesAbandonnes(const QString& cDossier, const QString& cPrefixe, const QDateTime& avant)
{
  QStringList lst;
  // cDossier must end with '/', since each name is appended to it directly.
  for (const QString& nom : NomsDuDossier(cDossier))
    if (EstNomTemporaire(nom, cPrefixe) && FichierEcritAvant(cDossier + nom, avant))
      lst.append(cDossier + nom);
  return lst;
}

} // namespace lv
