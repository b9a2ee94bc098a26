/*
 * Turns each item of an image into a text key whose code-unit order follows the item's natural
 * order. Those keys are then used to sort images by index and to decide which images pass the
 * filter rows. CleBrute picks the raw key per item, and CleMD adds the path for sorting.
 * ValeurFiltre brings a typed filter value into the same form, and AppliqueFiltres compares both
 * after upper-casing.
 */
#include "windows/TableauMDKeys.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "grid/SizeDateTexts.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/files/MaskMatcher.h"
#include "platform/files/PackedDates.h"
#include "windows/TableauMDItems.h"

namespace lv {

namespace {

// Wide enough for every exposure and focal length a camera writes; the
// decimals keep their count, so equal widths mean aligned digits.
constexpr int kLargInverse = 20;
// Example: a size of 512 becomes nine blanks then "512"; a blank sorts below every digit, so it
// precedes "1024" padded the same way.
constexpr int kLargNombre = 12;

QString CleDate(const QDate& d)
{
  // Month and day always keep two digits after the year, so month 01 sorts before month 11; an
  // invalid date gives an empty key.
  return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

bool EstDate(int nIdDonnee)
{
  return nIdDonnee == 5 || nIdDonnee == 11 || nIdDonnee == 37;
}

bool CleBrute(const TEnrContCell& img, int nIdDonnee, const QLocale& loc, QString& cle)
{
  switch (nIdDonnee) {
  case 3: cle = img.cNomFic; return true;
  case 4: cle = QStringLiteral("%1").arg(img.nTaille, kLargNombre); return true;
  case 5: {
    QDate d;
    QTime t;
    // A packed file date that does not decode returns false, which CleMD turns into an empty key
    // without the path.
    if (!DateFichierEnDateHeure(img.nDate, d, t))
      return false;
    cle = CleDate(d);
    return true;
  }
  default: break;
  }
  const QString* c = ChampMD(img, nIdDonnee);
  // A missing record returns true with an empty key, unlike an unreadable date.
  if (!c)
    return true;
  switch (nIdDonnee) {
  case 8:
  case 10: cle = FormateNombre(false, true, *c, loc); return true;
  case 9: cle = FormateNombre(true, false, *c, loc); return true;
  case 12: cle = FormateNombre(false, false, *c, loc); return true;
  case 11:
  case 37: {
    QDate d;
    QTime t;
    if (!TexteMDEnDateHeure(*c, d, t))
      return false;
    cle = CleDate(d);
    return true;
  }
  default: cle = *c; return true;
  }
}

} // namespace

QString FormateNombre(bool l1SurX, bool lReel, const QString& cNombre, const QLocale& loc)
{
  bool ok = false;
  if (l1SurX) {
    double x = 0;
    // "1/250" reads 250 and becomes 0.004 before formatting, so 1/250 s sorts below 4 s; "1/0"
    // gives an empty key.
    if (cNombre.startsWith(QLatin1String("1/"))) {
      const double d = loc.toDouble(cNombre.mid(2).trimmed(), &ok);
      if (!ok || d == 0)
        return QString();
      x = 1 / d;
    } else {
      x = loc.toDouble(cNombre.trimmed(), &ok);
      if (!ok)
        return QString();
    }
    if (!std::isfinite(x))
      return QString();
    return QStringLiteral("%1").arg(FormateDecimales(x, 8, loc), kLargInverse);
  }
  if (lReel) {
    const double x = loc.toDouble(cNombre.trimmed(), &ok);
    if (!ok || !std::isfinite(x))
      return QString();
    return QStringLiteral("%1").arg(FormateDecimales(x, 2, loc), kLargNombre);
  }
  // Whole numbers are read by QString's own conversion, not the locale's.
  const qlonglong n = cNombre.trimmed().toLongLong(&ok);
  if (!ok)
    return QString();
  return QStringLiteral("%1").arg(n, kLargNombre);
}

QString CleMD(const TEnrContCell& img, int nIdDonnee, bool lAvecChemin, const QLocale& loc)
{
  QString cle;
  if (!CleBrute(img, nIdDonnee, loc, cle))
    return QString();
  if (lAvecChemin) {
    // Without the NUL, an empty key followed by the path would set paths against other images'
    // values; NUL, the lowest code unit, keeps such images ahead of all others.
    if (cle.isEmpty())
      cle = QString(QChar(0));
    cle += img.cNomFic;
  }
  return cle;
}

std::vector<int> OrdreTri(const std::vector<TEnrContCell>& lst, int nIdDonnee, bool lDecroissant, const QLocale& loc)
{
  std::vector<QString> cles;
  cles.reserve(lst.size());
  for (const TEnrContCell& img : lst)
    cles.push_back(CleMD(img, nIdDonnee, true, loc));
  std::vector<int> ordre(lst.size());
  // Indices are sorted rather than records, so the keys stay aligned with lst. Descending also
  // reverses the NUL-first placement, so images without the item go last. Example: keys b, a, c
  // give 1, 0, 2 ascending.
  std::iota(ordre.begin(), ordre.end(), 0);
  std::stable_sort(ordre.begin(), ordre.end(), [&cles, lDecroissant](int a, int b) {
    const int n = QString::compare(cles[size_t(a)], cles[size_t(b)]);
    return lDecroissant ? n > 0 : n < 0;
  });
  return ordre;
}

QString ValeurFiltre(int nIdDonnee, const QString& cValeur, const QLocale& loc)
{
  switch (nIdDonnee) {
  case 4:
  // The size is formatted as a whole number, in the same width as its key in CleBrute.
  case 12: return FormateNombre(false, false, cValeur, loc);
  case 8:
  case 10: return FormateNombre(false, true, cValeur, loc);
  case 9: return FormateNombre(true, false, cValeur, loc);
  default: break;
  }
  if (EstDate(nIdDonnee)) {
    QDate d;
    QTime t;
    // A typed date is read in the locale's form and rewritten year first, to compare with keys
    // made by CleDate.
    return TexteEnDateHeure(cValeur, loc, d, t) ? CleDate(d) : QString();
  }
  // Texts are upper-cased here and the keys in AppliqueFiltres, so the comparison ignores case.
  return loc.toUpper(cValeur);
}

QString AppliqueFiltres(const std::vector<TEnrContCell>& lst, const std::vector<TEnrFiltre>& filtres,
    std::vector<char>& lVisibles, const QLocale& loc)
{
  // The values and masks depend on the filter alone: made once, not per
  // image.
  struct TPret {
    const TEnrFiltre* f;
    QString v;
    std::optional<TMasque> masque;
  };
  std::vector<TPret> prets;
  for (const TEnrFiltre& f : filtres) {
    if (!f.lActif)
      continue;
    TPret p{&f, ValeurFiltre(f.nIdDonnee, f.cValeur, loc), std::nullopt};
    // Only = and <> match against a mask; the stored operator is trimmed, so the drop-down's "= "
    // arrives as "=".
    if (f.cOperateur == QLatin1String("=") || f.cOperateur == QLatin1String("<>"))
      p.masque.emplace(p.v);
    prets.push_back(std::move(p));
  }
  // Entries beyond the old size start at 1; existing entries stay as they are until their image is
  // decided.
  lVisibles.resize(lst.size(), 1);
  for (size_t i = 0; i < lst.size(); ++i) {
    bool ok = true;
    for (const TPret& p : prets) {
      // Once a filter fails, the remaining filters are skipped for this image, so a faulty mask is
      // reached only by images that passed the filters before it.
      if (!ok)
        break;
      const QString k = loc.toUpper(CleMD(lst[i], p.f->nIdDonnee, false, loc));
      const QString& op = p.f->cOperateur;
      if (p.masque) {
        // The first image that reaches a mask that cannot be read stops the
        // whole application, as the matcher's error did.
        if (!p.masque->Valide())
          return p.masque->MessageErreur();
        const bool lCorrespond = p.masque->Correspond(k);
        ok = op == QLatin1String("=") ? lCorrespond : !lCorrespond;
        continue;
      }
      // An image without the item, or an empty filter value, fails any ordering comparison.
      if (k.isEmpty() || p.v.isEmpty()) {
        ok = false;
        continue;
      }
      // An operator outside <, <=, >= and > also hides the image.
      const int n = QString::compare(k, p.v);
      if (op == QLatin1String("<"))
        ok = n < 0;
      else if (op == QLatin1String("<="))
        ok = n <= 0;
      else if (op == QLatin1String(">="))
        ok = n >= 0;
      else if (op == QLatin1String(">"))
        ok = n > 0;
      else
        ok = false;
    }
    lVisibles[i] = ok ? 1 : 0;
  }
  return QString();
}

} // namespace lv
