#include "app/PathKeys.h"

#include "components/BigIniFiles.h"

namespace lv {

void LitCheminsEnCles(const TBigIniFile& ini, const QString& cSection, QStringList& lst)
{
  QStringList lignes;
  ini.ReadSectionValues(cSection, lignes);
  lst.clear();
  for (QString l : lignes) {
    if (l.endsWith(QLatin1Char('=')))
      l.chop(1);
    else
      l = l.left(l.indexOf(QLatin1Char('=')));  // a value was added by hand: keep the key
    lst.append(l);
  }
}

} // namespace lv
