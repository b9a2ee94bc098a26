#pragma once
// The keys that the metadata table sorts and filters by, and the sorting
// and filtering themselves, as pure functions over the image records.
//
// Keys compare as texts, code unit by code unit. Numbers are written in a
// fixed width, blanks first, so that their texts compare as the numbers
// do (an exposure of 30 s after one of 4 s); dates are written year first.
#include <QLocale>
#include <QStringList>
#include <QString>
#include <vector>

namespace lv {

struct TEnrContCell;

// One row of the filter grid.
struct TEnrFiltre {
  bool lActif = false;
  int nIdDonnee = 0;
  QString cLibelle;
  QString cOperateur = QStringLiteral("=");
  QString cValeur;
};

// The operator drop-down's entries; a chosen one is stored trimmed.
inline const QStringList& OperateursFiltre()
{
  static const QStringList l = {QStringLiteral("< "), QStringLiteral("<="), QStringLiteral("= "),
      QStringLiteral(">="), QStringLiteral("> "), QStringLiteral("<>")};
  return l;
}

// The sortable text of a number read by the locale's conversion: l1SurX
// "1/x" as its inverse (or a plain number) with 8 decimals, lReel with 2,
// else a whole number; right-aligned in a fixed width. Empty when the text
// is no number (or 1/0).
QString FormateNombre(bool l1SurX, bool lReel, const QString& cNombre, const QLocale& loc = QLocale());

// The key of an item for one image. lAvecChemin (sorting): an empty key
// becomes one NUL character and the full path is appended, so that ties go
// by path and images without the item come first. A date that cannot be
// read gives an empty key, without the path.
QString CleMD(const TEnrContCell& img, int nIdDonnee, bool lAvecChemin, const QLocale& loc = QLocale());

// The new order of the images sorted by an item: entry k is the position
// in lst of the image that goes to position k. Each key is built once.
std::vector<int> OrdreTri(const std::vector<TEnrContCell>& lst, int nIdDonnee, bool lDecroissant,
    const QLocale& loc = QLocale());

// A filter's value in the form of its item's keys, capitals for texts.
QString ValeurFiltre(int nIdDonnee, const QString& cValeur, const QLocale& loc = QLocale());

// Applies the checked filters to every image in order: lVisibles[i] tells
// whether image i passes them all. When a value is no valid mask, the
// images decided before stay decided and the others keep their entry; the
// result is the mask's message, empty when every image was decided.
QString AppliqueFiltres(const std::vector<TEnrContCell>& lst, const std::vector<TEnrFiltre>& filtres,
    std::vector<char>& lVisibles, const QLocale& loc = QLocale());

} // namespace lv
