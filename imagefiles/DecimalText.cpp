/*
 * Formats a rounded quotient with the locale's separator: the division is done on scaled 128-bit
 * integers, and the result is split into whole and fractional digits.
 */
#include "imagefiles/DecimalText.h"

#include <QLocale>

namespace lv {

QString TexteQuotient(int64_t n, int64_t d, int nDecimales)
{
  if (d == 0 || nDecimales < 0 || nDecimales > 9)
    return QString();
  const bool lNegatif = (n < 0) != (d < 0) && n != 0;
  // Magnitudes in 128 bits: no input, scaled, can overflow.
  unsigned __int128 a = n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
  // As for n, -(d + 1) + 1 takes INT64_MIN's magnitude without overflow.
  const unsigned __int128 b = d < 0 ? static_cast<unsigned __int128>(-(d + 1)) + 1 : static_cast<unsigned __int128>(d);
  uint64_t nEchelle = 1;
  for (int i = 0; i < nDecimales; ++i)
    nEchelle *= 10;
  a *= nEchelle;
  // Half away from zero on the magnitude: floor((2a + b) / 2b).
  const unsigned __int128 r = (2 * a + b) / (2 * b);
  // With n 201, d 200 and two digits: a 20100, r (40200 + 200) / 400 = 101, so whole part 1 and
  // fraction "01".
  const auto nEntier = static_cast<uint64_t>(r / nEchelle);
  const auto nFraction = static_cast<uint64_t>(r % nEchelle);
  QString c;
  // A result that rounds to zero gets no sign: -1/1000 with two digits gives 0,00.
  if (lNegatif && r != 0)
    c += QLatin1Char('-');
  c += QString::number(nEntier);
  if (nDecimales > 0) {
    c += QLocale().decimalPoint();
    c += QString::number(nFraction).rightJustified(nDecimales, QLatin1Char('0'));
  }
  return c;
}

} // namespace lv
