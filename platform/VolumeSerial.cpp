/*
 * Finds a 32-bit serial number, and the mount point, for a path that lies on an ISO 9660 or UDF
 * mount. The one-argument NumSerieVolume reads /proc/self/mountinfo and hands its text and
 * /dev/disk/by-uuid to the three-argument form. That form parses each line with LitLigne and keeps
 * the deepest mount point holding the path. It then looks through the UUID folder for an entry
 * that MemePeripherique matches to that mount's device, and turns the entry's name into a number
 * with NumSerieDeUUID. Any failure gives an empty TVolumeSerie.
 */
#include "platform/VolumeSerial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lv {

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes of paths as \ooo.
QByteArray DesechappeMontage(const QByteArray& c)
{
  QByteArray r;
  r.reserve(c.size());
  for (qsizetype i = 0; i < c.size(); ++i) {
    // An escape needs three octal digits after the backslash; any other backslash is copied as it
    // is. For example "my\040disc" becomes "my disc".
    if (c[i] == '\\' && i + 3 < c.size()) {
      const QByteArray oct = c.mid(i + 1, 3);
      bool ok = oct.size() == 3;
      for (char o : oct)
        ok = ok && o >= '0' && o <= '7';
      if (ok) {
        r += char(oct.toInt(nullptr, 8));
        i += 3;
        continue;
      }
    }
    r += c[i];
  }
  return r;
}

struct TMontage {
  QString cPoint;      // mount point, ending with '/'
  QByteArray type;     // file-system type
  QString cSource;     // device path
  unsigned nMajeur = 0, nMineur = 0;
};

bool LitLigne(const QByteArray& ligne, TMontage& m)
{
  const QList<QByteArray> champs = ligne.split(' ');
  qsizetype sep = -1;
  // The count of optional fields before the "-" separator varies, so it is searched for from field
  // 6 onward.
  for (qsizetype i = 6; i < champs.size(); ++i) {
    if (champs[i] == "-") { sep = i; break; }
  }
  // The separator must be followed by at least the file-system type and the source.
  if (champs.size() < 7 || sep < 0 || sep + 2 >= champs.size())
    return false;
  const QList<QByteArray> mm = champs[2].split(':');
  if (mm.size() != 2)
    return false;
  m.nMajeur = mm[0].toUInt();
  m.nMineur = mm[1].toUInt();
  m.cPoint = QFile::decodeName(DesechappeMontage(champs[4]));
  // The trailing '/' makes the prefix test match whole components: "/media/cd/" is not a prefix of
  // "/media/cdrom/x/".
  if (!m.cPoint.endsWith(u'/'))
    m.cPoint += u'/';
  m.type = champs[sep + 1];
  m.cSource = QFile::decodeName(DesechappeMontage(champs[sep + 2]));
  return true;
}

bool MemePeripherique(const QString& cLien, const TMontage& m)
{
  struct stat st;
  // stat follows the by-uuid link. When it reaches a block device, the device numbers decide;
  // otherwise the canonical paths of the link and of the mount source are compared.
  if (::stat(QFile::encodeName(cLien).constData(), &st) == 0 && S_ISBLK(st.st_mode))
    return major(st.st_rdev) == m.nMajeur && minor(st.st_rdev) == m.nMineur;
  const QString cCible = QFileInfo(cLien).canonicalFilePath();
  return !cCible.isEmpty() && cCible == QFileInfo(m.cSource).canonicalFilePath();
}

} // namespace

uint32_t NumSerieDeUUID(const QString& cUUID)
{
  QString hex = cUUID;
  // "ABCD-1234" becomes "ABCD1234", which parses to 0xABCD1234.
  if (hex.size() == 9 && hex[4] == u'-')
    hex.remove(4, 1);
  bool ok = false;
  if (hex.size() == 8) {
    const uint32_t n = hex.toUInt(&ok, 16);
    // A zero value falls through to the hash, so no result is ever 0.
    if (ok && n != 0)
      return n;
  }
  // FNV-1a of the text: stable from one run to the next.
  uint32_t h = 2166136261u;
  for (const char c : cUUID.toUtf8()) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  // A hash of 0 is returned as 1.
  return h != 0 ? h : 1;
}

TVolumeSerie NumSerieVolume(const QString& cChemin, const QByteArray& tableMontages, const QString& cDossierUUID)
{
  const QString cCible = cChemin.endsWith(u'/') ? cChemin : cChemin + u'/';
  TMontage choisi;
  bool trouve = false;
  for (const QByteArray& ligne : tableMontages.split('\n')) {
    TMontage m;
    if (!LitLigne(ligne.trimmed(), m) || !cCible.startsWith(m.cPoint))
      continue;
    // The deepest mount point holds the path; of two on the same point the
    // later one lies on top.
    if (!trouve || m.cPoint.size() >= choisi.cPoint.size()) {
      choisi = m;
      trouve = true;
    }
  }
  if (!trouve || (choisi.type != "iso9660" && choisi.type != "udf"))
    return {};
  const QDir d(cDossierUUID);
  // Entries are sorted by name, so the first match is the same from run to run.
  for (const QString& cNom : d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    if (MemePeripherique(d.filePath(cNom), choisi))
      return {NumSerieDeUUID(cNom), choisi.cPoint};
  }
  return {};
}

TVolumeSerie NumSerieVolume(const QString& cChemin)
{
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return NumSerieVolume(cChemin, f.readAll(), QStringLiteral("/dev/disk/by-uuid"));
}

} // namespace lv
