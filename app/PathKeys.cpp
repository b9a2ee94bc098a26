/*
 * Reads and writes folder lists kept as "path=" lines of a TBigIniFile section. LigneChemin builds
 * the single line used both by the writer and by the writability check, so both judge the same
 * text.
 */
#include "app/PathKeys.h"

#include "components/BigIniFiles.h"

namespace lv {

namespace {
QString LigneChemin(const QString& cChemin) { return cChemin + QLatin1Char('='); }
} // namespace

void LitCheminsEnCles(const TBigIniFile& ini, const QString& cSection, QStringList& lst)
{
  QStringList lignes;
  ini.ReadSectionValues(cSection, lignes);
  lst.clear();
  for (QString l : lignes) {
    // "/a/=b/=" loses only its final "=" and gives "/a/=b/". A line with no "=" at all stays
    // whole, because left(-1) returns the entire string.
    if (l.endsWith(QLatin1Char('=')))
      l.chop(1);
    else
      l = l.left(l.indexOf(QLatin1Char('=')));  // a value was added by hand: keep the key
    lst.append(l);
  }
}

void EcritCheminsEnLignes(TBigIniFile& ini, const QString& cSection, const QStringList& lst)
{
  QStringList lignes;
  lignes.reserve(lst.size());
  for (const QString& c : lst)
    lignes.append(LigneChemin(c));
  ini.EcritLignesSection(cSection, lignes);
}

bool CheminEnLigneEcrivable(const QString& cChemin) { return TBigIniFile::LigneEcrivable(LigneChemin(cChemin)); }

} // namespace lv
