// The program as the tests start it: the same program block, with places of
// the test's own taken from the environment: the folder of the lock and the
// socket, and the folder standing for the program's (LV.ini and Vignettes/).
// It is built only with the tests; the LV users run has no such entry.
//
// With LV_TEST_RAPPORT set, it also writes there, once the window's event
// loop runs, what Qt made of the interface: the layout direction and the
// style, so that a test can tell whether an argument reached Qt as one of
// its options.
#include "app/LV.h"
#include "platform/files/ProgramFiles.h"
#include "platform/process/SingleInstance.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStyle>
#include <QTimer>

namespace {

void EcritRapport()
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  const QString cRapport = qEnvironmentVariable("LV_TEST_RAPPORT");
  if (!app || cRapport.isEmpty())
    return;
  QFile f(cRapport);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  f.write(QApplication::layoutDirection() == Qt::RightToLeft ? "RTL\n" : "LTR\n");
  f.write(app->style() ? app->style()->name().toUtf8() + '\n' : QByteArray("\n"));
}

// Run for every application object the program block makes; only the
// window's, a QApplication, gets as far as its event loop with it.
void RapportAuPremierTour()
{
  // The object is still being built here: it is known for what it is once
  // the loop runs.
  QTimer::singleShot(0, QCoreApplication::instance(), EcritRapport);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(RapportAuPremierTour)

int main(int argc, char** argv)
{
  const QString cExecution = qEnvironmentVariable("LV_TEST_DOSSIER_EXECUTION");
  if (!cExecution.isEmpty())
    lv::DefinitDossierExecution(cExecution);
  // The locks beside the socket unless a test puts them elsewhere: in one
  // folder of its own, or under bases of its own in place of /run/user and
  // /tmp.
  const QString cVerrous = qEnvironmentVariable("LV_TEST_DOSSIER_VERROUS");
  const QString cBaseExecution = qEnvironmentVariable("LV_TEST_DOSSIER_BASE_EXECUTION");
  const QString cBaseTemporaire = qEnvironmentVariable("LV_TEST_DOSSIER_BASE_TEMPORAIRE");
  if (!cBaseExecution.isEmpty() || !cBaseTemporaire.isEmpty())
    lv::DefinitBasesVerrous(cBaseExecution, cBaseTemporaire);
  else if (!cVerrous.isEmpty() || !cExecution.isEmpty())
    lv::DefinitDossierVerrous(cVerrous.isEmpty() ? cExecution : cVerrous);
  const QString cProgramme = qEnvironmentVariable("LV_TEST_DOSSIER_PROGRAMME");
  if (!cProgramme.isEmpty())
    lv::DefinitEmplacements(lv::ResoutEmplacements(cProgramme));
  return lv::BlocPrincipal(argc, argv);
}
