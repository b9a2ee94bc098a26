/*
 * Converts between file-name bytes and QString. NomDepuisOctets decodes with LongueurSequence and
 * escapes each rejected byte into U+DC80..U+DCFF. OctetsDuNom turns those code units back into the
 * same bytes and encodes the rest as UTF-8. The display, upper-casing and detection helpers all
 * test the same escape range, so they agree on which characters are raw bytes.
 */
#include "platform/files/FileNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lv {

namespace {

// A byte 0xE9 that is not part of valid UTF-8 becomes U+DCE9.
constexpr char16_t kEchappe = 0xDC00; // escaped byte b is kEchappe + b, b >= 0x80

bool EstSuite(uint8_t c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when invalid:
// overlong forms, encoded surrogates and code points past U+10FFFF are
// invalid, as the standard says.
int LongueurSequence(const uint8_t* p, qsizetype n, char32_t& cp)
{
  const uint8_t c = p[0];
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  int l;
  char32_t min;
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  if (c >= 0xC2 && c <= 0xDF) {
    l = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    l = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    l = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the data is invalid.
  if (n < l)
    return 0;
  for (int i = 1; i < l; ++i) {
    if (!EstSuite(p[i]))
      return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // E0 80 80 gives 0, below 0x800, so it is rejected as overlong; ED A0 80 gives 0xD800, a
  // surrogate, and is rejected too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return l;
}

// Windows-1252 characters of 0x80..0x9F; 0 where the code page has none.
constexpr char16_t kCp1252[32] = {
  0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

QString NomDepuisOctets(const QByteArray& octets)
{
  const auto* p = reinterpret_cast<const uint8_t*>(octets.constData());
  const qsizetype n = octets.size();
  QString s;
  s.reserve(n);
  for (qsizetype i = 0; i < n;) {
    char32_t cp = 0;
    const int l = LongueurSequence(p + i, n - i, cp);
    // Only the lead byte is escaped and decoding restarts at the next byte, so valid text after a
    // bad byte still decodes normally.
    if (l == 0) {
      s.append(QChar(char16_t(kEchappe + p[i])));
      ++i;
      continue;
    }
    if (cp < 0x10000) {
      s.append(QChar(char16_t(cp)));
    } else {
      s.append(QChar(QChar::highSurrogate(cp)));
      s.append(QChar(QChar::lowSurrogate(cp)));
    }
    i += l;
  }
  return s;
}

QString NomDepuisOctets(const char* octets)
{
  // A null pointer gives an empty name.
  return octets ? NomDepuisOctets(QByteArray::fromRawData(octets, qsizetype(std::strlen(octets)))) : QString();
}

QByteArray OctetsDuNom(const QString& cNom)
{
  QByteArray b;
  b.reserve(cNom.size());
  const qsizetype n = cNom.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = cNom.at(i).unicode();
    char32_t cp = u;
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(cNom.at(i + 1).unicode())) {
      cp = QChar::surrogateToUcs4(u, cNom.at(i + 1).unicode());
      ++i;
    } else if (u >= kEchappe + 0x80 && u <= kEchappe + 0xFF) {
      b.append(char(u - kEchappe));
      continue;
    } else if (QChar::isSurrogate(u)) {
      // That U+FFFD is then encoded as EF BF BD.
      cp = 0xFFFD; // a lone surrogate no name can hold
    }
    if (cp < 0x80) {
      b.append(char(cp));
    } else if (cp < 0x800) {
      b.append(char(0xC0 | (cp >> 6)));
      b.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      b.append(char(0xE0 | (cp >> 12)));
      b.append(char(0x80 | ((cp >> 6) & 0x3F)));
      b.append(char(0x80 | (cp & 0x3F)));
    } else {
      b.append(char(0xF0 | (cp >> 18)));
      b.append(char(0x80 | ((cp >> 12) & 0x3F)));
      b.append(char(0x80 | ((cp >> 6) & 0x3F)));
      b.append(char(0x80 | (cp & 0x3F)));
    }
  }
  return b;
}

QString NomAffichable(const QString& cNom)
{
  if (!NomAOctetsBruts(cNom))
    return cNom;
  QString s = cNom;
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if (u < kEchappe + 0x80 || u > kEchappe + 0xFF)
      continue;
    const uint8_t b = uint8_t(u - kEchappe);
    // Bytes 0xA0..0xFF are the same characters in Windows-1252 and Unicode, so the byte serves as
    // the code point; 0x80..0x9F go through the table, whose zero entries give U+FFFD.
    if (b >= 0xA0)
      c = QChar(char16_t(b));
    else
      c = QChar(kCp1252[b - 0x80] ? kCp1252[b - 0x80] : char16_t(0xFFFD));
  }
  return s;
}

QString NomEnMajuscules(const QString& cNom)
{
  if (!NomAOctetsBruts(cNom))
    return cNom.toUpper();
  // The text between escaped bytes is upper-cased run by run.
  QString r;
  r.reserve(cNom.size());
  qsizetype debut = 0;
  // The loop runs one step past the end so that the last run of text is flushed too.
  for (qsizetype i = 0; i <= cNom.size(); ++i) {
    const bool lFin = i == cNom.size();
    const char16_t u = lFin ? 0 : cNom.at(i).unicode();
    if (!lFin && (u < kEchappe + 0x80 || u > kEchappe + 0xFF))
      continue;
    r += QStringView(cNom).sliced(debut, i - debut).toString().toUpper();
    // Each escaped unit is copied unchanged, so names that differ only in raw bytes stay
    // different.
    if (!lFin)
      r += QChar(u);
    debut = i + 1;
  }
  return r;
}

bool NomAOctetsBruts(const QString& cNom)
{
  for (const QChar c : cNom) {
    const char16_t u = c.unicode();
    if (u >= kEchappe + 0x80 && u <= kEchappe + 0xFF)
      return true;
  }
  return false;
}

int CompareOctets(const QString& a, const QString& b)
{
  const QByteArray x = OctetsDuNom(a);
  const QByteArray y = OctetsDuNom(b);
  // memcmp compares unsigned bytes; when the prefixes are equal the shorter name sorts first, so
  // ab comes before abc.
  const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
  if (c != 0)
    return c < 0 ? -1 : 1;
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

} // namespace lv
