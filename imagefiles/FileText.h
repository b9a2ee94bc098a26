#pragma once
// Texts found inside image files: 8-bit text in the Windows code page
// (Windows-1252) unless the file declares otherwise, and the trimming that
// the metadata texts get.
#include <QByteArray>
#include <QString>

namespace lv {

// Decodes 8-bit Windows-1252 text, one character per byte. The five byte
// values that code page leaves unassigned keep their own code point, as
// Windows itself decodes them.
QString TexteWindows1252(const char* pOctets, qsizetype nLong);
inline QString TexteWindows1252(const QByteArray& octets)
{
  return TexteWindows1252(octets.constData(), octets.size());
}

// A text of a metadata value: decoded as UTF-8 when its bytes are valid
// UTF-8 and not all ASCII (what current cameras and programs write), else
// as Windows-1252 (plain ASCII reads the same either way). lCoupe says the
// bytes were cut at a size limit: an unfinished UTF-8 sequence at their end
// is then the cut's doing, and is dropped when the rest is UTF-8.
QString TexteDeFichier(const char* pOctets, qsizetype nLong, bool lCoupe = false);
inline QString TexteDeFichier(const QByteArray& octets, bool lCoupe = false)
{
  return TexteDeFichier(octets.constData(), octets.size(), lCoupe);
}

// Removes every character up to the blank (NUL and the other control
// characters included) at both ends; QString::trimmed only knows Unicode
// white space.
QString SansBlancsAuxBouts(const QString& cTexte);

} // namespace lv
