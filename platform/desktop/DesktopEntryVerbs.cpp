// GLib before Qt: Qt's keyword macros would clash with GLib's names.
#include <gio/gio.h>
#include <glib.h>

#include "platform/desktop/DesktopEntryVerbs.h"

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

#include "platform/files/FileNames.h"
#include "platform/desktop/GioDefaults.h"
#include "platform/desktop/KeptDefaultApplications.h"
#include "platform/files/ProgramFiles.h"

namespace lv {

namespace {

const char* const kGroupe = G_KEY_FILE_DESKTOP_GROUP;
// The key by which the program knows its own entries.
const char* const kCleVerbe = "X-Lorvane-Verbe";
// What the entry wrote into the user's mimeapps.list, so that removing the
// verb takes out exactly that: for each type, the default application
// written as its line, and whether the file or its [Default Applications]
// group was made for those lines.
const char* const kCleGroupeAjoute = "X-Lorvane-Defauts-Groupe-Ajoute";
const char* const kCleFichierCree = "X-Lorvane-Defauts-Fichier-Cree";
// How long the refresh of the desktop's cache may hold up the caller.
constexpr int kAttenteRafraichissementMs = 5000;

const char* TypeMime(TObjetsVerbe e)
{
  return e == TObjetsVerbe::Dossiers ? "inode/directory" : "inode/mount-point";
}

const char* CleDefautGarde(TObjetsVerbe e)
{
  return e == TObjetsVerbe::Dossiers ? "X-Lorvane-Defaut-Dossiers" : "X-Lorvane-Defaut-Lecteurs";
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

bool Booleen(GKeyFile* kf, const char* cle) { return g_key_file_get_boolean(kf, kGroupe, cle, nullptr); }

// The keys that say what the entry wrote into mimeapps.list, from one
// text of the entry to the next.
void CopieDefautsGardes(GKeyFile* de, GKeyFile* vers)
{
  for (const char* cle : {CleDefautGarde(TObjetsVerbe::Dossiers), CleDefautGarde(TObjetsVerbe::Lecteurs)})
    if (gchar* v = g_key_file_get_string(de, kGroupe, cle, nullptr)) {
      g_key_file_set_string(vers, kGroupe, cle, v);
      g_free(v);
    }
  for (const char* cle : {kCleGroupeAjoute, kCleFichierCree})
    if (Booleen(de, cle))
      g_key_file_set_boolean(vers, kGroupe, cle, TRUE);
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
  // may not know it yet (another copy wrote it, or the cache was lost).
  if (lRafraichir_)
    Rafraichit();
}

bool TVerbesEntreeBureau::Rafraichit()
{
  // A folder whose name is not UTF-8 cannot be handed over as an argument
  // unchanged: no refresh then (file managers also watch the folder
  // themselves).
  if (cRafraichit_.isEmpty() || NomAOctetsBruts(cDossier_))
    return false;
  QProcess p;
  p.setProgram(cRafraichit_);
  p.setArguments({cDossier_});
  p.setStandardInputFile(QProcess::nullDevice());
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForStarted(kAttenteRafraichissementMs))
    return false;
  if (!p.waitForFinished(kAttenteRafraichissementMs)) {
    p.kill();
    p.waitForFinished(kAttenteRafraichissementMs);
    return false;
  }
  const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok)
    lRafraichir_ = false;
  return ok;
}

bool TVerbesEntreeBureau::PrendraitLeDefaut(const char* cType, const QByteArray& cNotre)
{
  // GIO sees an entry for a type only once the desktop's cache lists it.
  // Without a refresh now, the desktop's next one could still make the
  // entry the default, unless a mimeapps.list names the type's default:
  // GIO reads those and the entries they name itself, and such a line
  // comes before any cache's order, so GIO's answer now is final.
  const bool lRafraichi = Rafraichit();
  const std::optional<QByteArray> d = DefautGioNeuf(cType);
  if (!d || (!lRafraichi && !DefautNomme(cType, *d)))
    return true;
  return *d == cNotre;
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
  cMotifRefus_.clear();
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
  // The type's handler before the entry brings it, asked of a process that
  // sees the desktop as it is now, the entry as it stands included (drives
  // are folders: the entry may open them already as the folders' handler).
  // Where it already is the entry, there is nothing to keep.
  const char* cType = TypeMime(eObjets);
  const QByteArray cNotre = OctetsDuNom(f.mid(f.lastIndexOf(u'/') + 1));
  QByteArray cAvant;
  if (!cAssociations_.isEmpty() && !anciens.contains(QLatin1String(cType))) {
    if (lRafraichir_)
      Rafraichit();
    const std::optional<QByteArray> d = DefautGioNeuf(cType);
    cAvant = d ? *d : DefautGio(cType);
    if (cAvant == cNotre)
      cAvant.clear();
  }
  TCles kf(g_key_file_new());
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_TYPE, G_KEY_FILE_DESKTOP_TYPE_APPLICATION);
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_NAME, cNomVerbe.toUtf8().constData());
  g_key_file_set_string(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_EXEC, LigneExec(cProgramme).toUtf8().constData());
  FixeListe(kf.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE, types);
  g_key_file_set_boolean(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_TERMINAL, FALSE);
  // A verb of the file managers, not an application of the menus.
  g_key_file_set_boolean(kf.get(), kGroupe, G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY, TRUE);
  g_key_file_set_string(kf.get(), kGroupe, kCleVerbe, cNomVerbe.toUtf8().constData());
  if (e.eEtat == TEntree::Notre)
    CopieDefautsGardes(e.cles.get(), kf.get());
  if (!EcritEntree(chemin, kf.get()))
    return false;
  lRafraichir_ = true;
  if (cAvant.isEmpty() || !PrendraitLeDefaut(cType, cNotre))
    return true;

  const TDefautGarde g = GardeDefaut(cAssociations_, cType, cAvant, cNotre);
  if (g.eIssue == TDefautGarde::DejaTenu)
    return true;
  if (g.eIssue == TDefautGarde::Ecrit) {
    g_key_file_set_string(kf.get(), kGroupe, CleDefautGarde(eObjets), cAvant.constData());
    if (g.lGroupeAjoute)
      g_key_file_set_boolean(kf.get(), kGroupe, kCleGroupeAjoute, TRUE);
    if (g.lFichierCree)
      g_key_file_set_boolean(kf.get(), kGroupe, kCleFichierCree, TRUE);
    EcritEntree(chemin, kf.get());
    return true;
  }
  // The entry would become what opens the type: it goes back to what it
  // was, and the user is told why.
  if (e.eEtat == TEntree::Absente)
    ::unlink(chemin.constData());
  else
    EcritEntree(chemin, e.cles.get());
  // The cache, refreshed for the question, lists the type for the entry.
  lRafraichir_ = true;
  const QString cId = QString::fromUtf8(cAvant);
  const QString cNom = NomAppliGio(cAvant);
  cMotifRefus_ = QStringLiteral("L'option « %1 » n'a pas été ajoutée.\n\nPour que les %2 s'ouvrent toujours avec %3, "
                                "cette application doit être inscrite dans « %4 », et %5")
                     .arg(cNomVerbe,
                          eObjets == TObjetsVerbe::Dossiers ? QStringLiteral("dossiers") : QStringLiteral("lecteurs"),
                          cNom.isEmpty() ? cId : QStringLiteral("« %1 » (%2)").arg(cNom, cId),
                          NomAffichable(cAssociations_), g.cRaison);
  return false;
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
  // What the entry wrote into mimeapps.list for the type, read before the
  // entry changes; the file's or the group's making belongs to the last
  // line of those.
  GKeyFile* kf = e.cles.get();
  gchar* v = g_key_file_get_string(kf, kGroupe, CleDefautGarde(eObjets), nullptr);
  const QByteArray cGarde = v ? QByteArray(v) : QByteArray();
  g_free(v);
  const TObjetsVerbe eAutre = eObjets == TObjetsVerbe::Dossiers ? TObjetsVerbe::Lecteurs : TObjetsVerbe::Dossiers;
  const bool lDernier = !g_key_file_has_key(kf, kGroupe, CleDefautGarde(eAutre), nullptr);
  const bool lGroupe = lDernier && Booleen(kf, kCleGroupeAjoute);
  const bool lFichier = lDernier && Booleen(kf, kCleFichierCree);
  // The entry goes with its last verb.
  const bool lGarde = types.contains(QLatin1String(TypeMime(TObjetsVerbe::Dossiers)))
      || types.contains(QLatin1String(TypeMime(TObjetsVerbe::Lecteurs)));
  bool ok;
  if (!lGarde) {
    ok = ::unlink(chemin.constData()) == 0 || errno == ENOENT;
  } else {
    FixeListe(kf, G_KEY_FILE_DESKTOP_KEY_MIME_TYPE, types);
    g_key_file_remove_key(kf, kGroupe, CleDefautGarde(eObjets), nullptr);
    if (lDernier) {
      g_key_file_remove_key(kf, kGroupe, kCleGroupeAjoute, nullptr);
      g_key_file_remove_key(kf, kGroupe, kCleFichierCree, nullptr);
    }
    ok = EcritEntree(chemin, kf);
  }
  // Only once the entry no longer lists the type: until then the line
  // keeps the default.
  if (ok && !cGarde.isEmpty() && !cAssociations_.isEmpty())
    RetireDefautGarde(cAssociations_, TypeMime(eObjets), cGarde, lGroupe, lFichier);
  return ok;
}

} // namespace lv
