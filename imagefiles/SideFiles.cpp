#include "imagefiles/SideFiles.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"

#include <QHash>
#include <QStringList>

#include <sys/stat.h>
#include <time.h>

namespace lv {

namespace {

// The names of a folder that end with ".THM" in any case, by their
// capitals. A folder of raw files without side files would otherwise be
// listed once for each of them.
struct TNomsTHM {
  QString cDossier;
  dev_t nVolume = 0;
  ino_t nNoeud = 0;
  timespec tModif{};
  QHash<QString, QStringList> noms;
};

bool MemeDate(const timespec& a, const timespec& b)
{
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The side-file names of the folder, from the last listing while the folder
// has not changed since. A listing is kept only when the folder's time lies
// well before it: a name added in the same clock tick as the listing would
// leave that time as it was.
const QHash<QString, QStringList>& NomsTHM(const QString& cDossier)
{
  thread_local TNomsTHM liste;
  struct stat st {};
  const bool lEtat = ::stat(OctetsDuNom(cDossier).constData(), &st) == 0;
  if (lEtat && liste.cDossier == cDossier && liste.nVolume == st.st_dev && liste.nNoeud == st.st_ino &&
      MemeDate(liste.tModif, st.st_mtim))
    return liste.noms;
  liste = TNomsTHM();
  ParcourtDossier(cDossier, [](const QString& cNom) {
    if (cNom.size() >= 4 && cNom.endsWith(QLatin1String(".THM"), Qt::CaseInsensitive))
      liste.noms[NomEnMajuscules(cNom)].append(cNom);
    return true;
  });
  timespec tMaintenant{};
  ::clock_gettime(CLOCK_REALTIME, &tMaintenant);
  if (lEtat && st.st_mtim.tv_sec + 2 < tMaintenant.tv_sec) {
    liste.cDossier = cDossier;
    liste.nVolume = st.st_dev;
    liste.nNoeud = st.st_ino;
    liste.tModif = st.st_mtim;
  }
  return liste.noms;
}

} // namespace

QString FichierTHM(const QString& cNomFic)
{
  const qsizetype nBarre = cNomFic.lastIndexOf(QLatin1Char('/'));
  qsizetype nPoint = cNomFic.lastIndexOf(QLatin1Char('.'));
  if (nPoint < 0 || nPoint < nBarre)
    nPoint = cNomFic.size();
  const QString cBase = cNomFic.left(nPoint);
  // The usual names cost a look-up each; only when neither is there are
  // the folder's names looked through.
  for (const char* cExt : {".THM", ".thm"}) {
    const QString c = cBase + QLatin1String(cExt);
    if (Existe(c))
      return c;
  }
  const QString cDossier = cNomFic.left(nBarre + 1);
  const QString cNomBase = cBase.mid(nBarre + 1);
  const QStringList candidats =
      NomsTHM(cDossier.isEmpty() ? QStringLiteral("./") : cDossier).value(NomEnMajuscules(cNomBase + ".THM"));
  QString cTrouve;
  bool lMemeBase = false;
  for (const QString& cNom : candidats) {
    const bool lBase = cNom.startsWith(cNomBase);
    if (cTrouve.isEmpty() || (lBase && !lMemeBase) || (lBase == lMemeBase && CompareOctets(cNom, cTrouve) < 0)) {
      cTrouve = cNom;
      lMemeBase = lBase;
    }
  }
  // A name listed earlier may have gone since.
  if (cTrouve.isEmpty() || !Existe(cDossier + cTrouve))
    return {};
  return cDossier + cTrouve;
}

} // namespace lv
