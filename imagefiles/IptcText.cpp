/*
 * Cleans each IPTC dataset text and files it into its TEnrMDIPTC field, assigning single-valued
 * datasets and joining repeatable or paired ones with one blank. EstVide then tells whether any
 * dataset left a text.
 */
#include "imagefiles/IptcText.h"

#include "imagefiles/FileText.h"

namespace lv {

QString NettoieTexte(const QString& cTexte)
{
  QString c = SansBlancsAuxBouts(cTexte);
  for (QChar& ch : c)
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
      ch = QLatin1Char(' ');
  c = SansBlancsAuxBouts(c);
  QString r;
  r.reserve(c.size());
  // Tests the previous character of c, not of r, so "a   b" keeps only its first blank and gives
  // "a b"; tabs are not blanks here.
  for (qsizetype i = 0; i < c.size(); ++i)
    if (!(c.at(i) == QLatin1Char(' ') && i > 0 && c.at(i - 1) == QLatin1Char(' ')))
      r += c.at(i);
  return SansBlancsAuxBouts(r);
}

void AjouteTexteChamp(bool lDevant, const QString& cTexte, QString& cChamp)
{
  if (cChamp.isEmpty())
    cChamp = cTexte;
  else if (lDevant)
    cChamp = cTexte + QLatin1Char(' ') + cChamp;
  else
    cChamp = cChamp + QLatin1Char(' ') + cTexte;
}

void LitChampIPTC(uint8_t nDataset, const QString& c, TEnrMDIPTC& md)
{
  switch (nDataset) {
  case 5: md.cNom = c; break;
  case 10: md.cUrgence = c; break;
  // The category is cut to 64 characters and put in front, so the supplemental categories of
  // dataset 20 follow it whichever arrives first.
  case 15: AjouteTexteChamp(true, c.left(64), md.cCategories); break;
  case 20: AjouteTexteChamp(false, c, md.cCategories); break;
  // Repeated keyword datasets pile up in file order, one blank between them.
  case 25: AjouteTexteChamp(false, c, md.cMotsCles); break;
  case 40: md.cInstrSpec = c; break;
  // CCYYMMDD becomes DD/MM/CCYY; missing characters give empty parts.
  case 55: md.cDate = c.mid(6, 2) + QLatin1Char('/') + c.mid(4, 2) + QLatin1Char('/') + c.left(4); break;
  case 80: md.cAuteur = c; break;
  case 85: md.cTitreAuteur = c; break;
  // Dataset 90 goes in front and 92 after, as 101 goes in front of 100 below, whatever their order
  // in the block.
  case 90: AjouteTexteChamp(true, c, md.cVille); break;
  case 92: AjouteTexteChamp(false, c, md.cVille); break;
  case 95: md.cEtat = c; break;
  case 100: AjouteTexteChamp(false, c, md.cPays); break;
  case 101: AjouteTexteChamp(true, c, md.cPays); break;
  case 105: md.cTitre = c; break;
  case 110: md.cCredits = c; break;
  case 115: md.cSource = c; break;
  case 116: md.cDroitsAuteur = c; break;
  case 118: md.cContact = c; break;
  // Single-valued fields are overwritten, so a repeated dataset keeps its last text.
  case 120: md.cTexte = c; break;
  case 122: md.cAuteurLegende = c; break;
  default: break;
  }
}

bool EstVide(const TEnrMDIPTC& m)
{
  // All 18 fields are checked. A date dataset always leaves at least "//", so it alone makes the
  // record non-empty.
  for (const QString* c : {&m.cTitre, &m.cTexte, &m.cDroitsAuteur, &m.cAuteurLegende, &m.cContact, &m.cInstrSpec,
                           &m.cMotsCles, &m.cCategories, &m.cUrgence, &m.cAuteur, &m.cTitreAuteur, &m.cCredits,
                           &m.cSource, &m.cNom, &m.cDate, &m.cVille, &m.cEtat, &m.cPays})
    if (!c->isEmpty())
      return false;
  return true;
}

} // namespace lv
