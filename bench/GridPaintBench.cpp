// A full repaint of a 1920 x 1080 grid view of thumbnails: every cell on
// screen drawn by the grid's paint handler into an image of the view.
#include "grid/FolderImageGrid.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace lv;

namespace {

void BM_PeintureGrilleHD(benchmark::State& st)
{
  QTemporaryDir d;
  for (int i = 0; i < 400; ++i) {
    QFile f(d.path() + QStringLiteral("/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
    if (f.open(QIODevice::WriteOnly))
      f.write("\xFF\xD8\xFF\xD9", 4);
  }
  // Each image its own colour, from its number, whichever worker makes it.
  RemplaceCreateurFabriques([] {
    return std::make_unique<TFabriqueVignettes>(
        [](TImage& im, const QString& c, const TTailleLue& taille, bool& lSauve, int&) {
          const int nImage = c.mid(c.lastIndexOf(u'_') + 1, 4).toInt();
          QImage v(100, 75, QImage::Format_RGB32);
          v.fill(QColor::fromHsv((nImage * 37) % 360, 180, 220));
          im.Picture().Assign(v);
          if (taille)
            taille(v.width(), v.height(), lSauve);
          return true;
        });
  });
  TFolderImageGrid grille;
  grille.SetNbMaxImgPrLig(18);
  grille.resize(1920, 1080);
  grille.OuvreRep(d.path() + u'/');
  grille.show();
  QApplication::processEvents();
  QImage cible(grille.viewport()->size(), QImage::Format_RGB32);
  const QRegion tout(cible.rect());
  double total = 0;
  int64_t n = 0;
  for (auto _ : st) {
    QElapsedTimer t;
    t.start();
    {
      QPainter p(&cible);
      grille.PaintRegion(p, tout);
    }
    const double s = t.nsecsElapsed() / 1e9;
    st.SetIterationTime(s);
    total += s;
    ++n;
  }
  RemplaceCreateurFabriques(nullptr);
  st.counters["ms/repaint"] = n ? total * 1000 / n : 0;
}

BENCHMARK(BM_PeintureGrilleHD)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

} // namespace
