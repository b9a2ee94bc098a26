/*
 * Tests the text forms of sizes and dates: FormateDecimales rounding to n decimals in a locale,
 * TailleEnTexte and TailleKoEnTexte choosing a unit, DateEnTexte from a packed date or a regional
 * text, DateMDEnTexte reading record dates day first, the French texts kept under the C locale,
 * and Droite keeping the right end of a string. Each test walks a table of inputs and expected
 * texts, and its streamed message names the failing row. The tests build packed dates through
 * DateHeureEnDateFichier.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "grid/SizeDateTexts.h"
#include "imagefiles/DecimalText.h"
#include "platform/process/RegionalSettings.h"
#include "platform/files/PackedDates.h"

#include <QStringList>

#include <climits>

using namespace lv;

// Halves round away from zero on both signs, even where the binary value lies just below the half.
// A negative value that rounds to zero prints without a minus sign.
TEST(SizeDateTexts, DecimalsRoundHalvesAwayFromZero)
{
  const QLocale fr(QLocale::French, QLocale::France);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Long double inputs reach the formatter without passing through double, so the halves shown are
  // exact.
  struct Cas { long double x; int n; const QLocale* loc; const char* attendu; };
  const Cas cas[] = {
    {1.125L, 2, &fr, "1,13"},  // printf would give 1,12
    {0.125L, 2, &fr, "0,13"},
    {2.5L, 0, &fr, "3"},
    {3.5L, 0, &fr, "4"},
    {-2.5L, 0, &fr, "-3"},
    {-1.125L, 2, &fr, "-1,13"},
    {0.0L, 2, &fr, "0,00"},
    {-0.004L, 2, &fr, "0,00"},
    {1234567.0L, 2, &fr, "1234567,00"},  // no group separator
    {0.0625L, 3, &fr, "0,063"},
    {1.125L, 2, &us, "1.13"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(FormateDecimales(c.x, c.n, *c.loc), QString::fromUtf8(c.attendu)) << double(c.x);
}

// Up to 1024 bytes the count is printed whole in Oct. Past that it is divided by 1024 until the
// quotient is at most 1024. For example, 1152 / 1024 = 1.125 rounds to 1,13 Ko.
TEST(SizeDateTexts, SizesInBytes)
{
  struct Cas { int64_t n; const char* attendu; };
  // 1048577 / 1024 is just over 1024, so the text moves up to Mo. INT64_MAX / 1048576 is just
  // below 8796093022208 and rounds up to it, since Mo is the largest unit here.
  const Cas cas[] = {
    {0, "0 Oct"}, {1024, "1024 Oct"}, {1025, "1,00 Ko"}, {1152, "1,13 Ko"},
    {1048576, "1024,00 Ko"}, {1048577, "1,00 Mo"},
    {5368709120LL, "5120,00 Mo"},  // past 32 bits
    {INT64_MAX, "8796093022208,00 Mo"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TailleEnTexte(c.n), QString::fromUtf8(c.attendu)) << c.n;
}

// The same steps apply starting from kilobytes, with Go as the largest unit. 5 * 1024^3 Ko stays
// 5120,00 Go.
TEST(SizeDateTexts, SizesInKilobytes)
{
  struct Cas { long double x; const char* attendu; };
  const Cas cas[] = {
    {0.0L, "0,00 Ko"}, {0.125L, "0,13 Ko"}, {512.5L, "512,50 Ko"}, {1024.0L, "1024,00 Ko"},
    {1024.001L, "1,00 Mo"}, {2048.0L, "2,00 Mo"}, {1048576.0L, "1024,00 Mo"}, {1048577.0L, "1,00 Go"},
    {5.0L * 1048576.0L * 1024.0L, "5120,00 Go"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TailleKoEnTexte(c.x), QString::fromUtf8(c.attendu)) << double(c.x);
}

TEST(SizeDateTexts, DatesFromPackedValuesAndTexts)
{
  // Packs a calendar date and clock time into the file-date integer.
  const auto P = [](int a, int mo, int j, int h, int mi, int s) {
    return DateHeureEnDateFichier(QDate(a, mo, j), QTime(h, mi, s));
  };
  struct Cas { int32_t n; const char* texte; const char* attendu; };
  // A valid packed value wins over the text. A packed value of -1 makes the text get parsed. A
  // time of exactly midnight is dropped. Any leftover character, wrong separator, impossible day
  // or hour, or missing year gives an empty text.
  const Cas cas[] = {
    {P(2004, 5, 9, 14, 3, 22), "", "Di 09/05/2004 14:03:22"},
    {P(2004, 5, 9, 0, 0, 0), "", "Di 09/05/2004"},
    {P(2004, 5, 9, 0, 0, 2), "", "Di 09/05/2004 00:00:02"},
    {P(2004, 5, 10, 8, 0, 0), "", "Lu 10/05/2004 08:00:00"},
    {P(2004, 5, 11, 8, 0, 0), "", "Ma 11/05/2004 08:00:00"},
    {P(2004, 5, 12, 8, 0, 0), "", "Me 12/05/2004 08:00:00"},
    {P(2004, 5, 13, 8, 0, 0), "", "Je 13/05/2004 08:00:00"},
    {P(2004, 5, 14, 8, 0, 0), "", "Ve 14/05/2004 08:00:00"},
    {P(2004, 5, 15, 8, 0, 0), "", "Sa 15/05/2004 08:00:00"},
    {P(2004, 5, 9, 14, 3, 22) & ~(0xF << 21), "", ""},  // month 0
    {P(2004, 5, 9, 14, 3, 22), "09/05/2004", "Di 09/05/2004 14:03:22"},  // the text is ignored
    {-1, "", ""},
    {-1, "09/05/2004 14:03:22", "Di 09/05/2004 14:03:22"},
    {-1, "09/05/2004", "Di 09/05/2004"},
    {-1, "  9/5/2004   14:03 ", "Di 09/05/2004 14:03:00"},
    {-1, "09/05/04", "Di 09/05/2004"},
    {-1, "09/05/2004 00:00:00", "Di 09/05/2004"},
    {-1, "31/04/2004", ""},
    {-1, "09/05/2004 25:00:00", ""},
    {-1, "09/05/2004 14:03:22 x", ""},
    {-1, "09-05-2004", ""},
    {-1, "09/05", ""},
    {-1, "14:03:22", ""},
    {-1, "abc", ""},
    {-1, "2004:05:09 14:03:22", ""},  // EXIF's own form is no regional date
  };
  // The two-letter weekday is the first one in the table case order, Sunday through Saturday, here
  // 9 to 15 May 2004.
  for (const Cas& c : cas)
    EXPECT_EQ(DateEnTexte(c.n, QString::fromUtf8(c.texte)), QString::fromUtf8(c.attendu)) << c.n << " " << c.texte;
}

TEST(SizeDateTexts, DatesFollowTheLocale)
{
  // A Tuesday with a single-digit hour, a Thursday at midnight, and a Sunday afternoon, so that
  // hour padding, time dropping and AM/PM can each be seen.
  const int32_t mardi = DateHeureEnDateFichier(QDate(2004, 5, 11), QTime(9, 5, 0));
  const int32_t jeudi = DateHeureEnDateFichier(QDate(2004, 5, 13), QTime(0, 0, 0));
  const int32_t dimanche = DateHeureEnDateFichier(QDate(2004, 5, 9), QTime(14, 3, 22));
  const QLocale cs(QLocale::Czech);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Accented first letters stay lower case.
  EXPECT_EQ(DateEnTexte(mardi, QString(), cs), QString::fromUtf8("út 11.05.04 9:05:00"));
  // Midnight drops the time under every locale, here Czech with its dotted short date.
  EXPECT_EQ(DateEnTexte(jeudi, QString(), cs), QString::fromUtf8("čt 13.05.04"));
  EXPECT_EQ(DateEnTexte(-1, QStringLiteral("11.05.04 9:05"), cs), QString::fromUtf8("út 11.05.04 9:05:00"));
  // A month-first locale with a 12-hour clock gives 5/9/04 for 9 May and 2:03:22 PM for 14:03:22.
  EXPECT_EQ(DateEnTexte(dimanche, QString(), us), QStringLiteral("Su 5/9/04 2:03:22 PM"));
  // A text parsed in the US locale is read month first, unlike the day-first record texts.
  EXPECT_EQ(DateEnTexte(-1, QStringLiteral("5/9/2004 14:03:22"), us), QStringLiteral("Su 5/9/04 2:03:22 PM"));
}

// The records' date texts are always day first, whatever the user's
// locale reads: a month-first locale shows the same day, in its own format.
TEST(SizeDateTexts, MetadataDatesAreReadDayFirstInEveryLocale)
{
  const QLocale fr(QLocale::French, QLocale::France);
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  struct Cas { const char* texte; const char* fr; const char* us; };
  // 25/12 can only be day first, which shows the US output swaps it to 12/25. A 13th month or a 31
  // February fails the day-first reading, so the output is empty.
  const Cas cas[] = {
    {"12/06/2024 14:32:07", "Me 12/06/2024 14:32:07", "We 6/12/24 2:32:07 PM"},
    {"25/12/2004 08:05:00", "Sa 25/12/2004 08:05:00", "Sa 12/25/04 8:05:00 AM"},  // no month 25
    {"03/04/2005", "Di 03/04/2005", "Su 4/3/05"},                                  // IPTC: no time
    {"01/02/2003 00:00:00", "Sa 01/02/2003", "Sa 2/1/03"},                         // midnight: no time
    // A camera's blank date, the reader's layout of a damaged field, no date.
    {"  /  /       :  :  ", "", ""}, {"31/02/2004", "", ""}, {"12/13/2004", "", ""},
    {"2004/06/12", "", ""}, {"", "", ""}, {"12/06/2024 25:00:00", "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(DateMDEnTexte(QString::fromLatin1(c.texte), fr), QString::fromUtf8(c.fr));
    EXPECT_EQ(DateMDEnTexte(QString::fromLatin1(c.texte), us), QString::fromUtf8(c.us));
  }
  // The default locale is the one the texts follow.
  EXPECT_EQ(DateMDEnTexte(QStringLiteral("12/06/2024 14:32:07")), QStringLiteral("Me 12/06/2024 14:32:07"));
}

TEST(SizeDateTexts, TheLongTimeLosesTheWholeTimeZoneField)
{
  const int32_t dimanche = DateHeureEnDateFichier(QDate(2004, 5, 9), QTime(14, 3, 22));
  struct Cas { const char* locale; const char* attendu; };
  const Cas cas[] = {
    {"es_ES", "Do 9/5/04 14:03:22"},              // "H:mm:ss (t)"
    {"ca_ES", "Dg 9/5/04 14:03:22"},              // "H:mm:ss (t)"
    {"de_DE", "So 09.05.04 14:03:22"},            // "HH:mm:ss t"
    {"en_US", "Su 5/9/04 2:03:22 PM"},            // "h:mm:ss AP t"
    {"ja_JP", "日 2004/05/09 14時03分22秒"},      // "H時mm分ss秒 t"
    {"fr_FR", "Di 09/05/2004 14:03:22"},          // "HH:mm:ss t"
    {"fr_CA", "Di 2004-05-09 14 h 03 min 22 s"},  // "HH 'h' mm 'min' ss 's' t"
    {"be_BY", "нд 9.05.04 14:03:22"},             // "HH:mm:ss, t"
    {"sq_AL", "Di 9.5.04 2:03:22 E PASDITES"},    // "h:mm:ss AP, t"
    {"bg_BG", "нд 9.05.04 г. 14:03:22 ч."},       // "H:mm:ss 'ч'. t": the dot ends "ч."
    {"zh_HK", "週日 9/5/2004 下午2:03:22"},       // "t APh:mm:ss"
    {"yue_HK", "星期 2004/5/9 下午2:03:22"},      // "APh:mm:ss [t]"
  };
  // Each locale's long time format has its zone field removed together with any brackets, comma or
  // space that joined it. In bg_BG, the dot after ч stays.
  for (const Cas& c : cas)
    EXPECT_EQ(DateEnTexte(dimanche, QString(), QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.attendu))
        << c.locale;

  // Every locale Qt knows: no bracket, no separator left at either end or
  // doubled where the field was.
  for (const QLocale& loc : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QString t = DateEnTexte(dimanche, QString(), loc);
    SCOPED_TRACE(loc.name().toStdString() + " " + loc.timeFormat(QLocale::LongFormat).toStdString());
    ASSERT_FALSE(t.isEmpty());
    // A fragment only counts when the locale's own short date does not already hold it. Some short
    // dates carry commas or doubled spaces themselves.
    for (const char* interdit : {"(", ")", "[", "]", "  ", "  ", " ,", ", "})
      EXPECT_FALSE(t.contains(QString::fromUtf8(interdit)) && !loc.toString(QDate(2004, 5, 9), QLocale::ShortFormat)
                       .contains(QString::fromUtf8(interdit)))
          << t.toStdString();
    // The final character shows whether a separator was left behind at the end where the zone
    // field stood.
    EXPECT_FALSE(t.back().isSpace() || t.back() == QLatin1Char(',')) << t.toStdString();
  }
}

TEST(SizeDateTexts, UnderTheCLocaleTextsAreFrench)
{
  // A fresh process on a machine left at the C locale, through the start-up
  // step of the regional settings.
  const QLocale avant;
  // Sets both the default QLocale and the regional settings to C, as at start-up on such a
  // machine.
  QLocale::setDefault(QLocale::c());
  InitReglagesRegionaux(QLocale::c());
  const auto P = [](int a, int mo, int j, int h, int mi, int s) {
    return DateHeureEnDateFichier(QDate(a, mo, j), QTime(h, mi, s));
  };
  EXPECT_EQ(TailleKoEnTexte(37.91L), QStringLiteral("37,91 Ko"));
  // 38820 / 1024 = 37.910… rounds to 37,91, matching the kilobyte form above.
  EXPECT_EQ(TailleEnTexte(38820), QStringLiteral("37,91 Ko"));
  // The quotient of two integers, 3791 / 100, is printed to 2 decimals with the French comma.
  EXPECT_EQ(TexteQuotient(3791, 100, 2), QStringLiteral("37,91"));
  EXPECT_EQ(DateEnTexte(P(2026, 12, 15, 9, 30, 0), QString()), QStringLiteral("Ma 15/12/2026 09:30:00"));
  QStringList jours;
  // 13 to 19 December 2026 runs Sunday to Saturday, so the seven prefixes give every weekday
  // abbreviation in order.
  for (int j = 13; j <= 19; ++j)
    jours << DateEnTexte(P(2026, 12, j, 0, 0, 0), QString()).left(2);
  EXPECT_EQ(jours.join(QLatin1Char(' ')), QStringLiteral("Di Lu Ma Me Je Ve Sa"));
  EXPECT_EQ(DateEnTexte(-1, QStringLiteral("15/12/2026 09:30"), QLocale()), QStringLiteral("Ma 15/12/2026 09:30:00"));
  // Restores the earlier default so that later tests keep the locale they expect.
  QLocale::setDefault(avant);
}

TEST(SizeDateTexts, Droite)
{
  struct Cas { const char* s; int32_t n; const char* attendu; };
  // A count past the length returns the whole string; zero or a negative count returns empty.
  const Cas cas[] = {
    {"abc", 5, "abc"}, {"abc", 3, "abc"}, {"abc", 2, "bc"}, {"abc", 0, ""}, {"abc", -1, ""},
    {"", 2, ""}, {"/photos/2004/", 5, "2004/"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(Droite(QString::fromUtf8(c.s), c.n), QString::fromUtf8(c.attendu)) << c.s << " " << c.n;
}
