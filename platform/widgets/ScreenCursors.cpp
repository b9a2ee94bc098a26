#include "platform/widgets/ScreenCursors.h"

#include <QApplication>
#include <QMap>
#include <QPixmap>

#include <algorithm>
#include <utility>
#include <vector>

namespace lv {

namespace {

QMap<int, QCursor>& Table()
{
  static QMap<int, QCursor> t;
  return t;
}

// The guards alive, innermost last: Qt holds one override cursor for all of
// them, the innermost one's, so that a guard ending out of order (a drag
// ended while a picture loads) leaves the right one showing.
std::vector<std::pair<const TCurseurEcran*, QCursor>>& Pile()
{
  static std::vector<std::pair<const TCurseurEcran*, QCursor>> p;
  return p;
}

} // namespace

void FixeCurseurEcran(int nNum, const QCursor& c)
{
  Table().insert(nNum, c);
}

QCursor CurseurEcran(int nNum)
{
  return Table().value(nNum, QCursor(Qt::ArrowCursor));
}

void ChargeCurseurMain()
{
  const QPixmap main(QStringLiteral(":/MAIN"));
  // The hot spot at the middle of the palm, where the picture is held.
  FixeCurseurEcran(crMain, main.isNull() ? QCursor(Qt::OpenHandCursor) : QCursor(main, 8, 9));
}

TCurseurEcran::TCurseurEcran(const QCursor& c)
{
  auto& p = Pile();
  if (p.empty())
    QApplication::setOverrideCursor(c);
  else
    QApplication::changeOverrideCursor(c);
  p.emplace_back(this, c);
}

TCurseurEcran::~TCurseurEcran()
{
  auto& p = Pile();
  const auto it = std::find_if(p.begin(), p.end(), [this](const auto& e) { return e.first == this; });
  if (it != p.end())
    p.erase(it);
  if (p.empty())
    QApplication::restoreOverrideCursor();
  else
    QApplication::changeOverrideCursor(p.back().second);
}

} // namespace lv
