/*
 * Turns file and folder names into the captions of menu entries, starting from NomAffichable.
 */
#include "app/MenuTexts.h"

#include "platform/files/FileNames.h"

namespace lv {

QString NomPourMenu(const QString& cNom)
{
  QString c = NomAffichable(cNom);
  c.replace(QLatin1Char('&'), QStringLiteral("&&"));
  c.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return c;
}

} // namespace lv
