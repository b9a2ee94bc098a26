#pragma once
// The short texts of sizes and dates shown in hints, in the metadata panel
// and table and in copied text. They follow the regional settings of the
// default QLocale (the tests set French).
#include <QLocale>
#include <QString>
#include <cstdint>

namespace lv {

// A number with a fixed count of decimals, halves rounded away from zero
// (printf would round the binary value half to even), with the locale's
// decimal separator and no group separators: 1.125 gives "1,13" in French.
QString FormateDecimales(long double x, int nDecimales, const QLocale& loc = QLocale());

// A size in bytes: "%d Oct" up to 1024 bytes, "%.2f Ko" up to 1 MiB,
// "%.2f Mo" above.
QString TailleEnTexte(int64_t nOctets);
// A size in kilobytes: "%.2f Ko" up to 1024, "%.2f Mo" up to 1048576,
// "%.2f Go" above.
QString TailleKoEnTexte(long double xKo);

// A packed file date, or, when nDate is -1, the date-and-time text cDate
// read by the locale's short date format and an optional time, as text:
// the weekday's first two abbreviated letters ("Di"), a blank, the short
// date and, unless the time is 00:00:00, a blank and the long time.
// Empty when the date cannot be read.
QString DateEnTexte(int32_t nDate, const QString& cDate, const QLocale& loc = QLocale());

// The locale's reading of a date text: the short date format's day, month
// and year order and separator, then optionally hours:minutes[:seconds].
// False when the text is no date.
bool TexteEnDateHeure(const QString& cDate, const QLocale& loc, QDate& d, QTime& t);

// The date texts of the EXIF and IPTC records have one layout whatever the
// regional settings: day/month/year, then optionally hours:minutes:seconds.
// Read in that layout, shown as DateEnTexte shows a date; empty when the
// text is no date (a camera's blank date, a damaged field).
bool TexteMDEnDateHeure(const QString& cDate, QDate& d, QTime& t);
QString DateMDEnTexte(const QString& cDate, const QLocale& loc = QLocale());

// The last n characters of s: the whole of s when n >= its length, empty
// when n <= 0.
QString Droite(const QString& s, int32_t n);

} // namespace lv
