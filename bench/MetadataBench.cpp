// Times the metadata on demand over camera-like JPEG files with EXIF and
// IPTC data, beside exiv2 printing every item of the same files in one
// process.
#include "BenchResults.h"
#include "CameraJpegs.h"
#include "CameraMetadata.h"
#include "GridMetadata.h"

#include "platform/files/FileNames.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// environ is handed to posix_spawnp, so exiv2 gets this process's environment, including the PATH
// that posix_spawnp searches for it.
extern char** environ;

namespace lv::bench {

namespace {

// The test folder and the paths written into it. The one instance is made on the heap on first use
// and never deleted, so the folder lasts the whole run.
struct TJeuMD {
  QTemporaryDir dossier;
  QStringList chemins;
};

TJeuMD& JeuMD()
{
  static TJeuMD* jeu = nullptr;
  if (!jeu) {
    jeu = new TJeuMD;
    // A positive LV_BENCH_MD_N sets the file count; unset, zero or negative gives 2000.
    const int n = qEnvironmentVariableIntValue("LV_BENCH_MD_N") > 0 ? qEnvironmentVariableIntValue("LV_BENCH_MD_N") : 2000;
    // A small picture: only the metadata in front of it is read, and the
    // grid that the files are read into decodes it for the thumbnails.
    jeu->chemins = EcritFichiersMD(jeu->dossier.path() + u'/', PhotoJPEG(640, 480, 85, 3), n);
    std::fprintf(stderr, "%d camera files with EXIF and IPTC in %s\n", int(jeu->chemins.size()),
        qPrintable(jeu->dossier.path()));
  }
  return *jeu;
}

void BM_LitMD(benchmark::State& st)
{
  const QString d = JeuMD().dossier.path() + u'/';
  double nSecondes = 0, nOctets = 0;
  int nFichiers = 0;
  for (auto _ : st) {
    const std::optional<TMesureMD> m = MesureLitMD(d, false);
    // An empty or missing measure ends the benchmark with an error, which also keeps the averages
    // below from dividing by zero files.
    if (!m || m->nFichiers == 0) {
      st.SkipWithError("no files read");
      return;
    }
    st.SetIterationTime(m->nSecondes);
    nSecondes += m->nSecondes;
    nOctets += m->nOctetsLus;
    nFichiers += m->nFichiers;
  }
  TResultat& r = Resultats()["md"];
  // The averages cover all the rounds: 3 rounds of 2000 files taking 1.5 s in all give 6000 files,
  // 0.25 ms a file and 4000 files/s.
  r.msParFichier = nSecondes * 1000 / nFichiers;
  r.octetsParFichier = nOctets / nFichiers;
  st.SetItemsProcessed(nFichiers);
  st.counters["files/s"] = 1000 / r.msParFichier;
  st.counters["bytes_read/file"] = r.octetsParFichier;
}

void BM_Exiv2(benchmark::State& st)
{
  std::vector<QByteArray> chemins;
  for (const QString& c : JeuMD().chemins)
    chemins.push_back(OctetsDuNom(c));
  // One exiv2 -pa call takes every file, so exiv2 starts once a round, as the reading runs in one
  // process. args points into the QByteArrays of chemins, which must outlive it.
  std::vector<char*> args{const_cast<char*>("exiv2"), const_cast<char*>("-pa")};
  for (QByteArray& c : chemins)
    args.push_back(c.data());
  args.push_back(nullptr);
  double nSecondes = 0;
  int nFichiers = 0;
  for (auto _ : st) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output and errors go to /dev/null, so printing every item costs no terminal time.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid;
    const int e = posix_spawnp(&pid, "exiv2", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0) {
      st.SkipWithError("exiv2 cannot be started");
      return;
    }
    int statut = 0;
    // Waiting for the child makes the time span exiv2's whole run, its start and exit included.
    waitpid(pid, &statut, 0);
    const double s = t.nsecsElapsed() / 1e9;
    st.SetIterationTime(s);
    nSecondes += s;
    nFichiers += int(chemins.size());
  }
  Resultats()["exiv2"].msParFichier = nSecondes * 1000 / nFichiers;
  st.SetItemsProcessed(nFichiers);
  st.counters["files/s"] = 1000 / Resultats()["exiv2"].msParFichier;
}

} // namespace

// UseManualTime reports the times given to SetIterationTime, which leave out writing the set and
// building the arguments.
BENCHMARK(BM_LitMD)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Exiv2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace lv::bench
