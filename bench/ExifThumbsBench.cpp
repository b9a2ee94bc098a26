#include "ExifThumbsBench.h"

#include "grid/FolderImageGrid.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

extern char** environ;

namespace lv::bench {

namespace {

cpu_set_t coeursDeDepart;

// Runs the argument list, its standard output into sortie when given;
// false when it cannot start or, unless lStatutIgnore, exits with an error.
bool Lance(const std::vector<QByteArray>& args, QByteArray* sortie, double* pSecondes = nullptr,
           bool lStatutIgnore = false)
{
  std::vector<char*> argv;
  for (const QByteArray& a : args)
    argv.push_back(const_cast<char*>(a.constData()));
  argv.push_back(nullptr);
  int tube[2] = {-1, -1};
  if (sortie && ::pipe(tube) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (sortie) {
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  QElapsedTimer t;
  t.start();
  pid_t pid = 0;
  const int e = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (sortie) {
    ::close(tube[1]);
    if (e == 0) {
      char tampon[4096];
      ssize_t n;
      while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0)
        sortie->append(tampon, qsizetype(n));
    }
    ::close(tube[0]);
  }
  if (e != 0)
    return false;
  int statut = 0;
  waitpid(pid, &statut, 0);
  if (pSecondes)
    *pSecondes = t.nsecsElapsed() / 1e9;
  return WIFEXITED(statut) && (lStatutIgnore || WEXITSTATUS(statut) == 0);
}

// The folder read into a new grid, as the program reads it: seconds.
double LitEnGrille(const QString& d)
{
  TFolderImageGrid grille;
  QElapsedTimer t;
  t.start();
  grille.OuvreRep(d);
  return t.nsecsElapsed() / 1e9;
}

// Every file through one thumbnail maker, as one worker makes them.
double FabriqueSeule(const QString& d, const QStringList& noms)
{
  TFabriqueVignettes f;
  const TParamVignettes p{100, true, false, {}};
  QElapsedTimer t;
  t.start();
  for (const QString& n : noms)
    f.Fabrique(p, {}, d, n, 0, 0);
  return t.nsecsElapsed() / 1e9;
}

// exiv2 -et over links to the files in a new scratch folder, where it writes
// its -thumb files: seconds, or a negative value when it fails. With
// vignettes, the thumbnails it wrote are read into it.
double Exiv2(const QString& d, const QStringList& noms, std::vector<QByteArray>* vignettes = nullptr)
{
  QTemporaryDir brouillon;
  std::vector<QByteArray> args{"exiv2", "-et"};
  for (const QString& n : noms) {
    const QString lien = brouillon.path() + u'/' + n;
    if (!QFile::link(d + n, lien))
      return -1;
    args.push_back(OctetsDuNom(lien));
  }
  double s = 0;
  // exiv2 0.27 ends -et with a status of 103 when all went well.
  if (!Lance(args, nullptr, &s, true))
    return -1;
  // Each file gave its thumbnail.
  const QStringList ecrites = QDir(brouillon.path()).entryList({"*-thumb.jpg"}, QDir::Files);
  if (ecrites.size() != noms.size())
    return -1;
  if (vignettes) {
    for (const QString& v : ecrites) {
      QFile f(brouillon.path() + u'/' + v);
      if (!f.open(QIODevice::ReadOnly))
        return -1;
      vignettes->push_back(f.readAll());
    }
  }
  return s;
}

// The floor under any maker of these thumbnails: libjpeg decoding each of
// them whole, from memory, as fast as it can (its own memory source over
// the data followed by end markers, so that its Huffman decoder takes its
// fast way to their end, and rows straight into one buffer): seconds, or a
// negative value when one fails.
double DecodeSeul(std::vector<QByteArray> vignettes)
{
  for (QByteArray& v : vignettes) {
    for (int i = 0; i < 4096; ++i)
      v += "\xFF\xD9";
  }
  jpeg_decompress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  std::vector<unsigned char> sortie;
  bool lOK = true;
  QElapsedTimer t;
  t.start();
  for (const QByteArray& v : vignettes) {
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(v.constData()), static_cast<unsigned long>(v.size()));
    if (jpeg_read_header(&c, TRUE) != JPEG_HEADER_OK) {
      lOK = false;
      break;
    }
    c.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&c);
    const size_t nLigne = size_t(c.output_width) * 4;
    if (sortie.size() < nLigne * c.output_height)
      sortie.resize(nLigne * c.output_height);
    while (c.output_scanline < c.output_height) {
      JSAMPROW rangs[16];
      const JDIMENSION n = std::min<JDIMENSION>(16, c.output_height - c.output_scanline);
      for (JDIMENSION k = 0; k < n; ++k)
        rangs[k] = sortie.data() + (c.output_scanline + k) * nLigne;
      jpeg_read_scanlines(&c, rangs, n);
    }
    jpeg_finish_decompress(&c);
  }
  const double s = t.nsecsElapsed() / 1e9;
  jpeg_destroy_decompress(&c);
  return lOK ? s : -1;
}

// The other build's reading of the folder ("... M ms, ..."), or its maker
// over every file ("N files, X files/s, ..."): seconds.
double Ancien(const QString& cAncien, const std::vector<QByteArray>& args, bool lLecture, int nFichiers)
{
  std::vector<QByteArray> a{OctetsDuNom(cAncien)};
  a.insert(a.end(), args.begin(), args.end());
  QByteArray sortie;
  if (!Lance(a, &sortie))
    return -1;
  const QList<QByteArray> lignes = sortie.trimmed().split('\n');
  const QByteArray derniere = lignes.isEmpty() ? QByteArray() : lignes.last();
  int n = 0;
  double x = 0, ms = 0;
  if (lLecture && std::sscanf(derniere.constData(), "%d files, %lf files/s, %lf ms", &n, &x, &ms) == 3)
    return ms / 1000;
  if (!lLecture && std::sscanf(derniere.constData(), "%d files, %lf files/s", &n, &x) == 2 && x > 0)
    return nFichiers / x;
  return -1;
}

struct TMeilleur {
  double s = std::numeric_limits<double>::infinity();
  void Prend(double x)
  {
    if (x >= 0)
      s = std::min(s, x);
  }
  bool Mesure() const { return s != std::numeric_limits<double>::infinity(); }
};

} // namespace

bool SurUnCoeur()
{
  CPU_ZERO(&coeursDeDepart);
  sched_getaffinity(0, sizeof coeursDeDepart, &coeursDeDepart);
  const int c = sched_getcpu();
  if (c < 0)
    return false;
  cpu_set_t un;
  CPU_ZERO(&un);
  CPU_SET(c, &un);
  return sched_setaffinity(0, sizeof un, &un) == 0;
}

int CompareExiv2(const QString& cDossier, const QString& cAncien, int nTours)
{
  QString d = QDir(cDossier).absolutePath();
  if (!d.endsWith(u'/'))
    d += u'/';
  QStringList noms;
  for (const QString& n : QDir(d).entryList(QDir::Files, QDir::Name)) {
    if (EstJPEG(n))
      noms << n;
  }
  const int n = int(noms.size());
  if (n == 0) {
    std::fprintf(stderr, "%s: no JPEG file\n", qPrintable(d));
    return 1;
  }
  cpu_set_t tous;
  CPU_ZERO(&tous);
  sched_getaffinity(0, sizeof tous, &tous);
  const QByteArray cD = OctetsDuNom(d);
  TMeilleur lecture1, fabrique1, exiv1, ancienLecture1, ancienFabrique1, lectureN, exivN, ancienLectureN, plancher;
  std::vector<QByteArray> vignettes;
  // A first turn fills the page cache; it counts like the others.
  for (int t = 0; t < nTours + 1; ++t) {
    if (!SurUnCoeur()) {
      std::fprintf(stderr, "cannot pin to one core\n");
      return 1;
    }
    FixeNbOuvriersVignettes(1);
    lecture1.Prend(LitEnGrille(d));
    fabrique1.Prend(FabriqueSeule(d, noms));
    exiv1.Prend(Exiv2(d, noms, vignettes.empty() ? &vignettes : nullptr));
    if (!vignettes.empty())
      plancher.Prend(DecodeSeul(vignettes));
    if (!cAncien.isEmpty()) {
      ancienLecture1.Prend(Ancien(cAncien, {"--read", cD, "--threads", "1"}, true, n));
      ancienFabrique1.Prend(Ancien(cAncien, {cD}, false, n));
    }
    sched_setaffinity(0, sizeof tous, &tous);
    FixeNbOuvriersVignettes(0);
    lectureN.Prend(LitEnGrille(d));
    exivN.Prend(Exiv2(d, noms));
    if (!cAncien.isEmpty())
      ancienLectureN.Prend(Ancien(cAncien, {"--read", cD}, true, n));
  }
  if (!exiv1.Mesure() || !exivN.Mesure()) {
    std::fprintf(stderr, "exiv2 -et failed or gave fewer thumbnails than files\n");
    return 1;
  }
  const auto us = [n](const TMeilleur& m) { return m.s * 1e6 / n; };
  std::printf("%d EXIF-thumbnail files, best of %d turns, per file:\n", n, nTours + 1);
  std::printf("  one core:   exiv2 -et %.1f us\n", us(exiv1));
  std::printf("              this build: folder reading %.1f us (%.3fx exiv2), maker alone %.1f us (%.3fx)\n",
              us(lecture1), lecture1.s / exiv1.s, us(fabrique1), fabrique1.s / exiv1.s);
  if (ancienLecture1.Mesure() && ancienFabrique1.Mesure())
    std::printf("              old build:  folder reading %.1f us (%.3fx exiv2), maker alone %.1f us (%.3fx)\n",
                us(ancienLecture1), ancienLecture1.s / exiv1.s, us(ancienFabrique1), ancienFabrique1.s / exiv1.s);
  std::printf("  all cores (%d workers): one exiv2 -et process %.1f us\n", NbOuvriersVignettes(), us(exivN));
  std::printf("              this build: folder reading %.1f us (%.3fx exiv2)\n", us(lectureN), lectureN.s / exivN.s);
  if (ancienLectureN.Mesure())
    std::printf("              old build:  folder reading %.1f us (%.3fx exiv2)\n", us(ancienLectureN),
                ancienLectureN.s / exivN.s);
  if (plancher.Mesure())
    std::printf("  floor, one core: libjpeg alone decoding the same thumbnails from memory %.1f us (%.3fx exiv2)\n",
                us(plancher), plancher.s / exiv1.s);
  std::printf("  targets: one core, the maker <= 0.70x: %s; all cores, the reading <= 0.35x: %s\n",
              fabrique1.s / exiv1.s <= 0.70 ? "met" : "MISSED", lectureN.s / exivN.s <= 0.35 ? "met" : "MISSED");
  return 0;
}

} // namespace lv::bench
