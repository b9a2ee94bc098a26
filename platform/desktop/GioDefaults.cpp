// GLib before Qt: Qt's keyword macros would clash with GLib's names.
#include <gio/gio.h>

#include "platform/desktop/GioDefaults.h"

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/DefaultApplicationsText.h"

namespace lv {

namespace {

// Set only in the environment of the copy that answers: the type asked.
const char* const kVariableQuestion = "LV_QUESTION_DEFAUT_GIO";
constexpr int kAttenteMs = 5000;

// Runs in every program that holds this file, before its main. Only the
// copy that DefautGioNeuf started finds the variable: it writes the answer
// as one line and ends at once, so nothing of the program itself (its
// single-instance test, a test runner's tests) runs in it.
__attribute__((constructor)) void RepondQuestionDefaut()
{
  const char* cType = std::getenv(kVariableQuestion);
  if (!cType || !*cType)
    return;
  const QByteArray id = DefautGio(cType);
  std::fwrite(id.constData(), 1, size_t(id.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::_Exit(0);
}

// The mimeapps.list files of one configuration or data folder, as GIO
// reads them: one for each desktop the session names, then the common one.
void AjouteFichiersAssociations(QList<QByteArray>& l, const QByteArray& cDossier)
{
  if (cDossier.isEmpty())
    return;
  for (const QByteArray& bureau : qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':'))
    if (!bureau.isEmpty())
      l.append(cDossier + '/' + bureau + "-mimeapps.list");
  l.append(cDossier + "/mimeapps.list");
}

} // namespace

bool DefautNomme(const char* cType, const QByteArray& cId)
{
  if (cId.isEmpty())
    return false;
  QList<QByteArray> fichiers;
  AjouteFichiersAssociations(fichiers, g_get_user_config_dir());
  for (const gchar* const* d = g_get_system_config_dirs(); d && *d; ++d)
    AjouteFichiersAssociations(fichiers, *d);
  AjouteFichiersAssociations(fichiers, QByteArray(g_get_user_data_dir()) + "/applications");
  for (const gchar* const* d = g_get_system_data_dirs(); d && *d; ++d)
    AjouteFichiersAssociations(fichiers, QByteArray(*d) + "/applications");
  for (const QByteArray& f : fichiers) {
    GKeyFile* kf = g_key_file_new();
    bool lNomme = false;
    if (g_key_file_load_from_file(kf, f.constData(), G_KEY_FILE_NONE, nullptr)) {
      gchar** ids = g_key_file_get_string_list(kf, kGroupeDefauts, cType, nullptr, nullptr);
      for (gchar** p = ids; p && *p && !lNomme; ++p)
        lNomme = cId == *p;
      g_strfreev(ids);
    }
    g_key_file_free(kf);
    if (lNomme)
      return true;
  }
  return false;
}

QByteArray DefautGio(const char* cType)
{
  GAppInfo* a = g_app_info_get_default_for_type(cType, FALSE);
  if (!a)
    return {};
  const char* id = g_app_info_get_id(a);
  const QByteArray r = id ? QByteArray(id) : QByteArray();
  g_object_unref(a);
  return r;
}

QString NomAppliGio(const QByteArray& cId)
{
  QString r;
  GList* toutes = g_app_info_get_all();
  for (GList* p = toutes; p && r.isEmpty(); p = p->next) {
    GAppInfo* a = G_APP_INFO(p->data);
    const char* id = g_app_info_get_id(a);
    if (!id || cId != id)
      continue;
    for (const char* nom : {g_app_info_get_display_name(a), g_app_info_get_name(a)})
      if (nom && *nom && r.isEmpty())
        r = QString::fromUtf8(nom);
  }
  g_list_free_full(toutes, g_object_unref);
  return r;
}

std::optional<QByteArray> DefautGioNeuf(const char* cType)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QLatin1String(kVariableQuestion), QString::fromUtf8(cType));
  QProcess p;
  p.setProcessEnvironment(env);
  // The very file this process runs, wherever it was started from and even
  // when its path was replaced since.
  p.setProgram(QStringLiteral("/proc/self/exe"));
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(kAttenteMs))
    return std::nullopt;
  if (!p.waitForFinished(kAttenteMs)) {
    p.kill();
    p.waitForFinished(kAttenteMs);
    return std::nullopt;
  }
  QByteArray r = p.readAllStandardOutput();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !r.endsWith('\n') || r.count('\n') != 1)
    return std::nullopt;
  r.chop(1);
  return r;
}

} // namespace lv
