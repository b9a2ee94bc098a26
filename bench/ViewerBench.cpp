#include "ViewerBench.h"

#include "Mesures.h"
#include "ViewerRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/PleinEcran_fm.h"

namespace lv::bench {

namespace {

constexpr int kEssais = 7;
// Pictures of the folder gone through in each viewer.
constexpr int kImages = 8;
// The first open's targets against djpeg's full decode: on a quiet
// machine, and with kOccupes busy processes beside both.
constexpr double kCibleCalme = 0.7;
constexpr double kCibleOccupe = 1.0;
constexpr int kOccupes = 8;
// A common desktop screen.
constexpr int kLargEcran = 1920;
constexpr int kHautEcran = 1080;

double Mo(uint64_t n)
{
  return double(n) / (1 << 20);
}

// Paints of the viewer's picture area: set once one has shown the picture.
class TGuetPeinture : public QObject {
public:
  explicit TGuetPeinture(const TfmPleinEcran& fm) : fm_(fm) {}
  bool lVu = false;

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Paint && !lVu && ImageMontree())
      lVu = true;
    return QObject::eventFilter(o, e);
  }

private:
  bool ImageMontree() const
  {
    const TImagePleinEcran& im = fm_.ImPleinEcran();
    return (!im.source.isNull() || !im.apercu.isNull()) && im.Width > 0;
  }
  const TfmPleinEcran& fm_;
};

// Until everything asked for has arrived and is painted.
void AttendTout(TfmPleinEcran& fm)
{
  while (fm.ChargementEnCours())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  fm.ui()->sbPleinEcran->repaint();
}

// Until the area has painted the picture (which the window does on its
// own once it is shown).
void AttendPeinture(const TGuetPeinture& guet)
{
  while (!guet.lVu)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

void ChoisitTaille(TfmPleinEcran& fm, int i)
{
  fm.ui()->cbTaille->setCurrentIndex(i);
  fm.cbTailleChange();
  fm.ui()->sbPleinEcran->repaint();
}

TListesImages Dossier(const QString& cFichier, int n)
{
  TListesImages listes;
  for (int i = 0; i < n; ++i) {
    listes.lstNoms << cFichier;
    listes.lstPosit.emplace_back();
  }
  return listes;
}

// A viewer of kLargEcran x kHautEcran, shown, its first picture asked for.
std::unique_ptr<TfmPleinEcran> Ouvre(const TListesImages& listes, TGuetPeinture*& guet,
    std::unique_ptr<TGuetPeinture>& garde)
{
  auto fm = std::make_unique<TfmPleinEcran>(nullptr);
  fm->setGeometry(0, 0, kLargEcran, kHautEcran);
  garde = std::make_unique<TGuetPeinture>(*fm);
  guet = garde.get();
  fm->ui()->sbPleinEcran->installEventFilter(guet);
  fm->Ouvre(nullptr, listes, 0);
  fm->show();
  return fm;
}

} // namespace

int OuvrePleinEcranFrais(const QString& cFichier)
{
  const TListesImages listes = Dossier(cFichier, 2);
  QElapsedTimer t;
  t.start();
  // As the opening of images does it, but not modal.
  std::unique_ptr<TfmPleinEcran> fm = PreparePleinEcran(nullptr, nullptr, listes, 0, {});
  TGuetPeinture guetOuverture(*fm);
  TGuetPeinture* guet = &guetOuverture;
  fm->ui()->sbPleinEcran->installEventFilter(guet);
  fm->show();
  AttendPeinture(*guet);
  const double nOuverture = Ms(t);
  const int nEtape = fm->ui()->cbTaille->currentIndex();
  AttendTout(*fm);
  const double nTout = Ms(t);
  const uint64_t nPicOuverture = PicMemoire();
  // Fitted, then the next picture fitted.
  fm->FormKeyDown(Qt::Key_PageUp, Qt::ControlModifier);
  fm->ui()->sbPleinEcran->repaint();
  fm->FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
  AttendTout(*fm);
  const uint64_t nPicSuivante = PicMemoire();
  fm->ui()->sbPleinEcran->removeEventFilter(guet);
  fm.reset();
  QCoreApplication::processEvents();
  std::printf("open %.1f\nstep %d\nall %.1f\npeak_open %.1f\npeak_next %.1f\nclosed %.1f\n", nOuverture, nEtape,
      nTout, Mo(nPicOuverture), Mo(nPicSuivante), Mo(MemoireResidente()));
  std::fflush(stdout);
  return 0;
}

namespace {

// The first opens in fresh processes, each beside a run of djpeg, with
// nOccupes busy processes beside both.
struct TPremieres {
  double nDjpeg = 0, nPremiere = 0, nTout = 0, nPicOuv = 0, nPicSuiv = 0, nFerme = 0, nCharge = 0, nExecutables = 0;
  int nEtape = -1;
};

bool PremieresOuvertures(const QString& cFichier, int nOccupes, TPremieres& r)
{
  const TProcessusOccupes occupes(nOccupes);
  std::vector<double> djpeg, premiere, tout, picOuv, picSuiv, ferme, charge, executables;
  for (int i = 0; i < kEssais; ++i) {
    const double ms = Djpeg(cFichier);
    if (ms >= 0)
      djpeg.push_back(ms);
    const QByteArray s = ProcessusFrais({QStringLiteral("--viewer-open"), cFichier}, QSize(kLargEcran, kHautEcran));
    if (Valeur(s, "open") < 0) {
      std::fprintf(stderr, "the fresh viewer gave nothing:\n%s\n", s.constData());
      return false;
    }
    premiere.push_back(Valeur(s, "open"));
    tout.push_back(Valeur(s, "all"));
    picOuv.push_back(Valeur(s, "peak_open"));
    picSuiv.push_back(Valeur(s, "peak_next"));
    ferme.push_back(Valeur(s, "closed"));
    int nExecutables = 0;
    charge.push_back(ChargeSysteme(&nExecutables));
    executables.push_back(nExecutables);
    r.nEtape = int(Valeur(s, "step"));
  }
  r.nDjpeg = Mediane(djpeg);
  r.nPremiere = Mediane(premiere);
  r.nTout = Mediane(tout);
  r.nPicOuv = Mediane(picOuv);
  r.nPicSuiv = Mediane(picSuiv);
  r.nFerme = Mediane(ferme);
  r.nCharge = Mediane(charge);
  r.nExecutables = Mediane(executables);
  return true;
}

void ImprimePremieres(const TPremieres& r, int nOccupes, double nCible)
{
  std::printf("  %d busy processes beside both (load average %.1f, %.0f runnable between the runs):\n", nOccupes,
      r.nCharge, r.nExecutables);
  std::printf("    djpeg full decode: %.1f ms\n", r.nDjpeg);
  std::printf("    first open, %d fresh processes: %.1f ms to the first paint (at %s), %.1f ms to the whole\n"
              "      picture; memory peak %.0f MB, %.0f MB with the next picture fitted, %.0f MB after closing\n",
      kEssais, r.nPremiere, r.nEtape == kDerniereTaille ? "100 %" : r.nEtape == 0 ? "fitted" : "a step", r.nTout,
      r.nPicOuv, r.nPicSuiv, r.nFerme);
  if (r.nDjpeg > 0)
    std::printf("    first open %.2f x djpeg, target <= %.1f: %s\n", r.nPremiere / r.nDjpeg, nCible,
        r.nPremiere <= nCible * r.nDjpeg ? "met" : "MISSED");
}

} // namespace

int MesurePleinEcran(const QString& cFichierDonne)
{
  QTemporaryDir dossier;
  const QString cFichier = PhotoDuBanc(cFichierDonne, dossier.path());
  if (cFichier.isEmpty())
    return 1;

  // The first open in fresh processes, beside djpeg, as the machine is, then
  // with eight busy processes beside both.
  TPremieres calme, occupe;
  if (!PremieresOuvertures(cFichier, 0, calme) || !PremieresOuvertures(cFichier, kOccupes, occupe))
    return 1;

  // A folder of that picture, gone through as a user does: at 100 %, then
  // fitted to the screen.
  const TListesImages listes = Dossier(cFichier, kImages);
  std::vector<double> cent, ajustee, etape;
  int nLarg = 0, nHaut = 0;
  for (int i = 0; i < kEssais; ++i) {
    TGuetPeinture* guet = nullptr;
    std::unique_ptr<TGuetPeinture> garde;
    std::unique_ptr<TfmPleinEcran> fm = Ouvre(listes, guet, garde);
    AttendTout(*fm);
    nLarg = fm->imPleineTaille.Width();
    nHaut = fm->imPleineTaille.Height();
    QElapsedTimer t;
    const auto suivante = [&](std::vector<double>& v) {
      guet->lVu = false;
      t.restart();
      fm->FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
      AttendPeinture(*guet);
      v.push_back(Ms(t));
      AttendTout(*fm);
    };
    for (int k = 1; k < kImages / 2; ++k)
      suivante(cent);
    // Every offered step from 100 % down, then back up.
    std::vector<int> offertes;
    for (int k = kDerniereTaille - 1; k >= 0; --k)
      if (fm->lstTailles[size_t(k)].lDispo)
        offertes.push_back(k);
    offertes.push_back(kDerniereTaille);
    offertes.push_back(0);
    for (int k : offertes) {
      t.restart();
      ChoisitTaille(*fm, k);
      etape.push_back(Ms(t));
    }
    for (int k = kImages / 2; k < kImages; ++k)
      suivante(ajustee);
    fm->ui()->sbPleinEcran->removeEventFilter(guet);
  }
  const double nCent = Mediane(cent), nAjustee = Mediane(ajustee);
  const double nPremier = std::max(nCent, nAjustee), nEtape = *std::max_element(etape.begin(), etape.end());
  std::printf("picture %d x %d, screen %d x %d (medians)\n", nLarg, nHaut, kLargEcran, kHautEcran);
  ImprimePremieres(calme, 0, kCibleCalme);
  ImprimePremieres(occupe, kOccupes, kCibleOccupe);
  std::printf("  %d viewers of %d pictures: next picture at 100 %%: %.1f ms; fitted to the screen: %.1f ms\n",
      kEssais, kImages, nCent, nAjustee);
  std::printf("  step changes: median %.1f ms, slowest %.1f ms\n", Mediane(etape), nEtape);
  std::printf("first open %.1f ms (%.2f x djpeg), %.1f ms with %d busy processes (%.2f x djpeg), first paint %.1f ms, "
              "step change %.1f ms\n",
      calme.nPremiere, calme.nDjpeg > 0 ? calme.nPremiere / calme.nDjpeg : 0.0, occupe.nPremiere, kOccupes,
      occupe.nDjpeg > 0 ? occupe.nPremiere / occupe.nDjpeg : 0.0, nPremier, nEtape);
  std::fflush(stdout);
  return 0;
}

} // namespace lv::bench
