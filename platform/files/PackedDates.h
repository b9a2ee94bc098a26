#pragma once
// Packed file dates: the 32-bit date-and-time form that folder listings give
// and the settings and thumbnail code compare. Local time, two-second
// resolution, years 1980 to 2107:
//   bits 25-31 year - 1980, 21-24 month, 16-20 day,
//   bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2.
// A date outside that range has no packed form; -1 stands for "none" (it
// is never a valid packed date: its month would be 15).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

namespace lv {

inline constexpr int32_t kSansDateFichier = -1;

// The packed form of a local date and time (odd seconds and milliseconds
// dropped), or kSansDateFichier when it is invalid or outside 1980-2107.
int32_t DateHeureEnDateFichier(const QDate& d, const QTime& t);
int32_t DateHeureEnDateFichier(const QDateTime& dt);  // taken in local time

// Unpacks; false when a field is no valid date or time (month 0, 31 April,
// hour 24, 60 seconds ...), and the out-values are then untouched.
bool DateFichierEnDateHeure(int32_t nDate, QDate& d, QTime& t);
// The same as a local date-time; invalid when the value is no valid date.
QDateTime DateFichierEnDateTime(int32_t nDate);

// The packed form of a file time (seconds since 1970, taken in local time),
// the same as DateHeureEnDateFichier gives for it, in the time zone as the
// system last read it: a listing calls tzset() once before its files.
int32_t DateFichierDeSecondes(int64_t nSecondes);

// The packed last-modification time of a file or folder (local time), or
// kSansDateFichier when it cannot be read or has no packed form.
int32_t DateFichierDe(const QString& cChemin);

} // namespace lv
