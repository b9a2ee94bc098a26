// The full-screen viewer on a real X server (run by ctest under xvfb-run):
// a camera-sized photograph-like JPEG made by the test, opened as a
// double-click opens it and shown at 100 % from the first screenshot on,
// one of its pixels per pixel of the screen, then fitted to the screen,
// with screenshots left in the build folder. Skipped on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "RealWindow.h"
#include "ViewerFixture.h"
#include "bench/CameraJpegs.h"
#include "platform/jpeg/JPEGImage.h"
#include "windows/SmoothScaling.h"
#include "windows/ViewerLoader.h"

namespace lv {
namespace {

QImage Capture(QWidget& w, const QString& cNom)
{
  // What the X server shows, not what the window believes it painted.
  const QImage c = w.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  c.save(dossier + u'/' + cNom);
  return c;
}

TEST(FenetreReellePleinEcran, PhotoACentPourCentEtAjustee)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";

  test::TVisionneuse v;
  const QString cPremiere = v.AjouteFichier("IMG_0001.JPG", bench::PhotoJPEG(6000, 4000, 92, 7));
  v.AjouteFichier("IMG_0002.JPG", bench::PhotoJPEG(4000, 6000, 92, 8));
  TJPEGImage jpeg;
  ASSERT_TRUE(jpeg.LoadFromFile(cPremiere));
  const QImage entiere = jpeg.Bitmap();
  // As a double-click opens it: what the screen shows first is read before
  // the window is made and shown by its first paint.
  QWidget proprietaire;
  std::unique_ptr<TfmPleinEcran> pfm = PreparePleinEcran(&proprietaire, &v.grille, v.listes, 0, {});
  TfmPleinEcran& fm = *pfm;
  fm.show();
  test::AttendAffichage(fm);
  ASSERT_EQ(fm.geometry(), fm.screen()->geometry());

  // 100 %: the photograph's middle, one of its pixels per pixel of the
  // screen (the screen in its own pixels, which a scale factor above one
  // makes more than the window's), from the first look at it and from the
  // whole picture alike.
  const TImagePleinEcran& im = fm.ImPleinEcran();
  ASSERT_EQ(QSize(im.Width, im.Height), QSize(6000, 4000));
  const auto verifieCent = [&](const QString& cNom) {
    const QImage cent = Capture(fm, cNom);
    const QSize ecran = cent.size();
    EXPECT_EQ(fm.Ecran(), ecran);
    int nEgaux = 0, nVus = 0;
    for (int y = 200; y < ecran.height(); y += 97)
      for (int x = 400; x < ecran.width(); x += 89) {
        ++nVus;
        nEgaux += cent.pixel(x, y) == entiere.pixel(x - im.Left, y - im.Top);
      }
    EXPECT_EQ(nEgaux, nVus);
    return ecran;
  };
  verifieCent(QStringLiteral("plein_ecran_premiere.png"));
  ASSERT_TRUE(test::AttendsQue([&fm] { return !fm.ChargementEnCours(); }));
  test::AttendAffichage(fm);
  EXPECT_EQ(im.source, entiere);
  // Asked for before the window was made, for the screen in its own pixels,
  // the picture was read once.
  EXPECT_EQ(fm.Chargeur().NbLectures(), 1);
  const QSize ecran = verifieCent(QStringLiteral("plein_ecran_100.png"));
  // The command panel and the overview in the top-left corner.
  EXPECT_TRUE(fm.ui()->pnImgPosit->isVisible());

  // Fitted (the keys reach the form, whatever was clicked): the whole
  // photograph across the screen's width, centred, the background above
  // and below it.
  QTest::keyClick(fm.windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
  test::AttendAffichage(fm);
  EXPECT_EQ(fm.ui()->cbTaille->currentIndex(), 0);
  ASSERT_EQ(QSize(im.Width, im.Height), QSize(ecran.width(), int(std::nearbyint(4000.0 * ecran.width() / 6000))));
  const QImage ajustee = Capture(fm, QStringLiteral("plein_ecran_ajustee.png"));
  const QRgb fond = VersQColor(TOptionsPleinEcran{}.nOIOuvPleinEcranCoulFond).rgb();
  EXPECT_EQ(ajustee.pixel(ecran.width() - 5, 2), fond);
  EXPECT_EQ(ajustee.pixel(ecran.width() / 2, ecran.height() - 2), fond);
  const QImage reduite = PartieReduite(im.source, QSize(im.Width, im.Height), QRect(0, 0, im.Width, im.Height));
  for (const QPoint p : {QPoint(700, 300), QPoint(100, 600), QPoint(1200, 500)})
    EXPECT_EQ(ajustee.pixel(p + QPoint(im.Left, im.Top)), reduite.pixel(p)) << p.x() << "," << p.y();

  // The next photograph, upright, fitted to the screen's height.
  QTest::keyClick(fm.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
  ASSERT_TRUE(test::AttendsQue([&fm] { return !fm.ChargementEnCours(); }));
  test::AttendAffichage(fm);
  EXPECT_EQ(im.Height, ecran.height());
  Capture(fm, QStringLiteral("plein_ecran_portrait.png"));
}

} // namespace
} // namespace lv
