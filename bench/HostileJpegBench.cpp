/*
 * Tools around two slow JPEG fixtures. EcritLents writes numbered copies of them. MesureLent times
 * the full-screen loader on one file, then the zone decoder and the whole-picture decoder.
 * FermeLentFrais opens the viewer modally on one file and sends Escape after 300 ms.
 * MesureFermetureLent runs FermeLentFrais in new processes five times and reads their output. The
 * Escape moment is printed as a CLOCK_MONOTONIC reading, which the parent subtracts from its own
 * reading of the same clock.
 */
#include "HostileJpegBench.h"

#include "JpegFixtures.h"
#include "ViewerRuns.h"

#include "grid/ImageLists.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/jpeg/JpegCodec.h"
#include "windows/PleinEcran_fm.h"
#include "windows/ViewerLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace lv::bench {

namespace {

// Nanoseconds on the monotonic clock, a system-wide clock, so a child's reading can be subtracted
// from the parent's.
long long MaintenantNs()
{
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec;
}

// Empty on failure; callers treat an empty result as unreadable, so an empty file is rejected too.
QByteArray Lit(const QString& cFichier)
{
  QFile f(cFichier);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int EcritLents(const QString& cDossier, int n, const QString& cSorte)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-slow FOLDER N [zone|grid]\n");
    return 1;
  }
  const QString d = QDir(cDossier).absolutePath() + u'/';
  // An empty kind means both fixtures.
  const bool lZone = cSorte.isEmpty() || cSorte == u"zone", lGrille = cSorte.isEmpty() || cSorte == u"grid";
  const QByteArray zone = lZone ? test::JpegLentEnZone() : QByteArray();
  const QByteArray grille = lGrille ? test::JpegLentEnGrille() : QByteArray();
  for (int i = 1; i <= n; ++i) {
    for (const auto& [cNom, octets] : {std::pair{"SLOW_ZONE", &zone}, std::pair{"SLOW_GRID", &grille}}) {
      // A fixture not asked for is left empty and skipped, so only the chosen kind is written,
      // named for example SLOW_ZONE_0007.JPG when i is 7.
      if (octets->isEmpty())
        continue;
      QFile f(d + QLatin1String(cNom) + QStringLiteral("_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
      // A short write counts as a failure, just as a failed open does.
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*octets) != octets->size()) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(f.fileName()));
        return 1;
      }
    }
  }
  std::printf("%d x (%s%s%s) in %s: %lld and %lld bytes\n", n, lZone ? "SLOW_ZONE, 4000 x 4000, 500 scans" : "",
              lZone && lGrille ? "; " : "", lGrille ? "SLOW_GRID, 10000 x 10000, 1009 scans" : "",
              qPrintable(cDossier), (long long)zone.size(), (long long)grille.size());
  return 0;
}

int MesureLent(const QString& cFichier)
{
  const QByteArray octets = Lit(cFichier);
  if (octets.isEmpty()) {
    std::fprintf(stderr, "%s: cannot be read\n", qPrintable(cFichier));
    return 1;
  }
  // As the viewer asks for its first picture on a 1920 x 1080 screen at
  // 100 %: a first look, then the whole picture.
  QElapsedTimer t;
  t.start();
  double nPremier = -1;
  bool lApercu = false, lEntiere = false;
  // The callback gets both the first look and the whole picture; nPremier stays -1 when no first
  // look arrives.
  TChargeurPleinEcran chargeur([&](TImageLue& r) {
    if (r.lApercu) {
      nPremier = Ms(t);
      lApercu = r.lOK;
    } else {
      lEntiere = r.lOK;
    }
  });
  TDemandeImage d;
  d.cNomFic = cFichier;
  d.ecran = QSize(1920, 1080);
  chargeur.Demande(d);
  chargeur.Attend(true);
  // Read after Attend returns, so it covers the whole load, first look included.
  const double nViewer = Ms(t);
  t.restart();
  QImage img;
  // img is reused; Decode overwrites what DecodeZone left in it.
  const bool lZone = jpeg::DecodeZone(octets, QRect(0, 0, 256, 256), TJPEGImage::kPixelsMax, TJPEGImage::kMemoireMax, img);
  const double nZone = Ms(t);
  t.restart();
  const bool lDecode = jpeg::Decode(octets, 1, TJPEGImage::kPixelsMax, TJPEGImage::kMemoireMax, img);
  const double nDecode = Ms(t);
  std::printf("%s: viewer %.0f ms (first look %s at %.0f ms, whole picture %s); DecodeZone 256 x 256 %.0f ms (%s);"
              " Decode 1/1 %.0f ms (%s)\n",
              qPrintable(QFileInfo(cFichier).fileName()), nViewer, lApercu ? "shown" : "none", nPremier,
              lEntiere ? "shown" : "failed", nZone, lZone ? "decoded" : "failed", nDecode,
              lDecode ? "decoded" : "failed");
  return 0;
}

int FermeLentFrais(const QString& cFichier)
{
  TListesImages listes;
  listes.lstNoms << cFichier;
  // One default position per name keeps the two lists the same length.
  listes.lstPosit.emplace_back();
  // As the opening of images does it: modal, Escape 300 ms after it shows.
  QElapsedTimer t;
  long long nEchap = 0;
  // The timer fires while the modal viewer runs its event loop. t starts at the Escape, so
  // "closed" measures from Escape to the return of MontrePleinEcran; if the timer never fires, t
  // stays invalid and "closed" prints -1.
  QTimer::singleShot(300, [&] {
    QWidget* w = QApplication::activeModalWidget();
    nEchap = MaintenantNs();
    t.start();
    if (w) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(w, &e);
    }
  });
  MontrePleinEcran(nullptr, nullptr, listes, 0, {});
  // Key-value lines that the parent reads back with Valeur.
  std::printf("closed %.1f\nescape_at %lld\n", t.isValid() ? Ms(t) : -1.0, nEchap);
  std::fflush(stdout);
  return 0;
}

int MesureFermetureLent(const QString& cFichier)
{
  constexpr int kEssais = 5;
  std::vector<double> ferme, fin;
  for (int i = 0; i < kEssais; ++i) {
    const QByteArray s = ProcessusFrais({QStringLiteral("--slow-close-once"), cFichier}, QSize(1920, 1080));
    const long long nFin = MaintenantNs();
    const double nFerme = Valeur(s, "closed"), nEchap = Valeur(s, "escape_at");
    // A negative "closed" or a missing escape time means the child never reached or never timed
    // its Escape.
    if (nFerme < 0 || nEchap <= 0) {
      std::fprintf(stderr, "the fresh viewer gave nothing:\n%s\n", s.constData());
      return 1;
    }
    ferme.push_back(nFerme);
    // The parent's time when the child ended minus the child's Escape time, in ms: an Escape at
    // 5,000,000,000 ns and an end at 5,120,000,000 ns give 120.
    fin.push_back(double(nFin - (long long)nEchap) / 1e6);
  }
  std::printf("%s: Escape 300 ms after the viewer opened: viewer gone after %.1f ms, process ended %.1f ms after"
              " Escape (medians of %d; slowest %.1f and %.1f ms)\n",
              qPrintable(QFileInfo(cFichier).fileName()), Mediane(ferme), Mediane(fin), kEssais,
              *std::max_element(ferme.begin(), ferme.end()), *std::max_element(fin.begin(), fin.end()));
  return 0;
}

} // namespace lv::bench
