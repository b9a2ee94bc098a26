#include "platform/desktop/DesktopApplications.h"

#include <memory>

#include "platform/files/FileNames.h"

// GIO's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace lv {

namespace {

struct TLibereObjet {
  void operator()(gpointer p) const { g_object_unref(p); }
};
template <class T>
using TObjet = std::unique_ptr<T, TLibereObjet>;

struct TLibereTexte {
  void operator()(gchar* p) const { g_free(p); }
};
using TTexte = std::unique_ptr<gchar, TLibereTexte>;

// True for bytes that name one path: not empty (GIO would take it for the
// current folder), no NUL (the system would read a shorter path).
bool CheminUtilisable(const QByteArray& chemin) { return !chemin.isEmpty() && !chemin.contains('\0'); }

// The default application for what the path names.
TObjet<GAppInfo> AppliParDefaut(const QByteArray& chemin, TObjet<GFile>* fichier = nullptr)
{
  if (!CheminUtilisable(chemin))
    return {};
  TObjet<GFile> f(g_file_new_for_path(chemin.constData()));
  // GIO types a FIFO or a device by its kind and opens only regular files
  // to look at their first bytes, so this cannot hang on a special file.
  TObjet<GFileInfo> info(g_file_query_info(f.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info)
    return {};
  const char* type = g_file_info_get_content_type(info.get());
  if (!type)
    return {};
  TObjet<GAppInfo> appli(g_app_info_get_default_for_type(type, FALSE));
  if (appli && fichier)
    *fichier = std::move(f);
  return appli;
}

} // namespace

QString ProgrammeAppliParDefaut(const QString& cChemin)
{
  const TObjet<GAppInfo> appli = AppliParDefaut(OctetsDuNom(cChemin));
  if (!appli)
    return {};
  const char* programme = g_app_info_get_executable(appli.get());
  if (!programme || !*programme)
    return {};
  const TTexte complet(g_find_program_in_path(programme));
  return complet ? NomDepuisOctets(complet.get()) : QString();
}

QString NomAppliParDefaut(const QString& cChemin)
{
  const TObjet<GAppInfo> appli = AppliParDefaut(OctetsDuNom(cChemin));
  if (!appli)
    return {};
  for (const char* nom : {g_app_info_get_display_name(appli.get()), g_app_info_get_name(appli.get())})
    if (nom && *nom)
      return QString::fromUtf8(nom);
  return {};
}

bool OuvreAvecAppliParDefaut(const QString& cChemin)
{
  TObjet<GFile> fichier;
  const TObjet<GAppInfo> appli = AppliParDefaut(OctetsDuNom(cChemin), &fichier);
  if (!appli)
    return false;
  GList liste{fichier.get(), nullptr, nullptr};
  GError* erreur = nullptr;
  const bool lance = g_app_info_launch(appli.get(), &liste, nullptr, &erreur);
  if (erreur)
    g_error_free(erreur);
  return lance;
}

QString UriFichier(const QString& cChemin)
{
  const QByteArray chemin = OctetsDuNom(cChemin);
  if (!CheminUtilisable(chemin) || !chemin.startsWith('/'))
    return {};
  const TTexte uri(g_filename_to_uri(chemin.constData(), nullptr, nullptr));
  return uri ? QString::fromLatin1(uri.get()) : QString();
}

} // namespace lv
