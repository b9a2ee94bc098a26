/*
 * Feeds a hand-written mount table to AnalyseTableMontages with a fake /sys/block folder and fake
 * label and uuid link folders, and checks which mount points become volumes, in what order, with
 * which drive type, label and serial. TSystemeFactice owns the temporary folder and the
 * TSourcesVolumes pointing into it; disks and links must be set up before the table is parsed.
 * Further tests check the fallback to "/" alone when no line is usable, and the real table of the
 * running machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "TestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/files/Volumes.h"

namespace lv {
namespace {

// A fake system: /sys/block flags and the label and uuid link folders, with
// links that point at device names as udev writes them (../../sdb1).
struct TSystemeFactice {
  test::TDossierTemp dossier;
  TSourcesVolumes sources;

  // Each source folder is created inside the temporary folder, so lookups never touch the real
  // system.
  TSystemeFactice()
  {
    sources.cDossierBlocs = dossier.CreeDossier(QStringLiteral("block"));
    sources.cDossierEtiquettes = dossier.CreeDossier(QStringLiteral("by-label"));
    sources.cDossierUuid = dossier.CreeDossier(QStringLiteral("by-uuid"));
  }
  // Writes the flag as sysfs shows it, a digit and a newline, under block/<nom>/removable; flags
  // are given per whole disk while the table names partitions such as sdb1.
  void Disque(const char* nom, const char* amovible) const
  {
    dossier.Ecrit(QStringLiteral("block/%1/removable").arg(QLatin1String(nom)), QByteArray(amovible) + '\n');
  }
  void Lien(const QString& cDossier, const char* nom, const char* dev) const
  {
    const QByteArray lien = QFile::encodeName(cDossier) + nom;
    // The relative target names the device as udev's links do; the link name is appended as raw
    // bytes, so it may hold escapes or bytes that are not UTF-8.
    ASSERT_EQ(::symlink((QByteArray("../../") + dev).constData(), lien.constData()), 0);
  }
};

// Mixes pseudo file systems, a container overlay, a loop-mounted image, a bind of a single file,
// two mounts on /mnt/nas, an unparsable line and escaped names; the expected list below shows
// which lines become volumes.
const char* const kTable =
    "27 1 254:1 / / rw,relatime - ext4 /dev/vda1 rw\n"
    "21 27 0:20 / /proc rw - proc proc rw\n"
    "22 27 0:21 / /sys rw - sysfs sysfs rw\n"
    "41 22 0:38 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
    "23 27 0:6 / /dev rw - devtmpfs udev rw\n"
    "26 23 0:24 / /dev/pts rw - devpts devpts rw\n"
    "25 23 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
    "30 27 0:25 / /run rw shared:5 - tmpfs tmpfs rw\n"
    "31 30 0:26 / /run/user/1000 rw shared:6 - tmpfs tmpfs rw\n"
    "32 31 0:27 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "33 27 0:28 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw,lowerdir=/x\n"
    "34 27 7:1 / /snap/core/123 ro - squashfs /dev/loop1 ro\n"
    "35 27 254:1 /docker/hosts /etc/hosts rw - ext4 /dev/vda1 rw\n"
    "36 27 0:29 / /boot/efi rw - vfat /dev/vda15 rw\n"
    "40 27 254:2 / /home rw,relatime shared:1 master:2 - ext4 /dev/vda2 rw\n"
    "50 27 8:17 / /media/pierre/EOS_DIGITAL rw - vfat /dev/sdb1 rw\n"
    "51 27 11:0 / /media/pierre/CD ro - iso9660 /dev/sr0 ro\n"
    "52 27 0:40 / /mnt/nas rw - nfs4 nas:/export rw\n"
    "53 27 0:41 / /mnt/ram rw - tmpfs tmpfs rw\n"
    "54 27 259:2 / /mnt/avec\\040espace rw - ext4 /dev/nvme0n1p2 rw\n"
    "55 27 8:33 / /run/media/pierre/CLE rw - exfat /dev/sdc1 rw\n"
    "56 52 0:42 / /mnt/nas rw - cifs //srv/photos rw\n"
    "not a mount line\n"
    "57 27 0:43 / /mnt/sshfs rw - fuse.sshfs pierre@srv:/ rw\n"
    // Names that are not UTF-8: raw, and in the table's own escape.
    "58 27 8:49 / /run/media/pierre/caf\xE9 rw - vfat /dev/sdd1 rw\n"
    "59 27 8:65 / /run/media/pierre/\\351t\\351 rw - vfat /dev/sde1 rw\n";

TEST(Volumes, RootsOfAMountTable)
{
  TSystemeFactice sys;
  sys.Disque("vda", "0");
  sys.Disque("sdb", "1");
  sys.Disque("sdc", "1");
  sys.Disque("nvme0n1", "0");
  sys.Disque("sr0", "1");
  sys.Disque("sdd", "1");
  sys.Disque("sde", "1");
  sys.Lien(sys.sources.cDossierEtiquettes, "Maison", "vda2");
  sys.Lien(sys.sources.cDossierEtiquettes, "EOS_DIGITAL", "sdb1");
  // Labels use udev's \xNN escapes: here bytes C3 A9 and 20, read as "CLé USB"; a lone \xe9 gives
  // a byte that is not UTF-8.
  sys.Lien(sys.sources.cDossierEtiquettes, "CL\\xc3\\xa9\\x20USB", "sdc1");
  sys.Lien(sys.sources.cDossierEtiquettes, "Photos\xE9", "sdd1");
  sys.Lien(sys.sources.cDossierEtiquettes, "\\xe9t\\xe9", "sde1");
  // UUIDs give serials: 1234-ABCD reads as 0x1234ABCD, and the sixteen-digit one keeps its last
  // eight digits, 0x89ABCDEF.
  sys.Lien(sys.sources.cDossierUuid, "1234-ABCD", "sdb1");
  sys.Lien(sys.sources.cDossierUuid, "0A1B-0000", "sdc1");
  sys.Lien(sys.sources.cDossierUuid, "0123456789ABCDEF", "nvme0n1p2");
  sys.Lien(sys.sources.cDossierUuid, "c2f1a3e4-1111-2222-3333-444455556666", "vda2");

  struct TAttendu {
    const char* point;
    TTypeLecteur type;
    QString etiquette;
    bool lSerie;
    uint32_t serie;
  };
  // Expected in byte order of mount point, each ending in '/', with the table's octal escapes such
  // as \040 and \351 decoded; removable disks are Amovible, sr0 Optique, nfs4, cifs and fuse.sshfs
  // Reseau, the tmpfs on /mnt/ram Ram, the rest Fixe.
  const TAttendu attendus[] = {
      {"/", TTypeLecteur::Fixe, {}, false, 0},
      {"/home/", TTypeLecteur::Fixe, QStringLiteral("Maison"), false, 0},
      {"/media/pierre/CD/", TTypeLecteur::Optique, {}, false, 0},
      {"/media/pierre/EOS_DIGITAL/", TTypeLecteur::Amovible, QStringLiteral("EOS_DIGITAL"), true, 0x1234ABCD},
      {"/mnt/avec espace/", TTypeLecteur::Fixe, {}, true, 0x89ABCDEF},
      {"/mnt/nas/", TTypeLecteur::Reseau, {}, false, 0},
      {"/mnt/ram/", TTypeLecteur::Ram, {}, false, 0},
      {"/mnt/sshfs/", TTypeLecteur::Reseau, {}, false, 0},
      {"/run/media/pierre/CLE/", TTypeLecteur::Amovible, QStringLiteral("CLé USB"), true, 0x0A1B0000},
      {"/run/media/pierre/caf\xE9/", TTypeLecteur::Amovible, NomDepuisOctets("Photos\xE9"), false, 0},
      {"/run/media/pierre/\xE9t\xE9/", TTypeLecteur::Amovible, NomDepuisOctets("\xE9t\xE9"), false, 0},
  };

  const QList<TVolume> v = AnalyseTableMontages(kTable, sys.sources);
  ASSERT_EQ(v.size(), static_cast<qsizetype>(std::size(attendus)));
  // Compared by index, so the order of the result is part of what is checked.
  for (qsizetype i = 0; i < v.size(); ++i) {
    const TAttendu& a = attendus[i];
    SCOPED_TRACE(a.point);
    EXPECT_EQ(v[i].cPointMontage, NomDepuisOctets(a.point));
    EXPECT_EQ(v[i].eType, a.type);
    EXPECT_EQ(v[i].cEtiquette, a.etiquette);
    EXPECT_EQ(v[i].lSerie, a.lSerie);
    if (a.lSerie) {
      EXPECT_EQ(v[i].nSerie, a.serie);
    }
  }
  // The later of two mounts on one point is the one seen.
  EXPECT_EQ(v[5].cSource, QStringLiteral("//srv/photos"));
  EXPECT_EQ(v[5].cTypeFS, QStringLiteral("cifs"));
  // Lookup needs the exact point with its trailing slash; "/mnt/ram" finds nothing.
  EXPECT_EQ(ChercheVolume(v, QStringLiteral("/mnt/ram/")), &v[6]);
  EXPECT_EQ(ChercheVolume(v, QStringLiteral("/mnt/ram")), nullptr);
}

TEST(Volumes, SlashAloneWhenTheTableHasNothingUsable)
{
  // An empty table, garbage, a table holding only /proc and a line lacking the " - " separator
  // each leave just the root, typed Fixe.
  for (const char* table : {"", "garbage\n\n", "1 2 3:4 / /proc rw - proc proc rw\n", "12 1 0:1 / /x rw\n"}) {
    SCOPED_TRACE(table);
    const QList<TVolume> v = AnalyseTableMontages(table, TSystemeFactice().sources);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].cPointMontage, QStringLiteral("/"));
    EXPECT_EQ(v[0].eType, TTypeLecteur::Fixe);
  }
}

TEST(Volumes, ThisMachinesTableStartsWithSlash)
{
  // Reads this machine's own table: the root comes first, and no point lies below /proc or /sys.
  const QList<TVolume> v = VolumesMontes();
  ASSERT_FALSE(v.isEmpty());
  EXPECT_EQ(v[0].cPointMontage, QStringLiteral("/"));
  for (const TVolume& vol : v) {
    EXPECT_TRUE(vol.cPointMontage.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(vol.cPointMontage.startsWith(QLatin1String("/proc/")));
    EXPECT_FALSE(vol.cPointMontage.startsWith(QLatin1String("/sys/")));
  }
}

} // namespace
} // namespace lv
