#include "RealWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace lv::test {

void AttendAffichage(QWidget& w)
{
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000 && !(w.windowHandle() && w.windowHandle()->isExposed()))
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // A few more rounds for the first paint to reach the server.
  for (int i = 0; i < 10; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace lv::test
