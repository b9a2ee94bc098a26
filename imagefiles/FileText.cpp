#include "imagefiles/FileText.h"

namespace lv {

namespace {
// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kPlage80[32] = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString TexteWindows1252(const char* pOctets, qsizetype nLong)
{
  QString c;
  if (!pOctets || nLong <= 0)
    return c;
  c.resize(nLong);
  QChar* out = c.data();
  for (qsizetype i = 0; i < nLong; ++i) {
    const auto b = static_cast<unsigned char>(pOctets[i]);
    out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kPlage80[b - 0x80]) : QChar(char16_t(b));
  }
  return c;
}

namespace {

// The length of the longest prefix of whole, valid UTF-8 sequences (no
// overlong form, no surrogate, nothing beyond U+10FFFF); lFinInachevee
// tells whether what follows is the start of a valid sequence that the end
// of the bytes cuts short.
qsizetype PrefixeUTF8(const unsigned char* p, qsizetype n, bool& lNonASCII, bool& lFinInachevee)
{
  lNonASCII = false;
  lFinInachevee = false;
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int nSuite;
    unsigned char nMin = 0x80, nMax = 0xBF;  // bounds of the byte after the first
    if (b >= 0xC2 && b <= 0xDF) {
      nSuite = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      nSuite = 2;
      if (b == 0xE0)
        nMin = 0xA0;
      else if (b == 0xED)
        nMax = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      nSuite = 3;
      if (b == 0xF0)
        nMin = 0x90;
      else if (b == 0xF4)
        nMax = 0x8F;
    } else {
      return i;
    }
    for (int k = 1; k <= nSuite; ++k) {
      if (i + k >= n) {
        lFinInachevee = true;
        return i;
      }
      const unsigned char c = p[i + k];
      if (k == 1 ? (c < nMin || c > nMax) : (c < 0x80 || c > 0xBF))
        return i;
    }
    lNonASCII = true;
    i += 1 + nSuite;
  }
  return i;
}

} // namespace

QString TexteDeFichier(const char* pOctets, qsizetype nLong, bool lCoupe)
{
  if (!pOctets || nLong <= 0)
    return {};
  bool lNonASCII = false, lFinInachevee = false;
  const qsizetype n = PrefixeUTF8(reinterpret_cast<const unsigned char*>(pOctets), nLong, lNonASCII, lFinInachevee);
  if (lNonASCII && (n == nLong || (lCoupe && lFinInachevee)))
    return QString::fromUtf8(pOctets, n);
  return TexteWindows1252(pOctets, nLong);
}

QString SansBlancsAuxBouts(const QString& cTexte)
{
  qsizetype nDebut = 0;
  qsizetype nFin = cTexte.size();
  while (nDebut < nFin && cTexte.at(nDebut).unicode() <= 0x20)
    ++nDebut;
  while (nFin > nDebut && cTexte.at(nFin - 1).unicode() <= 0x20)
    --nFin;
  if (nDebut == 0 && nFin == cTexte.size())
    return cTexte;
  return cTexte.mid(nDebut, nFin - nDebut);
}

} // namespace lv
