#include "app/WindowTitles.h"

#include "app/MainLV_fm.h"
#include "app/ParamLV.h"
#include "platform/files/FileNames.h"

namespace lv {

QString TitreFenetre(const QString& cRep)
{
  if (cRep.isEmpty())
    return QLatin1String(kTitreLV);
  // "[*]" in a window title is Qt's "modified" mark; doubled it shows as is.
  QString c = NomAffichable(cRep);
  c.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return QLatin1String(kTitreLV) + QStringLiteral(" - ") + c;
}

QString TitreOnglet(const QString& cRep)
{
  QString c = NomAffichable(DernierNomRep(cRep, QLatin1Char('/')));
  if (c.isEmpty())
    c = QStringLiteral("/");
  return c.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace lv
