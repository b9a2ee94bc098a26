// The program as the tests start it: the same program block, with places of
// the test's own taken from the environment: the folder of the lock and the
// socket, and the folder standing for the program's (LV.ini and Vignettes/).
// It is built only with the tests; the LV users run has no such entry.
#include "app/LV.h"
#include "platform/ProgramFiles.h"
#include "platform/SingleInstance.h"

#include <QString>

int main(int argc, char** argv)
{
  const QString cExecution = qEnvironmentVariable("LV_TEST_DOSSIER_EXECUTION");
  if (!cExecution.isEmpty())
    lv::DefinitDossierExecution(cExecution);
  const QString cProgramme = qEnvironmentVariable("LV_TEST_DOSSIER_PROGRAMME");
  if (!cProgramme.isEmpty())
    lv::DefinitEmplacements(lv::ResoutEmplacements(cProgramme));
  return lv::BlocPrincipal(argc, argv);
}
