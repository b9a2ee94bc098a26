#pragma once
// The mounted volumes a user can browse, read from the kernel's mount table
// without touching the volumes themselves: a statvfs or a stat on a dead
// network mount can hang, so nothing here looks inside a mount point. Kinds,
// labels and serial numbers come from the file-system type and from the
// system's device files (/sys/block, /dev/disk/by-label, /dev/disk/by-uuid).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace lv {

// Kinds of drive, in the order of their pictures in the folder tree.
enum class TTypeLecteur { Amovible, Fixe, Optique, Reseau, Ram };

struct TVolume {
  QString cPointMontage;  // ends with '/'
  QString cSource;        // the mount source, e.g. /dev/sdb1 or server:/export
  QString cTypeFS;        // e.g. ext4, vfat, nfs4
  TTypeLecteur eType = TTypeLecteur::Fixe;
  QString cEtiquette;     // the volume label, empty when it has none
  bool lSerie = false;    // nSerie is known
  uint32_t nSerie = 0;    // the volume serial number (FAT, exFAT, NTFS)
};

// Where the device facts are looked up; tests point these at folders of
// their own. Each ends with '/'.
struct TSourcesVolumes {
  QString cDossierBlocs = QStringLiteral("/sys/block/");
  QString cDossierEtiquettes = QStringLiteral("/dev/disk/by-label/");
  QString cDossierUuid = QStringLiteral("/dev/disk/by-uuid/");
};

// The volumes of a mount table in the format of /proc/self/mountinfo: "/"
// first, always (also when the table is empty or unreadable), then every
// other user-visible mount point sorted by path. Pseudo and system file
// systems are left out, and a mount point mounted over keeps only its last
// mount.
QList<TVolume> AnalyseTableMontages(const QByteArray& cTable, const TSourcesVolumes& sources = {});

// The volumes of this process's mount table.
QList<TVolume> VolumesMontes();

// The volume whose mount point is cPointMontage (exact comparison), or
// nullptr.
const TVolume* ChercheVolume(const QList<TVolume>& volumes, const QString& cPointMontage);

} // namespace lv
