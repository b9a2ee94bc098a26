/*
 * Turns the kernel's mount table into records: LitTableMontages reads the whole text, and
 * AnalyseLigneMontage takes one line of it, split at single spaces, into device numbers, mount
 * point, file-system type and source, undoing the table's octal escapes in each.
 */
#include "platform/files/MountInfo.h"

#include "platform/files/FileNames.h"

#include <QFile>
#include <QList>

namespace lv {

namespace {

// The mount table writes a space, a tab, a newline and a backslash in a path
// as \040, \011, \012 and \134.
QByteArray DecodeOctal(const QByteArray& s)
{
  QByteArray r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
      // The first digit is 0 to 3 so the value fits one byte: \040 gives 4*8 = 32, and \377 at
      // most 255.
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        r.append(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
        i += 3;
        continue;
      }
    }
    r.append(s[i]);
  }
  return r;
}

} // namespace

bool AnalyseLigneMontage(const QByteArray& ligne, TLigneMontage& r)
{
  const QList<QByteArray> champs = ligne.split(' ');
  if (champs.size() < 10)
    return false;
  qsizetype sep = -1;
  // Optional fields may follow the options (field 5), so the '-' separator is looked for from
  // field 6 on.
  for (qsizetype i = 6; i < champs.size(); ++i)
    if (champs[i] == "-") {
      sep = i;
      break;
    }
  if (sep < 0 || sep + 2 >= champs.size())
    return false;
  const QList<QByteArray> mm = champs[2].split(':');
  if (mm.size() != 2)
    return false;
  r.nMajeur = mm[0].toUInt();
  r.nMineur = mm[1].toUInt();
  r.cPoint = NomDepuisOctets(DecodeOctal(champs[4]));
  r.cType = QString::fromUtf8(DecodeOctal(champs[sep + 1]));
  r.cSource = NomDepuisOctets(DecodeOctal(champs[sep + 2]));
  if (!r.cPoint.startsWith(QLatin1Char('/')))
    return false;
  // The root "/" already ends with one and is kept as it is.
  if (!r.cPoint.endsWith(QLatin1Char('/')))
    r.cPoint += QLatin1Char('/');
  return true;
}

bool LitTableMontages(QByteArray& table, const QString& cFichier)
{
  table.clear();
  // A file of /proc has no size: it is read to its end.
  QFile f(cFichier);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  table = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    table.clear();
    return false;
  }
  return true;
}

} // namespace lv
