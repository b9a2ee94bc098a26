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

#include <sys/stat.h>
#include <unistd.h>

#include "LaunchEnvironment.h"
#include "ScopedEnv.h"
#include "TestSupport.h"
#include "platform/DesktopEntryVerbs.h"
#include "platform/FileNames.h"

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

// The verb added by the helper process as the options dialog adds it, in a
// desktop of the test's making, and GIO asked in fresh processes before and
// after (it reads its folders once per process). A stand-in for
// update-desktop-database writes the folder's MIME cache as the real one
// would: only then does GIO associate the entry with folders.
class VerbAndFolderDefault : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(t.Valide());
    r = t.Chemin();
    t.CreeDossier(QStringLiteral("vide"));
    t.Ecrit(QStringLiteral("sys/mime/subclasses"), "inode/mount-point inode/directory\n");
    for (const char* nom : {"fichiers", "autre"})
      t.Ecrit(QStringLiteral("sys/applications/%1.desktop").arg(QLatin1String(nom)),
              QByteArray("[Desktop Entry]\nType=Application\nName=") + nom + "\nExec=/bin/sh %U\nMimeType=inode/directory;\n");
    t.Ecrit(QStringLiteral("sys/applications/mimeinfo.cache"),
            "[MIME Cache]\ninode/directory=fichiers.desktop;autre.desktop;\n");
    const QString udd = t.Ecrit(QStringLiteral("bin/update-desktop-database"),
        "#!/bin/sh\nprintf '[MIME Cache]\\ninode/directory=explorer-avec-lorvane.desktop;\\n"
        "inode/mount-point=explorer-avec-lorvane.desktop;\\n' > \"$1/mimeinfo.cache\"\n");
    ::chmod(OctetsDuNom(udd).constData(), 0755);
    programme = t.Ecrit(QStringLiteral("prog/LV"), "#!/bin/sh\n");
    ::chmod(OctetsDuNom(programme).constData(), 0755);

    env = test::EnvironnementBureauPrive(r, QStringLiteral("sys"));
    env.insert(QStringLiteral("PATH"), r + QStringLiteral("bin:/usr/bin:/bin"));
  }

  // The helper's output in that desktop, or nothing when it failed.
  QStringList Aide(const QStringList& args)
  {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LV_AIDE_LANCEMENT), QStringList{QStringLiteral("--lance")} + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      return {QStringLiteral("(échec)")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  }
  // GIO's default application for the type, then whether the verb's entry
  // is among the type's applications.
  std::pair<QString, bool> Types(const char* type)
  {
    const QStringList l = Aide({QStringLiteral("types"), QLatin1String(type)});
    return {l.value(0), l.mid(1).contains(QStringLiteral("explorer-avec-lorvane.desktop"))};
  }

  test::TDossierTemp t;
  QString r;
  QString programme;
  QProcessEnvironment env;
};

TEST_F(VerbAndFolderDefault, TheFoldersDefaultApplicationStaysWhatItWas)
{
  const QString fichiers = QStringLiteral("fichiers.desktop");
  const QString autre = QStringLiteral("autre.desktop");
  const QByteArray lesDeux = "[Default Applications]\ninode/directory=autre.desktop\ninode/mount-point=autre.desktop\n";
  const struct {
    const char* nom;
    QByteArray associations; // the user's mimeapps.list beforehand; empty: none
    QString cDefaut;         // the folders' and drives' default, before and after
  } cas[] = {
      // No default set anywhere: the first handler GIO finds. The entry,
      // in the user's own folder, would come before it.
      {"aucun", {}, fichiers},
      // The user's own choice stands, and is taken for drives too; the
      // rest of the file stays.
      {"choisi", "# mine\n[Default Applications]\ninode/directory=autre.desktop\n[Added Associations]\n"
                 "image/png=autre.desktop;\n", autre},
      // Both already there.
      {"les deux", lesDeux, autre},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    QDir(r + QStringLiteral("data")).removeRecursively();
    QDir(r + QStringLiteral("config")).removeRecursively();
    const QString mimeapps = r + QStringLiteral("config/mimeapps.list");
    if (!c.associations.isEmpty())
      t.Ecrit(QStringLiteral("config/mimeapps.list"), c.associations);

    ASSERT_EQ(Types("inode/directory"), std::make_pair(c.cDefaut, false));
    ASSERT_EQ(Types("inode/mount-point"), std::make_pair(c.cDefaut, false));
    EXPECT_EQ(Aide({QStringLiteral("verbe"), QString::fromLatin1(OctetsDuNom(programme).toHex())}), QStringList{QString()});
    ASSERT_TRUE(QFileInfo::exists(r + QStringLiteral("data/applications/mimeinfo.cache")));
    // Offered for folders and drives, the default of neither.
    EXPECT_EQ(Types("inode/directory"), std::make_pair(c.cDefaut, true));
    EXPECT_EQ(Types("inode/mount-point"), std::make_pair(c.cDefaut, true));
    // Kept where the user's own choices are.
    EXPECT_EQ(ValeurCle(mimeapps, "inode/directory", "Default Applications"), c.cDefaut.toUtf8());
    EXPECT_EQ(ValeurCle(mimeapps, "inode/mount-point", "Default Applications"), c.cDefaut.toUtf8());
    const QByteArray apres = test::LitFichier(mimeapps);
    if (c.associations == lesDeux) {
      EXPECT_EQ(apres, lesDeux);
    }
    if (c.associations.contains("# mine")) {
      EXPECT_TRUE(apres.startsWith("# mine\n")) << apres.toStdString();
      EXPECT_EQ(ValeurCle(mimeapps, "image/png", "Added Associations"), "autre.desktop;");
    }
  }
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
