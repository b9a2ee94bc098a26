#include "windows/FileManagerVerb.h"

#include <QCoreApplication>

#include "platform/desktop/FileManagerVerbs.h"

namespace lv {

QString NomVerbeExplorer(const QString& cProduit)
{
  return QStringLiteral("Explorer avec \"%1\"").arg(cProduit);
}

bool OptDansExplWIN(bool lTeste, bool lAjoute, const QString& cProduit, QString* cRefus)
{
  const QString cVerbe = NomVerbeExplorer(cProduit);
  // The started program receives the folder as its first argument; the
  // executable's own absolute path, so the verb works from any folder.
  const QString cProgramme = QCoreApplication::applicationFilePath();
  const auto verbes = OuvreVerbesGestionnaireFichiers();
  // The verb is the program's whatever path it names: a copy moved since,
  // or another copy, shows it ticked, and its OK writes it again for its
  // own path rather than remove it.
  if (lTeste)
    return verbes->Existe(TObjetsVerbe::Dossiers, cVerbe) && verbes->Existe(TObjetsVerbe::Lecteurs, cVerbe);
  if (lAjoute) {
    QString cMotif;
    for (const TObjetsVerbe o : {TObjetsVerbe::Dossiers, TObjetsVerbe::Lecteurs}) {
      if (verbes->Ajoute(o, cVerbe, cProgramme))
        continue;
      cMotif = verbes->MotifRefus();
      if (!cMotif.isEmpty())
        break;
    }
    if (cMotif.isEmpty())
      return false;
    // Half a verb is none: the box would show it absent.
    verbes->Supprime(TObjetsVerbe::Dossiers, cVerbe);
    verbes->Supprime(TObjetsVerbe::Lecteurs, cVerbe);
    if (cRefus)
      *cRefus = cMotif;
  } else {
    verbes->Supprime(TObjetsVerbe::Dossiers, cVerbe);
    verbes->Supprime(TObjetsVerbe::Lecteurs, cVerbe);
  }
  return false;
}

} // namespace lv
