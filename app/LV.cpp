#include "app/LV.h"

#include <QApplication>
#include <QCoreApplication>
#include <csignal>
#include <optional>

#include "app/Demarrage.h"
#include "app/MainLV_fm.h"
#include "platform/files/FileNames.h"
#include "platform/process/LongWork.h"
#include "platform/files/ProgramFiles.h"
#include "platform/process/SessionEnd.h"
#include "platform/process/SingleInstance.h"

namespace lv {

namespace {

QStringList ArgumentsApresProgramme(int argc, char** argv)
{
  QStringList l;
  for (int i = 1; i < argc; ++i)
    l.append(NomDepuisOctets(argv[i]));
  return l;
}

} // namespace

bool PremiereInstance(TInstanceUnique& instance, const QStringList& cArguments)
{
  if (instance.EstPremiere())
    return true;
  // Also with nothing to hand over: the running copy then only comes to
  // the front. A copy that ends meanwhile leaves this one the first.
  instance.Transmet(CheminATransmettre(cArguments.value(0)));
  return instance.EstPremiere();
}

void RepondAuxDemarrages(TInstanceUnique& instance, TfmMainLV* fm)
{
  QObject::connect(&instance, &TInstanceUnique::Demande, fm, [fm](const QString& cChemin) {
    // A folder handed over in the middle of a reading waits its turn.
    ApresTravailLong(fm, [fm, cChemin] {
      fm->AmeneAuPremierPlan();
      fm->WMExploreRep(cChemin);
    });
  });
}

int BlocPrincipal(int argc, char** argv)
{
  // A file-size limit (ulimit -f) would kill the process at the first write
  // past it, in the middle of a save: ignored, such a write fails as on a
  // full disk, and the saves leave the old files as they were.
  std::signal(SIGXFSZ, SIG_IGN);
  const QStringList cArguments = ArgumentsApresProgramme(argc, argv);
  // The program's arguments are its folders. Qt reads its own options
  // (-reverse, -style=..., -platform ...) from the arguments it is given
  // and takes them out: a folder named like one would change the interface
  // instead of being explored. So Qt gets the program's name alone, and its
  // options come only from the environment (QT_QPA_PLATFORM,
  // QT_STYLE_OVERRIDE, DISPLAY, ...). Both live as long as the applications.
  static char cNomParDefaut[] = "LV";
  int argcQt = 1;
  char* argvQt[] = {argc > 0 && argv[0] ? argv[0] : cNomParDefaut, nullptr};
  std::optional<TInstanceUnique> instance;
  {
    // No window and no settings yet: the lock needs only the settings
    // file's place, and the socket an event loop's machinery.
    QCoreApplication app(argcQt, argvQt);
    instance.emplace(Emplacements().cFichierIni, DossierInstance(), DossiersVerrous());
    if (!PremiereInstance(*instance, cArguments))
      return 0;
  }

  QApplication app(argcQt, argvQt);
  // Before the socket opens: a copy that can be reached can also be ended
  // cleanly.
  // The loop ends at once: quit() would first ask every window whether it
  // may close, and the quit question would then keep the process running.
  SurFinDeSession([] { QCoreApplication::exit(0); });
  InitialisationsDemarrage();
  auto* fm = new TfmMainLV(cArguments);
  fmMainLV = fm;
  RepondAuxDemarrages(*instance, fm);
  instance->Ecoute();
  fm->show();
  app.exec();
  // A start from now on would hand its folder to a copy that no longer
  // reads it: it waits for the lock instead, which goes once the settings
  // are saved, and becomes the first copy.
  instance->ArreteEcoute();
  // Destroying the window writes the settings and cleans the cache.
  delete fm;
  return 0;
}

} // namespace lv
