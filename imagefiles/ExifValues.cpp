/*
 * Turns EXIF numbers and rationals into display texts. Tables indexed by the field's value give
 * the words, and the rational fields go through TexteQuotient's exact rounding. Each function that
 * returns an optional answers nullopt for a value outside its table or a term below 1, so the
 * caller keeps the text it already had.
 */
#include "imagefiles/ExifValues.h"

#include "imagefiles/DecimalText.h"

namespace lv {

const std::array<QString, 9> ModesExpo = {
  QStringLiteral("non défini"), QStringLiteral("Manuel"), QStringLiteral("Programmé"),
  QStringLiteral("priorité Ouverture"), QStringLiteral("priorité Vitesse"),
  QStringLiteral("programme Créatif"), QStringLiteral("programme Action"),
  QStringLiteral("mode Portrait"), QStringLiteral("mode Paysage"),
};

const std::array<QString, 7> ModesMesure = {
  QStringLiteral("inconnue"), QStringLiteral("Pondérée"), QStringLiteral("Pondérée centrale"),
  QStringLiteral("Spot"), QStringLiteral("Multi-Spot"), QStringLiteral("Multi-zones"),
  QStringLiteral("Partielle"),
};

const std::array<QString, 2> NonOui = {QStringLiteral("Non"), QStringLiteral("Oui")};

const std::array<QString, 2> BalancesBlancs = {QStringLiteral("Automatique"), QStringLiteral("Manuelle")};

// Indexed by the light source value; empty entries are values with no name, index 0 among them.
const std::array<QString, 25> SourcesLumiere = {
  QString(),
  QStringLiteral("Lumière du jour"), QStringLiteral("Fluorescent"), QStringLiteral("Incandescent"),
  QStringLiteral("Flash"), QString(), QString(), QString(), QString(),
  QStringLiteral("Ensoleillé"), QStringLiteral("Nuageux"), QStringLiteral("Ombre"),
  QStringLiteral("5700-7100 K"), QStringLiteral("4600-5400 K"), QStringLiteral("3900-4500 K"),
  QStringLiteral("3200-3700 K"), QString(),
  QStringLiteral("Standard A"), QStringLiteral("Standard B"), QStringLiteral("Standard C"),
  QStringLiteral("D55"), QStringLiteral("D65"), QStringLiteral("D75"), QStringLiteral("D50"),
  QStringLiteral("Tungstène"),
};

std::optional<QString> TexteVitesse(int32_t n, int32_t d)
{
  if (n < 1 || d < 1)
    return std::nullopt;
  // An exposure under a second is shown as its rounded inverse: 10/2500 gives 1/250.
  if (n < d)
    return QStringLiteral("1/") + TexteQuotient(d, n, 0);
  // Otherwise whole seconds, halves rounded up: 3/2 gives 2.
  return TexteQuotient(n, d, 0);
}

namespace {
std::optional<QString> TexteRationnel(int32_t n, int32_t d, int nDecimales)
{
  if (n < 1 || d < 1)
    return std::nullopt;
  // Whole values keep no decimals: an f-number of 80/10 gives 8, while 56/10 gives 5,6 with the
  // default locale's separator.
  if (n % d == 0)
    return QString::number(n / d);
  return TexteQuotient(n, d, nDecimales);
}
} // namespace

std::optional<QString> TexteDiaphragme(int32_t n, int32_t d) { return TexteRationnel(n, d, 1); }

std::optional<QString> TexteFocale(int32_t n, int32_t d) { return TexteRationnel(n, d, 2); }

std::optional<QString> TexteDateExif(const QString& cTexte)
{
  if (cTexte.size() != 19)
    return std::nullopt;
  // Reorders "YYYY:MM:DD HH:MM:SS" into day/month/year and time; only the length is tested, and
  // the characters in between are taken as they stand.
  return cTexte.mid(8, 2) + QLatin1Char('/') + cTexte.mid(5, 2) + QLatin1Char('/') + cTexte.mid(0, 4) +
         QLatin1Char(' ') + cTexte.mid(11, 8);
}

std::optional<QString> TexteModeExpo(int32_t n)
{
  if (n < 0 || n >= int32_t(ModesExpo.size()))
    return std::nullopt;
  return ModesExpo[size_t(n)];
}

std::optional<QString> TexteModeMesure(int32_t n)
{
  if (n < 0 || n >= int32_t(ModesMesure.size()))
    return std::nullopt;
  return ModesMesure[size_t(n)];
}

// Only bit 0 of the flash value, whether it fired, decides; the other bits are not looked at.
QString TexteFlash(int32_t n) { return NonOui[size_t(n & 1)]; }

std::optional<QString> TexteBalanceBlancs(int32_t nBalBlancs, int32_t nSourceLum)
{
  if (nBalBlancs < 0 || nBalBlancs >= int32_t(BalancesBlancs.size()))
    return std::nullopt;
  QString c = BalancesBlancs[size_t(nBalBlancs)];
  // A light source only follows a known balance mode; 0 and values past the table add nothing.
  if (nSourceLum >= 1 && nSourceLum < int32_t(SourcesLumiere.size()))
    c += QLatin1Char(' ') + SourcesLumiere[size_t(nSourceLum)];
  return c;
}

} // namespace lv
