// The grid in a real window on an X server (run by ctest under xvfb-run):
// a folder tree of small JPEG files as its root, a folder opened by a click
// on its name, and a screenshot of the window in which every thumbnail
// stands in its own cell; the same after numpad '*' on a tree of small
// folders; the thumbnails of a long reading, and of a long numpad '*',
// shown before it ends. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

#include "GridTestSupport.h"
#include "JpegFixtures.h"
#include "OtherXClient.h"
#include "RealWindow.h"
#include "SlowThumbnails.h"
#include "platform/jpeg/JPEGImage.h"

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

void Clique(QWidget* w, QPoint p)
{
  QMouseEvent appui(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &relache);
}

// A window holding one grid, as a tab of the main window holds it.
struct TFenetreGrille {
  QWidget fenetre;
  test::TGrilleTest* g = new test::TGrilleTest;
  TFenetreGrille()
  {
    fenetre.setWindowTitle(QStringLiteral("Lorvane"));
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(g);
  }
  // Explores cRacine, then shows the window and waits for its first paint.
  void Montre(const QString& cRacine, QSize taille)
  {
    g->OuvreRep(cRacine);
    g->ChangePolice(g->font().family(), g->font().pointSize());
    fenetre.resize(taille);
    fenetre.show();
    test::AttendAffichage(fenetre);
  }
};

// Leaves a picture of the screen among the run's screenshots.
void Sauve(const QImage& image, const char* cNom)
{
  const QString dossierCapture = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossierCapture);
  image.save(dossierCapture + u'/' + QLatin1String(cNom));
}

QImage Capture(QWidget& fenetre, const char* cNom)
{
  const QImage capture = fenetre.screen()->grabWindow(fenetre.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  Sauve(capture, cNom);
  EXPECT_EQ(capture.size(), fenetre.size());
  return capture;
}

// The thumbnail of image k of the grid's row, of the given size, shows in
// its own rectangle of its cell, in its colour, and not beside it.
void VerifieVignette(QWidget& fenetre, test::TGrilleTest& g, const QImage& capture, int row, int k, QColor couleur,
    QSize taille)
{
  const TEnrContCell& e = *g.Ligne(row)->lstImg[size_t(k)].pEnr;
  EXPECT_TRUE(e.lOK) << "a thumbnail, not the placeholder";
  const int col = g.Ligne(row)->nNiv + 1 + k;
  const TtsRect r = g.CellRect(col, row);
  const QPoint o = g.viewport()->mapTo(&fenetre, QPoint(0, 0));
  const int h = (g.ColWidth(col) - (g.GetDimVig() + 3)) / 2;
  // The middle and the four corners of the thumbnail's own rectangle.
  const QPoint coin(o.x() + r.Left + e.nDecX + h, o.y() + r.Top + e.nDecY);
  for (const QPoint d : {QPoint(taille.width() / 2, taille.height() / 2), QPoint(1, 1),
           QPoint(taille.width() - 2, 1), QPoint(1, taille.height() - 2),
           QPoint(taille.width() - 2, taille.height() - 2)}) {
    const QPoint p = coin + d;
    EXPECT_TRUE(test::Proche(capture.pixelColor(p), couleur, 16))
        << p.x() << "," << p.y() << " " << capture.pixelColor(p).name().toStdString();
  }
  // Just outside it, the cell's background.
  EXPECT_FALSE(test::Proche(capture.pixelColor(coin - QPoint(2, 0) + QPoint(0, taille.height() / 2)), couleur, 60));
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

  TFenetreGrille f;
  QWidget& fenetre = f.fenetre;
  test::TGrilleTest* g = f.g;
  g->SetNbMaxImgPrLig(4);
  f.Montre(racine, QSize(900, 700)); // 1 Photos, 2 Ete, 3 Hiver, 4 [a.jpg]
  ASSERT_TRUE(fenetre.windowHandle()->isExposed());

  int nLu = 0;
  g->_OnLitRep = [&](TFolderImageGrid*) { ++nLu; };
  const TtsRect nom = g->CellRect(2, 2);
  ASSERT_FALSE(nom.IsEmpty());
  Clique(g->viewport(), QPoint(nom.Left + nom.Width() / 2, nom.Top + nom.Height() / 2));
  ASSERT_EQ(nLu, 1);
  // 1 Photos, 2 Ete, 3 Plage, 4 [0 1 2 3], 5 [4 5 6], 6 Hiver, 7 [a.jpg]
  ASSERT_EQ(g->NbLignes(), 7);
  test::AttendAffichage(fenetre);

  const QImage capture = Capture(fenetre, "grille_fenetre.png");
  for (int i = 0; i < nImages; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g->Ligne(4 + i / 4)->lstImg[size_t(i % 4)].pEnr->cNomFic, QStringLiteral("ete_%1.jpg").arg(i));
    VerifieVignette(fenetre, *g, capture, 4 + i / 4, i % 4, couleurs[i], (i % 3 == 1) ? QSize(75, 100) : QSize(100, 75));
  }
}

// Numpad '*' on the root of a tree of small folders: every folder read, and
// once the key is handled the window shows every thumbnail in its cell.
TEST(FenetreReelle, EtoileOuvreToutEtMontreChaqueVignette)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";

  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("Photos"));
  const QColor couleurs[] = {QColor(220, 30, 30), QColor(30, 170, 40), QColor(40, 60, 220), QColor(230, 200, 20),
      QColor(200, 40, 200), QColor(20, 200, 210)};
  // 2004/01 ... 2004/03 and 2005/01 ... 2005/03, one picture in each.
  for (int i = 0; i < 6; ++i) {
    const QString dossier = racine + QStringLiteral("%1/%2/").arg(2004 + i / 3).arg(i % 3 + 1, 2, 10, QLatin1Char('0'));
    QDir().mkpath(dossier);
    EcritJPEG(dossier + QStringLiteral("img_%1.jpg").arg(i), i % 2 ? 300 : 400, i % 2 ? 400 : 300, couleurs[i]);
  }

  TFenetreGrille f;
  QWidget& fenetre = f.fenetre;
  test::TGrilleTest* g = f.g;
  f.Montre(racine, QSize(900, 900));  // 1 Photos, 2 2004, 3 2005
  ASSERT_TRUE(fenetre.windowHandle()->isExposed());

  int nLu = 0;
  g->_OnLitRep = [&](TFolderImageGrid*) { ++nLu; };
  g->setFocus();
  g->Touche(Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(nLu, 0);
  // 1 Photos, 2 2004, 3 01, 4 [img_0], 5 02, 6 [img_1], 7 03, 8 [img_2], 9 2005, ...
  ASSERT_EQ(g->NbLignes(), 3 + 6 * 2);
  EXPECT_EQ(g->Cols(), 4);
  EXPECT_EQ(g->PaintingSuspension(), 0);
  test::AttendAffichage(fenetre);

  const QImage capture = Capture(fenetre, "grille_etoile.png");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int row = 4 + 2 * i + i / 3;
    ASSERT_TRUE(g->RowVisible(row));
    EXPECT_EQ(g->Ligne(row)->lstImg[0].pEnr->cNomFic, QStringLiteral("img_%1.jpg").arg(i));
    VerifieVignette(fenetre, *g, capture, row, 0, couleurs[i], i % 2 ? QSize(75, 100) : QSize(100, 75));
  }
}

// The screen's pixels of the window's rectangle near the colour.
int PixelsDeCouleur(const QImage& ecran, QColor couleur)
{
  int n = 0;
  for (int y = 0; y < ecran.height(); ++y)
    for (int x = 0; x < ecran.width(); ++x)
      n += test::Proche(ecran.pixelColor(x, y), couleur, 24) ? 1 : 0;
  return n;
}

QRect RectangleEcran(QWidget& fenetre)
{
  return QRect(fenetre.mapToGlobal(QPoint(0, 0)), fenetre.size());
}

// The red of the large photographs below.
const QColor kRouge(220, 30, 30);

// Looks at the screen's rectangle zone from the other client until it
// shows at least nMin red pixels, for 3 s at most: the number it showed at
// the last look, which is left in vue.
int AttendRouges(test::TAutreClientX& x, QRect zone, int nMin, QImage& vue)
{
  int n = 0;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < fin) {
    vue = x.Ecran(zone);
    n = PixelsDeCouleur(vue, kRouge);
    if (n >= nMin)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return n;
}

// A folder of large photographs: 30 red pictures of 1600 x 1200 beside an
// empty folder, 10 thumbnails to a row.
struct TLongueLecture {
  test::TDossierTemp t;
  QString racine = t.CreeDossier(QStringLiteral("Photos"));
  TLongueLecture()
  {
    t.CreeDossier(QStringLiteral("Photos/Autre"));
    const QString grandes = t.CreeDossier(QStringLiteral("Photos/Grandes"));
    for (int i = 0; i < 30; ++i)
      EcritJPEG(grandes + QStringLiteral("img_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 1600, 1200, kRouge);
  }
};

// While a long reading runs, the window shows the thumbnails already made:
// the screen is seen from another client of the X server as the reading's
// twenty-first picture begins, and waits (at most 3 s) for them.
TEST(FenetreReelle, UneLongueLectureMontreSesVignettesAvantDeFinir)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  TLongueLecture l;
  TFenetreGrille f;
  QWidget& fenetre = f.fenetre;
  test::TGrilleTest* g = f.g;
  g->SetNbMaxImgPrLig(10);
  f.Montre(l.racine, QSize(1200, 800));  // 1 Photos, 2 Autre, 3 Grandes
  const QRect zone = RectangleEcran(fenetre);
  test::TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  std::atomic<int> nRouges{0};
  QImage vue;
  test::TFabriquesLentes lentes(60, 20, [&] { nRouges = AttendRouges(x, zone, 19 * 100 * 75, vue); });
  const TtsRect nom = g->CellRect(2, 3);
  Clique(g->viewport(), QPoint(nom.Left + nom.Width() / 2, nom.Top + nom.Height() / 2));
  ASSERT_TRUE(lentes.ActionFaite());
  Sauve(vue, "grille_pendant_la_lecture.png");
  // The two rows of ten made before the twenty-first began, the last column
  // cut by the window's edge: the second row too, which changes none of the
  // columns.
  EXPECT_GE(nRouges.load(), 19 * 100 * 75);
  EXPECT_EQ(g->NbLignes(), 3 + 3);
  EXPECT_EQ(g->Ligne(4)->lstImg.size(), 10u);
  EXPECT_EQ(g->PaintingSuspension(), 0);
}

// Numpad '*' on a tree of large photographs: 8 red pictures of 1600 x 1200
// in each of 2004/01, 2004/02 and 2005/01, 8 thumbnails to a row. The walk
// shows its rows and thumbnails as they come, as a click's reading does:
// the screen is seen from another client of the X server as the walk's
// seventeenth picture begins, the third folder's first, and waits (at most
// 3 s) for the first two folders' thumbnails.
TEST(FenetreReelle, EtoileSurUnLongArbreMontreSesVignettesAvantDeFinir)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("Photos"));
  for (const char* sous : {"2004/01/", "2004/02/", "2005/01/"}) {
    const QString dossier = t.CreeDossier(QStringLiteral("Photos/") + QLatin1String(sous));
    for (int i = 0; i < 8; ++i)
      EcritJPEG(dossier + QStringLiteral("img_%1.jpg").arg(i), 1600, 1200, kRouge);
  }
  TFenetreGrille f;
  QWidget& fenetre = f.fenetre;
  test::TGrilleTest* g = f.g;
  g->SetNbMaxImgPrLig(8);
  f.Montre(racine, QSize(1200, 900));  // 1 Photos, 2 2004, 3 2005
  ASSERT_TRUE(fenetre.windowHandle()->isExposed());
  const QRect zone = RectangleEcran(fenetre);
  test::TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  std::atomic<int> nRouges{0};
  QImage vue;
  test::TFabriquesLentes lentes(60, 16, [&] { nRouges = AttendRouges(x, zone, 16 * 100 * 75, vue); });
  int nLu = 0;
  g->_OnLitRep = [&](TFolderImageGrid*) { ++nLu; };
  g->setFocus();
  g->Touche(Qt::Key_Asterisk, Qt::KeypadModifier);
  ASSERT_TRUE(lentes.ActionFaite());
  Sauve(vue, "grille_pendant_l_etoile.png");
  // The rows of the first two folders, made before the seventeenth began.
  EXPECT_GE(nRouges.load(), 16 * 100 * 75);
  // 1 Photos, 2 2004, 3 01, 4 [8], 5 02, 6 [8], 7 2005, 8 01, 9 [8]
  ASSERT_EQ(g->NbLignes(), 9);
  for (const int row : {4, 6, 9}) {
    EXPECT_TRUE(g->RowVisible(row)) << row;
    EXPECT_EQ(g->Ligne(row)->lstImg.size(), 8u) << row;
  }
  EXPECT_EQ(g->Cols(), 3 + 8);  // the image rows are three levels down
  EXPECT_EQ(nLu, 0);
  EXPECT_EQ(g->PaintingSuspension(), 0);
}

// Keys and clicks that reach the window during a reading are not taken,
// neither then nor once it is over: a key that would move the current cell,
// a letter of the incremental search, a click that would close the root.
TEST(FenetreReelle, LesTouchesEtLesClicsPendantUneLectureNeFontRien)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  TLongueLecture l;
  TFenetreGrille f;
  QWidget& fenetre = f.fenetre;
  test::TGrilleTest* g = f.g;
  g->SetNbMaxImgPrLig(10);
  f.Montre(l.racine, QSize(1200, 800));  // 1 Photos, 2 Autre, 3 Grandes
  ASSERT_TRUE(test::ActiveEtAttend(fenetre));
  g->setFocus();
  test::TAutreClientX x;
  ASSERT_TRUE(x.Valide());
  const uint8_t bas = x.CodeTouche(0xff54), lettreG = x.CodeTouche('g');
  ASSERT_NE(bas, 0);
  ASSERT_NE(lettreG, 0);
  std::atomic<int> nDeplacements{0}, nAuDebut{-1};
  g->_OnColRowChanged = [&](TFolderImageGrid*, bool) { ++nDeplacements; };
  const TtsRect racine = g->CellRect(1, 1);
  const QPoint surRacine = g->viewport()->mapTo(&fenetre, QPoint(racine.Left + 10, racine.Top + racine.Height() / 2));
  const uintptr_t w = fenetre.winId();
  test::TFabriquesLentes lentes(60, 5, [&] {
    nAuDebut = nDeplacements.load();
    x.Touche(w, bas);
    x.Touche(w, lettreG);
    x.Clic(w, surRacine);
    // Time for them to reach the program while the reading goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  const TtsRect nom = g->CellRect(2, 3);
  Clique(g->viewport(), QPoint(nom.Left + nom.Width() / 2, nom.Top + nom.Height() / 2));
  ASSERT_TRUE(lentes.ActionFaite());
  ASSERT_EQ(g->NbLignes(), 3 + 3);
  const int nCol = g->CurrentDataCol(), nLig = g->CurrentDataRow();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 500)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(nDeplacements.load(), nAuDebut.load());
  EXPECT_EQ(g->CurrentDataCol(), nCol);
  EXPECT_EQ(g->CurrentDataRow(), nLig);
  EXPECT_TRUE(g->cTexteRech.isEmpty());
  EXPECT_FALSE(g->Ligne(1)->lFerme);
  EXPECT_TRUE(g->RowVisible(2));
}

} // namespace
} // namespace lv
