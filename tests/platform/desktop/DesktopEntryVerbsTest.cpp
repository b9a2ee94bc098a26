// The file-manager verbs as a desktop entry, read back by GLib as a file
// manager reads it: the Exec line must give the program's path unchanged as
// the first argument, whatever blanks, quotes, '$' or '%' it holds.
// GLib before Qt: Qt's keyword macros would clash with GLib's names.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LaunchEnvironment.h"
#include "ScopedEnv.h"
#include "TestSupport.h"
#include "platform/desktop/DesktopEntryVerbs.h"
#include "platform/files/FileNames.h"

namespace lv {
namespace {

const QString kVerbe = QStringLiteral("Explorer avec \"Lorvane\"");

// The arguments a file manager starts for this Exec value, before the field
// codes other than "%%" are filled: GLib's own reading (string escapes
// undone by the key file, words split by the shell rules that the Desktop
// Entry quoting is a part of, then "%%" made one '%').
QStringList ArgumentsExec(const QByteArray& cExec)
{
  gint argc = 0;
  gchar** argv = nullptr;
  QStringList l;
  if (!g_shell_parse_argv(cExec.constData(), &argc, &argv, nullptr))
    return l;
  for (gint i = 0; i < argc; ++i) {
    const QString a = QString::fromUtf8(argv[i]);
    QString r;
    for (qsizetype j = 0; j < a.size(); ++j) {
      r += a[j];
      if (a[j] == u'%' && j + 1 < a.size() && a[j + 1] == u'%')
        ++j;
    }
    l.append(r);
  }
  g_strfreev(argv);
  return l;
}

QByteArray ValeurCle(const QString& cFichier, const char* cle, const char* groupe = G_KEY_FILE_DESKTOP_GROUP)
{
  GKeyFile* kf = g_key_file_new();
  QByteArray v;
  if (g_key_file_load_from_file(kf, OctetsDuNom(cFichier).constData(), G_KEY_FILE_NONE, nullptr)) {
    gchar* s = g_key_file_get_string(kf, groupe, cle, nullptr);
    v = s ? QByteArray(s) : QByteArray();
    g_free(s);
  }
  g_key_file_free(kf);
  return v;
}

class DesktopEntryVerbs : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(t.Valide());
    cApplications = t.Chemin() + QStringLiteral("donnees/applications/");
  }

  // An executable file at cRelatif below the test folder: a desktop entry
  // whose program is missing is refused by GLib.
  QString Programme(const QString& cRelatif) const
  {
    const QString p = t.Ecrit(cRelatif, "#!/bin/sh\n");
    ::chmod(OctetsDuNom(p).constData(), 0755);
    return p;
  }

  test::TDossierTemp t;
  QString cApplications;
};

TEST_F(DesktopEntryVerbs, ExecQuotesThePathAsOneArgument)
{
  const struct {
    const char* programme;
    const char* exec;
  } cas[] = {
    {"/opt/LV", "\"/opt/LV\" %f"},
    {"/mes outils/LV", "\"/mes outils/LV\" %f"},
    {"/a\"b/$HOME/`id`/LV", "\"/a\\\"b/\\$HOME/\\`id\\`/LV\" %f"},
    {"/c\\d/100%/LV", "\"/c\\\\d/100%%/LV\" %f"},
    {"/l'app/LV", "\"/l'app/LV\" %f"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(LigneExec(QString::fromUtf8(c.programme)), QString::fromUtf8(c.exec)) << c.programme;
}

TEST_F(DesktopEntryVerbs, AddedEntryStartsExactlyThisProgram)
{
  const struct {
    const char* programme;
    bool lGio;
  } cas[] = {
    // A blank, double and single quotes, '$', '`', '\' and a character
    // outside ASCII.
    {"mes outils/L\"V $HOME `id` \\n l'été/LV", true},
    // GIO looks for the program before it reads the field codes, so it
    // takes "%%" for two characters and finds no such program: only the
    // Desktop Entry reading is checked for a '%'.
    {"100% sûr/LV", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.programme);
    test::TDossierTemp d;
    const QString applications = d.Chemin() + QStringLiteral("applications/");
    const QString cProgramme = Programme(QString::fromUtf8(c.programme));
    {
      TVerbesEntreeBureau v(applications, {});
      EXPECT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, cProgramme));
      EXPECT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, cProgramme));
      EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
      EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe));
    }
    const QString f = applications + QStringLiteral("explorer-avec-lorvane.desktop");
    ASSERT_TRUE(QFileInfo::exists(f));
    const QByteArray texte = test::LitFichier(f);
    EXPECT_TRUE(texte.contains("\nMimeType=inode/directory;inode/mount-point;\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("\nName=Explorer avec \"Lorvane\"\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("\nNoDisplay=true\n")) << texte.toStdString();

    const QStringList args = ArgumentsExec(ValeurCle(f, G_KEY_FILE_DESKTOP_KEY_EXEC));
    ASSERT_EQ(args.size(), 2) << texte.toStdString();
    EXPECT_EQ(args[0], cProgramme);
    EXPECT_EQ(args[1], QStringLiteral("%f"));
    if (!c.lGio)
      continue;

    // GIO takes it as an application for folders and drives.
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(OctetsDuNom(f).constData());
    ASSERT_NE(info, nullptr) << texte.toStdString();
    EXPECT_STREQ(g_app_info_get_name(G_APP_INFO(info)), "Explorer avec \"Lorvane\"");
    EXPECT_TRUE(g_app_info_supports_files(G_APP_INFO(info)));
    // Out of the desktop's application menus.
    EXPECT_FALSE(g_app_info_should_show(G_APP_INFO(info)));
    QStringList types;
    for (const char* const* p = g_app_info_get_supported_types(G_APP_INFO(info)); p && *p; ++p)
      types.append(QString::fromUtf8(*p));
    EXPECT_EQ(types, QStringList({QStringLiteral("inode/directory"), QStringLiteral("inode/mount-point")}));
    g_object_unref(info);
  }
}

TEST_F(DesktopEntryVerbs, EachVerbComesAndGoesOnItsOwn)
{
  const QString p = Programme(QStringLiteral("LV"));
  const QString f = cApplications + QStringLiteral("explorer-avec-lorvane.desktop");
  TVerbesEntreeBureau v(cApplications, {});
  // Removing what is not there does nothing and creates nothing.
  EXPECT_TRUE(v.Supprime(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_FALSE(QFileInfo::exists(cApplications));

  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, p));
  EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe));
  EXPECT_TRUE(test::LitFichier(f).contains("\nMimeType=inode/mount-point;\n"));

  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
  ASSERT_TRUE(v.Supprime(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe));
  EXPECT_TRUE(test::LitFichier(f).contains("\nMimeType=inode/mount-point;\n"));

  ASSERT_TRUE(v.Supprime(TObjetsVerbe::Lecteurs, kVerbe));
  EXPECT_FALSE(QFileInfo::exists(f)) << "the entry goes with its last verb";
}

TEST_F(DesktopEntryVerbs, AnotherCopysEntryIsTheVerbAndAddingWritesThisCopysPath)
{
  const QString ancien = Programme(QStringLiteral("ancien/LV"));
  const QString nouveau = Programme(QStringLiteral("nouveau/LV"));
  TVerbesEntreeBureau v(cApplications, {});
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, ancien));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, ancien));
  // A copy moved since, or a second copy, still sees the program's verb.
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, nouveau));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, nouveau));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe));
  const QStringList args = ArgumentsExec(
      ValeurCle(cApplications + QStringLiteral("explorer-avec-lorvane.desktop"), G_KEY_FILE_DESKTOP_KEY_EXEC));
  ASSERT_FALSE(args.isEmpty());
  EXPECT_EQ(args[0], nouveau);
}

TEST_F(DesktopEntryVerbs, EntriesTheProgramDidNotWriteAreNeverTouched)
{
  const QString p = Programme(QStringLiteral("LV"));
  const QString f = cApplications + QStringLiteral("explorer-avec-lorvane.desktop");
  // An entry of the same name written by someone else, and a link there.
  const QByteArray etrangere = "[Desktop Entry]\nType=Application\nName=Autre\nExec=/bin/true %f\n"
                               "MimeType=inode/directory;inode/mount-point;\n";
  const QString cible = t.Ecrit(QStringLiteral("cible.desktop"), etrangere);
  for (const bool lLien : {false, true}) {
    SCOPED_TRACE(lLien);
    QDir().mkpath(cApplications);
    QFile::remove(f);
    if (lLien)
      ASSERT_EQ(::symlink(OctetsDuNom(cible).constData(), OctetsDuNom(f).constData()), 0);
    else
      t.Ecrit(QStringLiteral("donnees/applications/explorer-avec-lorvane.desktop"), etrangere);
    TVerbesEntreeBureau v(cApplications, {});
    EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
    EXPECT_FALSE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
    EXPECT_FALSE(v.Supprime(TObjetsVerbe::Lecteurs, kVerbe));
    EXPECT_EQ(test::LitFichier(f), etrangere);
    EXPECT_EQ(QFileInfo(f).isSymLink(), lLien);
    EXPECT_EQ(test::LitFichier(cible), etrangere);
  }
}

TEST_F(DesktopEntryVerbs, PathsNoEntryCanHoldAreRefused)
{
  TVerbesEntreeBureau v(cApplications, {});
  for (const QString& p : {QStringLiteral("LV"), QStringLiteral("/a\nb/LV"),
           NomDepuisOctets(QByteArray("/caf\xe9/LV"))}) {
    EXPECT_FALSE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
  }
  EXPECT_FALSE(QFileInfo::exists(cApplications + QStringLiteral("explorer-avec-lorvane.desktop")));
  EXPECT_FALSE(TVerbesEntreeBureau({}, {}).Ajoute(TObjetsVerbe::Dossiers, kVerbe, QStringLiteral("/opt/LV")));
}

TEST_F(DesktopEntryVerbs, CacheRefreshedOnceForEveryUseThatLeavesOrRemovesTheEntry)
{
  const QString journal = t.Chemin() + QStringLiteral("journal");
  const QString rafraichit = t.Ecrit(QStringLiteral("rafraichit"),
      QByteArray("#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '") + OctetsDuNom(journal) + "'\necho >> '"
          + OctetsDuNom(journal) + "'\n");
  ::chmod(OctetsDuNom(rafraichit).constData(), 0755);
  const QString p = Programme(QStringLiteral("LV"));
  const auto nRafraichissements = [&] { return test::LitFichier(journal).count('\n'); };
  {
    TVerbesEntreeBureau v(cApplications, rafraichit);
    v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p);
    v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, p);
  }
  EXPECT_EQ(test::LitFichier(journal), OctetsDuNom(cApplications) + "|\n");
  {
    // Testing alone refreshes nothing.
    TVerbesEntreeBureau v(cApplications, rafraichit);
    EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe));
  }
  EXPECT_EQ(nRafraichissements(), 1);
  {
    // Adding what is already there leaves the entry in place: the cache may
    // not know it yet (another copy wrote it, or the cache was lost).
    TVerbesEntreeBureau v(cApplications, rafraichit);
    EXPECT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
    EXPECT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, p));
  }
  EXPECT_EQ(nRafraichissements(), 2);
  {
    TVerbesEntreeBureau v(cApplications, rafraichit);
    v.Supprime(TObjetsVerbe::Dossiers, kVerbe);
    v.Supprime(TObjetsVerbe::Lecteurs, kVerbe);
  }
  EXPECT_EQ(nRafraichissements(), 3);
  {
    // Nothing there: nothing to refresh.
    TVerbesEntreeBureau v(cApplications, rafraichit);
    EXPECT_TRUE(v.Supprime(TObjetsVerbe::Dossiers, kVerbe));
  }
  EXPECT_EQ(nRafraichissements(), 3);
}

// The verb added and removed by the helper process as the options dialog's
// OK does, in a desktop of the test's making, and GIO asked in fresh
// processes before and after (it reads its folders once per process). A
// stand-in for update-desktop-database writes the folder's MIME cache as
// the real one would, from the types the entry lists: only then does GIO
// associate the entry with them.
class VerbAndFolderDefault : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(t.Valide());
    r = t.Chemin();
    t.CreeDossier(QStringLiteral("vide"));
    t.Ecrit(QStringLiteral("sys/mime/subclasses"), "inode/mount-point inode/directory\n");
    Gestionnaires(true);
    const QString udd = t.Ecrit(QStringLiteral("bin/update-desktop-database"),
        "#!/bin/sh\nf=\"$1/explorer-avec-lorvane.desktop\"\n{\n  printf '[MIME Cache]\\n'\n"
        "  if [ -f \"$f\" ]; then\n    for t in $(sed -n 's/^MimeType=//p' \"$f\" | tr ';' ' '); do\n"
        "      printf '%s=explorer-avec-lorvane.desktop;\\n' \"$t\"\n    done\n  fi\n} > \"$1/mimeinfo.cache\"\n");
    ::chmod(OctetsDuNom(udd).constData(), 0755);
    env = test::EnvironnementBureauPrive(r, QStringLiteral("sys"));
    env.insert(QStringLiteral("PATH"), r + QStringLiteral("bin:/usr/bin:/bin"));
    mimeapps = r + QStringLiteral("config/mimeapps.list");
  }

  // The system's two folder handlers, or none; the system's own
  // mimeapps.list (empty: none); no user data or settings.
  void Gestionnaires(bool lPresents, const QByteArray& systeme = {})
  {
    for (const char* d : {"data", "config", "sys/applications"})
      QDir(r + QLatin1String(d)).removeRecursively();
    if (lPresents) {
      for (const char* nom : {"fichiers", "autre"})
        t.Ecrit(QStringLiteral("sys/applications/%1.desktop").arg(QLatin1String(nom)),
            QByteArray("[Desktop Entry]\nType=Application\nName=") + nom + "\nExec=/bin/sh %U\nMimeType=inode/directory;\n");
      t.Ecrit(QStringLiteral("sys/applications/mimeinfo.cache"),
          "[MIME Cache]\ninode/directory=fichiers.desktop;autre.desktop;\n");
    }
    if (!systeme.isEmpty())
      t.Ecrit(QStringLiteral("sys/applications/mimeapps.list"), systeme);
  }

  struct TSortie {
    int nCode;
    QString texte;
  };
  // The helper's exit code (-1: it did not end normally) and output, in
  // that desktop; fixe runs in its process before it starts.
  TSortie Aide(const QStringList& args, const std::function<void()>& fixe = {})
  {
    QProcess p;
    p.setProcessEnvironment(env);
    if (fixe)
      p.setChildProcessModifier(fixe);
    p.start(QStringLiteral(LV_AIDE_LANCEMENT), QStringList{QStringLiteral("--lance")} + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
      return {-1, {}};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
  }
  // GIO's default application for the type, then whether the verb's entry
  // is among the type's applications.
  std::pair<QString, bool> Types(const char* type)
  {
    const QStringList l = Aide({QStringLiteral("types"), QLatin1String(type)}).texte.split(u'\n');
    return {l.value(0), l.mid(1).contains(QStringLiteral("explorer-avec-lorvane.desktop"))};
  }
  void AttendsDefauts(const QString& cDefaut, bool lOffert)
  {
    EXPECT_EQ(Types("inode/directory"), std::make_pair(cDefaut, lOffert));
    EXPECT_EQ(Types("inode/mount-point"), std::make_pair(cDefaut, lOffert));
  }
  // The user's mimeapps.list; nothing when there is none.
  std::optional<QByteArray> Associations() const
  {
    if (!QFileInfo::exists(mimeapps))
      return std::nullopt;
    return test::LitFichier(mimeapps);
  }
  void EcritAssociations(const std::optional<QByteArray>& a) const
  {
    if (a)
      t.Ecrit(QStringLiteral("config/mimeapps.list"), *a);
  }

  test::TDossierTemp t;
  QString r;
  QString mimeapps;
  QProcessEnvironment env;
};

const QString kFichiers = QStringLiteral("fichiers.desktop");
const QString kAutre = QStringLiteral("autre.desktop");
const QString kNotre = QStringLiteral("explorer-avec-lorvane.desktop");

TEST_F(VerbAndFolderDefault, TheDefaultsStayWhatTheyWereAndUntickingLeavesMimeappsAsItWas)
{
  const QByteArray choisi = "# mine\r\n\r\n[Added Associations]\r\nimage/png = autre.desktop;\r\n\r\n"
                            "[Default Applications]\r\ninode/directory = autre.desktop\r\n";
  const QByteArray lesDeux = "[Default Applications]\ninode/directory=autre.desktop\ninode/mount-point=autre.desktop\n";
  const QByteArray leNotre = "[Default Applications]\ninode/directory=explorer-avec-lorvane.desktop\n";
  const struct {
    const char* nom;
    std::optional<QByteArray> utilisateur; // the user's mimeapps.list beforehand
    QByteArray systeme;                    // the system's (empty: none)
    bool lGestionnaires;                   // the system's folder handlers are installed
    QString cAvant;                        // the folders' and drives' default before the verb
    QString cAvecVerbe;                    // and with it
    std::optional<QByteArray> avecVerbe;   // the user's mimeapps.list with the verb
    bool lSansOutil = false;               // no update-desktop-database on PATH
  } cas[] = {
      // No default set anywhere: the first handler GIO finds. The entry,
      // in the user's own folder, would come before it: kept for both.
      {"aucun", std::nullopt, {}, true, kFichiers, kFichiers,
       "[Default Applications]\ninode/mount-point=fichiers.desktop\ninode/directory=fichiers.desktop\n"},
      // The user's choice for folders stands, and is kept for drives, whose
      // own associations come before their parent type's default; every
      // other byte of the file stays.
      {"choisi", choisi, {}, true, kAutre, kAutre,
       "# mine\r\n\r\n[Added Associations]\r\nimage/png = autre.desktop;\r\n\r\n"
       "[Default Applications]\r\ninode/mount-point=autre.desktop\r\ninode/directory = autre.desktop\r\n"},
      {"les deux", lesDeux, {}, true, kAutre, kAutre, lesDeux},
      // A default the system sets stands for folders: only drives need
      // their line.
      {"système", std::nullopt, "[Default Applications]\ninode/directory=autre.desktop\n", true, kAutre, kAutre,
       "[Default Applications]\ninode/mount-point=autre.desktop\n"},
      // The system sets both: nothing to keep, and no file of the user's is
      // made, so that the system's later changes still reach both.
      {"système, les deux", std::nullopt,
       "[Default Applications]\ninode/directory=autre.desktop\ninode/mount-point=autre.desktop\n", true, kAutre,
       kAutre, std::nullopt},
      // The same without the cache's refresh: a default the system names
      // comes before any cache's order, so GIO can tell as things are that
      // the entry will not open either type once a cache lists it.
      {"système, les deux, sans l'outil", std::nullopt,
       "[Default Applications]\ninode/directory=autre.desktop\ninode/mount-point=autre.desktop\n", true, kAutre,
       kAutre, std::nullopt, true},
      // The user made the entry the folders' default: it opens both, and
      // nothing is written, neither the entry as its own default nor
      // anything over the user's line.
      {"le nôtre", leNotre, {}, true, kFichiers, kNotre, leNotre},
      // Nothing opened folders before: nothing to keep.
      {"personne", std::nullopt, {}, false, QString(), kNotre, std::nullopt},
  };
  const QProcessEnvironment envOutil = env;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Gestionnaires(c.lGestionnaires, c.systeme);
    EcritAssociations(c.utilisateur);
    AttendsDefauts(c.cAvant, false);

    env = envOutil;
    if (c.lSansOutil)
      env.insert(QStringLiteral("PATH"), r + QStringLiteral("vide"));
    const TSortie s = Aide({QStringLiteral("verbe")});
    EXPECT_EQ(s.nCode, 0) << s.texte.toStdString();
    env = envOutil;
    if (c.lSansOutil) {
      EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("data/applications/mimeinfo.cache")));
      // The desktop's own refresh, later.
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(r + QStringLiteral("bin/update-desktop-database"), {r + QStringLiteral("data/applications")});
      ASSERT_TRUE(p.waitForFinished(30000));
    }
    ASSERT_TRUE(QFileInfo::exists(r + QStringLiteral("data/applications/mimeinfo.cache")));
    AttendsDefauts(c.cAvecVerbe, true);
    EXPECT_EQ(Associations(), c.avecVerbe);

    // Unticked: byte for byte as it was, and GIO as before.
    EXPECT_EQ(Aide({QStringLiteral("sansverbe")}).nCode, 0);
    EXPECT_EQ(Associations(), c.utilisateur);
    AttendsDefauts(c.cAvant, false);
  }
}

// Without update-desktop-database, GIO cannot tell yet what the entry
// will do once the desktop's cache knows it: the defaults are kept all the
// same, and stay so after that refresh.
TEST_F(VerbAndFolderDefault, WithoutACacheRefreshTheDefaultsAreKeptAllTheSame)
{
  const QByteArray choisi = "[Default Applications]\ninode/directory = autre.desktop\n";
  const struct {
    const char* nom;
    std::optional<QByteArray> utilisateur;
    QString cDefaut;
    QByteArray avecVerbe;
  } cas[] = {
      {"aucun", std::nullopt, kFichiers,
       "[Default Applications]\ninode/mount-point=fichiers.desktop\ninode/directory=fichiers.desktop\n"},
      // The user's own line is the folders' default already, and stays as
      // the user wrote it.
      {"choisi", choisi, kAutre,
       "[Default Applications]\ninode/mount-point=autre.desktop\ninode/directory = autre.desktop\n"},
  };
  env.insert(QStringLiteral("PATH"), r + QStringLiteral("vide"));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Gestionnaires(true);
    EcritAssociations(c.utilisateur);
    EXPECT_EQ(Aide({QStringLiteral("verbe")}).nCode, 0);
    EXPECT_EQ(Associations(), std::optional<QByteArray>(c.avecVerbe));
    AttendsDefauts(c.cDefaut, false);
    // The desktop's own refresh, later.
    QProcess p;
    p.setProcessEnvironment(test::EnvironnementBureauPrive(r, QStringLiteral("sys")));
    p.start(r + QStringLiteral("bin/update-desktop-database"), {r + QStringLiteral("data/applications")});
    ASSERT_TRUE(p.waitForFinished(30000));
    AttendsDefauts(c.cDefaut, true);
    EXPECT_EQ(Aide({QStringLiteral("sansverbe")}).nCode, 0);
    EXPECT_EQ(Associations(), c.utilisateur);
  }
}

// What a file's name shows: a link and where it leads, the bytes and the
// rights of what it leads to, its number of names.
struct TEtatFichier {
  bool lLien = false;
  QByteArray cLien;
  std::optional<QByteArray> octets;
  mode_t nMode = 0;
  uid_t nUid = 0;
  gid_t nGid = 0;
  nlink_t nLiens = 0;
  bool operator==(const TEtatFichier&) const = default;
  friend void PrintTo(const TEtatFichier& e, std::ostream* os)
  {
    if (e.lLien)
      *os << "link to " << e.cLien.toStdString() << ", ";
    *os << "mode " << std::oct << e.nMode << std::dec << ", owner " << e.nUid << ':' << e.nGid << ", " << e.nLiens
        << " name(s), ";
    if (e.octets)
      PrintTo(*e.octets, os);
    else
      *os << "no file";
  }
};

// mimeapps.list as it stands: written through its link, with its mode,
// owner and other names; where the default cannot be written there, the
// verb is not added, and the message says why.
TEST_F(VerbAndFolderDefault, MimeappsStaysTheSameFileOrTheVerbIsRefused)
{
  const QByteArray texte = "[Added Associations]\nimage/png=autre.desktop;\n";
  const QByteArray garde =
      "[Default Applications]\ninode/mount-point=fichiers.desktop\ninode/directory=fichiers.desktop\n" + texte;
  // Past the size limit once it has grown: as on a full disk.
  const QByteArray long4k = "# " + QByteArray(4093 - texte.size(), 'x') + "\n" + texte;
  const QString config = r + QStringLiteral("config/");
  const auto ecrit = [&](const QString& c, const QByteArray& o) { t.Ecrit(c.mid(r.size()), o); };
  const auto lien = [](const QString& cible, const QString& nom) {
    QDir().mkpath(QFileInfo(nom).path());
    ASSERT_EQ(::symlink(OctetsDuNom(cible).constData(), OctetsDuNom(nom).constData()), 0);
  };
  const auto lienDur = [&](const QByteArray& o) {
    ecrit(r + QStringLiteral("ailleurs/mimeapps.list"), o);
    QDir().mkpath(config);
    ASSERT_EQ(::link(OctetsDuNom(r + QStringLiteral("ailleurs/mimeapps.list")).constData(),
                  OctetsDuNom(mimeapps).constData()), 0);
  };
  const struct {
    const char* nom;
    std::function<void()> prepare;
    const char* refus; // the reason given, nullptr when the verb is added
    off_t nLimite = 0; // the helper's file-size limit (0: none)
  } cas[] = {
      {"0600, another owner", [&] {
         ecrit(mimeapps, texte);
         ::chmod(OctetsDuNom(mimeapps).constData(), 0600);
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(OctetsDuNom(mimeapps).constData(), 1234, 4321), 0);
         }
       }, nullptr},
      {"a hard link", [&] { lienDur(texte); }, nullptr},
      {"a symbolic link", [&] {
         ecrit(r + QStringLiteral("dotfiles/mimeapps.list"), texte);
         lien(QStringLiteral("../dotfiles/mimeapps.list"), mimeapps);
       }, nullptr},
      {"read-only", [&] {
         ecrit(mimeapps, texte);
         ::chmod(OctetsDuNom(mimeapps).constData(), 0444);
       }, "ce fichier est en lecture seule."},
      {"a link leading nowhere", [&] { lien(r + QStringLiteral("absent/mimeapps.list"), mimeapps); },
       "ce lien ne mène à aucun fichier."},
      {"a folder", [&] { QDir().mkpath(mimeapps); }, "ce n'est pas un fichier ordinaire."},
      {"not a key file", [&] { ecrit(mimeapps, "pas de groupe\n"); },
       "ce fichier ne se lit pas comme une liste d'associations."},
      // The user's line is not ours to change, and GIO passes over it.
      {"the user's default uninstalled", [&] {
         ecrit(mimeapps, "[Default Applications]\ninode/directory=desinstalle.desktop\n");
       }, "ce fichier leur désigne déjà une application qui n'est plus installée."},
      // Its folder would be below a file.
      {"no folder for it", [&] {
         t.Ecrit(QStringLiteral("fichier"), "x");
         env.insert(QStringLiteral("XDG_CONFIG_HOME"), r + QStringLiteral("fichier/config"));
       }, "son dossier n'a pas pu être créé."},
      {"a full disk", [&] { ecrit(mimeapps, long4k); }, "ce fichier n'a pas pu être écrit.", 4096},
      {"a full disk, a hard link", [&] { lienDur(long4k); }, "ce fichier n'a pas pu être écrit.", 4096},
  };
  const auto etat = [&] {
    TEtatFichier e;
    const QByteArray c = OctetsDuNom(mimeapps);
    struct stat st {};
    if (::lstat(c.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
      e.lLien = true;
      char b[4096];
      const ssize_t n = ::readlink(c.constData(), b, sizeof b);
      e.cLien = QByteArray(b, n > 0 ? int(n) : 0);
    }
    if (::stat(c.constData(), &st) == 0) {
      e.nMode = st.st_mode;
      e.nUid = st.st_uid;
      e.nGid = st.st_gid;
      e.nLiens = st.st_nlink;
      if (S_ISREG(st.st_mode))
        e.octets = test::LitFichier(mimeapps);
    }
    return e;
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Gestionnaires(true);
    for (const char* d : {"ailleurs", "dotfiles"})
      QDir(r + QLatin1String(d)).removeRecursively();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), r + QStringLiteral("config"));
    c.prepare();
    const TEtatFichier avant = etat();
    const off_t nLimite = c.nLimite;
    const TSortie s = Aide({QStringLiteral("verbe")}, [nLimite] {
      if (nLimite == 0)
        return;
      // As the program does: a write past the limit fails, as on a full disk.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit l{rlim_t(nLimite), rlim_t(nLimite)};
      ::setrlimit(RLIMIT_FSIZE, &l);
    });
    if (c.refus) {
      EXPECT_EQ(s.nCode, 1);
      EXPECT_TRUE(s.texte.startsWith(QStringLiteral("L'option « Explorer avec \"Lorvane\" » n'a pas été ajoutée.\n\n"
                                                    "Pour que les dossiers s'ouvrent toujours avec « fichiers » (fichiers.desktop), "
                                                    "cette application doit être inscrite dans « ")
                                     + env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/mimeapps.list », et ")))
          << s.texte.toStdString();
      EXPECT_TRUE(s.texte.endsWith(QString::fromUtf8(c.refus))) << s.texte.toStdString();
      EXPECT_EQ(etat(), avant);
      EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("data/applications/explorer-avec-lorvane.desktop")));
      AttendsDefauts(kFichiers, false);
      continue;
    }
    EXPECT_EQ(s.nCode, 0) << s.texte.toStdString();
    TEtatFichier attendu = avant;
    attendu.octets = garde;
    EXPECT_EQ(etat(), attendu);
    AttendsDefauts(kFichiers, true);
    EXPECT_EQ(Aide({QStringLiteral("sansverbe")}).nCode, 0);
    EXPECT_EQ(etat(), avant);
  }
}

// Where the folders' default cannot be written, neither verb is left.
TEST_F(VerbAndFolderDefault, ARefusedDrivesVerbTakesTheFoldersVerbBack)
{
  // The drives' own line names an application no longer installed.
  t.Ecrit(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ninode/mount-point=desinstalle.desktop\n");
  const TSortie s = Aide({QStringLiteral("verbe")});
  EXPECT_EQ(s.nCode, 1);
  EXPECT_TRUE(s.texte.contains(QStringLiteral("Pour que les lecteurs s'ouvrent toujours avec « fichiers » (fichiers.desktop)")))
      << s.texte.toStdString();
  EXPECT_EQ(Associations(), QByteArray("[Default Applications]\ninode/mount-point=desinstalle.desktop\n"));
  EXPECT_FALSE(QFileInfo::exists(r + QStringLiteral("data/applications/explorer-avec-lorvane.desktop")));
  AttendsDefauts(kFichiers, false);
}

// Refused for folders while the drives' verb is in place: the entry and
// the desktop's cache, refreshed for GIO's answer, go back to drives alone.
TEST_F(VerbAndFolderDefault, ARefusedVerbLeavesTheEntryAndTheCacheAsTheyWere)
{
  // This process as the helper is: its GIO questions go to copies of it,
  // which take their desktop from its environment.
  std::vector<QByteArray> valeurs;
  std::vector<std::unique_ptr<test::TVariableEnv>> variables;
  for (const char* nom : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
           "XDG_CURRENT_DESKTOP", "GIO_USE_VFS", "GIO_MODULE_DIR", "DBUS_SESSION_BUS_ADDRESS"}) {
    valeurs.push_back(env.value(QLatin1String(nom)).toUtf8());
    variables.push_back(std::make_unique<test::TVariableEnv>(nom, env.contains(QLatin1String(nom)) ? &valeurs.back() : nullptr));
  }
  const QString programme = t.Ecrit(QStringLiteral("prog/LV"), "#!/bin/sh\n");
  ::chmod(OctetsDuNom(programme).constData(), 0755);
  const QString applications = r + QStringLiteral("data/applications/");
  const QString entree = applications + QStringLiteral("explorer-avec-lorvane.desktop");
  const QString rafraichit = r + QStringLiteral("bin/update-desktop-database");
  const QByteArray associations = "[Default Applications]\ninode/directory=desinstalle.desktop\n";
  t.Ecrit(QStringLiteral("config/mimeapps.list"), associations);
  {
    TVerbesEntreeBureau v(applications, rafraichit, mimeapps);
    ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, programme));
  }
  const QByteArray lecteurs = test::LitFichier(entree);
  const std::optional<QByteArray> avec = Associations();
  {
    TVerbesEntreeBureau v(applications, rafraichit, mimeapps);
    EXPECT_FALSE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, programme));
    EXPECT_TRUE(v.MotifRefus().endsWith(QStringLiteral("qui n'est plus installée."))) << v.MotifRefus().toStdString();
  }
  EXPECT_EQ(test::LitFichier(entree), lecteurs);
  EXPECT_EQ(Associations(), avec);
  EXPECT_EQ(Types("inode/directory"), std::make_pair(kFichiers, false));
  EXPECT_EQ(Types("inode/mount-point"), std::make_pair(kFichiers, true));
}

TEST(DesktopEntryFolder, DataHomeOrItsDefault)
{
  const QByteArray home = "/home/essai";
  const test::TVariableEnv h("HOME", &home);
  const struct {
    const char* xdg; // nullptr: unset
    const char* dossier;
  } cas[] = {
    {"/srv/donnees", "/srv/donnees/applications/"},
    {"/srv/donnees/", "/srv/donnees/applications/"},
    {nullptr, "/home/essai/.local/share/applications/"},
    {"", "/home/essai/.local/share/applications/"},
    {"relatif/donnees", "/home/essai/.local/share/applications/"},
  };
  for (const auto& c : cas) {
    const QByteArray v = c.xdg ? QByteArray(c.xdg) : QByteArray();
    const test::TVariableEnv x("XDG_DATA_HOME", c.xdg ? &v : nullptr);
    EXPECT_EQ(DossierApplicationsUtilisateur(), QString::fromUtf8(c.dossier)) << (c.xdg ? c.xdg : "(unset)");
  }
  const QByteArray relatif = "maison";
  const test::TVariableEnv h2("HOME", &relatif);
  const test::TVariableEnv x("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DossierApplicationsUtilisateur(), QString());
}

} // namespace
} // namespace lv
