// Times the thumbnail maker over camera-like JPEG files.
//   thumbs [benchmark options]       the benchmarks below, on files it makes
//   thumbs FOLDER                    every image of FOLDER once, cache off, size 100
//   thumbs --read FOLDER [--print] [--threads N]
//                                    FOLDER read into a grid once, cache off,
//                                    its thumbnails made by N workers
//   thumbs --one-core ...            FOLDER or --read on one worker, pinned to one core
//   thumbs --exiv2 FOLDER [--old THUMBS] [--rounds N]
//                                    FOLDER's thumbnails beside exiv2 -et over the same
//                                    files, on one core then on all; with another
//                                    build's thumbs timed in the same turns
//   thumbs --make FOLDER N [--exif]  writes N camera-like 24-megapixel JPEGs into
//                                    FOLDER, with EXIF thumbnails when asked
//   thumbs --make-tiny FOLDER N [--arithmetic]
//                                    writes N damaged progressive JPEGs of 586 bytes
//                                    whose frames claim 10000 x 10000 into FOLDER; or
//                                    N sequential and N progressive arithmetic-coded ones
//   thumbs --make-padded FOLDER N [--arithmetic]
//                                    the same padded to 600,000 bytes: N by comments
//                                    between their scans, N by zeros inside their first,
//                                    2 x N of 500 scans by zeros
//   thumbs --make-progressive FOLDER N
//                                    N genuine 12000 x 8000 4:4:4 progressive photographs
//   thumbs --djpeg FOLDER            djpeg -scale 1/8 over FOLDER's JPEGs, side by side
//   thumbs --recursive FOLDER        numpad '*' on FOLDER's root row, cache off
//   thumbs --make-tree FOLDER N [--flat]
//                                    N folders below FOLDER with one small JPEG
//                                    each, or with --flat the N JPEGs in FOLDER
//   thumbs --metadata FOLDER [--print]  every image's EXIF and IPTC once through the grid
//   thumbs --table FOLDER            the metadata table on FOLDER: open, sort, filter
//   thumbs --viewer [FILE]           the full-screen viewer on FILE beside djpeg
//   thumbs --viewer-open FILE        (its fresh process: the viewer opened once)
//   thumbs --viewer-window [FILE]    the viewer from a double-click in the main window
//                                    (under xvfb-run with QT_QPA_PLATFORM=xcb)
//   thumbs --make-slow FOLDER N [zone|grid]
//                                    N of each of two damaged arithmetic-coded files
//                                    whose scans decode past their data (or of one)
//   thumbs --slow FILE               the viewer's reading of such a file, its zone and
//                                    its decode at 1/1, timed
//   thumbs --slow-close FILE         Escape during the viewer's decode of FILE, in fresh
//                                    processes: the viewer gone, the process ended
//   thumbs --start-window FOLDER [PROGRAM...]
//                                    the program started on FOLDER, timed by watching
//                                    the screen (under xvfb-run)
#include "BenchResults.h"
#include "CameraJpegs.h"
#include "ExifThumbsBench.h"
#include "GridMetadata.h"
#include "GridReading.h"
#include "HostileJpegBench.h"
#include "JpegFixtures.h"
#include "TableBench.h"
#include "Mesures.h"
#include "ProgressiveBench.h"
#include "RecursiveOpenBench.h"
#include "ViewerBench.h"
#include "StartWindowBench.h"
#include "ViewerWindowBench.h"

#include "app/Demarrage.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace lv;

namespace {

constexpr int kDimVig = 100;

struct TFichier {
  QString cDossier, cNom;
  int64_t nTaille = 0;
};

struct TJeu {
  QTemporaryDir dossier;
  std::vector<TFichier> avecExif, sansExif;
};

std::vector<TFichier> Fichiers(const QStringList& chemins)
{
  std::vector<TFichier> v;
  for (const QString& c : chemins) {
    const QFileInfo fi(c);
    v.push_back({fi.absolutePath() + u'/', fi.fileName(), fi.size()});
  }
  return v;
}

int NombreFichiers()
{
  const int n = qEnvironmentVariableIntValue("LV_BENCH_N");
  return n > 0 ? n : 20;
}

TJeu& Jeu()
{
  static TJeu* jeu = nullptr;
  if (!jeu) {
    jeu = new TJeu;
    const QString d = jeu->dossier.path() + u'/';
    // 24 megapixels, as a 6000 x 4000 camera writes them.
    const QByteArray photo = bench::PhotoJPEG(6000, 4000, 92, 1);
    const QByteArray vignette = bench::PhotoJPEG(160, 120, 90, 2);
    const int n = NombreFichiers();
    jeu->avecExif = Fichiers(bench::EcritFichiers(d, "EXIF", bench::FichierAppareil(photo, vignette), n));
    jeu->sansExif = Fichiers(bench::EcritFichiers(d, "NUE", photo, n));
    std::fprintf(stderr, "%d + %d files of %.1f MB in %s\n", n, n, photo.size() / 1e6, qPrintable(d));
  }
  return *jeu;
}

using bench::Resultats;
using bench::TResultat;

// Bytes a kept thumbnail costs: its pixels and its record.
double KoParVignette(const std::vector<std::unique_ptr<TEnrContCell>>& v)
{
  double total = 0;
  for (const auto& e : v)
    total += double(e->imVig->Picture().Image().sizeInBytes()) + sizeof(TEnrContCell) + sizeof(TImage) +
             e->cNomFic.size() * 2 + e->cNomAff.size() * 2;
  return v.empty() ? 0 : total / v.size() / 1024;
}

void Mesure(benchmark::State& st, const std::string& cNom, TFabriqueVignettes& f, const TParamVignettes& p,
            const std::vector<TFichier>& fichiers)
{
  uint64_t nLus = 0, nFichiers = 0;
  double nSecondes = 0;
  std::vector<std::unique_ptr<TEnrContCell>> garde;
  malloc_trim(0);
  bench::RemetPicMemoire();
  const uint64_t nBase = bench::MemoireResidente();
  for (auto _ : st) {
    garde.clear();
    const uint64_t a = bench::OctetsLusProcessus();
    QElapsedTimer t;
    t.start();
    for (const TFichier& fi : fichiers)
      garde.push_back(f.Fabrique(p, {}, fi.cDossier, fi.cNom, fi.nTaille, 0));
    nSecondes += t.nsecsElapsed() / 1e9;
    nLus += bench::OctetsLusProcessus() - a;
    nFichiers += fichiers.size();
  }
  for (const auto& e : garde) {
    if (!e->lOK)
      st.SkipWithError("a thumbnail came out as the placeholder");
  }
  TResultat r;
  r.msParFichier = nSecondes * 1000 / nFichiers;
  r.octetsParFichier = double(nLus) / nFichiers;
  r.picMo = bench::PicMemoire() / 1e6;
  r.croissanceMo = std::max(0.0, (double(bench::PicMemoire()) - double(nBase)) / 1e6);
  r.koParVignette = KoParVignette(garde);
  Resultats()[cNom] = r;
  st.SetItemsProcessed(int64_t(nFichiers));
  st.counters["ms/file"] = r.msParFichier;
  st.counters["bytes_read/file"] = r.octetsParFichier;
  st.counters["peak_MB"] = r.picMo;
  st.counters["peak_rise_MB"] = r.croissanceMo;
  st.counters["KB/thumb"] = r.koParVignette;
}

void BM_VignetteExif(benchmark::State& st)
{
  TFabriqueVignettes f;
  Mesure(st, "a", f, TParamVignettes{kDimVig, true, false, {}}, Jeu().avecExif);
}

void BM_DecodageHuitieme(benchmark::State& st)
{
  TFabriqueVignettes f;
  Mesure(st, "b", f, TParamVignettes{kDimVig, true, false, {}}, Jeu().sansExif);
}

void BM_DjpegHuitieme(benchmark::State& st)
{
  uint64_t nFichiers = 0;
  double nSecondes = 0;
  for (auto _ : st) {
    QElapsedTimer t;
    t.start();
    for (const TFichier& fi : Jeu().sansExif) {
      const QByteArray chemin = QFile::encodeName(fi.cDossier + fi.cNom);
      char* args[] = {const_cast<char*>("djpeg"), const_cast<char*>("-scale"), const_cast<char*>("1/8"),
                      const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"),
                      const_cast<char*>(chemin.constData()), nullptr};
      pid_t pid;
      if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0) {
        st.SkipWithError("djpeg cannot be started");
        return;
      }
      int statut = 0;
      waitpid(pid, &statut, 0);
    }
    nSecondes += t.nsecsElapsed() / 1e9;
    nFichiers += Jeu().sansExif.size();
  }
  Resultats()["djpeg"].msParFichier = nSecondes * 1000 / nFichiers;
  st.SetItemsProcessed(int64_t(nFichiers));
  st.counters["ms/file"] = Resultats()["djpeg"].msParFichier;
}

void BM_CacheTrouve(benchmark::State& st)
{
  QTemporaryDir cache;
  const TParamVignettes p{kDimVig, true, true, cache.path() + u'/'};
  TFabriqueVignettes f;
  // The first reading fills the cache; the timed ones find it.
  for (const TFichier& fi : Jeu().sansExif)
    f.Fabrique(p, {}, fi.cDossier, fi.cNom, fi.nTaille, 0);
  if (QDir(cache.path()).entryList(QDir::Files).size() != int(Jeu().sansExif.size())) {
    st.SkipWithError("the cache was not filled");
    return;
  }
  Mesure(st, "c", f, p, Jeu().sansExif);
}

// What kept thumbnails cost in resident memory, allocator included: 2,000
// records of EXIF-thumbnail images held at once, as a large folder keeps them.
void BM_MemoireVignettes(benchmark::State& st)
{
  TFabriqueVignettes f;
  const TParamVignettes p{kDimVig, true, false, {}};
  const auto& fichiers = Jeu().avecExif;
  f.Fabrique(p, {}, fichiers[0].cDossier, fichiers[0].cNom, fichiers[0].nTaille, 0);
  constexpr int kNombre = 2000;
  double ko = 0;
  for (auto _ : st) {
    std::vector<std::unique_ptr<TEnrContCell>> garde;
    garde.reserve(kNombre);
    malloc_trim(0);
    const uint64_t nAvant = bench::MemoireResidente();
    for (int i = 0; i < kNombre; ++i) {
      const TFichier& fi = fichiers[size_t(i) % fichiers.size()];
      garde.push_back(f.Fabrique(p, {}, fi.cDossier, fi.cNom, fi.nTaille, 0));
    }
    ko = (double(bench::MemoireResidente()) - double(nAvant)) / kNombre / 1024;
  }
  Resultats()["memoire"].koParVignette = ko;
  st.counters["KB/thumb_resident"] = ko;
}

BENCHMARK(BM_VignetteExif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DecodageHuitieme)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DjpegHuitieme)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CacheTrouve)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MemoireVignettes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void Bilan()
{
  auto& r = Resultats();
  std::printf("\nSummary (thumbnail size %d, one core):\n", kDimVig);
  auto ligne = [](const char* cNom, const TResultat& x) {
    std::printf("  %-28s %8.3f ms/file %7.0f files/s %9.0f bytes read/file  peak %5.1f MB (+%4.1f)  %4.1f KB/thumbnail\n",
                cNom, x.msParFichier, 1000 / x.msParFichier, x.octetsParFichier, x.picMo, x.croissanceMo,
                x.koParVignette);
  };
  if (r.count("a")) {
    ligne("(a) EXIF thumbnail", r["a"]);
    std::printf("      target >= 1000 files/s and < 65536 bytes/file: %s\n",
                1000 / r["a"].msParFichier >= 1000 && r["a"].octetsParFichier < 65536 ? "met" : "MISSED");
  }
  if (r.count("b")) {
    ligne("(b) no EXIF thumbnail, 1/8", r["b"]);
    if (r.count("djpeg")) {
      const double q = r["b"].msParFichier / r["djpeg"].msParFichier;
      std::printf("      djpeg -scale 1/8: %.3f ms/file; ratio %.3f, target <= 1.15: %s\n", r["djpeg"].msParFichier, q,
                  q <= 1.15 ? "met" : "MISSED");
    }
  }
  if (r.count("c")) {
    ligne("(c) cache hit", r["c"]);
    std::printf("      target >= 2000 files/s: %s\n", 1000 / r["c"].msParFichier >= 2000 ? "met" : "MISSED");
  }
  if (r.count("d"))
    std::printf("  (d) reading a folder of 5,000 images (stub loader): %.1f ms, target < 100 ms: %s\n",
                r["d"].msParFichier, r["d"].msParFichier < 100 ? "met" : "MISSED");
  else
    std::printf("  (d) reading a folder of 5,000 images: not built (no grid in this tree)\n");
  if (r.count("e") && r.count("f"))
    std::printf("  (e) 20,000 sub-folders read above 20,000 rows: %.1f ms; (f) read at the end: %.1f ms\n",
                r["e"].msParFichier, r["f"].msParFichier);
  if (r.count("memoire"))
    std::printf("  resident memory per kept thumbnail (2,000 kept): %.1f KB, target <= 40 KB: %s\n",
                r["memoire"].koParVignette, r["memoire"].koParVignette <= 40 ? "met" : "MISSED");
  if (r.count("md")) {
    const double n = 1000 / r["md"].msParFichier;
    std::printf("  (g) EXIF and IPTC on demand: %.0f files/s, %.0f bytes read/file; target >= 5000 files/s and\n"
                "      <= 65536 bytes/file: %s\n",
                n, r["md"].octetsParFichier, n >= 5000 && r["md"].octetsParFichier <= 65536 ? "met" : "MISSED");
    if (r.count("exiv2")) {
      const double x = 1000 / r["exiv2"].msParFichier;
      std::printf("      exiv2 -pa over the same files, one process: %.0f files/s; faster: %s\n", x,
                  n > x ? "met" : "MISSED");
    }
  }
  if (r.count("copie"))
    std::printf("  (h) the main window's copy of 1,000 images' metadata to the clipboard, records not read yet:\n"
                "      %.1f ms, target < 1000 ms: %s\n",
                r["copie"].msParFichier, r["copie"].msParFichier < 1000 ? "met" : "MISSED");
  for (const char* k : {"a", "b", "c"}) {
    if (r.count(k) && r[k].koParVignette > 40)
      std::printf("      (%s) memory per thumbnail %.1f KB > 40 KB: MISSED\n", k, r[k].koParVignette);
  }
  std::printf("  (bytes read: everything the process read meanwhile, /proc/self/io rchar; peak: resident size\n"
              "   of the whole process, in brackets its rise during the run, the kept thumbnails included)\n");
  std::fflush(stdout);
}

// Every image of the folder once, cache off, size 100.
int Dossier(const QString& cDossier)
{
  const QString d = QDir(cDossier).absolutePath() + u'/';
  QStringList noms;
  for (const QString& n : QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    if (!n.startsWith(u'.') && (EstJPEG(n) || EstAutreImage(n)))
      noms << n;
  }
  TFabriqueVignettes f;
  const TParamVignettes p{kDimVig, true, false, {}};
  int nPlaceholders = 0;
  const uint64_t a = bench::OctetsLusProcessus();
  QElapsedTimer t;
  t.start();
  for (const QString& n : noms) {
    const auto e = f.Fabrique(p, {}, d, n, QFileInfo(d + n).size(), 0);
    if (!e->lOK) {
      ++nPlaceholders;
      std::fprintf(stderr, "placeholder: %s\n", qPrintable(n));
    }
  }
  const double s = t.nsecsElapsed() / 1e9;
  const double lus = double(bench::OctetsLusProcessus() - a);
  if (nPlaceholders)
    std::printf("%d placeholders\n", nPlaceholders);
  std::printf("%lld files, %.0f files/s, %.0f bytes read per file\n", (long long)noms.size(),
              noms.isEmpty() ? 0.0 : noms.size() / s, noms.isEmpty() ? 0.0 : lus / noms.size());
  return 0;
}

// N camera-like files of 24 megapixels in cDossier, for the folder readings.
int EcritJeu(const QString& cDossier, int n, bool lExif)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make FOLDER N [--exif]\n");
    return 1;
  }
  const QByteArray photo = bench::PhotoJPEG(6000, 4000, 92, 1);
  const QByteArray fichier =
      lExif ? bench::FichierAppareil(photo, bench::PhotoJPEG(160, 120, 90, 2)) : photo;
  bench::EcritFichiers(QDir(cDossier).absolutePath() + u'/', lExif ? "EXIF" : "NUE", fichier, n);
  std::printf("%d files of %.1f MB in %s\n", n, fichier.size() / 1e6, qPrintable(cDossier));
  return 0;
}

// N tiny progressive files claiming 10000 x 10000, as damaged files come.
int EcritMinuscules(const QString& cDossier, int n)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-tiny FOLDER N\n");
    return 1;
  }
  const QByteArray jpeg = test::JpegProgressifMinuscule(10000, 10000, 586);
  const QString d = QDir(cDossier).absolutePath() + u'/';
  for (int i = 1; i <= n; ++i) {
    QFile f(d + QStringLiteral("MINUSCULE_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size()) {
      std::fprintf(stderr, "%s: cannot be written\n", qPrintable(f.fileName()));
      return 1;
    }
  }
  std::printf("%d files of %lld bytes claiming 10000 x 10000 in %s\n", n, (long long)jpeg.size(), qPrintable(cDossier));
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitialisationsDemarrage();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--one-core") == 0) {
      if (!bench::SurUnCoeur()) {
        std::fprintf(stderr, "cannot pin to one core\n");
        return 1;
      }
      FixeNbOuvriersVignettes(1);
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      break;
    }
  }
  if (argc >= 3 && std::strcmp(argv[1], "--exiv2") == 0) {
    QString cAncien;
    int nTours = 3;
    for (int i = 3; i + 1 < argc; ++i) {
      if (std::strcmp(argv[i], "--old") == 0)
        cAncien = NomDepuisOctets(argv[++i]);
      else if (std::strcmp(argv[i], "--rounds") == 0)
        nTours = std::max(1, std::atoi(argv[++i]));
    }
    return bench::CompareExiv2(NomDepuisOctets(argv[2]), cAncien, nTours);
  }
  if (argc == 2 && argv[1][0] != '-')
    return Dossier(QFile::decodeName(argv[1]));
  if (argc >= 4 && std::strcmp(argv[1], "--make-padded") == 0)
    return bench::EcritBombesRembourrees(QFile::decodeName(argv[2]), std::atoi(argv[3]),
                                         argc >= 5 && std::strcmp(argv[4], "--arithmetic") == 0);
  if (argc >= 4 && std::strcmp(argv[1], "--make-progressive") == 0)
    return bench::EcritProgressives(QFile::decodeName(argv[2]), std::atoi(argv[3]));
  if (argc >= 3 && std::strcmp(argv[1], "--djpeg") == 0)
    return bench::DjpegDossier(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--table") == 0)
    return bench::MesureTableauMD(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--viewer-open") == 0)
    return bench::OuvrePleinEcranFrais(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--viewer-window-once") == 0)
    return bench::DoubleClicFrais(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--start-window") == 0) {
    QStringList programmes;
    for (int i = 3; i < argc; ++i)
      programmes.append(NomDepuisOctets(argv[i]));
    if (programmes.isEmpty())
      programmes.append(QCoreApplication::applicationDirPath() + QStringLiteral("/../app/LV"));
    return bench::MesureDemarrage(NomDepuisOctets(argv[2]), programmes);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--viewer-window") == 0)
    return bench::MesureDoubleClic(argc >= 3 ? NomDepuisOctets(argv[2]) : QString());
  if (argc >= 4 && std::strcmp(argv[1], "--make-slow") == 0)
    return bench::EcritLents(QFile::decodeName(argv[2]), std::atoi(argv[3]),
                             argc >= 5 ? QString::fromLatin1(argv[4]) : QString());
  if (argc >= 3 && std::strcmp(argv[1], "--slow") == 0)
    return bench::MesureLent(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--slow-close") == 0)
    return bench::MesureFermetureLent(NomDepuisOctets(argv[2]));
  if (argc >= 3 && std::strcmp(argv[1], "--slow-close-once") == 0)
    return bench::FermeLentFrais(NomDepuisOctets(argv[2]));
  if (argc >= 2 && std::strcmp(argv[1], "--viewer") == 0)
    return bench::MesurePleinEcran(argc >= 3 ? NomDepuisOctets(argv[2]) : QString());
  QString cLecture, cMetadonnees, cRecursif;
  QString cJeu, cMinuscules, cArbre;
  int nJeu = 0, nArbre = 0;
  bool lImprime = false, lExif = false, lPlat = false, lArithmetique = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read") == 0 && i + 1 < argc)
      cLecture = NomDepuisOctets(argv[++i]);
    else if (std::strcmp(argv[i], "--recursive") == 0 && i + 1 < argc)
      cRecursif = NomDepuisOctets(argv[++i]);
    else if (std::strcmp(argv[i], "--make-tree") == 0 && i + 2 < argc) {
      cArbre = QFile::decodeName(argv[++i]);
      nArbre = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--flat") == 0)
      lPlat = true;
    else if (std::strcmp(argv[i], "--metadata") == 0 && i + 1 < argc)
      cMetadonnees = NomDepuisOctets(argv[++i]);
    else if (std::strcmp(argv[i], "--make") == 0 && i + 2 < argc) {
      cJeu = QFile::decodeName(argv[++i]);
      nJeu = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--make-tiny") == 0 && i + 2 < argc) {
      cMinuscules = QFile::decodeName(argv[++i]);
      nJeu = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--print") == 0)
      lImprime = true;
    else if (std::strcmp(argv[i], "--exif") == 0)
      lExif = true;
    else if (std::strcmp(argv[i], "--arithmetic") == 0)
      lArithmetique = true;
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
      FixeNbOuvriersVignettes(std::max(1, std::atoi(argv[++i])));
  }
  if (!cJeu.isEmpty())
    return EcritJeu(cJeu, nJeu, lExif);
  if (!cMinuscules.isEmpty())
    return lArithmetique ? bench::EcritMinusculesArithmetiques(cMinuscules, nJeu) : EcritMinuscules(cMinuscules, nJeu);
  if (!cArbre.isEmpty())
    return bench::EcritArbre(cArbre, nArbre, lPlat);
  if (!cRecursif.isEmpty())
    return bench::OuvreArbreRecursif(cRecursif);
  if (!cLecture.isEmpty())
    return bench::LitDossierEnGrille(cLecture, lImprime);
  if (!cMetadonnees.isEmpty())
    return bench::LitMDDossier(cMetadonnees, lImprime);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Bilan();
  return 0;
}
