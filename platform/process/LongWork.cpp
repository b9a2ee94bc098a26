#include "platform/process/LongWork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace lv {

namespace {

// Drops what the user does while a work runs. Such input is not kept for
// later: a click aimed before the work ended would land on rows that have
// moved since.
class TFiltreSaisies : public QObject {
public:
  bool eventFilter(QObject*, QEvent* e) override
  {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::InputMethod:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
      return true;
    default:
      return false;
    }
  }
};

struct TEtat {
  int nProfondeur = 0;
  bool lEtape = false;
  bool lEcranVu = false;  // the screen was kept up during this work
  QElapsedTimer depuis;
  TFiltreSaisies* filtre = nullptr;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> differes;
};

TEtat& Etat()
{
  static TEtat e;
  return e;
}

} // namespace

TTravailLong::TTravailLong()
{
  TEtat& e = Etat();
  if (e.nProfondeur++ > 0)
    return;
  e.depuis.start();
  e.lEcranVu = false;
  if (QCoreApplication* app = QCoreApplication::instance()) {
    e.filtre = new TFiltreSaisies;
    app->installEventFilter(e.filtre);
  }
}

TTravailLong::~TTravailLong()
{
  TEtat& e = Etat();
  if (e.nProfondeur > 1) {
    --e.nProfondeur;
    return;
  }
  // What the user did until the end goes with the work: the window
  // system's events that came meanwhile are handled while the filter still
  // drops the input among them.
  if (e.lEcranVu && !e.lEtape) {
    e.depuis = QElapsedTimer();
    EntretientEcran();
  }
  e.nProfondeur = 0;
  delete e.filtre;  // which takes it out of the application's filters
  e.filtre = nullptr;
  // Each waits its turn in the event loop, after whatever the handler that
  // ran the work still does.
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> differes;
  differes.swap(e.differes);
  for (auto& [ctx, f] : differes)
    if (ctx)
      QTimer::singleShot(0, ctx.data(), std::move(f));
}

bool TravailLongEnCours() { return Etat().nProfondeur > 0; }

void EntretientEcran(const std::function<void()>& avant)
{
  TEtat& e = Etat();
  if (e.nProfondeur == 0 || e.lEtape || !QCoreApplication::instance() ||
      (e.depuis.isValid() && e.depuis.elapsed() < kIntervalleEcranMs))
    return;
  e.lEtape = true;
  e.lEcranVu = true;
  struct TFin {
    TEtat& e;
    ~TFin()
    {
      e.depuis.start();
      e.lEtape = false;
    }
  } fin{e};
  if (avant)
    avant();
  // Timers wait (sockets too where the event dispatcher allows it: GLib's
  // does not, so what a socket brings is put off by its receiver); the
  // window system's events and the paints they ask for come through, the
  // user's input to the filter.
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
}

void ApresTravailLong(QObject* ctx, std::function<void()> f)
{
  TEtat& e = Etat();
  if (e.nProfondeur == 0) {
    f();
    return;
  }
  e.differes.emplace_back(QPointer<QObject>(ctx), std::move(f));
}

} // namespace lv
