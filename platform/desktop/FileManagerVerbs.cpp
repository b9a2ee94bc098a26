/*
 * Hands out access objects for the verbs: a test's maker when one is set, or else one that writes
 * desktop entries, built from the user's applications folder, the refresh program found on PATH
 * (empty when none is found, so no refresh runs), and the user's mimeapps.list.
 */
#include "platform/desktop/FileManagerVerbs.h"

#include <QStandardPaths>

#include "platform/desktop/DesktopEntryVerbs.h"

namespace lv {

namespace {
TFabriqueVerbes g_fabrique;
}

std::unique_ptr<IVerbesGestionnaireFichiers> OuvreVerbesGestionnaireFichiers()
{
  if (g_fabrique)
    return g_fabrique();
  return std::make_unique<TVerbesEntreeBureau>(DossierApplicationsUtilisateur(),
      QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")), FichierAssociationsUtilisateur());
}

void DefinitFabriqueVerbes(TFabriqueVerbes fabrique) { g_fabrique = std::move(fabrique); }

} // namespace lv
