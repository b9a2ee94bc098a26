/*
 * Checks the packing of a local date and time into one signed 32-bit value and back, the values
 * that unpack to no date, and the packing of a file's modification time and of raw epoch seconds.
 * Packe builds every expected value, so each case spells out the fields it expects. The last test
 * sets the time zone through the environment and tzset, so the C library's local time is the one
 * being packed.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "TestSupport.h"
#include "platform/files/PackedDates.h"

#include <QFile>

#include <ctime>

using namespace lv;

namespace {
// Lays the fields out as the tested code must: years since 1980 from bit 25, month from bit 21,
// day from bit 16, hour from bit 11, minute from bit 5 and halved seconds in the low five bits;
// 2004-05-09 14:03:22 gives 24, 5, 9, 14, 3, 11.
constexpr int32_t Packe(uint32_t a, uint32_t mo, uint32_t j, uint32_t h, uint32_t mi, uint32_t s2)
{
  // The shifts are done unsigned; year 127 sets bit 31, so the cast gives a negative value, which
  // the 2107 case expects.
  return static_cast<int32_t>((a << 25) | (mo << 21) | (j << 16) | (h << 11) | (mi << 5) | s2);
}
} // namespace

TEST(PackedDates, PackingAndUnpacking)
{
  struct Cas { QDate d; QTime t; int32_t attendu; QTime relu; };
  const Cas cas[] = {
    {{2004, 5, 9}, {14, 3, 22}, Packe(24, 5, 9, 14, 3, 11), {14, 3, 22}},
    {{2004, 5, 9}, {14, 3, 23, 999}, Packe(24, 5, 9, 14, 3, 11), {14, 3, 22}},  // two-second steps
    {{1980, 1, 1}, {0, 0, 0}, Packe(0, 1, 1, 0, 0, 0), {0, 0, 0}},
    {{2107, 12, 31}, {23, 59, 59}, Packe(127, 12, 31, 23, 59, 29), {23, 59, 58}},  // negative as 32 bits
    {{2004, 2, 29}, {12, 0, 0}, Packe(24, 2, 29, 12, 0, 0), {12, 0, 0}},
    {{1979, 12, 31}, {23, 59, 59}, kSansDateFichier, {}},
    {{2108, 1, 1}, {0, 0, 0}, kSansDateFichier, {}},
    {{}, {12, 0, 0}, kSansDateFichier, {}},
  };
  for (const Cas& c : cas) {
    const int32_t n = DateHeureEnDateFichier(c.d, c.t);
    EXPECT_EQ(n, c.attendu) << c.d.toString(Qt::ISODate).toStdString();
    // An invalid or out-of-range input has nothing to unpack, so only its packed value is checked.
    if (c.attendu == kSansDateFichier)
      continue;
    QDate d;
    QTime t;
    // Unpacking cannot give back the odd second: 14:03:23.999 returns as 14:03:22, hence the
    // separate relu time.
    ASSERT_TRUE(DateFichierEnDateHeure(n, d, t));
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(t, c.relu);
    EXPECT_EQ(DateFichierEnDateTime(n), QDateTime(c.d, c.relu));
  }
}

TEST(PackedDates, ValuesThatAreNoDate)
{
  // 0 is among them because its month and day are both 0.
  const int32_t valeurs[] = {
    kSansDateFichier,
    Packe(24, 0, 9, 12, 0, 0),    // month 0
    Packe(24, 13, 9, 12, 0, 0),   // month 13
    Packe(24, 5, 0, 12, 0, 0),    // day 0
    Packe(24, 4, 31, 12, 0, 0),   // 31 April
    Packe(21, 2, 29, 12, 0, 0),   // 29 February 2001
    Packe(24, 5, 9, 24, 0, 0),    // hour 24
    Packe(24, 5, 9, 12, 60, 0),   // minute 60
    Packe(24, 5, 9, 12, 0, 30),   // 60 seconds
    0,
  };
  for (int32_t v : valeurs) {
    // Starting from a known date and time shows that a failed unpack leaves both untouched.
    QDate d(2000, 1, 1);
    QTime t(1, 2, 3);
    EXPECT_FALSE(DateFichierEnDateHeure(v, d, t)) << std::hex << v;
    EXPECT_EQ(d, QDate(2000, 1, 1));
    EXPECT_EQ(t, QTime(1, 2, 3));
    EXPECT_FALSE(DateFichierEnDateTime(v).isValid());
  }
}

TEST(PackedDates, FileModificationTimeInLocalTime)
{
  lv::test::TDossierTemp d;
  const QString p = d.Ecrit("a.jpg", "x");
  {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2004, 5, 9), QTime(14, 3, 22)), QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(DateFichierDe(p), Packe(24, 5, 9, 14, 3, 11));
  {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(1975, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
  }
  // 1975 lies before 1980, where the packing starts, so it gives no date; a missing file gives
  // none either, while the folder just created has one.
  EXPECT_EQ(DateFichierDe(p), kSansDateFichier);
  EXPECT_EQ(DateFichierDe(d.Chemin() + "absent.jpg"), kSansDateFichier);
  EXPECT_NE(DateFichierDe(d.Chemin()), kSansDateFichier);
}

// What a folder listing packs from a file's seconds is what the packing of
// that moment as a local date and time gives, around the changes of summer
// time and at the ends of the range too.
TEST(PackedDates, FileSecondsPackAsTheirLocalDateAndTime)
{
  const QByteArray paris("Europe/Paris");
  struct TFuseau {
    lv::test::TVariableEnv tz;
    // TZ is set through TVariableEnv for the test's lifetime, and tzset makes the C library reread
    // it before any local conversion.
    explicit TFuseau(const QByteArray& f) : tz("TZ", &f) { tzset(); }
    ~TFuseau() { tzset(); }
  } fuseau(paris);
  const QDateTime debutEte(QDate(2004, 3, 28), QTime(1, 59, 59), Qt::UTC);
  const QDateTime finEte(QDate(2004, 10, 31), QTime(0, 59, 58), Qt::UTC);
  // The instants fall on both 2004 summer-time change days in that zone, on the first and last
  // packable local moments and one second beyond each, in 2044, at the epoch and one day before
  // it.
  const int64_t instants[] = {
    debutEte.toSecsSinceEpoch(), debutEte.toSecsSinceEpoch() + 1, finEte.toSecsSinceEpoch() + 1,
    finEte.toSecsSinceEpoch() + 3, finEte.toSecsSinceEpoch() + 3601,
    QDateTime(QDate(1980, 1, 1), QTime(0, 0)).toSecsSinceEpoch(),
    QDateTime(QDate(1980, 1, 1), QTime(0, 0)).toSecsSinceEpoch() - 1,
    QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch(),
    QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch() + 1,
    QDateTime(QDate(2044, 6, 1), QTime(12, 0, 1)).toSecsSinceEpoch(),
    0, -86400,
  };
  // Each must equal what packing Qt's local QDateTime of the same second gives, so both ways agree
  // on out-of-range seconds too.
  for (const int64_t s : instants)
    EXPECT_EQ(DateFichierDeSecondes(s), DateHeureEnDateFichier(QDateTime::fromSecsSinceEpoch(s))) << s;
  // 14:03:23 local stores its seconds as 23 / 2 = 11, the same as 14:03:22.
  EXPECT_EQ(DateFichierDeSecondes(QDateTime(QDate(2004, 5, 9), QTime(14, 3, 23)).toSecsSinceEpoch()),
            Packe(24, 5, 9, 14, 3, 11));
}
