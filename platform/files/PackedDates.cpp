#include "platform/files/PackedDates.h"

#include "platform/files/FileNames.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace lv {

int32_t DateHeureEnDateFichier(const QDate& d, const QTime& t)
{
  if (!d.isValid() || !t.isValid() || d.year() < 1980 || d.year() > 2107)
    return kSansDateFichier;
  const uint32_t v = (uint32_t(d.year() - 1980) << 25) | (uint32_t(d.month()) << 21) | (uint32_t(d.day()) << 16)
                     | (uint32_t(t.hour()) << 11) | (uint32_t(t.minute()) << 5) | uint32_t(t.second() / 2);
  return static_cast<int32_t>(v);
}

int32_t DateHeureEnDateFichier(const QDateTime& dt)
{
  if (!dt.isValid())
    return kSansDateFichier;
  const QDateTime local = dt.toLocalTime();
  return DateHeureEnDateFichier(local.date(), local.time());
}

bool DateFichierEnDateHeure(int32_t nDate, QDate& d, QTime& t)
{
  const auto v = static_cast<uint32_t>(nDate);
  const int nAnnee = 1980 + int(v >> 25);
  const int nMois = int((v >> 21) & 0x0F);
  const int nJour = int((v >> 16) & 0x1F);
  const int nHeure = int((v >> 11) & 0x1F);
  const int nMinute = int((v >> 5) & 0x3F);
  const int nSeconde = 2 * int(v & 0x1F);
  if (!QDate::isValid(nAnnee, nMois, nJour) || !QTime::isValid(nHeure, nMinute, nSeconde))
    return false;
  d = QDate(nAnnee, nMois, nJour);
  t = QTime(nHeure, nMinute, nSeconde);
  return true;
}

QDateTime DateFichierEnDateTime(int32_t nDate)
{
  QDate d;
  QTime t;
  if (!DateFichierEnDateHeure(nDate, d, t))
    return {};
  return QDateTime(d, t);
}

int32_t DateFichierDeSecondes(int64_t nSecondes)
{
  // The system's own local time, as Qt's local time is made, in the time
  // zone as last read (tzset), so that a listing does not look at the
  // time-zone file again for every file.
  const time_t t = static_cast<time_t>(nSecondes);
  struct tm l;
  if (int64_t(t) != nSecondes || !localtime_r(&t, &l))
    return kSansDateFichier;
  const int nAnnee = l.tm_year + 1900;
  if (nAnnee < 1980 || nAnnee > 2107)
    return kSansDateFichier;
  // A leap second (60, under a time zone that counts them) stays in its minute.
  const int nSeconde = std::min(l.tm_sec, 59);
  const uint32_t v = (uint32_t(nAnnee - 1980) << 25) | (uint32_t(l.tm_mon + 1) << 21) | (uint32_t(l.tm_mday) << 16)
                     | (uint32_t(l.tm_hour) << 11) | (uint32_t(l.tm_min) << 5) | uint32_t(nSeconde / 2);
  return static_cast<int32_t>(v);
}

int32_t DateFichierDe(const QString& cChemin)
{
  struct stat st;
  const QByteArray c = OctetsDuNom(cChemin);
  if (c.isEmpty() || ::stat(c.constData(), &st) != 0)
    return kSansDateFichier;
  tzset();
  return DateFichierDeSecondes(st.st_mtim.tv_sec);
}

} // namespace lv
