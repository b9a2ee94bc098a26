#include "grid/VolumeSerial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace lv {

namespace {

// mountinfo escapes blanks and a few other bytes as \ooo.
QString Deseche(const QByteArray& b)
{
  QByteArray r;
  r.reserve(b.size());
  for (int i = 0; i < b.size(); ++i) {
    if (b[i] == '\\' && i + 3 < b.size() && b[i + 1] >= '0' && b[i + 1] <= '7') {
      r.append(char(((b[i + 1] - '0') << 6) | ((b[i + 2] - '0') << 3) | (b[i + 3] - '0')));
      i += 3;
    } else {
      r.append(b[i]);
    }
  }
  return QFile::decodeName(r);
}

} // namespace

bool TrouveMontage(const QByteArray& mountinfo, const QString& cChemin, TMontage& m)
{
  QString chemin = cChemin;
  if (!chemin.endsWith(QLatin1Char('/')))
    chemin += QLatin1Char('/');
  int nMeilleur = -1;
  for (const QByteArray& ligne : mountinfo.split('\n')) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const QList<QByteArray> champs = ligne.split(' ');
    const int tiret = int(champs.indexOf("-"));
    if (champs.size() < 5 || tiret < 5 || tiret + 2 >= champs.size())
      continue;
    QString point = Deseche(champs[4]);
    if (!point.endsWith(QLatin1Char('/')))
      point += QLatin1Char('/');
    // The deepest mount point holding the path wins; a later line for the
    // same point is a mount over the earlier one.
    if (chemin.startsWith(point) && point.size() >= nMeilleur) {
      nMeilleur = int(point.size());
      m.cPoint = point;
      m.cType = QString::fromLatin1(champs[tiret + 1]);
      m.cSource = Deseche(champs[tiret + 2]);
    }
  }
  return nMeilleur >= 0;
}

uint32_t SerieDepuisIdentifiant(const QString& cIdent)
{
  // FNV-1a over the identifier's bytes; never 0, which means "no disc".
  uint32_t h = 2166136261u;
  for (const char c : cIdent.toUtf8()) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return h == 0 ? 1 : h;
}

uint32_t NumSerieDisqueOptique(const QString& cChemin)
{
  QFile f(QStringLiteral("/proc/self/mountinfo"));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  TMontage m;
  const QString canon = QFileInfo(cChemin).canonicalFilePath();
  if (canon.isEmpty() || !TrouveMontage(f.readAll(), canon, m))
    return 0;
  if (m.cType != QLatin1String("iso9660") && m.cType != QLatin1String("udf"))
    return 0;
  const QString periph = QFileInfo(m.cSource).canonicalFilePath();
  if (periph.isEmpty())
    return 0;
  const QDir parUuid(QStringLiteral("/dev/disk/by-uuid"));
  for (const QFileInfo& lien : parUuid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    if (lien.canonicalFilePath() == periph)
      return SerieDepuisIdentifiant(lien.fileName());
  }
  return 0;
}

} // namespace lv
