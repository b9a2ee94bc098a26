// Reading a folder of 5,000 images into the grid, with a stub thumbnail
// loader, so that what is timed is the listing, the sort, the rows and the
// records. Built once the grid is part of the program.
#if __has_include("grid/FolderImageGrid.h")

#include "BenchResults.h"

#include "grid/FolderImageGrid.h"
#include "imagefiles/ThumbnailMaker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lv;

namespace {

constexpr int kNombreImages = 5000;

const QString& DossierImages()
{
  static QTemporaryDir* d = nullptr;
  if (!d) {
    d = new QTemporaryDir;
    for (int i = 0; i < kNombreImages; ++i) {
      char nom[32];
      std::snprintf(nom, sizeof nom, "/IMG_%05d.JPG", (i * 7919) % 100000);  // not in listing order
      QFile f(d->path() + QLatin1String(nom));
      if (f.open(QIODevice::WriteOnly))
        f.write("\xFF\xD8\xFF\xD9", 4);
    }
  }
  static const QString chemin = d->path() + u'/';
  return chemin;
}

void BM_LectureDossier(benchmark::State& st)
{
  const QString cDossier = DossierImages();
  // The stub gives every image the same small bitmap without reading a byte.
  QImage vignette(100, 75, QImage::Format_RGB32);
  vignette.fill(Qt::gray);
  RemplaceFabriqueCommune(std::make_unique<TFabriqueVignettes>(
      [vignette](TImage& im, const QString&, const TTailleLue& taille, bool& lSauve, int&) {
        im.Picture().Assign(vignette);
        if (taille)
          taille(vignette.width(), vignette.height(), lSauve);
        return true;
      }));
  double nSecondes = 0;
  int64_t n = 0;
  for (auto _ : st) {
    TFolderImageGrid grille;
    QElapsedTimer t;
    t.start();
    grille.OuvreRep(cDossier);
    const double s = t.nsecsElapsed() / 1e9;
    st.SetIterationTime(s);
    nSecondes += s;
    ++n;
    if (!grille.Ligne(1) || grille.Ligne(1)->nNbImg != kNombreImages) {
      st.SkipWithError("the folder was not read whole");
      break;
    }
  }
  RemplaceFabriqueCommune(nullptr);
  bench::Resultats()["d"].msParFichier = n ? nSecondes * 1000 / n : 0;
  st.counters["ms/folder"] = bench::Resultats()["d"].msParFichier;
}

BENCHMARK(BM_LectureDossier)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

#endif
