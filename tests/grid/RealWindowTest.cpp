// The grid in a real window on an X server (run by ctest under xvfb-run):
// a folder tree of small JPEG files as its root, a folder opened by a click
// on its name, and a screenshot of the window in which every thumbnail
// stands in its own cell. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "GridTestSupport.h"
#include "JpegFixtures.h"
#include "platform/JPEGImage.h"

namespace lv {
namespace {

void EcritJPEG(const QString& cChemin, int nLarg, int nHaut, QColor couleur)
{
  QImage img(nLarg, nHaut, QImage::Format_RGB32);
  img.fill(couleur);
  TJPEGImage jpeg;
  ASSERT_TRUE(jpeg.Assign(img));
  ASSERT_TRUE(jpeg.SaveToFile(cChemin));
}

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

void Clique(QWidget* w, QPoint p)
{
  QMouseEvent appui(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &relache);
}

TEST(FenetreReelle, VignettesDansLeursCellulesApresUnClic)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";

  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("Photos"));
  t.CreeDossier(QStringLiteral("Photos/Ete/Plage"));
  t.CreeDossier(QStringLiteral("Photos/Hiver"));
  const QColor couleurs[] = {QColor(220, 30, 30), QColor(30, 170, 40), QColor(40, 60, 220), QColor(230, 200, 20),
      QColor(200, 40, 200), QColor(20, 200, 210), QColor(240, 130, 20)};
  const int nImages = int(std::size(couleurs));
  for (int i = 0; i < nImages; ++i) {
    // Landscape and portrait pictures, larger and smaller than a thumbnail.
    const bool lPortrait = i % 3 == 1;
    EcritJPEG(racine + QStringLiteral("Ete/ete_%1.jpg").arg(i), lPortrait ? 300 : 400, lPortrait ? 400 : 300,
        couleurs[i]);
  }
  EcritJPEG(racine + "a.jpg", 80, 60, Qt::black);
  EcritJPEG(racine + "Hiver/neige.jpg", 100, 100, Qt::gray);

  QWidget fenetre;
  fenetre.setWindowTitle(QStringLiteral("Lorvane"));
  auto* disposition = new QVBoxLayout(&fenetre);
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* g = new test::TGrilleTest;
  disposition->addWidget(g);
  g->SetNbMaxImgPrLig(4);
  g->OuvreRep(racine); // 1 Photos, 2 Ete, 3 Hiver, 4 [a.jpg]
  g->ChangePolice(g->font().family(), g->font().pointSize());
  fenetre.resize(900, 700);
  fenetre.show();
  AttendAffichage(fenetre);
  ASSERT_TRUE(fenetre.windowHandle()->isExposed());

  int nLu = 0;
  g->_OnLitRep = [&](TFolderImageGrid*) { ++nLu; };
  const TtsRect nom = g->CellRect(2, 2);
  ASSERT_FALSE(nom.IsEmpty());
  Clique(g->viewport(), QPoint(nom.Left + nom.Width() / 2, nom.Top + nom.Height() / 2));
  ASSERT_EQ(nLu, 1);
  // 1 Photos, 2 Ete, 3 Plage, 4 [0 1 2 3], 5 [4 5 6], 6 Hiver, 7 [a.jpg]
  ASSERT_EQ(g->NbLignes(), 7);
  AttendAffichage(fenetre);

  const QImage capture = fenetre.screen()->grabWindow(fenetre.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossierCapture = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossierCapture);
  capture.save(dossierCapture + QStringLiteral("/grille_fenetre.png"));
  ASSERT_EQ(capture.size(), fenetre.size());

  for (int i = 0; i < nImages; ++i) {
    SCOPED_TRACE(i);
    const int row = 4 + i / 4, col = 3 + i % 4;
    const TEnrContCell& e = *g->Ligne(row)->lstImg[size_t(i % 4)].pEnr;
    EXPECT_TRUE(e.lOK) << "a thumbnail, not the placeholder";
    EXPECT_EQ(e.cNomFic, QStringLiteral("ete_%1.jpg").arg(i));
    const TtsRect r = g->CellRect(col, row);
    const QPoint o = g->viewport()->mapTo(&fenetre, QPoint(0, 0));
    const int h = (g->ColWidth(col) - (g->GetDimVig() + 3)) / 2;
    const QSize taille = (i % 3 == 1) ? QSize(75, 100) : QSize(100, 75);
    // The middle and the four corners of the thumbnail's own rectangle.
    const QPoint coin(o.x() + r.Left + e.nDecX + h, o.y() + r.Top + e.nDecY);
    for (const QPoint d : {QPoint(taille.width() / 2, taille.height() / 2), QPoint(1, 1),
             QPoint(taille.width() - 2, 1), QPoint(1, taille.height() - 2),
             QPoint(taille.width() - 2, taille.height() - 2)}) {
      const QPoint p = coin + d;
      EXPECT_TRUE(test::Proche(capture.pixelColor(p), couleurs[i], 16))
          << p.x() << "," << p.y() << " " << capture.pixelColor(p).name().toStdString();
    }
    // Just outside it, the cell's background.
    EXPECT_FALSE(test::Proche(capture.pixelColor(coin - QPoint(2, 0) + QPoint(0, taille.height() / 2)), couleurs[i], 60));
  }
}

} // namespace
} // namespace lv
