/*
 * Finds the serial number of the optical disc holding a path. The mount line whose point is the
 * longest prefix of the path is chosen, and only an iso9660 or udf type goes further. The UUID
 * link folder is then scanned for a link leading to that mount's device, and the link's name
 * becomes the serial through NumSerieDeUUID.
 */
#include "platform/files/VolumeSerial.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/files/MountInfo.h"

#include <QList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lv {

namespace {

bool MemePeripherique(const QString& cLien, const TLigneMontage& m)
{
  struct stat st;
  // A link to a block device is matched by major and minor numbers against the mount line;
  // anything else falls back to comparing resolved paths with the mount source.
  if (::stat(OctetsDuNom(cLien).constData(), &st) == 0 && S_ISBLK(st.st_mode))
    return major(st.st_rdev) == m.nMajeur && minor(st.st_rdev) == m.nMineur;
  const QString cCible = CheminReel(cLien);
  return !cCible.isEmpty() && cCible == CheminReel(m.cSource);
}

} // namespace

uint32_t NumSerieDeUUID(const QString& cUUID)
{
  QString hex = cUUID;
  // "1234-ABCD" becomes "1234ABCD", which reads as 0x1234ABCD.
  if (hex.size() == 9 && hex[4] == u'-')
    hex.remove(4, 1);
  bool ok = false;
  if (hex.size() == 8) {
    const uint32_t n = hex.toUInt(&ok, 16);
    // A zero value falls through to the hash, because serial 0 means no disc.
    if (ok && n != 0)
      return n;
  }
  // FNV-1a of the text: stable from one run to the next.
  uint32_t h = 2166136261u;
  for (const char c : cUUID.toUtf8()) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  // A hash that comes out as 0 is turned into 1, so the result is never 0.
  return h != 0 ? h : 1;
}

TVolumeSerie NumSerieVolume(const QString& cChemin, const QByteArray& tableMontages, const QString& cDossierUUID)
{
  // With a trailing '/', a path equal to a mount point still starts with that point.
  const QString cCible = cChemin.endsWith(u'/') ? cChemin : cChemin + u'/';
  TLigneMontage choisi;
  bool trouve = false;
  for (const QByteArray& ligne : tableMontages.split('\n')) {
    TLigneMontage m;
    if (!AnalyseLigneMontage(ligne.trimmed(), m) || !cCible.startsWith(m.cPoint))
      continue;
    // The deepest mount point holds the path; of two on the same point the
    // later one lies on top.
    if (!trouve || m.cPoint.size() >= choisi.cPoint.size()) {
      choisi = m;
      trouve = true;
    }
  }
  if (!trouve || (choisi.cType != QLatin1String("iso9660") && choisi.cType != QLatin1String("udf")))
    return {};
  const QString cDossier = cDossierUUID.endsWith(u'/') ? cDossierUUID : cDossierUUID + u'/';
  for (const QString& cNom : NomsDuDossier(cDossier)) {
    // Names starting with '.' are skipped.
    if (!cNom.startsWith(u'.') && MemePeripherique(cDossier + cNom, choisi))
      return {NumSerieDeUUID(cNom), choisi.cPoint};
  }
  return {};
}

TVolumeSerie NumSerieVolume(const QString& cChemin)
{
  QByteArray table;
  // An unreadable mount table gives serial 0.
  if (!LitTableMontages(table))
    return {};
  return NumSerieVolume(cChemin, table, QStringLiteral("/dev/disk/by-uuid"));
}

} // namespace lv
