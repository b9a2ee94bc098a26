/*
 * Implements ILanceur for the real desktop by passing each call to the desktop and program-start
 * helpers. It keeps the launcher in force as a pointer that Lanceur() reads on every call.
 */
#include "platform/desktop/Launcher.h"

#include <QDBusConnection>

#include "platform/desktop/DesktopApplications.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/ProgramStart.h"

namespace lv {

namespace {

class TLanceurSysteme : public ILanceur {
public:
  QString AppliAssociee(const QString& cFichier) override { return ProgrammeAppliParDefaut(cFichier); }
  QString NomAppliAssociee(const QString& cFichier) override { return NomAppliParDefaut(cFichier); }
  bool LanceAppliAssociee(const QString& cFichier) override { return OuvreAvecAppliParDefaut(cFichier); }
  bool LanceAppli(const QString& cAppli, const QString& cFichier) override
  {
    return LanceProgramme(cAppli, {cFichier});
  }
  bool MontreDossier(const QString& cDossier) override
  {
    // When the session service cannot be asked, the default application opens the folder instead;
    // the request is given that same fallback as its callback.
    return DemandeMontrerDossier(QDBusConnection::sessionBus(), cDossier,
                                 [cDossier] { OuvreAvecAppliParDefaut(cDossier); }) ||
           OuvreAvecAppliParDefaut(cDossier);
  }
  bool OuvreAvec(const QString& cFichier) override
  {
    return DemandeChoisirAppli(QDBusConnection::sessionBus(), cFichier,
                               [cFichier] { OuvreAvecAppliParDefaut(cFichier); }) ||
           OuvreAvecAppliParDefaut(cFichier);
  }
};

TLanceurSysteme g_systeme;
// Null by default; DefinitLanceur only stores the pointer and never owns it.
ILanceur* g_lanceur = nullptr;

} // namespace

ILanceur& Lanceur() { return g_lanceur ? *g_lanceur : g_systeme; }
void DefinitLanceur(ILanceur* lanceur) { g_lanceur = lanceur; }

} // namespace lv
