/*
 * Times a double-click in the main window up to the screen showing the viewer's picture, on a real
 * X server. DoubleClicFrais, run in a fresh process, builds a folder and a settings file, then
 * computes the pixels expected in a 32-pixel square at the screen's centre. It opens the main
 * window on the folder, selects the picture, and double-clicks while a TGuet thread polls the
 * screen over its own connection. MesureDoubleClic repeats that kEssais times beside djpeg and
 * prints medians.
 */
#include "ViewerWindowBench.h"

#include "ViewerRuns.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

#include "app/MainLV_fm.h"
#include "grid/FolderImageGrid.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/files/ProgramFiles.h"
#include "windows/PleinEcran_fm.h"

namespace lv::bench {

namespace {

constexpr int kEssais = 7;
// The viewer's background (0x303030) as the settings give it.
constexpr uint32_t kFond = 0x303030;
// The square of the screen watched, at its middle.
constexpr int kCote = 32;

using THorloge = std::chrono::steady_clock;

// What a second connection to the server sees of a square of the screen,
// polled until it shows the expected pixels.
struct TGuet {
  QRect zone;
  std::vector<uint32_t> attendu; // 0xRRGGBB, row by row
  // lFin is set by the main thread to stop the polling. lVu, lFondVu and vu are written by the
  // watcher and read after the join.
  std::atomic<bool> lFin{false};
  std::atomic<bool> lVu{false};
  std::atomic<bool> lFondVu{false};
  THorloge::time_point vu;

  void Boucle()
  {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
      xcb_disconnect(c);
      return;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    while (!lFin) {
      // Each round trip asks the root window for the square with every plane. The time is taken
      // once the reply is in, so it marks when the pixels were seen.
      xcb_get_image_reply_t* r = xcb_get_image_reply(c,
          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, racine, int16_t(zone.x()), int16_t(zone.y()),
              uint16_t(zone.width()), uint16_t(zone.height()), ~0u),
          nullptr);
      const THorloge::time_point t = THorloge::now();
      // A failed request ends the watch with lVu still false.
      if (!r)
        break;
      // Pixels are read as 4 bytes each and only their low 24 bits are compared. A count that
      // differs from attendu's size never matches.
      const int n = xcb_get_image_data_length(r) / 4;
      const uint32_t* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
      bool lEgal = n == int(attendu.size()), lFond = true;
      for (int i = 0; i < n; ++i) {
        const uint32_t v = px[i] & 0xFFFFFFu;
        lEgal = lEgal && v == attendu[size_t(i)];
        lFond = lFond && v == kFond;
      }
      std::free(r);
      // Records that at some poll the whole square was the viewer's background, before the
      // picture.
      if (lFond)
        lFondVu = true;
      if (lEgal) {
        vu = t;
        lVu = true;
        break;
      }
    }
    xcb_disconnect(c);
  }
};

// Keeps the event loop running for nMs, unlike a plain sleep.
void Attend(int nMs)
{
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < nMs)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int DoubleClicFrais(const QString& cFichier)
{
  // The watcher reads the X server's screen, so any other platform is refused.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr, "needs an X server: QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1920x1080x24' ...\n");
    return 1;
  }
  QTemporaryDir tmp;
  const QString cProg = tmp.path() + QStringLiteral("/prog/"), cRep = tmp.path() + QStringLiteral("/photos/");
  QDir().mkpath(cProg);
  QDir().mkpath(cRep);
  for (const char* nom : {"IMG_0001.JPG", "IMG_0002.JPG"})
    if (!QFile::copy(cFichier, cRep + QLatin1String(nom)))
      return 1;
  DefinitEmplacements(ResoutEmplacements(cProg));
  {
    QFile ini(Emplacements().cFichierIni);
    if (!ini.open(QIODevice::WriteOnly))
      return 1;
    // The value written for nOIOuvPleinEcranCoulFond is kFond in decimal, the colour that lFondVu
    // tests for. The file is written before the main window is built.
    ini.write("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\nnHeight_Main=620\r\n"
              "nValOuvrImg=3\r\nnOIOuvPleinEcranCoulFond=3158064\r\n");
  }

  // What the screen's middle shows at 100 %, the picture centred on it.
  TGuet guet;
  {
    TJPEGImage jpeg;
    if (!jpeg.LoadFromFile(cFichier))
      return 1;
    const QImage img = jpeg.Bitmap();
    QScreen* ecran = QGuiApplication::primaryScreen();
    // Physical pixels, as the root window holds them. For a 6000 x 4000 picture on 1920 x 1080,
    // coin is (-2040, -1460) and the zone is (944, 524, 32, 32). Its first expected pixel is the
    // picture's (2984, 1984), 16 pixels short of the centre on each axis.
    const QSize taille = ecran->geometry().size() * ecran->devicePixelRatio();
    const QPoint coin((taille.width() - img.width()) / 2, (taille.height() - img.height()) / 2);
    guet.zone = QRect(taille.width() / 2 - kCote / 2, taille.height() / 2 - kCote / 2, kCote, kCote);
    for (int y = guet.zone.top(); y <= guet.zone.bottom(); ++y)
      for (int x = guet.zone.left(); x <= guet.zone.right(); ++x)
        guet.attendu.push_back(img.pixel(x - coin.x(), y - coin.y()) & 0xFFFFFFu);
  }

  TfmMainLV fm(QStringList{});
  fm.show();
  QElapsedTimer t;
  t.start();
  // Waits up to 5 s for the tree to report a current folder before moving to cRep.
  while (fm.RepCourantArbre().isEmpty() && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  fm.ExploreRep(true, cRep);
  TFolderImageGrid* g = fm.GrilleCourante();
  if (!g)
    return 1;
  int nCol = 0, nLig = 0;
  // Folder rows are skipped. A picture's column is its row's nNiv + 1 + its index, and the search
  // stops at the first row holding IMG_0001.JPG.
  for (int r = 1; r <= g->NbLignes() && nLig == 0; ++r) {
    const TEnrContLig* lig = g->Ligne(r);
    for (size_t k = 0; !lig->lRep && k < lig->lstImg.size(); ++k)
      if (lig->lstImg[k].pEnr->cNomFic == QLatin1String("IMG_0001.JPG")) {
        nCol = lig->nNiv + 1 + int(k);
        nLig = r;
      }
  }
  // Fails when the file is not in the grid or its cell cannot be made current.
  if (nLig == 0 || !(g->IsCurrentCell(nCol, nLig) || g->MoveCurrentCell(nCol, nLig)))
    return 1;
  // The thumbnails made and painted, the machine quiet again.
  Attend(1500);

  // The watcher needs its own thread, since mouseDClick holds the main thread until the viewer
  // closes.
  std::thread fil(&TGuet::Boucle, &guet);
  // Once the screen shows the picture (or after 20 s), the viewer closes.
  QTimer fermeture;
  // Every 20 ms, once the watcher has seen the picture, the modal widget is closed, which lets
  // mouseDClick return.
  QObject::connect(&fermeture, &QTimer::timeout, [&guet] {
    if (!guet.lVu)
      return;
    if (QWidget* w = QApplication::activeModalWidget())
      w->close();
  });
  fermeture.start(20);
  // After 20 s the watch stops and the viewer is closed regardless, so a picture that never shows
  // ends in the error below.
  QTimer::singleShot(20000, [&guet] {
    guet.lFin = true;
    if (QWidget* w = QApplication::activeModalWidget())
      w->close();
  });
  // The cell's centre is mapped from the grid's viewport into the main window, whose window handle
  // the click is sent to.
  const QPoint centre = g->viewport()->mapTo(&fm, g->CellRect(nCol, nLig).VersQRect().center());
  const THorloge::time_point debut = THorloge::now();
  // Returns when the viewer has closed.
  QTest::mouseDClick(fm.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
  // Stops the watcher if it is still polling. The join then makes vu and the flags readable after
  // its last write.
  guet.lFin = true;
  fil.join();
  if (!guet.lVu) {
    std::fprintf(stderr, "the picture never showed\n");
    return 1;
  }
  // shown runs from just before the click to the poll that matched, in ms.
  std::printf("shown %.1f\nempty %d\n", std::chrono::duration<double, std::milli>(guet.vu - debut).count(),
      guet.lFondVu ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

int MesureDoubleClic(const QString& cFichierDonne)
{
  QTemporaryDir dossier;
  const QString cFichier = PhotoDuBanc(cFichierDonne, dossier.path());
  if (cFichier.isEmpty())
    return 1;
  std::vector<double> djpeg, vu;
  int nVides = 0;
  for (int i = 0; i < kEssais; ++i) {
    const double ms = Djpeg(cFichier);
    if (ms >= 0)
      djpeg.push_back(ms);
    // No screen is given, so the child inherits this process's QT_QPA_PLATFORM, which
    // DoubleClicFrais needs to be xcb.
    const QByteArray s = ProcessusFrais({QStringLiteral("--viewer-window-once"), cFichier});
    if (Valeur(s, "shown") < 0) {
      std::fprintf(stderr, "the fresh main window gave nothing:\n%s\n", s.constData());
      return 1;
    }
    vu.push_back(Valeur(s, "shown"));
    // A run counts as empty when its output carried "empty 1".
    nVides += Valeur(s, "empty") > 0;
  }
  const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
  const double nDjpeg = Mediane(djpeg), nVu = Mediane(vu);
  std::printf("screen %d x %d, %d fresh main windows (medians)\n", ecran.width(), ecran.height(), kEssais);
  std::printf("  djpeg full decode: %.1f ms\n", nDjpeg);
  std::printf("  double-click to the picture on the screen: %.1f ms (%.2f x djpeg); the empty background first "
              "in %d of %d\n", nVu, nDjpeg > 0 ? nVu / nDjpeg : 0.0, nVides, kEssais);
  std::printf("double-click to picture %.1f ms\n", nVu);
  std::fflush(stdout);
  return 0;
}

} // namespace lv::bench
