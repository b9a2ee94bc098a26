/*
 * Builds a private desktop for launch tests under a temporary folder and hands out the environment
 * that points a child process at it. The constructor writes MIME globs, three desktop entries and
 * a mimeapps.list: JPEG and folders go to the helper, TIFF to the helper started through env, PNG
 * to an entry whose program does not exist. Environnement layers the output-file variable and an
 * optional PATH over EnvironnementBureauPrive. After a launch, ArgumentsRecus waits for the
 * helper's NUL-separated argument file, and AucunXCree checks the working folder for a stray "x".
 * Valide stays false when the constructor returns early.
 */
#include "LaunchEnvironment.h"

#include <QFileInfo>

#include "platform/files/FileNames.h"

namespace lv::test {

// cRacine_ is set before the character check, but a helper path holding any listed character
// leaves every folder unwritten and lValide_ false.
TEnvLancement::TEnvLancement(const TDossierTemp& t, const QString& cAide) : cRacine_(t.Chemin())
{
  // The desktop entry below holds the path unquoted.
  for (const char c : {'"', '`', '$', '\\', ' '})
    if (cAide.contains(QLatin1Char(c)))
      return;
  // Kept as bytes ending with '/', so AucunXCree can append a name without adding a separator.
  travail_ = OctetsDuNom(t.CreeDossier(QStringLiteral("travail")));
  // The empty folder that stands in for the system's configuration folders, GIO modules and,
  // through Environnement, the system data folders.
  t.CreeDossier(QStringLiteral("vide"));
  // Our own MIME globs: the system's database is kept out with the rest of
  // the system's XDG folders.
  t.Ecrit(QStringLiteral("data/mime/globs2"), "50:image/jpeg:*.jpg\n50:image/png:*.png\n50:image/tiff:*.tif\n");
  // The helper gets the file as its single %f argument, so its output shows exactly the path the
  // launcher passed.
  t.Ecrit(QStringLiteral("data/applications/lv-enregistreur.desktop"),
          "[Desktop Entry]\nType=Application\nName=Enregistreur\nExec=" + cAide.toUtf8() +
              " %f\nMimeType=image/jpeg;inode/directory;\n");
  // Started through a launcher, as packaged applications are.
  t.Ecrit(QStringLiteral("data/applications/lv-par-env.desktop"),
          "[Desktop Entry]\nType=Application\nName=Visionneuse\nName[fr]=Visionneuse d'images\nExec=env LV_AIDE_X=1 "
              + cAide.toUtf8() + " %f\nMimeType=image/tiff;\n");
  // PNG is mapped to this entry, so launching a PNG reaches a program that cannot be started.
  t.Ecrit(QStringLiteral("data/applications/lv-absent.desktop"),
          "[Desktop Entry]\nType=Application\nName=Absent\nExec=/nonexistent/lv-absent %f\nMimeType=image/png;\n");
  // Written under config/, which EnvironnementBureauPrive makes XDG_CONFIG_HOME, so these defaults
  // are the only ones found.
  t.Ecrit(QStringLiteral("config/mimeapps.list"),
          "[Default Applications]\nimage/jpeg=lv-enregistreur.desktop\n"
          "inode/directory=lv-enregistreur.desktop\nimage/png=lv-absent.desktop\nimage/tiff=lv-par-env.desktop\n");
  // Reached only after every file is written.
  lValide_ = true;
}

// travail_ already ends with '/', so appending "x" names the file x inside the working folder;
// true while it is absent.
bool TEnvLancement::AucunXCree() const { return !QFileInfo::exists(QString::fromUtf8(travail_) + QStringLiteral("x")); }

QProcessEnvironment EnvironnementBureauPrive(const QString& cRacine, const QString& cDossiersSysteme)
{
  // Starts from the test's own environment, so any variable not replaced below passes through to
  // the child unchanged.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), cRacine + QStringLiteral("data"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), cRacine + QStringLiteral("config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), cRacine + QStringLiteral("cache"));
  // The system data folders are a single folder under cRacine; Environnement passes "vide", so no
  // system MIME database or desktop entry is found.
  env.insert(QStringLiteral("XDG_DATA_DIRS"), cRacine + cDossiersSysteme);
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), cRacine + QStringLiteral("vide"));
  env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
  env.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
  // GIO is held to its local file system and pointed at an empty module folder, so no installed
  // module is loaded.
  env.insert(QStringLiteral("GIO_MODULE_DIR"), cRacine + QStringLiteral("vide"));
  // A session without a bus: no file manager, no portal.
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + cRacine + QStringLiteral("aucun-bus"));
  return env;
}

QProcessEnvironment TEnvLancement::Environnement(const QByteArray& cSortie, const QString& cPath) const
{
  QProcessEnvironment env = EnvironnementBureauPrive(cRacine_, QStringLiteral("vide"));
  env.insert(QStringLiteral("LV_AIDE_SORTIE"), QString::fromUtf8(cSortie));
  // An empty cPath keeps the inherited PATH.
  if (!cPath.isEmpty())
    env.insert(QStringLiteral("PATH"), cPath);
  return env;
}

std::optional<QList<QByteArray>> TEnvLancement::ArgumentsRecus(const QByteArray& fichierSortie)
{
  const QString c = NomDepuisOctets(fichierSortie);
  // Returns nothing when the file never appears within AttendsQue's wait.
  if (!AttendsQue([&] { return QFileInfo::exists(c); }))
    return std::nullopt;
  // The helper ends every argument with a NUL, so split leaves one empty element after the last:
  // "a\0b\0" gives a, b and "", and removeLast drops the "". An empty file yields an empty list.
  QList<QByteArray> args = LitFichier(c).split('\0');
  args.removeLast(); // after the last NUL
  return args;
}

} // namespace lv::test
