#pragma once
// What each tab of the metadata panel holds: its caption and its items in
// display order, labels and values, for the current cell; and the plain
// texts that the clipboard copies are made of. No widget here: the panel
// shows these items, the copies join these texts.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lv {

struct TEnrMDEXIF;
struct TEnrMDIPTC;
struct TEnrContCell;

// The tabs of an image cell; a folder cell has the first one only.
inline constexpr int kNbOngletsMD = 8;
QStringList TitresOngletsMD(bool lRep);
// Caption of tab n of an image cell ("Général" for 0); empty outside.
QString TitreOngletMD(int n);

// The general data of the current cell, which tab 0 shows. A cell of
// neither kind (a tab whose folder went away) has none.
struct TGeneralMD {
  enum class TGenre { Aucun, Rep, Img };
  TGenre genre = TGenre::Aucun;
  QString cChemin;            // the folder's path, or the image's full name
  int nNbImg = 0;             // folder
  long double xTailleKo = 0;  // folder: its images' total size
  int64_t nTaille = 0;        // image: size in bytes
  int32_t nDate = 0;          // image: packed file date
};

struct TItemMD {
  int nLibelle = -1;  // entry of the label table, -1 for an item shown without label
  QString cValeur;    // as shown, unit included; empty: the item is left out
};

// Whether tab n has data (tab 0 for a folder or image cell, tabs 1 and 2
// with an EXIF record, tabs 3 to 7 with an IPTC record), and then every
// item of the tab in its order, empty ones included: an item's place in
// the list decides the blank in front of its label.
bool ItemsOngletMD(int n, const TGeneralMD& g, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC,
                   std::vector<TItemMD>& items);

// The label as the panel writes it before the value of item i: empty
// without label, else the label and " : ", after a blank when i > 0.
QString LibelleAffMD(const TItemMD& item, size_t i);
// The same as the copies and the hint write it: without the blanks in
// front.
QString LibelleTexteMD(const TItemMD& item);

// A tab as plain text: its caption, then for each item with a value CR LF,
// the label and the value; no CR LF after the last. Empty when the tab has
// no data or no value.
QString TexteOngletMD(int n, const TGeneralMD& g, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC);

// Appends to cTexte each non-empty tab text from tab nPremier to the last,
// each followed by CR LF, and by one more when lLigneVide.
void TexteOngletsMD(QString& cTexte, bool lLigneVide, int nPremier, const TGeneralMD& g, const TEnrMDEXIF* pEXIF,
                    const TEnrMDIPTC* pIPTC);

// The copy of every image of a folder: for each image "Général", its three
// general lines (written also when a value is empty), its EXIF and IPTC
// tabs, then an empty line. cNomFic of each record is the image's full path.
QString TexteImagesMD(const std::vector<TEnrContCell>& lstImg);

} // namespace lv
