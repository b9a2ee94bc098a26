#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/files/MountInfo.h"
#include "platform/files/VolumeSerial.h"

#include <unistd.h>

#include <QFile>

using namespace lv;

namespace {

// A mount table line in the kernel's mountinfo layout.
QByteArray Ligne(int id, const char* majmin, const QByteArray& point, const char* type, const QByteArray& source)
{
  return QByteArray::number(id) + " 1 " + majmin + " / " + point + " ro,relatime shared:1 - " + type + " " +
         source + " ro\n";
}

} // namespace

TEST(VolumeSerial, OpticalDiscsGetTheirUUIDAsSerialAndOthersZero)
{
  test::TDossierTemp d;
  // Fake devices are plain files; the UUID links point at them.
  const QString sr0 = d.Ecrit("dev/sr0", "x");
  const QString sr1 = d.Ecrit("dev/sr1", "x");
  const QString sda = d.Ecrit("dev/sda1", "x");
  const QString uuid = d.CreeDossier("by-uuid");
  ASSERT_TRUE(QFile::link(sr0, uuid + "1234-ABCD"));
  ASSERT_TRUE(QFile::link(sr1, uuid + "4e2c1b3a0d8f9a21"));
  ASSERT_TRUE(QFile::link(sda, uuid + "0000-0042"));
  // A disc mounted and a device named by bytes that are not UTF-8.
  const QString srE9 = d.EcritOctets("dev/sr\xE9", "x");
  ASSERT_EQ(::symlink(OctetsDuNom(srE9).constData(), (OctetsDuNom(uuid) + "5555-AAAA").constData()), 0);
  const QByteArray table = Ligne(20, "8:1", "/", "ext4", sda.toUtf8()) +
                           Ligne(30, "11:0", "/media/cdrom", "iso9660", sr0.toUtf8()) +
                           Ligne(31, "11:1", "/media/my\\040disc", "udf", sr1.toUtf8()) +
                           Ligne(32, "8:1", "/media/cd", "vfat", sda.toUtf8()) +
                           Ligne(33, "11:2", "/media/caf\xE9", "iso9660", OctetsDuNom(srE9)) +
                           "garbage line\n\n";

  struct { const char* chemin; uint32_t serie; const char* racine; } cas[] = {
    {"/media/cdrom/DCIM/A.JPG", 0x1234ABCDu, "/media/cdrom/"},
    {"/media/cdrom/", 0x1234ABCDu, "/media/cdrom/"},
    {"/media/cdrom", 0x1234ABCDu, "/media/cdrom/"},
    {"/media/cdromx/A.JPG", 0, ""},          // a longer name is not below the mount point
    {"/media/my disc/Photos/", NumSerieDeUUID("4e2c1b3a0d8f9a21"), "/media/my disc/"},
    {"/media/cd/DCIM/", 0, ""},               // not an optical file system
    {"/home/u/Photos/", 0, ""},
    {"/media/caf\xE9/DCIM/", 0x5555AAAAu, "/media/caf\xE9/"},
  };
  for (const auto& c : cas) {
    const TVolumeSerie v = NumSerieVolume(NomDepuisOctets(c.chemin), table, uuid);
    EXPECT_EQ(v.nNumSerie, c.serie) << c.chemin;
    EXPECT_EQ(v.cRacine, NomDepuisOctets(c.racine)) << c.chemin;
  }
  // A disc without a UUID link has no serial.
  EXPECT_EQ(NumSerieVolume("/media/cdrom/A.JPG", table, d.CreeDossier("vide")).nNumSerie, 0u);
  // A second mount on the same point lies on top of the first.
  const QByteArray dessus = table + Ligne(40, "8:1", "/media/cdrom", "ext4", sda.toUtf8());
  EXPECT_EQ(NumSerieVolume("/media/cdrom/A.JPG", dessus, uuid).nNumSerie, 0u);
}

TEST(VolumeSerial, SerialsFromUUIDsAreStableAndNeverZero)
{
  EXPECT_EQ(NumSerieDeUUID("1234-ABCD"), 0x1234ABCDu);
  EXPECT_EQ(NumSerieDeUUID("1234abcd"), 0x1234ABCDu);
  const uint32_t iso = NumSerieDeUUID("2020-05-04-12-34-56-00");
  EXPECT_NE(iso, 0u);
  EXPECT_EQ(iso, NumSerieDeUUID("2020-05-04-12-34-56-00"));
  EXPECT_NE(iso, NumSerieDeUUID("2020-05-04-12-34-56-01"));
  EXPECT_NE(NumSerieDeUUID("0000-0000"), 0u);
}

TEST(VolumeSerial, RealMountTableIsReadable)
{
  // The kernel's table is read, and it holds the root's mount.
  QByteArray table;
  ASSERT_TRUE(LitTableMontages(table)) << "/proc/self/mountinfo";
  bool lRacine = false;
  for (const QByteArray& ligne : table.split('\n')) {
    TLigneMontage m;
    lRacine = lRacine || (AnalyseLigneMontage(ligne, m) && m.cPoint == QLatin1String("/"));
  }
  EXPECT_TRUE(lRacine) << table.left(300).toStdString();
  // The root file system of a build machine is never an optical disc.
  EXPECT_EQ(NumSerieVolume("/").nNumSerie, 0u);
  // A table that cannot be read says so.
  test::TDossierTemp d;
  EXPECT_FALSE(LitTableMontages(table, d.Chemin() + QStringLiteral("absent")));
  EXPECT_TRUE(table.isEmpty());
  EXPECT_FALSE(LitTableMontages(table, d.Chemin()));
}
