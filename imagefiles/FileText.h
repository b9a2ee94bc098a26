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

// Removes every character up to the blank (NUL and the other control
// characters included) at both ends; QString::trimmed only knows Unicode
// white space.
QString SansBlancsAuxBouts(const QString& cTexte);

} // namespace lv
