#include "ViewerBench.h"

#include "CameraJpegs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include "platform/FileNames.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/PleinEcran_fm.h"

extern char** environ;

namespace lv::bench {

namespace {

constexpr int kEssais = 5;
// Pictures of the folder gone through in each viewer.
constexpr int kImages = 8;
// A common desktop screen.
constexpr int kLargEcran = 1920;
constexpr int kHautEcran = 1080;

double Mediane(std::vector<double> v)
{
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(const QElapsedTimer& t)
{
  return t.nsecsElapsed() / 1e6;
}

// djpeg's full decode, the pixels thrown away; negative when it cannot run.
double Djpeg(const QString& cFichier)
{
  const QByteArray chemin = OctetsDuNom(cFichier);
  char* args[] = {const_cast<char*>("djpeg"), const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"),
      const_cast<char*>(chemin.constData()), nullptr};
  QElapsedTimer t;
  t.start();
  pid_t pid;
  if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0)
    return -1;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? Ms(t) : -1;
}

// Until the asked picture has arrived and is painted.
void AttendPremierAffichage(TfmPleinEcran& fm)
{
  while (fm.ChargementEnCours())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  fm.ui()->sbPleinEcran->repaint();
}

void ChoisitTaille(TfmPleinEcran& fm, int i)
{
  fm.ui()->cbTaille->setCurrentIndex(i);
  fm.cbTailleChange();
  fm.ui()->sbPleinEcran->repaint();
}

} // namespace

int MesurePleinEcran(const QString& cFichierDonne)
{
  QTemporaryDir dossier;
  QString cFichier = cFichierDonne;
  if (cFichier.isEmpty()) {
    cFichier = dossier.path() + QStringLiteral("/photo.jpg");
    QFile f(cFichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(PhotoJPEG(6000, 4000, 92, 1)) < 0) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(cFichier));
      return 1;
    }
  }
  std::vector<double> djpeg;
  for (int i = 0; i < kEssais; ++i) {
    const double ms = Djpeg(cFichier);
    if (ms >= 0)
      djpeg.push_back(ms);
  }

  // A folder of that picture, gone through as a user does: at 100 %, then
  // fitted to the screen.
  TListesImages listes;
  for (int i = 0; i < kImages; ++i) {
    listes.lstNoms << cFichier;
    listes.lstPosit.emplace_back();
  }
  std::vector<double> ouverture, cent, ajustee, etape;
  int nLarg = 0, nHaut = 0;
  for (int i = 0; i < kEssais; ++i) {
    TfmPleinEcran fm(nullptr);
    fm.setGeometry(0, 0, kLargEcran, kHautEcran);
    fm.show();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    fm.Ouvre(nullptr, listes, 0);
    AttendPremierAffichage(fm);
    ouverture.push_back(Ms(t));
    nLarg = fm.imPleineTaille.Width();
    nHaut = fm.imPleineTaille.Height();
    const auto suivante = [&fm, &t](std::vector<double>& v) {
      t.restart();
      fm.FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
      AttendPremierAffichage(fm);
      v.push_back(Ms(t));
    };
    for (int k = 1; k < kImages / 2; ++k)
      suivante(cent);
    // Every offered step from 100 % down, then back up.
    std::vector<int> offertes;
    for (int k = kDerniereTaille - 1; k >= 0; --k)
      if (fm.lstTailles[size_t(k)].lDispo)
        offertes.push_back(k);
    offertes.push_back(kDerniereTaille);
    offertes.push_back(0);
    for (int k : offertes) {
      t.restart();
      ChoisitTaille(fm, k);
      etape.push_back(Ms(t));
    }
    for (int k = kImages / 2; k < kImages; ++k)
      suivante(ajustee);
  }
  const double nDjpeg = Mediane(djpeg), nOuv = Mediane(ouverture), nCent = Mediane(cent), nAjustee = Mediane(ajustee);
  const double nPremier = std::max(nCent, nAjustee), nEtape = *std::max_element(etape.begin(), etape.end());
  std::printf("picture %d x %d, screen %d x %d, %d viewers of %d pictures (medians)\n", nLarg, nHaut, kLargEcran,
      kHautEcran, kEssais, kImages);
  std::printf("  djpeg full decode: %.1f ms\n", nDjpeg);
  std::printf("  next picture at 100 %%: %.1f ms; fitted to the screen: %.1f ms\n", nCent, nAjustee);
  std::printf("  first picture of a new viewer: %.1f ms (first run %.1f ms: its pixels in memory the system\n"
              "    hands out anew, then kept for the next pictures while the viewer lives)\n", nOuv, ouverture.front());
  if (nDjpeg > 0)
    std::printf("  first paint %.2f x djpeg, target <= 1.3: %s\n", nPremier / nDjpeg,
        nPremier <= 1.3 * nDjpeg ? "met" : "MISSED");
  std::printf("  step changes: median %.1f ms, slowest %.1f ms, target < 50 ms: %s\n", Mediane(etape), nEtape,
      nEtape < 50 ? "met" : "MISSED");
  std::printf("first paint %.1f ms, step change %.1f ms\n", nPremier, nEtape);
  std::fflush(stdout);
  return 0;
}

} // namespace lv::bench
