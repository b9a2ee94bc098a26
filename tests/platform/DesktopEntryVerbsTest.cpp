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

#include <sys/stat.h>
#include <unistd.h>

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

QByteArray ValeurCle(const QString& cFichier, const char* cle)
{
  GKeyFile* kf = g_key_file_new();
  QByteArray v;
  if (g_key_file_load_from_file(kf, OctetsDuNom(cFichier).constData(), G_KEY_FILE_NONE, nullptr)) {
    gchar* s = g_key_file_get_string(kf, G_KEY_FILE_DESKTOP_GROUP, cle, nullptr);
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
      EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, cProgramme));
      EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe, cProgramme));
    }
    const QString f = applications + QStringLiteral("explorer-avec-lorvane.desktop");
    ASSERT_TRUE(QFileInfo::exists(f));
    const QByteArray texte = test::LitFichier(f);
    EXPECT_TRUE(texte.contains("\nMimeType=inode/directory;inode/mount-point;\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("\nName=Explorer avec \"Lorvane\"\n")) << texte.toStdString();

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
  EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, p));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe, p));
  EXPECT_TRUE(test::LitFichier(f).contains("\nMimeType=inode/mount-point;\n"));

  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
  ASSERT_TRUE(v.Supprime(TObjetsVerbe::Dossiers, kVerbe));
  EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, p));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe, p));
  EXPECT_TRUE(test::LitFichier(f).contains("\nMimeType=inode/mount-point;\n"));

  ASSERT_TRUE(v.Supprime(TObjetsVerbe::Lecteurs, kVerbe));
  EXPECT_FALSE(QFileInfo::exists(f)) << "the entry goes with its last verb";
}

TEST_F(DesktopEntryVerbs, MovedProgramIsNoLongerItsVerbUntilAddedAgain)
{
  const QString ancien = Programme(QStringLiteral("ancien/LV"));
  const QString nouveau = Programme(QStringLiteral("nouveau/LV"));
  TVerbesEntreeBureau v(cApplications, {});
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, ancien));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, ancien));
  EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, nouveau));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, nouveau));
  ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, nouveau));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, nouveau));
  EXPECT_TRUE(v.Existe(TObjetsVerbe::Lecteurs, kVerbe, nouveau));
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
    EXPECT_FALSE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, p));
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

TEST_F(DesktopEntryVerbs, CacheRefreshedOnceAfterAChangeOnly)
{
  const QString journal = t.Chemin() + QStringLiteral("journal");
  const QString rafraichit = t.Ecrit(QStringLiteral("rafraichit"),
      QByteArray("#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done >> '") + OctetsDuNom(journal) + "'\necho >> '"
          + OctetsDuNom(journal) + "'\n");
  ::chmod(OctetsDuNom(rafraichit).constData(), 0755);
  const QString p = Programme(QStringLiteral("LV"));
  {
    TVerbesEntreeBureau v(cApplications, rafraichit);
    v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p);
    v.Ajoute(TObjetsVerbe::Lecteurs, kVerbe, p);
  }
  EXPECT_EQ(test::LitFichier(journal), OctetsDuNom(cApplications) + "|\n");
  {
    // Testing, and adding what is already there, change nothing.
    TVerbesEntreeBureau v(cApplications, rafraichit);
    EXPECT_TRUE(v.Existe(TObjetsVerbe::Dossiers, kVerbe, p));
    EXPECT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, kVerbe, p));
  }
  EXPECT_EQ(test::LitFichier(journal).count('\n'), 1);
  {
    TVerbesEntreeBureau v(cApplications, rafraichit);
    v.Supprime(TObjetsVerbe::Dossiers, kVerbe);
    v.Supprime(TObjetsVerbe::Lecteurs, kVerbe);
  }
  EXPECT_EQ(test::LitFichier(journal).count('\n'), 2);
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
