#include "platform/process/RegionalSettings.h"

namespace lv {

QLocale ReglagesRegionaux(const QLocale& systeme)
{
  // Qt reads C, POSIX, C.UTF-8 and an unset locale alike as the C locale.
  if (systeme.language() == QLocale::C)
    return QLocale(QLocale::French, QLocale::France);
  return systeme;
}

void InitReglagesRegionaux(const QLocale& systeme)
{
  const QLocale choisi = ReglagesRegionaux(systeme);
  // Left alone otherwise: the default already follows the system.
  if (choisi != systeme)
    QLocale::setDefault(choisi);
}

} // namespace lv
