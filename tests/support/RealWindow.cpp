/*
 * Drives the Qt event loop until a real window is shown or active, and compares a screenshot with
 * the widget's own rendering. Both waits stop after 5 s on a QElapsedTimer and run processEvents
 * in short slices on the calling thread.
 */
#include "RealWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace lv::test {

void AttendAffichage(QWidget& w)
{
  QElapsedTimer t;
  t.start();
  // windowHandle can be null before the first show; after 5 s the function returns even if the
  // window was never exposed.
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
  // Starting at -1000 makes the first pass ask at once, and later passes every 500 ms.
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

::testing::AssertionResult MontreCommeIlDessine(const QImage& ecran, QWidget& w)
{
  // The screenshot starts at the screen's top-left, so the widget's global origin is made relative
  // to it.
  const QRect r(w.mapToGlobal(QPoint(0, 0)) - w.screen()->geometry().topLeft(), w.size());
  if (!ecran.rect().contains(r))
    return ::testing::AssertionFailure() << "off the screen";
  const QImage rendu = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (rendu.size() != r.size())
    return ::testing::AssertionFailure() << "drawn at another size";
  const QImage vu = ecran.convertToFormat(QImage::Format_RGB32);
  qint64 nEgaux = 0;
  for (int y = 0; y < rendu.height(); ++y)
    for (int x = 0; x < rendu.width(); ++x)
      nEgaux += vu.pixel(r.left() + x, r.top() + y) == rendu.pixel(x, y);
  const qint64 nTous = qint64(rendu.width()) * rendu.height();
  // Strictly more than nine in ten: of 100 pixels, 91 equal pass and 90 fail.
  if (nEgaux * 10 > nTous * 9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nEgaux << " of " << nTous << " pixels as drawn";
}

} // namespace lv::test
