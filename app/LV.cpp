#include "app/LV.h"

#include <QApplication>
#include <QCoreApplication>

#include "app/Demarrage.h"
#include "app/MainLV_fm.h"
#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"
#include "platform/SessionEnd.h"
#include "platform/SingleInstance.h"

namespace lv {

namespace {

QStringList ArgumentsApresProgramme(int argc, char** argv)
{
  QStringList l;
  for (int i = 1; i < argc; ++i)
    l.append(NomDepuisOctets(argv[i]));
  return l;
}

#ifdef LV_VARIABLES_TEST
// Tests run the program with places of their own: the folder of the lock
// and the socket, and the folder standing for the program's (LV.ini and
// Vignettes/). Release builds never read these.
void PlacesDeTest()
{
  const QString cExecution = qEnvironmentVariable("LV_TEST_DOSSIER_EXECUTION");
  if (!cExecution.isEmpty())
    DefinitDossierExecution(cExecution);
  const QString cProgramme = qEnvironmentVariable("LV_TEST_DOSSIER_PROGRAMME");
  if (!cProgramme.isEmpty())
    DefinitEmplacements(ResoutEmplacements(cProgramme));
}
#endif

} // namespace

bool PremiereInstance(TInstanceUnique& instance, const QStringList& cArguments)
{
  if (instance.EstPremiere())
    return true;
  // Also with nothing to hand over: the running copy then only comes to
  // the front.
  instance.Transmet(CheminATransmettre(cArguments.value(0)));
  return false;
}

int BlocPrincipal(int argc, char** argv)
{
#ifdef LV_VARIABLES_TEST
  PlacesDeTest();
#endif
  const QStringList cArguments = ArgumentsApresProgramme(argc, argv);
  TInstanceUnique instance(DossierInstance());
  if (!instance.EstPremiere()) {
    // No window and no settings: only the socket needs an event loop's
    // machinery.
    QCoreApplication app(argc, argv);
    PremiereInstance(instance, cArguments);
    return 0;
  }

  QApplication app(argc, argv);
  // Before the socket opens: a copy that can be reached can also be ended
  // cleanly.
  SurFinDeSession([] { QCoreApplication::quit(); });
  InitialisationsDemarrage();
  auto* fm = new TfmMainLV(cArguments);
  fmMainLV = fm;
  QObject::connect(&instance, &TInstanceUnique::Demande, fm, [fm](const QString& cChemin) {
    fm->AmeneAuPremierPlan();
    fm->WMExploreRep(cChemin);
  });
  instance.Ecoute();
  fm->show();
  app.exec();
  // Destroying the window writes the settings and cleans the cache.
  delete fm;
  return 0;
}

} // namespace lv
