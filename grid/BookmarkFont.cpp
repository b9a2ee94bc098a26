/*
 * Copies the grid's font, keeping its other settings, and changes only its family and point size.
 */
#include "grid/BookmarkFont.h"

#include "platform/appearance/HintFont.h"

namespace lv {

QFont PoliceSignets(const QFont& base)
{
  AssurePoliceTahoma();
  QFont f = base;
  f.setFamily(QStringLiteral("Tahoma"));
  f.setPointSize(7);
  return f;
}

} // namespace lv
