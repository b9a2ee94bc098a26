// Display texts of EXIF values: rounding of quotients, the locale's decimal
// separator, the date form and the French value tables.
#include <gtest/gtest.h>

#include "imagefiles/DecimalText.h"
#include "imagefiles/ExifValues.h"
#include "imagefiles/FileText.h"

#include <QLocale>

using namespace lv;

namespace {

struct TCasRationnel {
  const char* nom;
  std::optional<QString> (*conversion)(int32_t, int32_t);
  int32_t n, d;
  const char* attendu;  // nullptr: the field stays as it was
};

const TCasRationnel kCasRationnels[] = {
  {"vitesse 1/250", TexteVitesse, 1, 250, "1/250"},
  {"vitesse 10/25: 2.5 rounds up", TexteVitesse, 10, 25, "1/3"},
  {"vitesse 2/1", TexteVitesse, 2, 1, "2"},
  {"vitesse 15/10: 1.5 rounds up", TexteVitesse, 15, 10, "2"},
  {"vitesse 1/1", TexteVitesse, 1, 1, "1"},
  {"vitesse 10/1300: 130 exactly", TexteVitesse, 10, 1300, "1/130"},
  {"vitesse 3/1000: 333.33 rounds down", TexteVitesse, 3, 1000, "1/333"},
  {"vitesse numerator 0", TexteVitesse, 0, 250, nullptr},
  {"vitesse denominator 0", TexteVitesse, 1, 0, nullptr},
  {"vitesse negative", TexteVitesse, -1, 250, nullptr},
  {"diaphragme 56/10", TexteDiaphragme, 56, 10, "5,6"},
  {"diaphragme 8/1", TexteDiaphragme, 8, 1, "8"},
  {"diaphragme 80/10 is whole", TexteDiaphragme, 80, 10, "8"},
  {"diaphragme 21/4: 5.25 rounds up", TexteDiaphragme, 21, 4, "5,3"},
  {"diaphragme 63/20: 3.15 rounds up though not exact in binary", TexteDiaphragme, 63, 20, "3,2"},
  {"diaphragme 1/3", TexteDiaphragme, 1, 3, "0,3"},
  {"diaphragme denominator negative", TexteDiaphragme, 56, -10, nullptr},
  {"focale 50/1", TexteFocale, 50, 1, "50"},
  {"focale 183/10", TexteFocale, 183, 10, "18,30"},
  {"focale 201/200: 1.005 rounds up", TexteFocale, 201, 200, "1,01"},
  {"focale 2/3", TexteFocale, 2, 3, "0,67"},
  {"focale largest numerator", TexteFocale, 2147483647, 2, "1073741823,50"},
  {"focale largest denominator", TexteFocale, 1, 2147483647, "0,00"},
  {"focale numerator 0", TexteFocale, 0, 1, nullptr},
};

} // namespace

TEST(ExifValues, RationalsRoundHalvesAwayFromZeroWithTheLocaleSeparator)
{
  for (const TCasRationnel& c : kCasRationnels) {
    SCOPED_TRACE(c.nom);
    const auto r = c.conversion(c.n, c.d);
    if (!c.attendu)
      EXPECT_FALSE(r.has_value()) << r.value_or(QString()).toStdString();
    else
      EXPECT_EQ(r.value_or(QStringLiteral("<none>")).toStdString(), c.attendu);
  }
}

TEST(ExifValues, SeparatorFollowsTheDefaultLocale)
{
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto r = TexteDiaphragme(56, 10);
  const QString q = TexteQuotient(-5, 2, 0);
  QLocale::setDefault(avant);
  EXPECT_EQ(r.value_or(QString()), QStringLiteral("5.6"));
  EXPECT_EQ(q, QStringLiteral("-3"));  // away from zero on both sides
  EXPECT_EQ(TexteDiaphragme(56, 10).value_or(QString()), QStringLiteral("5,6"));
}

TEST(ExifValues, DatesOfNineteenCharactersAreReordered)
{
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
    {"2024:03:15 14:30:05", "15/03/2024 14:30:05"},
    // Blanks and colons of the same length: blanks around the slashes.
    {"    :  :     :  :  ", "  /  /       :  :  "},
    {"2024:03:15", nullptr},
    {"2024:03:15 14:30:05 ", nullptr},
    {"", nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    const auto r = TexteDateExif(QString::fromLatin1(c.texte));
    if (!c.attendu)
      EXPECT_FALSE(r.has_value());
    else
      EXPECT_EQ(r.value_or(QString()).toStdString(), c.attendu);
  }
}

TEST(ExifValues, TablesGiveTheirTextOnlyInsideTheirRange)
{
  EXPECT_EQ(TexteModeExpo(0).value_or(QString()), QStringLiteral("non défini"));
  EXPECT_EQ(TexteModeExpo(3).value_or(QString()), QStringLiteral("priorité Ouverture"));
  EXPECT_EQ(TexteModeExpo(8).value_or(QString()), QStringLiteral("mode Paysage"));
  EXPECT_FALSE(TexteModeExpo(9).has_value());
  EXPECT_FALSE(TexteModeExpo(-1).has_value());
  EXPECT_EQ(TexteModeMesure(2).value_or(QString()), QStringLiteral("Pondérée centrale"));
  EXPECT_EQ(TexteModeMesure(6).value_or(QString()), QStringLiteral("Partielle"));
  EXPECT_FALSE(TexteModeMesure(7).has_value());
  EXPECT_FALSE(TexteModeMesure(255).has_value());
  // Bit 0 of the flash value says whether it fired.
  EXPECT_EQ(TexteFlash(0), QStringLiteral("Non"));
  EXPECT_EQ(TexteFlash(0x10), QStringLiteral("Non"));
  EXPECT_EQ(TexteFlash(0x19), QStringLiteral("Oui"));
  EXPECT_EQ(TexteFlash(-1), QStringLiteral("Oui"));
}

TEST(ExifValues, WhiteBalanceIsFollowedByTheLightSource)
{
  const struct {
    int32_t nBalance, nSource;
    const char* attendu;
  } cas[] = {
    {0, -1, "Automatique"},
    {1, -1, "Manuelle"},
    {0, 5, "Automatique "},  // codes 5 to 8 have empty texts
    {1, 9, "Manuelle Ensoleillé"},
    {0, 21, "Automatique D65"},
    {1, 24, "Manuelle Tungstène"},
    {-1, 3, nullptr},  // a light source alone gives nothing
    {2, 3, nullptr},
    {-1, -1, nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nBalance << " " << c.nSource);
    const auto r = TexteBalanceBlancs(c.nBalance, c.nSource);
    if (!c.attendu)
      EXPECT_FALSE(r.has_value());
    else
      EXPECT_EQ(r.value_or(QString()).toStdString(), c.attendu);
  }
}

TEST(FileText, Windows1252AndTrimmingOfControlCharacters)
{
  EXPECT_EQ(TexteWindows1252(QByteArray("\x80 \xE9t\xE9 \x9C\x85", 8)), QString::fromUtf8("€ été œ…"));
  // Bytes the code page leaves unassigned keep their code point.
  EXPECT_EQ(TexteWindows1252(QByteArray("\x81\x8D", 2)), QString(QChar(0x81)) + QChar(0x8D));
  EXPECT_EQ(SansBlancsAuxBouts(QString::fromLatin1(" \t\x01\0Canon\tEOS\x1F \0", 16)),
            QStringLiteral("Canon\tEOS"));
  EXPECT_EQ(SansBlancsAuxBouts(QString::fromLatin1("\0\0\0", 3)), QString());
  EXPECT_EQ(SansBlancsAuxBouts(QString::fromUtf8("\u00A0x\u00A0")), QString::fromUtf8("\u00A0x\u00A0"));
}

// A metadata value that is valid UTF-8 and not plain ASCII is UTF-8; any
// other is Windows-1252, as before.
TEST(FileText, ValidUtf8IsUtf8AndEverythingElseWindows1252)
{
  const struct {
    const char* nom;
    QByteArray octets;
    bool lCoupe;
    QString attendu;
  } cas[] = {
      {"plain ASCII", "Canon EOS 5D", false, QStringLiteral("Canon EOS 5D")},
      {"UTF-8 of two, three and four bytes", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7", false,
       QString::fromUtf8("Café € 📷")},
      {"Windows-1252", "Caf\xE9 \x80", false, QString::fromUtf8("Café €")},
      {"UTF-8 then a stray byte", "Caf\xC3\xA9 th\xE9", false, QString::fromUtf8("CafÃ© thé")},
      {"an overlong form is no UTF-8", "\xC0\xA9", false, QString::fromUtf8("À©")},
      {"nor a surrogate", "\xED\xA0\x80", false, QString::fromUtf8("í\u00A0€")},
      {"nor a code point beyond U+10FFFF", "\xF4\x90\x80\x80", false, QString::fromUtf8("ô\u0090€€")},
      {"UTF-8 cut short", "\xC3\xA9t\xC3", false, QString::fromUtf8("Ã©tÃ")},
      {"UTF-8 cut short by a size limit", "\xC3\xA9t\xC3", true, QString::fromUtf8("ét")},
      {"a size limit leaves other bytes alone", "\xC3\xA9t\xFF", true, QString::fromUtf8("Ã©tÿ")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(TexteDeFichier(c.octets, c.lCoupe), c.attendu);
  }
  EXPECT_EQ(TexteDeFichier(QByteArray()), QString());
}
