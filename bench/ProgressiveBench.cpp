#include "ProgressiveBench.h"

#include "CameraJpegs.h"
#include "JpegFixtures.h"

#include "imagefiles/FileKinds.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace lv::bench {

namespace {

bool Ecrit(const QString& cChemin, const QByteArray& octets)
{
  QFile f(cChemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size())
    return true;
  std::fprintf(stderr, "%s: cannot be written\n", qPrintable(cChemin));
  return false;
}

} // namespace

int EcritBombesRembourrees(const QString& cDossier, int n)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-padded FOLDER N\n");
    return 1;
  }
  constexpr qsizetype kTaille = 600'000;
  const QByteArray minuscule = test::JpegProgressifMinuscule(10000, 10000, 0);
  const QByteArray commentaires =
      test::AvecCommentaires(minuscule, test::FinsDesScans(minuscule)[0], kTaille - minuscule.size());
  const QByteArray zeros = test::AvecZerosDansLePremierScan(minuscule, kTaille - minuscule.size());
  const QString d = QDir(cDossier).absolutePath() + u'/';
  for (int i = 1; i <= n; ++i) {
    const QString cNum = QStringLiteral("_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
    if (!Ecrit(d + QStringLiteral("COMMENTAIRES") + cNum, commentaires) || !Ecrit(d + QStringLiteral("ZEROS") + cNum, zeros))
      return 1;
  }
  std::printf("%d + %d files of %lld bytes claiming 10000 x 10000 in %s\n", n, n, (long long)kTaille,
              qPrintable(cDossier));
  return 0;
}

int EcritProgressives(const QString& cDossier, int n)
{
  if (n <= 0 || !QDir().mkpath(cDossier)) {
    std::fprintf(stderr, "--make-progressive FOLDER N\n");
    return 1;
  }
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
  for (const QString& nom : QDir(d).entryList(QDir::Files, QDir::Name)) {
    if (EstJPEG(nom))
      chemins.push_back(OctetsDuNom(d + nom));
  }
  const size_t nEnsemble = size_t(std::max(1, NbOuvriersVignettes()));
  QElapsedTimer t;
  t.start();
  std::vector<pid_t> enCours;
  int nEchecs = 0;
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
  std::printf("%zu files, %.1f ms, djpeg -scale 1/8, %zu side by side%s\n", chemins.size(), t.nsecsElapsed() / 1e6,
              std::min(nEnsemble, chemins.size()), nEchecs ? " (some failed)" : "");
  return 0;
}

} // namespace lv::bench
