#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/FileNames.h"

namespace lv::test {

TDossierTemp::TDossierTemp() : dir_(QDir::tempPath() + QStringLiteral("/lv-test-XXXXXX")) {}

QString TDossierTemp::Chemin() const { return dir_.path() + QLatin1Char('/'); }

QString TDossierTemp::Ecrit(const QString& cRelatif, const QByteArray& octets) const
{
  const QString chemin = Chemin() + cRelatif;
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(octets);
  return chemin;
}

QString TDossierTemp::CreeDossier(const QString& cRelatif) const
{
  const QString chemin = Chemin() + cRelatif;
  QDir().mkpath(chemin);
  return chemin.endsWith(QLatin1Char('/')) ? chemin : chemin + QLatin1Char('/');
}

QString DonneesPartagees()
{
  // LV_DONNEES_PARTAGEES names the folder where the project does not sit
  // beside shared/ (a worktree one level deeper, for instance).
  const QString cEnv = qEnvironmentVariable("LV_DONNEES_PARTAGEES");
  const QString d = QDir::cleanPath(cEnv.isEmpty() ? QStringLiteral(LV_SOURCE_DIR) + QStringLiteral("/../shared/testdata") : cEnv);
  return QFileInfo(d).isDir() ? d + QLatin1Char('/') : QString();
}

QByteArray LitFichier(const QString& cChemin)
{
  QFile f(cChemin);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

bool FixeDateModif(const QString& cChemin, int nSecondes)
{
  timespec t[2];
  if (::clock_gettime(CLOCK_REALTIME, &t[0]) != 0)
    return false;
  t[0].tv_sec -= nSecondes;
  t[1] = t[0];
  return ::utimensat(AT_FDCWD, OctetsDuNom(cChemin).constData(), t, 0) == 0;
}

} // namespace lv::test
