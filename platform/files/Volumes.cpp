#include "platform/files/Volumes.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/files/MountInfo.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <unistd.h>

namespace lv {

namespace {

// File systems that hold no user files: the kernel's own views, container
// layers and automount triggers.
const QSet<QString>& TypesSysteme()
{
  static const QSet<QString> types = {
      QStringLiteral("proc"),        QStringLiteral("sysfs"),          QStringLiteral("devtmpfs"),
      QStringLiteral("devpts"),      QStringLiteral("cgroup"),         QStringLiteral("cgroup2"),
      QStringLiteral("mqueue"),      QStringLiteral("debugfs"),        QStringLiteral("tracefs"),
      QStringLiteral("securityfs"),  QStringLiteral("pstore"),         QStringLiteral("bpf"),
      QStringLiteral("configfs"),    QStringLiteral("fusectl"),        QStringLiteral("hugetlbfs"),
      QStringLiteral("autofs"),      QStringLiteral("binfmt_misc"),    QStringLiteral("efivarfs"),
      QStringLiteral("rpc_pipefs"),  QStringLiteral("nsfs"),           QStringLiteral("selinuxfs"),
      QStringLiteral("nfsd"),        QStringLiteral("overlay"),        QStringLiteral("fuse.gvfsd-fuse"),
      QStringLiteral("fuse.portal"), QStringLiteral("fuse.lxcfs"),
  };
  return types;
}

const QSet<QString>& TypesReseau()
{
  static const QSet<QString> types = {
      QStringLiteral("nfs"),      QStringLiteral("nfs4"),       QStringLiteral("cifs"),
      QStringLiteral("smb3"),     QStringLiteral("smbfs"),      QStringLiteral("sshfs"),
      QStringLiteral("fuse.sshfs"), QStringLiteral("davfs"),    QStringLiteral("fuse.davfs2"),
      QStringLiteral("afs"),      QStringLiteral("ceph"),       QStringLiteral("glusterfs"),
      QStringLiteral("fuse.glusterfs"), QStringLiteral("9p"),
  };
  return types;
}

// Places that belong to the system rather than to the user: kernel views,
// run-time state (except the media mounted for the user under /run/media),
// boot partitions, container layers, snap packages, and the single files a
// container runtime binds over /etc.
bool EstDossierSysteme(const QString& cPoint)
{
  static const QStringList prefixes = {
      QStringLiteral("/proc/"),           QStringLiteral("/sys/"),  QStringLiteral("/dev/"),
      QStringLiteral("/run/"),            QStringLiteral("/snap/"), QStringLiteral("/boot/"),
      QStringLiteral("/efi/"),            QStringLiteral("/etc/"),  QStringLiteral("/var/lib/docker/"),
      QStringLiteral("/var/lib/containers/"), QStringLiteral("/var/snap/"),
  };
  if (cPoint.startsWith(QLatin1String("/run/media/")))
    return false;
  for (const QString& p : prefixes)
    if (cPoint.startsWith(p))
      return true;
  return false;
}

// udev writes every unsafe byte of a link name as \xHH.
QString DecodeNomLien(const QString& cNom)
{
  const QByteArray s = OctetsDuNom(cNom);
  QByteArray r;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      bool ok = false;
      const int v = s.mid(i + 2, 2).toInt(&ok, 16);
      if (ok) {
        r.append(static_cast<char>(v));
        i += 3;
        continue;
      }
    }
    r.append(s[i]);
  }
  return NomDepuisOctets(r);
}

QString NomFichier(const QString& cChemin)
{
  return cChemin.mid(cChemin.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name of the device a link points to (the last part of its target),
// whether or not the target exists.
QString CibleLien(const QString& cLien)
{
  const QByteArray lien = OctetsDuNom(cLien);
  char tampon[4096];
  const ssize_t n = ::readlink(lien.constData(), tampon, sizeof tampon - 1);
  if (n <= 0)
    return {};
  return NomFichier(NomDepuisOctets(QByteArray(tampon, static_cast<qsizetype>(n))));
}

// Device name -> text of every link in a folder of device links.
QHash<QString, QString> LitLiens(const QString& cDossier)
{
  QHash<QString, QString> r;
  const QStringList noms = NomsDuDossier(cDossier);
  for (const QString& nom : noms) {
    const QString dev = CibleLien(cDossier + nom);
    if (!dev.isEmpty() && !r.contains(dev))
      r.insert(dev, DecodeNomLien(nom));
  }
  return r;
}

// "1234-ABCD" (FAT, exFAT) is the serial itself; sixteen digits (NTFS) carry
// it in their low half. Other identifiers are no serial number.
bool SerieDepuisUuid(const QString& cUuid, uint32_t& nSerie)
{
  static const QRegularExpression court(QStringLiteral("^([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})$"));
  static const QRegularExpression ntfs(QStringLiteral("^[0-9A-Fa-f]{16}$"));
  const QRegularExpressionMatch m = court.match(cUuid);
  if (m.hasMatch()) {
    nSerie = (m.captured(1).toUInt(nullptr, 16) << 16) | m.captured(2).toUInt(nullptr, 16);
    return true;
  }
  if (ntfs.match(cUuid).hasMatch()) {
    nSerie = cUuid.right(8).toUInt(nullptr, 16);
    return true;
  }
  return false;
}

bool EstAmovible(const QString& cDev, const TSourcesVolumes& sources)
{
  // A partition's flag is its disk's: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
  static const QRegularExpression partP(QStringLiteral("^(.*\\d)p\\d+$"));
  static const QRegularExpression partN(QStringLiteral("^(\\D+)\\d+$"));
  QStringList disques{cDev};
  if (const auto m = partP.match(cDev); m.hasMatch())
    disques << m.captured(1);
  else if (const auto n = partN.match(cDev); n.hasMatch())
    disques << n.captured(1);
  for (const QString& d : disques) {
    QFile f(sources.cDossierBlocs + d + QStringLiteral("/removable"));
    if (f.open(QIODevice::ReadOnly))
      return f.read(1) == "1";
  }
  return false;
}

} // namespace

QList<TVolume> AnalyseTableMontages(const QByteArray& cTable, const TSourcesVolumes& sources)
{
  QList<TLigneMontage> lignes;
  QHash<QString, qsizetype> index;
  TLigneMontage racine;
  racine.cPoint = QStringLiteral("/");
  for (const QByteArray& brute : cTable.split('\n')) {
    TLigneMontage l;
    if (!AnalyseLigneMontage(brute.trimmed(), l))
      continue;
    if (l.cPoint == QLatin1String("/")) {
      racine = l;
      continue;
    }
    if (TypesSysteme().contains(l.cType) || EstDossierSysteme(l.cPoint))
      continue;
    // A later mount on the same point hides the earlier one.
    if (const auto it = index.constFind(l.cPoint); it != index.cend())
      lignes[*it] = l;
    else {
      index.insert(l.cPoint, lignes.size());
      lignes.append(l);
    }
  }
  std::sort(lignes.begin(), lignes.end(), [](const TLigneMontage& a, const TLigneMontage& b) { return a.cPoint < b.cPoint; });
  lignes.prepend(racine);

  const QHash<QString, QString> etiquettes = LitLiens(sources.cDossierEtiquettes);
  const QHash<QString, QString> uuids = LitLiens(sources.cDossierUuid);

  QList<TVolume> r;
  r.reserve(lignes.size());
  for (const TLigneMontage& l : lignes) {
    TVolume v;
    v.cPointMontage = l.cPoint;
    v.cSource = l.cSource;
    v.cTypeFS = l.cType;
    QString dev;
    if (l.cSource.startsWith(QLatin1String("/dev/"))) {
      // Resolves /dev/mapper/... and /dev/disk/... links to the kernel's
      // name; only the device node is looked at, never the volume.
      const QString canon = CheminReel(l.cSource);
      dev = NomFichier(canon.isEmpty() ? l.cSource : canon);
    }
    if (TypesReseau().contains(l.cType))
      v.eType = TTypeLecteur::Reseau;
    else if (l.cType == QLatin1String("iso9660") || l.cType == QLatin1String("udf"))
      v.eType = TTypeLecteur::Optique;
    else if (l.cType == QLatin1String("tmpfs") || l.cType == QLatin1String("ramfs"))
      v.eType = TTypeLecteur::Ram;
    else if (!dev.isEmpty() && EstAmovible(dev, sources))
      v.eType = TTypeLecteur::Amovible;
    else
      v.eType = TTypeLecteur::Fixe;
    if (!dev.isEmpty()) {
      v.cEtiquette = etiquettes.value(dev);
      v.lSerie = SerieDepuisUuid(uuids.value(dev), v.nSerie);
    }
    r.append(v);
  }
  return r;
}

QList<TVolume> VolumesMontes()
{
  QByteArray table;
  LitTableMontages(table);
  return AnalyseTableMontages(table);
}

const TVolume* ChercheVolume(const QList<TVolume>& volumes, const QString& cPointMontage)
{
  for (const TVolume& v : volumes)
    if (v.cPointMontage == cPointMontage)
      return &v;
  return nullptr;
}

} // namespace lv
