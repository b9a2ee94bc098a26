// Reading a folder of 5,000 images into the grid, with a stub thumbnail
// loader, so that what is timed is the listing, the sort, the rows and the
// records; and a folder of 20,000 sub-folders read above as many rows, or at
// the end. Built once the grid is part of the program.
#if __has_include("grid/FolderImageGrid.h")

#include "BenchResults.h"

#include "grid/FolderImageGrid.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/stat.h>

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
  RemplaceCreateurFabriques([vignette] {
    return std::make_unique<TFabriqueVignettes>(
        [vignette](TImage& im, const QString&, const TTailleLue& taille, bool& lSauve, int&) {
          im.Picture().Assign(vignette);
          if (taille)
            taille(vignette.width(), vignette.height(), lSauve);
          return true;
        });
  });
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
  RemplaceCreateurFabriques(nullptr);
  bench::Resultats()["d"].msParFichier = n ? nSecondes * 1000 / n : 0;
  st.counters["ms/folder"] = bench::Resultats()["d"].msParFichier;
}

BENCHMARK(BM_LectureDossier)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A root holding a/ and b/, each with 20,000 empty sub-folders.
constexpr int kNombreSousReps = 20000;

const QString& DossierLarge()
{
  static QTemporaryDir* d = nullptr;
  if (!d) {
    d = new QTemporaryDir;
    for (const char* parent : {"a", "b"}) {
      const QByteArray base = OctetsDuNom(d->path()) + '/' + parent;
      ::mkdir(base.constData(), 0755);
      for (int i = 0; i < kNombreSousReps; ++i)
        ::mkdir((base + "/d" + QByteArray::number(i)).constData(), 0755);
    }
  }
  static const QString chemin = d->path() + u'/';
  return chemin;
}

void Clique(TFolderImageGrid& g, int nLig)
{
  g.OnClickCell(&g, 2, nLig, 2, nLig, cpDataCell, cpDataCell);
}

// Reading a/ once b/ is read: its 20,000 rows go above b's 20,000. The
// same rows read at the end of the grid (b/ first, nothing below it) are
// the measure of what the insertion itself costs.
void InsertionLarge(benchmark::State& st, bool lAuDessus, const char* cle)
{
  const QString cRacine = DossierLarge();
  double nSecondes = 0;
  int64_t n = 0;
  for (auto _ : st) {
    TFolderImageGrid g;
    g.OuvreRep(cRacine);
    if (lAuDessus)
      Clique(g, 3);
    QElapsedTimer t;
    t.start();
    Clique(g, lAuDessus ? 2 : 3);
    const double s = t.nsecsElapsed() / 1e9;
    st.SetIterationTime(s);
    nSecondes += s;
    ++n;
    if (g.NbLignes() != 3 + (lAuDessus ? 2 : 1) * kNombreSousReps) {
      st.SkipWithError("the folders were not read whole");
      break;
    }
  }
  bench::Resultats()[cle].msParFichier = n ? nSecondes * 1000 / n : 0;
  st.counters["ms/folder"] = bench::Resultats()[cle].msParFichier;
}

void BM_InsertionAuDessus(benchmark::State& st) { InsertionLarge(st, true, "e"); }
void BM_InsertionEnFin(benchmark::State& st) { InsertionLarge(st, false, "f"); }

BENCHMARK(BM_InsertionAuDessus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_InsertionEnFin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

#endif
