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

bool ActiveEtAttend(QWidget& w)
{
  QElapsedTimer t;
  t.start();
  qint64 nDemande = -1000;
  while (t.elapsed() < 5000 && QApplication::activeWindow() != &w) {
    if (t.elapsed() - nDemande >= 500) {
      w.activateWindow();
      nDemande = t.elapsed();
    }
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (QApplication::activeWindow() != &w)
    return false;
  // The focus and activation events that follow it are handled before the
  // test goes on.
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return true;
}

} // namespace lv::test
