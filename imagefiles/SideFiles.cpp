#include "imagefiles/SideFiles.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"

namespace lv {

QString FichierTHM(const QString& cNomFic)
{
  const qsizetype nBarre = cNomFic.lastIndexOf(QLatin1Char('/'));
  qsizetype nPoint = cNomFic.lastIndexOf(QLatin1Char('.'));
  if (nPoint < 0 || nPoint < nBarre)
    nPoint = cNomFic.size();
  const QString cBase = cNomFic.left(nPoint);
  // The usual names cost a look-up each; only when neither is there is the
  // folder listed.
  for (const char* cExt : {".THM", ".thm"}) {
    const QString c = cBase + QLatin1String(cExt);
    if (Existe(c))
      return c;
  }
  const QString cDossier = cNomFic.left(nBarre + 1);
  const QString cNomBase = cBase.mid(nBarre + 1);
  const QString cVoulu = NomEnMajuscules(cNomBase + QLatin1String(".THM"));
  QString cTrouve;
  bool lMemeBase = false;
  ParcourtDossier(cDossier.isEmpty() ? QStringLiteral(".") : cDossier, [&](const QString& cNom) {
    if (cNom.size() != cVoulu.size() || NomEnMajuscules(cNom) != cVoulu)
      return true;
    const bool lBase = cNom.startsWith(cNomBase);
    if (cTrouve.isEmpty() || (lBase && !lMemeBase) || (lBase == lMemeBase && CompareOctets(cNom, cTrouve) < 0)) {
      cTrouve = cNom;
      lMemeBase = lBase;
    }
    return true;
  });
  return cTrouve.isEmpty() ? QString() : cDossier + cTrouve;
}

} // namespace lv
