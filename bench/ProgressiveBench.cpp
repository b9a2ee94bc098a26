/*
 * Writes folders of damaged or large progressive JPEGs for the thumbnail benchmarks, and times
 * djpeg over a folder for reference. Each writer builds its files in memory once from the test
 * fixtures, then writes copies under numbered names. DjpegDossier starts one djpeg per JPEG and
 * keeps no more running at once than the grid has thumbnail workers. Every function returns 0 on
 * success and 1 on bad arguments or a failed write or start, for use as the exit code.
 */
#include "ProgressiveBench.h"

#include "CameraJpegs.h"
#include "JpegFixtures.h"

#include "imagefiles/FileKinds.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace lv::bench {

namespace {

// Succeeds only if every byte is written; otherwise the path goes to stderr.
bool Ecrit(const QString& cChemin, const QByteArray& octets)
{
  QFile f(cChemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size())
    return true;
  std::fprintf(stderr, "%s: cannot be written\n", qPrintable(cChemin));
  return false;
}

// The folder /t/, prefix ZEROS and 7 give /t/ZEROS_0007.JPG; numbers past 9999 just get wider.
QString NomNumero(const QString& cDossier, const char* cPrefixe, int i)
{
  return cDossier + QLatin1String(cPrefixe) + QStringLiteral("_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
}

// 500 scans of three components, every one of them read at 1/8: the DC
// coefficients first, refined by the last scan; between them single AC
// coefficients of each component in turn, each in eight steps of
// successive approximation.
std::vector<test::TScan> CinqCentsScans()
{
  // The first scan holds all three components' DC coefficients with Al 1. Each coefficient k then
  // adds 3 x 8 = 24 scans: a first pass with Ah 0 and Al 7, then refinements from 7 to 6 down to 1
  // to 0.
  constexpr size_t kScans = 500;
  std::vector<test::TScan> scans = {{{0, 1, 2}, 0, 0, 0, 1}};
  for (int k = 1; k < 64 && scans.size() < kScans - 1; ++k)
    for (int c = 0; c < 3; ++c) {
      scans.push_back({{c}, k, k, 0, 7});
      for (int nBit = 7; nBit > 0; --nBit)
        scans.push_back({{c}, k, k, nBit, nBit - 1});
    }
  // After k = 21 the vector holds 1 + 21 x 24 = 505 scans. The resize drops component 2's last six
  // refinements of that coefficient, which leaves 499, and the DC refinement makes 500.
  scans.resize(kScans - 1);
  scans.push_back({{0, 1, 2}, 0, 0, 1, 0});
  return scans;
}

} // namespace

int EcritBombesRembourrees(const QString& cDossier, int n, bool lArithmetique)
{
  // n must be positive and the folder must be creatable; mkpath also succeeds on an existing
  // folder.
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-padded FOLDER N [--arithmetic]\n");
    return 1;
  }
  constexpr qsizetype kTaille = 600'000;
  const test::TCodage codage = lArithmetique ? test::TCodage::Arithmetique : test::TCodage::Huffman;
  const QByteArray minuscule = lArithmetique ? test::JpegMinuscule(codage, true, test::TEspaceJPEG::RVB)
                                             : test::JpegProgressifMinuscule(10000, 10000, 0);
  // Both padded copies add 600,000 bytes minus the base's size, so each comes to kTaille in all.
  const QByteArray commentaires =
      test::AvecCommentaires(minuscule, test::FinsDesScans(minuscule)[0], kTaille - minuscule.size());
  const QByteArray zeros = test::AvecZerosDansLePremierScan(minuscule, kTaille - minuscule.size());
  const std::vector<test::TScan> scans = CinqCentsScans();
  // 600,000 zeros more: data enough for the Huffman-coded ones to pass the
  // data-size rule (586,000 bytes at 4:4:4) beside their 500 scans' headers.
  const auto enScans = [&](test::TEspaceJPEG espace) {
    return test::AvecZerosDansLePremierScan(test::JpegMinuscule(codage, true, espace, scans), kTaille);
  };
  // The two 500-scan files share one scan list and differ only in sampling. Each is its headers
  // plus 600,000 bytes, hence the larger of the two in the report.
  const QByteArray scans444 = enScans(test::TEspaceJPEG::RVB444), scans420 = enScans(test::TEspaceJPEG::RVB);
  const QString d = QDir(cDossier).absolutePath() + u'/';
  const char* cPrefixe = lArithmetique ? "ARITH_" : "";
  // Four files for each number, with the same bytes for every i; only the names differ.
  for (int i = 1; i <= n; ++i) {
    const std::pair<const char*, const QByteArray*> fichiers[] = {
        {"COMMENTAIRES", &commentaires}, {"ZEROS", &zeros}, {"SCANS444", &scans444}, {"SCANS420", &scans420}};
    for (const auto& [cNom, octets] : fichiers) {
      // Names run like ARITH_ZEROS_0001.JPG. The first failed write returns 1 and leaves the files
      // already written in place.
      if (!Ecrit(NomNumero(d, (QByteArray(cPrefixe) + cNom).constData(), i), *octets))
        return 1;
    }
  }
  std::printf("%d x 4 %s files of %lld to %lld bytes claiming 10000 x 10000 in %s\n", n,
              lArithmetique ? "arithmetic-coded" : "Huffman-coded", (long long)kTaille,
              (long long)std::max(scans444.size(), scans420.size()), qPrintable(cDossier));
  return 0;
}

int EcritMinusculesArithmetiques(const QString& cDossier, int n)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-tiny FOLDER N --arithmetic\n");
    return 1;
  }
  const QString d = QDir(cDossier).absolutePath() + u'/';
  for (int i = 1; i <= n; ++i) {
    // 4:2:0 and 4:4:4 in turn.
    const bool l420 = i % 2 == 1;
    const test::TEspaceJPEG espace = l420 ? test::TEspaceJPEG::RVB : test::TEspaceJPEG::RVB444;
    const auto jpeg = [espace](bool lProgressif) {
      return test::JpegMinuscule(test::TCodage::Arithmetique, lProgressif, espace);
    };
    if (!Ecrit(NomNumero(d, l420 ? "ARITH_SEQ_420" : "ARITH_SEQ_444", i), jpeg(false)) ||
        !Ecrit(NomNumero(d, l420 ? "ARITH_PROG_420" : "ARITH_PROG_444", i), jpeg(true)))
      return 1;
  }
  std::printf("%d sequential + %d progressive arithmetic-coded files of a few hundred bytes claiming 10000 x 10000"
              " in %s\n",
              n, n, qPrintable(cDossier));
  return 0;
}

int EcritProgressives(const QString& cDossier, int n)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-progressive FOLDER N\n");
    return 1;
  }
  // The photograph is encoded once, and that one encoding is written n times.
  const QByteArray photo = PhotoJPEG(12000, 8000, 92, 1, true, true);
  EcritFichiers(QDir(cDossier).absolutePath() + u'/', "PROGRESSIVE", photo, n);
  std::printf("%d files of %.1f MB (12000 x 8000, 4:4:4, progressive) in %s\n", n, photo.size() / 1e6,
              qPrintable(cDossier));
  return 0;
}

int DjpegDossier(const QString& cDossier)
{
  const QString d = QDir(cDossier).absolutePath() + u'/';
  std::vector<QByteArray> chemins;
  // Only names that EstJPEG accepts are kept, in name order.
  for (const QString& nom : QDir(d).entryList(QDir::Files, QDir::Name)) {
    if (EstJPEG(nom))
      chemins.push_back(OctetsDuNom(d + nom));
  }
  // At least one process runs at a time, even if NbOuvriersVignettes gives zero or less.
  const size_t nEnsemble = size_t(std::max(1, NbOuvriersVignettes()));
  QElapsedTimer t;
  t.start();
  std::vector<pid_t> enCours;
  int nEchecs = 0;
  // waitpid(-1) reaps whichever child ends first, so a slot is refilled as soon as any djpeg
  // finishes. Anything other than a normal exit with status 0 counts as one failure.
  const auto attendUn = [&] {
    int statut = 0;
    const pid_t pid = waitpid(-1, &statut, 0);
    enCours.erase(std::remove(enCours.begin(), enCours.end(), pid), enCours.end());
    nEchecs += WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? 0 : 1;
  };
  for (const QByteArray& c : chemins) {
    if (enCours.size() >= nEnsemble)
      attendUn();
    char* args[] = {const_cast<char*>("djpeg"), const_cast<char*>("-scale"), const_cast<char*>("1/8"),
                    const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"), const_cast<char*>(c.constData()),
                    nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0) {
      std::fprintf(stderr, "djpeg cannot be started\n");
      return 1;
    }
    enCours.push_back(pid);
  }
  while (!enCours.empty())
    attendUn();
  // The time runs from before the first spawn until the last child is reaped. The side-by-side
  // count is the smaller of the pool size and the file count.
  std::printf("%zu files, %.1f ms, djpeg -scale 1/8, %zu side by side%s\n", chemins.size(), t.nsecsElapsed() / 1e6,
              std::min(nEnsemble, chemins.size()), nEchecs ? " (some failed)" : "");
  return 0;
}

} // namespace lv::bench
