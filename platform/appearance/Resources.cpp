#include "platform/appearance/Resources.h"

#include <QtCore/qglobal.h>
#include <QDir>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitRessourcesLv()
{
  Q_INIT_RESOURCE(lv);
}

namespace lv {

void InitRessources()
{
  static const bool lFait = (InitRessourcesLv(), true);
  (void)lFait;
}

} // namespace lv
