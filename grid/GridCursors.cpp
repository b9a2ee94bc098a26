/*
 * Keeps the grid's two arrow cursors in one function-local static, built from resource pixmaps on
 * the first call to either public function and reused after that.
 */
#include "grid/GridCursors.h"

#include <QPixmap>

namespace lv {

namespace {

struct TCurseurs {
  QCursor haute, basse;
};

TCurseurs& Curseurs()
{
  // Hot spots at the arrows' tips.
  static TCurseurs c{QCursor(QPixmap(QStringLiteral(":/FL_HAUTE")), 15, 0),
      QCursor(QPixmap(QStringLiteral(":/FL_BASSE")), 15, 11)};
  return c;
}

} // namespace

void ChargeCurseursGrille()
{
  // The first call builds both cursors, so later lookups find them ready.
  Curseurs();
}

const QCursor& CurseurGrille(bool lHaute)
{
  return lHaute ? Curseurs().haute : Curseurs().basse;
}

} // namespace lv
