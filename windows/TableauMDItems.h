#pragma once
// The items of the metadata table: one row per item (the row number is the
// item's id), their groups and labels, and the text each shows for an image.
#include <QString>
#include <array>

namespace lv {

struct TEnrContCell;

// Rows of the table: 1 the thumbnails, 2 to 40 the items.
inline constexpr int kLigneVignettes = 1;
inline constexpr int kLigneImage = 3;
inline constexpr int kDerniereLigneMD = 40;
// Group headers (with a minus or plus picture) and sub-group headers.
inline constexpr int kLigneGeneral = 2;
inline constexpr int kLigneEXIF = 6;
inline constexpr int kLigneIPTC = 19;
inline constexpr std::array<int, 3> LignesGroupes = {kLigneGeneral, kLigneEXIF, kLigneIPTC};
inline constexpr std::array<int, 3> LignesSousGroupes = {20, 30, 35};

// The items that can be sorted and filtered, in the order of the sort box
// and of the filter rows.
inline constexpr int kNbDonneesTableauMD = 33;
inline constexpr std::array<int, kNbDonneesTableauMD> DonneesTableauMD = {
    3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 36, 37, 38, 39, 40};

// 0 general (ids up to 5), 1 EXIF (6 to 18), 2 IPTC (19 on).
int GroupeMD(int nIdDonnee);
// The bare label of an item, as the table's name column, hints and copies
// show it.
QString NomLigneMD(int nIdDonnee);
// The label of the sort items and filter rows: IPTC items carry their
// sub-group's name and a hyphen ("Légende-Auteur", "Crédits-Auteur").
QString LibelleMD(int nIdDonnee);
// The last row a group header governs (its rows follow it); 0 for a row
// that is no group header.
int FinGroupeMD(int nLigneGroupe);

// The display text of an item for one image: units and prefixes added to
// non-empty values, dates shown in the regional settings (the records'
// dates read in their own day/month/year layout), the path shown as the
// user reads file names. Empty for headers and for data the image lacks.
QString TexteMD(const TEnrContCell& img, int nIdDonnee);
// The name part of a path as shown: what follows the last '/'.
QString NomFichierAffiche(const TEnrContCell& img);

// The stored EXIF or IPTC text of an item, or nullptr when the item is no
// such text or the image has no such record.
const QString* ChampMD(const TEnrContCell& img, int nIdDonnee);

} // namespace lv
