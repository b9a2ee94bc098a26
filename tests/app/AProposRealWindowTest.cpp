// The About box in a real window on an X server (run by ctest under
// xvfb-run), with its screenshot left in the capture folder: the white
// panel, the icon and the blue links. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QWindow>

#include "RealWindow.h"
#include "app/APropos_fm.h"
#include "ui_APropos_fm.h"

namespace lv {
namespace {

// True when some pixel of r is close to c.
bool Contient(const QImage& img, const QRect& r, QColor c)
{
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (qAbs(p.red() - c.red()) < 60 && qAbs(p.green() - c.green()) < 60 && qAbs(p.blue() - c.blue()) < 60)
        return true;
    }
  return false;
}

TEST(FenetreReelleAPropos, BoxAsItShows)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  TfmAPropos fm;
  fm.show();
  test::AttendAffichage(fm);
  ASSERT_TRUE(fm.windowHandle()->isExposed());
  const QImage capture = fm.screen()->grabWindow(fm.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  capture.save(dossier + QStringLiteral("/apropos_fenetre.png"));
  ASSERT_EQ(capture.size(), QSize(432, 122));

  const Ui::TfmAPropos& u = *fm.ui();
  // The panel is white where no label stands.
  EXPECT_EQ(capture.pixelColor(u.pnAPropos->geometry().topLeft() + QPoint(4, 60)), QColor(Qt::white));
  // The icon's sky, and the links in blue.
  EXPECT_TRUE(Contient(capture, u.imIcone->geometry(), QColor(0x5B, 0x9B, 0xE6)));
  const QPoint o = u.pnAPropos->pos();
  EXPECT_TRUE(Contient(capture, u.stAuteur->geometry().translated(o), QColor(0, 0, 255)));
  EXPECT_TRUE(Contient(capture, u.stVSiteWEB->geometry().translated(o), QColor(0, 0, 255)));
  EXPECT_FALSE(Contient(capture, u.stSiteWEB->geometry().translated(o), QColor(0, 0, 255)));
}

} // namespace
} // namespace lv
