/*
 * Works out where the settings file and the thumbnail cache live: beside the executable when this
 * process may write to its folder, otherwise in a "Lorvane/" folder under the user's configuration
 * and cache locations. Emplacements resolves them from the application folder on its first call
 * and keeps the result in g_emplacements. DefinitEmplacements replaces whatever is kept there,
 * resolved or not, and every later call sees the new places.
 */
#include "platform/files/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>
#include <unistd.h>

namespace lv {

namespace {
std::optional<TEmplacements> g_emplacements;
}

QString AvecSeparateur(const QString& cDossier)
{
  QString d = cDossier;
  // Strips every trailing '/' but keeps a lone "/", then adds exactly one back: "/opt/lv//" gives
  // "/opt/lv/", "/" stays "/", and an empty string gives "/".
  while (d.size() > 1 && d.endsWith(QLatin1Char('/')))
    d.chop(1);
  if (!d.endsWith(QLatin1Char('/')))
    d += QLatin1Char('/');
  return d;
}

TEmplacements ResoutEmplacements(const QString& cDossierProgramme)
{
  TEmplacements e;
  e.cDossierProgramme = AvecSeparateur(cDossierProgramme);
  const QByteArray local = e.cDossierProgramme.toLocal8Bit();
  // access() judges write permission on the folder itself; when it is granted, the ini file and
  // the cache both sit beside the program.
  if (::access(local.constData(), W_OK) == 0) {
    e.cFichierIni = e.cDossierProgramme + QStringLiteral("LV.ini");
    e.cDossierVignettes = e.cDossierProgramme + QStringLiteral("Vignettes/");
  } else {
    QString conf = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    conf = AvecSeparateur(conf) + QStringLiteral("Lorvane/");
    cache = AvecSeparateur(cache) + QStringLiteral("Lorvane/");
    // Only the configuration folder is made here, so that LV.ini can be written; the cache folder
    // is not created by this code.
    QDir().mkpath(conf);
    e.cFichierIni = conf + QStringLiteral("LV.ini");
    e.cDossierVignettes = cache + QStringLiteral("Vignettes/");
  }
  return e;
}

const TEmplacements& Emplacements()
{
  if (!g_emplacements)
    g_emplacements = ResoutEmplacements(QCoreApplication::applicationDirPath());
  return *g_emplacements;
}

void DefinitEmplacements(const TEmplacements& e) { g_emplacements = e; }

} // namespace lv
