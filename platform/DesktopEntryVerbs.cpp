// GLib before Qt: Qt's keyword macros would clash with GLib's names.
#include <gio/gio.h>
#include <glib.h>

#include "platform/DesktopEntryVerbs.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"

namespace lv {

namespace {

const char* const kGroupe = G_KEY_FILE_DESKTOP_GROUP;
// The key by which the program knows its own entries.
const char* const kCleVerbe = "X-Lorvane-Verbe";
// How long the refresh of the desktop's cache may hold up the caller.
constexpr int kAttenteRafraichissementMs = 5000;

const char* TypeMime(TObjetsVerbe e)
{
  return e == TObjetsVerbe::Dossiers ? "inode/directory" : "inode/mount-point";
}

struct TLibereCles {
  void operator()(GKeyFile* kf) const { g_key_file_free(kf); }
};
using TCles = std::unique_ptr<GKeyFile, TLibereCles>;

QString Chaine(GKeyFile* kf, const char* cle)
{
  gchar* v = g_key_file_get_string(kf, kGroupe, cle, nullptr);
  const QString s = v ? QString::fromUtf8(v) : QString();
  g_free(v);
  return s;
}

QStringList Liste(GKeyFile* kf, const char* cle)
{
  QStringList l;
  gchar** v = g_key_file_get_string_list(kf, kGroupe, cle, nullptr, nullptr);
  for (gchar** p = v; p && *p; ++p)
    l.append(QString::fromUtf8(*p));
  g_strfreev(v);
  return l;
}

void FixeListe(GKeyFile* kf, const char* cle, const QStringList& l)
{
  QList<QByteArray> octets;
  for (const QString& s : l)
    octets.append(s.toUtf8());
  std::vector<const gchar*> p;
  for (const QByteArray& b : octets)
    p.push_back(b.constData());
  g_key_file_set_string_list(kf, kGroupe, cle, p.data(), p.size());
}

// What stands at the entry's place.
struct TEntree {
  enum { Absente, Notre, Etrangere } eEtat = Absente;
  TCles cles;
};

TEntree LitEntree(const QByteArray& chemin, const QString& cNomVerbe)
{
  TEntree e;
  struct stat st;
  if (::lstat(chemin.constData(), &st) != 0) {
    e.eEtat = errno == ENOENT ? TEntree::Absente : TEntree::Etrangere;
    return e;
  }
  // The program writes regular files: a link or anything else is someone
  // else's.
  e.eEtat = TEntree::Etrangere;
  if (!S_ISREG(st.st_mode))
    return e;
  TCles kf(g_key_file_new());
  if (!g_key_file_load_from_file(kf.get(), chemin.constData(),
          GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS), nullptr))
    return e;
  if (Chaine(kf.get(), kCleVerbe) != cNomVerbe)
    return e;
  e.eEtat = TEntree::Notre;
  e.cles = std::move(kf);
  return e;
}

// Writes the entry's text in place of the old (a temporary file renamed over
// it); true when the file then holds it. An unchanged text is not rewritten.
bool EcritEntree(const QByteArray& chemin, GKeyFile* kf)
{
  gsize n = 0;
  gchar* texte = g_key_file_to_data(kf, &n, nullptr);
  if (!texte)
    return false;
  gchar* ancien = nullptr;
  gsize nAncien = 0;
  bool lOK = true;
  if (g_file_get_contents(chemin.constData(), &ancien, &nAncien, nullptr) && nAncien == n
      && memcmp(ancien, texte, n) == 0) {
    // Already so.
  } else {
    lOK = g_file_set_contents(chemin.constData(), texte, gssize(n), nullptr);
  }
  g_free(ancien);
  g_free(texte);
  return lOK;
}

// A path that a UTF-8 entry can hold and a file manager can start.
bool ProgrammeEcrivable(const QString& cProgramme)
{
  if (!cProgramme.startsWith(QLatin1Char('/')) || NomAOctetsBruts(cProgramme))
    return false;
  for (const QChar c : cProgramme)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
      return false;
  return true;
}

// The desktop id of the application GIO now opens this type with; empty
// for none.
QByteArray IdAppliParDefaut(const char* type)
{
  GAppInfo* a = g_app_info_get_default_for_type(type, FALSE);
  if (!a)
    return {};
  const char* id = g_app_info_get_id(a);
  const QByteArray r = id ? QByteArray(id) : QByteArray();
  g_object_unref(a);
  return r;
}

const char* const kGroupeDefauts = "Default Applications";

// Writes cId as the default of the type into the user's mimeapps.list,
// unless that file already names one (the user's own choice, which GIO
// puts before any entry). A file that cannot be read as a key file, a link
// or anything but a regular file there is left alone.
void GardeDefaut(const QString& cAssociations, const char* type, const QByteArray& cId)
{
  if (cAssociations.isEmpty() || cId.isEmpty())
    return;
  const QByteArray chemin = OctetsDuNom(cAssociations);
  struct stat st;
  const bool lPresent = ::lstat(chemin.constData(), &st) == 0;
  if (lPresent ? !S_ISREG(st.st_mode) : errno != ENOENT)
    return;
  TCles kf(g_key_file_new());
  if (lPresent && !g_key_file_load_from_file(kf.get(), chemin.constData(),
                      GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS), nullptr))
    return;
  if (g_key_file_has_key(kf.get(), kGroupeDefauts, type, nullptr))
    return;
  g_key_file_set_string(kf.get(), kGroupeDefauts, type, cId.constData());
  gchar* dossier = g_path_get_dirname(chemin.constData());
  const bool lDossier = g_mkdir_with_parents(dossier, 0700) == 0;
  g_free(dossier);
  if (lDossier)
    EcritEntree(chemin, kf.get());
}

} // namespace

namespace {

// A base folder of the user's by the base-directory rules: the variable
// when it holds an absolute path (a relative one is to be ignored), else
// cSousHome below an absolute HOME; empty without either. Ends with '/'.
QString DossierBaseUtilisateur(const char* cVariable, const char* cSousHome)
{
  QByteArray d = qgetenv(cVariable);
  if (!d.startsWith('/')) {
    const QByteArray h = qgetenv("HOME");
    if (!h.startsWith('/'))
      return {};
    d = h + cSousHome;
  }
  return AvecSeparateur(NomDepuisOctets(d));
}

} // namespace

QString DossierApplicationsUtilisateur()
{
  const QString d = DossierBaseUtilisateur("XDG_DATA_HOME", "/.local/share");
  return d.isEmpty() ? d : d + QStringLiteral("applications/");
}

QString FichierAssociationsUtilisateur()
{
  const QString d = DossierBaseUtilisateur("XDG_CONFIG_HOME", "/.config");
  return d.isEmpty() ? d : d + QStringLiteral("mimeapps.list");
}

QString LigneExec(const QString& cProgramme)
{
  QString a = QStringLiteral("\"");
  for (const QChar c : cProgramme) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      a += u'\\';
    a += c;
  }
  a += u'"';
  // Field codes are read inside quotes too.
  a.replace(QLatin1Char('%'), QStringLiteral("%%"));
  return a + QStringLiteral(" %f");
}

TVerbesEntreeBureau::TVerbesEntreeBureau(const QString& cDossierApplications, const QString& cRafraichit,
                                         const QString& cAssociations)
  : cDossier_(cDossierApplications), cRafraichit_(cRafraichit), cAssociations_(cAssociations)
{
}

TVerbesEntreeBureau::~TVerbesEntreeBureau()
{
  // Once, as the registry object of the design committed its keys when it
  // was freed; also when the entry's text stayed the same, for the cache
  // may not know it yet (another copy wrote it, or the cache was lost). A
  // folder whose name is not UTF-8 cannot be handed over as an argument
  // unchanged: no refresh then (file managers also watch the folder
  // themselves).
  if (!lRafraichir_ || cRafraichit_.isEmpty() || NomAOctetsBruts(cDossier_))
    return;
  QProcess p;
  p.setProgram(cRafraichit_);
  p.setArguments({cDossier_});
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(kAttenteRafraichissementMs))
    return;
  if (!p.waitForFinished(kAttenteRafraichissementMs)) {
    p.kill();
    p.waitForFinished(kAttenteRafraichissementMs);
  }
}

QString TVerbesEntreeBureau::FichierEntree(const QString& cNomVerbe) const
{
  if (cDossier_.isEmpty())
    return {};
  // Letters and digits, every other run of characters a '-': a valid
  // desktop file name whatever the verb's name holds.
  QString nom;
  for (const QChar c : cNomVerbe) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
      nom += c;
    else if (u >= 'A' && u <= 'Z')
      nom += QChar(char16_t(u - 'A' + 'a'));
    else if (!nom.isEmpty() && !nom.endsWith(u'-'))
      nom += u'-';
  }
  while (nom.endsWith(u'-'))
    nom.chop(1);
  if (nom.isEmpty())
    return {};
  return cDossier_ + nom + QStringLiteral(".desktop");
}

bool TVerbesEntreeBureau::Existe(TObjetsVerbe eObjets, const QString& cNomVerbe)
{
  const QString f = FichierEntree(cNomVerbe);
  if (f.isEmpty())
    return false;
  // Whatever program it names: the entry is the program's own.
  const TEntree e = LitEntree(OctetsDuNom(f), cNomVerbe);
  return e.eEtat == TEntree::Notre
      && Liste(e.cles.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE).contains(QLatin1String(TypeMime(eObjets)));
}

bool TVerbesEntreeBureau::Ajoute(TObjetsVerbe eObjets, const QString& cNomVerbe, const QString& cProgramme)
{
  const QString f = FichierEntree(cNomVerbe);
  if (f.isEmpty() || !ProgrammeEcrivable(cProgramme))
    return false;
  const QByteArray chemin = OctetsDuNom(f);
  const TEntree e = LitEntree(chemin, cNomVerbe);
  if (e.eEtat == TEntree::Etrangere)
    return false;
  // The other verb stays as it is; the two types in a fixed order.
  QStringList types;
  const QStringList anciens = e.eEtat == TEntree::Notre
      ? Liste(e.cles.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE) : QStringList();
  for (const TObjetsVerbe o : {TObjetsVerbe::Dossiers, TObjetsVerbe::Lecteurs})
    if (o == eObjets || anciens.contains(QLatin1String(TypeMime(o))))
      types.append(QLatin1String(TypeMime(o)));

  if (g_mkdir_with_parents(OctetsDuNom(cDossier_).constData(), 0700) != 0)
    return false;
  // The type's handler before the entry brings it, read while GIO cannot
  // yet see the entry.
  const bool lNouveauType = !anciens.contains(QLatin1String(TypeMime(eObjets)));
  QByteArray cDefautAvant = lNouveauType ? IdAppliParDefaut(TypeMime(eObjets)) : QByteArray();
  if (cDefautAvant == OctetsDuNom(f.mid(f.lastIndexOf(u'/') + 1)))
    cDefautAvant.clear();
  TCles kf(g_key_file_new());
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_TYPE, G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_NAME, cNomVerbe.toUtf8().constData());
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_EXEC, LigneExec(cProgramme).toUtf8().constData());
  FixeListe(kf.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE, types);
  g_key_file_set_boolean(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_TERMINAL, FALSE);
  // A verb of the file managers, not an application of the menus.
  g_key_file_set_boolean(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY, TRUE);
  g_key_file_set_string(kf.get(), kGroupe, kCleVerbe, cNomVerbe.toUtf8().constData());
  if (!EcritEntree(chemin, kf.get()))
    return false;
  lRafraichir_ = true;
  GardeDefaut(cAssociations_, TypeMime(eObjets), cDefautAvant);
  return true;
}

bool TVerbesEntreeBureau::Supprime(TObjetsVerbe eObjets, const QString& cNomVerbe)
{
  const QString f = FichierEntree(cNomVerbe);
  if (f.isEmpty())
    return false;
  const QByteArray chemin = OctetsDuNom(f);
  TEntree e = LitEntree(chemin, cNomVerbe);
  if (e.eEtat == TEntree::Absente)
    return true;
  if (e.eEtat == TEntree::Etrangere)
    return false;
  lRafraichir_ = true;
  QStringList types = Liste(e.cles.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE);
  if (!types.contains(QLatin1String(TypeMime(eObjets))))
    return true;
  types.removeAll(QLatin1String(TypeMime(eObjets)));
  // The entry goes with its last verb.
  const bool lGarde = types.contains(QLatin1String(TypeMime(TObjetsVerbe::Dossiers)))
      || types.contains(QLatin1String(TypeMime(TObjetsVerbe::Lecteurs)));
  if (!lGarde) {
    if (::unlink(chemin.constData()) != 0)
      return errno == ENOENT;
    return true;
  }
  FixeListe(e.cles.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE, types);
  return EcritEntree(chemin, e.cles.get());
}

} // namespace lv
