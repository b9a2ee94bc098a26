/*
 * Builds the metadata panel's tab contents from a cell's general data and its optional EXIF and
 * IPTC records. ItemsOngletMD picks the fields of a tab by its number and passes each through
 * Item, which adds a unit to three labels. LibelleAffMD and LibelleTexteMD turn an item's label
 * entry into the text written before its value. TexteOngletMD joins one tab into plain text,
 * TexteOngletsMD joins a run of tabs, and TexteImagesMD repeats this for every image of a list.
 */
#include "app/MetadataTabs.h"

#include "grid/SizeDateTexts.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/MetadataLabels.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/files/FileNames.h"

namespace lv {

namespace {

// CR LF is the line break of every copied text built here.
const QString kCRLF = QStringLiteral("\r\n");

// Label entries with a unit: focal length, exposure time, aperture.
constexpr int kLibFocale = 9;
constexpr int kLibVitesse = 10;
constexpr int kLibDiaphragme = 11;

// Item(9, "50") gives "50 mm" and Item(11, "5.6") gives "f/5.6". An empty value stays empty, so
// the item is still left out instead of showing a unit alone.
TItemMD Item(int nLibelle, const QString& cValeur)
{
  if (cValeur.isEmpty())
    return {nLibelle, cValeur};
  switch (nLibelle) {
  case kLibFocale: return {nLibelle, cValeur + QStringLiteral(" mm")};
  case kLibVitesse: return {nLibelle, cValeur + QStringLiteral(" s")};
  case kLibDiaphragme: return {nLibelle, QStringLiteral("f/") + cValeur};
  default: return {nLibelle, cValeur};
  }
}

// A folder uses labels 0 to 2 and an image labels 4 to 6. For a cell of neither kind it returns
// false and leaves items untouched, so callers pass an empty vector.
bool ItemsGeneraux(const TGeneralMD& g, std::vector<TItemMD>& items)
{
  switch (g.genre) {
  case TGeneralMD::TGenre::Rep:
    items = {Item(0, NomAffichable(g.cChemin)), Item(1, QString::number(g.nNbImg)), Item(2, TailleKoEnTexte(g.xTailleKo))};
    return true;
  case TGeneralMD::TGenre::Img:
    items = {Item(4, NomAffichable(g.cChemin)), Item(5, TailleEnTexte(g.nTaille)), Item(6, DateEnTexte(g.nDate, QString()))};
    return true;
  case TGeneralMD::TGenre::Aucun:
    break;
  }
  return false;
}

} // namespace

// A folder cell gets the "Général" caption alone.
QStringList TitresOngletsMD(bool lRep)
{
  if (lRep)
    return {TitreOngletMD(0)};
  QStringList l;
  for (int n = 0; n < kNbOngletsMD; ++n)
    l << TitreOngletMD(n);
  return l;
}

QString TitreOngletMD(int n)
{
  static const char* const kTitres[kNbOngletsMD] = {
      "Général",        "Données techniques EXIF", "Commentaire EXIF", "Légende IPTC",
      "Mots-clés IPTC", "Catégories IPTC",         "Crédits IPTC",     "Origine IPTC",
  };
  // An index outside 0 to 7 gives an empty string. The captions hold accented letters, so they are
  // read as UTF-8.
  return n >= 0 && n < kNbOngletsMD ? QString::fromUtf8(kTitres[n]) : QString();
}

bool ItemsOngletMD(int n, const TGeneralMD& g, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC,
                   std::vector<TItemMD>& items)
{
  items.clear();
  // Any negative n also lands on the general tab.
  if (n <= 0)
    return ItemsGeneraux(g, items);
  // Tabs 1 and 2 need the EXIF record. Without one the result is false and items stays cleared.
  if (n <= 2) {
    if (!pEXIF)
      return false;
    const TEnrMDEXIF& e = *pEXIF;
    // Tab 1 lists the technical fields with their labels. Tab 2 is the comment alone, under label
    // -1, so no label is written before it.
    if (n == 1)
      items = {Item(8, e.cAppareil),   Item(9, e.cFocale),           Item(10, e.cVitesse),
               Item(11, e.cDiaphragme), Item(12, DateMDEnTexte(e.cDate)), Item(13, e.cISO),
               Item(14, e.cOrientation), Item(15, e.cModeExpo),       Item(16, e.cModeMesure),
               Item(17, e.cBalanceBlancs), Item(18, e.cFlash)};
    else
      items = {Item(-1, e.cCommentaire)};
    return true;
  }
  // Past this point n is 3 to 7, and each of those tabs needs the IPTC record.
  if (!pIPTC || n >= kNbOngletsMD)
    return false;
  const TEnrMDIPTC& i = *pIPTC;
  switch (n) {
  case 3:
    items = {Item(22, i.cTitre),         Item(23, i.cTexte),  Item(24, i.cDroitsAuteur),
             Item(25, i.cAuteurLegende), Item(26, i.cContact), Item(27, i.cInstrSpec)};
    break;
  case 4: items = {Item(-1, i.cMotsCles)}; break;
  case 5: items = {Item(29, i.cCategories), Item(30, i.cUrgence)}; break;
  case 6: items = {Item(32, i.cAuteur), Item(33, i.cTitreAuteur), Item(34, i.cCredits), Item(35, i.cSource)}; break;
  // Only tab 7 reaches the default branch.
  default:
    items = {Item(37, i.cNom), Item(38, DateMDEnTexte(i.cDate)), Item(39, i.cVille), Item(40, i.cEtat),
             Item(41, i.cPays)};
    break;
  }
  return true;
}

// With i > 0 the blank separates this label from the previous value on the same line. An item with
// label -1 gets no text at all.
QString LibelleAffMD(const TItemMD& item, size_t i)
{
  if (item.nLibelle < 0)
    return QString();
  return (i > 0 ? QStringLiteral(" ") : QString()) + NomDonneeMD(item.nLibelle) + QStringLiteral(" : ");
}

QString LibelleTexteMD(const TItemMD& item)
{
  if (item.nLibelle < 0)
    return QString();
  // The folder's details carry their own blank in front.
  QString c = NomDonneeMD(item.nLibelle);
  // The loop strips every leading blank, not just the first one.
  while (c.startsWith(QLatin1Char(' ')))
    c.remove(0, 1);
  return c + QStringLiteral(" : ");
}

QString TexteOngletMD(int n, const TGeneralMD& g, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC)
{
  std::vector<TItemMD> items;
  if (!ItemsOngletMD(n, g, pEXIF, pIPTC, items))
    return QString();
  QString c;
  for (const TItemMD& item : items)
    if (!item.cValeur.isEmpty())
      c += kCRLF + LibelleTexteMD(item) + item.cValeur;
  // The caption is added only when some item had a value. For example, tab 2 with comment "x"
  // gives "Commentaire EXIF", CR LF, "x".
  return c.isEmpty() ? c : TitreOngletMD(n) + c;
}

void TexteOngletsMD(QString& cTexte, bool lLigneVide, int nPremier, const TGeneralMD& g, const TEnrMDEXIF* pEXIF,
                    const TEnrMDIPTC* pIPTC)
{
  // A tab with no text adds nothing, not even the extra empty line.
  for (int n = nPremier; n < kNbOngletsMD; ++n) {
    const QString c = TexteOngletMD(n, g, pEXIF, pIPTC);
    if (c.isEmpty())
      continue;
    cTexte += c + kCRLF;
    if (lLigneVide)
      cTexte += kCRLF;
  }
}

QString TexteImagesMD(const std::vector<TEnrContCell>& lstImg)
{
  QString c;
  for (const TEnrContCell& img : lstImg) {
    TGeneralMD g;
    g.genre = TGeneralMD::TGenre::Img;
    g.cChemin = img.cNomFic;
    g.nTaille = img.nTaille;
    g.nDate = img.nDate;
    std::vector<TItemMD> items;
    // The genre is Img, so this always fills items, and the result is not needed.
    ItemsGeneraux(g, items);
    c += TitreOngletMD(0) + kCRLF;
    // Unlike TexteOngletMD, an empty value still gets its line here, and each line ends with CR
    // LF.
    for (const TItemMD& item : items)
      c += LibelleTexteMD(item) + item.cValeur + kCRLF;
    // The EXIF and IPTC tabs follow without blank lines between them. A null record makes its tabs
    // give no text, so they are skipped.
    TexteOngletsMD(c, false, 1, g, img.pEXIF.get(), img.pIPTC.get());
    c += kCRLF;
  }
  return c;
}

} // namespace lv
