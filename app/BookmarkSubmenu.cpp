// The context menu's submenu for setting a bookmark on the clicked folder.
#include "app/MainLV_fm.h"

#include <QMenu>

namespace lv {

void TfmMainLV::CreeMenuSigAjt()
{
  // The letters and their ticks come with the bookmark menus.
  miSigAjt->setTitle(QStringLiteral("&Ajouter un signet :"));
}

} // namespace lv
