#include "grid/SizeDateTexts.h"

#include "platform/files/PackedDates.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace lv {

QString FormateDecimales(long double x, int nDecimales, const QLocale& loc)
{
  nDecimales = std::clamp(nDecimales, 0, 18);
  if (!std::isfinite(x))
    return QString::number(double(x));
  uint64_t nEchelle = 1;
  for (int i = 0; i < nDecimales; ++i)
    nEchelle *= 10;
  const long double r = std::round(std::fabs(x) * static_cast<long double>(nEchelle));
  QString s;
  if (r < 9.0e18L) {
    const auto u = static_cast<uint64_t>(r);
    if (x < 0 && u != 0)
      s += QLatin1Char('-');
    s += QString::number(u / nEchelle);
    if (nDecimales > 0)
      s += loc.decimalPoint() + QString::number(u % nEchelle).rightJustified(nDecimales, QLatin1Char('0'));
    return s;
  }
  // Far beyond any size: no half is left to round at this magnitude.
  char tampon[128];
  std::snprintf(tampon, sizeof tampon, "%.*Lf", nDecimales, x);
  s = QString::fromLatin1(tampon);
  s.replace(QLatin1Char('.'), loc.decimalPoint());
  return s;
}

QString TailleEnTexte(int64_t nOctets)
{
  if (nOctets > 1048576)
    return FormateDecimales(static_cast<long double>(nOctets) / 1048576.0L, 2) + QStringLiteral(" Mo");
  if (nOctets > 1024)
    return FormateDecimales(static_cast<long double>(nOctets) / 1024.0L, 2) + QStringLiteral(" Ko");
  return QString::number(nOctets) + QStringLiteral(" Oct");
}

QString TailleKoEnTexte(long double xKo)
{
  if (xKo > 1048576.0L)
    return FormateDecimales(xKo / 1048576.0L, 2) + QStringLiteral(" Go");
  if (xKo > 1024.0L)
    return FormateDecimales(xKo / 1024.0L, 2) + QStringLiteral(" Mo");
  return FormateDecimales(xKo, 2) + QStringLiteral(" Ko");
}

namespace {

// The first character of the format, outside quoted text, that is neither a
// letter nor a blank: the separator between its fields.
QChar SeparateurDuFormat(const QString& cFormat, QChar cParDefaut)
{
  bool lCite = false;
  for (const QChar c : cFormat) {
    if (c == QLatin1Char('\'')) { lCite = !lCite; continue; }
    if (!lCite && !c.isLetter() && c != QLatin1Char(' '))
      return c;
  }
  return cParDefaut;
}

// The order of day, month and year in the short date format, as "dMy",
// "Mdy", "ydM" ...
QString OrdreDuFormat(const QString& cFormat)
{
  QString ordre;
  bool lCite = false;
  for (const QChar c : cFormat) {
    if (c == QLatin1Char('\'')) { lCite = !lCite; continue; }
    if (!lCite && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !ordre.contains(c))
      ordre += c;
  }
  return ordre.size() == 3 ? ordre : QStringLiteral("dMy");
}

// What may stand between the time-zone field and the rest of a long time
// format and goes with the field: blanks, commas and brackets, as in
// "H:mm:ss (t)", "HH:mm:ss, t", "APh:mm:ss [t]" or "t HH:mm:ss". A dot
// stays: it ends an abbreviation such as Bulgarian "'ч'.".
bool SepareLeFuseau(QChar c)
{
  if (c.isSpace())
    return true;
  switch (c.category()) {
  case QChar::Punctuation_Open:
  case QChar::Punctuation_Close:
    return true;
  default:
    return c == QLatin1Char(',') || c == QChar(0xFF0C) || c == QChar(0x3001) || c == QChar(0x060C);
  }
}

// The long time format without its time-zone field and the separators
// around it: the system's long time is hours, minutes and seconds, and the
// zone of a bare time of day would come out empty, leaving "()" behind.
QString FormatHeureLongue(const QLocale& loc)
{
  // Pieces of the format: a run of one format letter, quoted text (quotes
  // kept), or one other character.
  struct TMorceau {
    QString c;
    bool lChamp;  // a run of one letter, quoted text excepted
  };
  const QString f = loc.timeFormat(QLocale::LongFormat);
  std::vector<TMorceau> m;
  for (qsizetype i = 0; i < f.size();) {
    const QChar c = f[i];
    qsizetype j = i + 1;
    if (c == QLatin1Char('\'')) {
      // To the closing quote; a doubled quote inside stands for one.
      while (j < f.size()) {
        if (f[j] == QLatin1Char('\'') && (j + 1 >= f.size() || f[j + 1] != QLatin1Char('\''))) {
          ++j;
          break;
        }
        j += f[j] == QLatin1Char('\'') ? 2 : 1;
      }
      m.push_back({f.mid(i, j - i), false});
    } else if (c.isLetter() && c.unicode() < 0x80) {
      while (j < f.size() && f[j] == c)
        ++j;
      m.push_back({f.mid(i, j - i), true});
    } else {
      m.push_back({QString(c), false});
    }
    i = j;
  }
  const auto lSeparateur = [](const TMorceau& x) { return !x.lChamp && x.c.size() == 1 && SepareLeFuseau(x.c[0]); };
  for (size_t k = 0; k < m.size();) {
    if (!m[k].lChamp || m[k].c[0] != QLatin1Char('t')) {
      ++k;
      continue;
    }
    size_t debut = k, fin = k + 1;
    while (debut > 0 && lSeparateur(m[debut - 1]))
      --debut;
    while (fin < m.size() && lSeparateur(m[fin]))
      ++fin;
    // Between two other pieces, one blank still keeps them apart.
    const bool lEntreDeux = debut > 0 && fin < m.size();
    m.erase(m.begin() + std::ptrdiff_t(debut), m.begin() + std::ptrdiff_t(fin));
    if (lEntreDeux)
      m.insert(m.begin() + std::ptrdiff_t(debut), TMorceau{QStringLiteral(" "), false});
    k = debut;
  }
  QString r;
  for (const TMorceau& x : m)
    r += x.c;
  return r.trimmed();
}

class TLecteurTexte {
public:
  explicit TLecteurTexte(const QString& s) : s_(s) {}
  void SauteBlancs() { while (i_ < s_.size() && s_[i_] == QLatin1Char(' ')) ++i_; }
  bool Fin() const { return i_ >= s_.size(); }
  bool Lit(QChar c)
  {
    if (i_ < s_.size() && s_[i_] == c) { ++i_; return true; }
    return false;
  }
  // Up to 4 decimal digits; nChiffres tells how many were read.
  bool Nombre(int& v, int& nChiffres)
  {
    v = 0;
    nChiffres = 0;
    while (i_ < s_.size() && s_[i_] >= QLatin1Char('0') && s_[i_] <= QLatin1Char('9')) {
      if (++nChiffres > 4)
        return false;
      v = v * 10 + (s_[i_].unicode() - u'0');
      ++i_;
    }
    return nChiffres > 0;
  }

private:
  const QString& s_;
  qsizetype i_ = 0;
};

// A date in the given order of day, month and year ("dMy", "Mdy" ...) with
// its separator, then optionally hours:minutes[:seconds].
bool LitDateHeure(const QString& cDate, const QString& ordre, QChar cSepDate, QChar cSepHeure, QDate& d, QTime& t)
{
  TLecteurTexte l(cDate);
  l.SauteBlancs();
  int nJour = 0, nMois = 0, nAnnee = 0, nChiffresAnnee = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !l.Lit(cSepDate))
      return false;
    int v = 0, n = 0;
    if (!l.Nombre(v, n))
      return false;
    switch (ordre[k].unicode()) {
      case u'd': nJour = v; break;
      case u'M': nMois = v; break;
      default: nAnnee = v; nChiffresAnnee = n; break;
    }
  }
  if (nChiffresAnnee <= 2) {
    // Two-digit years fall in the hundred years that end 49 years from now.
    const int nPivot = QDate::currentDate().year() - 50;
    nAnnee += nPivot / 100 * 100;
    if (nAnnee < nPivot)
      nAnnee += 100;
  }
  int nHeure = 0, nMinute = 0, nSeconde = 0;
  l.SauteBlancs();
  if (!l.Fin()) {
    int n = 0;
    if (!l.Nombre(nHeure, n) || n > 2 || !l.Lit(cSepHeure) || !l.Nombre(nMinute, n) || n > 2)
      return false;
    if (l.Lit(cSepHeure) && (!l.Nombre(nSeconde, n) || n > 2))
      return false;
    l.SauteBlancs();
    if (!l.Fin())
      return false;
  }
  if (!QDate::isValid(nAnnee, nMois, nJour) || !QTime::isValid(nHeure, nMinute, nSeconde))
    return false;
  d = QDate(nAnnee, nMois, nJour);
  t = QTime(nHeure, nMinute, nSeconde);
  return true;
}

QString DateHeureEnTexte(const QDate& d, const QTime& t, const QLocale& loc)
{
  QString s = loc.dayName(d.dayOfWeek(), QLocale::ShortFormat).left(2);
  if (!s.isEmpty() && s[0] >= QLatin1Char('a') && s[0] <= QLatin1Char('z'))
    s[0] = QChar(s[0].unicode() - u'a' + u'A');
  s += QLatin1Char(' ') + loc.toString(d, QLocale::ShortFormat);
  if (t != QTime(0, 0, 0))
    s += QLatin1Char(' ') + loc.toString(t, FormatHeureLongue(loc));
  return s;
}

} // namespace

bool TexteEnDateHeure(const QString& cDate, const QLocale& loc, QDate& d, QTime& t)
{
  const QString cFormat = loc.dateFormat(QLocale::ShortFormat);
  return LitDateHeure(cDate, OrdreDuFormat(cFormat), SeparateurDuFormat(cFormat, QLatin1Char('/')),
                      SeparateurDuFormat(loc.timeFormat(QLocale::ShortFormat), QLatin1Char(':')), d, t);
}

bool TexteMDEnDateHeure(const QString& cDate, QDate& d, QTime& t)
{
  return LitDateHeure(cDate, QStringLiteral("dMy"), QLatin1Char('/'), QLatin1Char(':'), d, t);
}

QString DateEnTexte(int32_t nDate, const QString& cDate, const QLocale& loc)
{
  QDate d;
  QTime t;
  const bool ok = nDate == -1 ? TexteEnDateHeure(cDate, loc, d, t) : DateFichierEnDateHeure(nDate, d, t);
  return ok ? DateHeureEnTexte(d, t, loc) : QString();
}

QString DateMDEnTexte(const QString& cDate, const QLocale& loc)
{
  QDate d;
  QTime t;
  return TexteMDEnDateHeure(cDate, d, t) ? DateHeureEnTexte(d, t, loc) : QString();
}

QString Droite(const QString& s, int32_t n)
{
  if (n <= 0)
    return QString();
  if (n >= s.size())
    return s;
  return s.right(n);
}

} // namespace lv
