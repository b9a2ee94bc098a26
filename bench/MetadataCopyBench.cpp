// Times the main window's copy of every image's metadata of a folder to the
// clipboard: 1,000 camera files with EXIF and IPTC data, their records not
// read yet, as on the first copy after the folder was explored.
#include "BenchResults.h"
#include "CameraJpegs.h"
#include "CameraMetadata.h"

#include "app/MainLV_fm.h"
#include "platform/files/ProgramFiles.h"
#include "ui_MainLV_fm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace lv::bench {

namespace {

constexpr int kNbImagesCopie = 1000;

struct TJeuCopie {
  QTemporaryDir programme;
  QTemporaryDir dossier;
};

TJeuCopie& JeuCopie()
{
  static TJeuCopie* jeu = nullptr;
  if (!jeu) {
    jeu = new TJeuCopie;
    EcritFichiersMD(jeu->dossier.path() + u'/', PhotoJPEG(160, 120, 85, 5), kNbImagesCopie);
    DefinitEmplacements(ResoutEmplacements(jeu->programme.path() + u'/'));
  }
  return *jeu;
}

void BM_CopieToutesImagesMD(benchmark::State& st)
{
  TJeuCopie& jeu = JeuCopie();
  double nSecondes = 0;
  int nFois = 0;
  for (auto _ : st) {
    // A window of its own each time, cache off: the folder is read afresh
    // and no record is kept from the last round.
    TfmMainLV fm(QStringList{});
    fm.lSauveVig = false;
    fm.ExploreRep(true, jeu.dossier.path() + u'/');
    TFolderImageGrid* g = fm.GrilleCourante();
    // The first image: the row under the folder's own.
    if (!g || !g->MoveCurrentCell(g->Ligne(2) ? g->Ligne(2)->nNiv + 1 : 2, 2) || !g->EstCelluleImg(true, 0, 0)) {
      st.SkipWithError("no image to start from");
      return;
    }
    QApplication::clipboard()->clear();
    QElapsedTimer t;
    t.start();
    fm.ui()->miMDCPPTTesImgTsOngl->trigger();
    const double s = t.nsecsElapsed() / 1e9;
    const QString c = QApplication::clipboard()->text();
    if (c.count(QStringLiteral("Général\r\n")) != kNbImagesCopie) {
      st.SkipWithError("the copy does not hold every image");
      return;
    }
    st.SetIterationTime(s);
    nSecondes += s;
    ++nFois;
  }
  Resultats()["copie"].msParFichier = nSecondes * 1000 / nFois;
  st.counters["images"] = kNbImagesCopie;
}

} // namespace

BENCHMARK(BM_CopieToutesImagesMD)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace lv::bench
