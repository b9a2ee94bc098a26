// The main window's first activation, hand-over handling, quit question and
// the thumbnail cache clean-up at exit.
#include "MainLVFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include <unistd.h>

#include "components/BigIniFiles.h"
#include "grid/FolderImageGrid.h"
#include "imagefiles/CacheNames.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

TEST_F(MainLVTest, ACommandLineFolderIsExploredAloneEvenWithSavedTabs)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\ncRep=%1\r\n[ONGLETS SAUVEGARDES]\r\n%1=\r\n").arg(a));
  struct Cas {
    QString argument;
    QString explore;
  } cas[] = {
    {b, b},
    {b.chopped(1), b},
    {donnees.Chemin() + QStringLiteral("absent/"), prog.Chemin()},  // not a folder: the program's
    {QString(), prog.Chemin()},
  };
  for (const Cas& c : cas) {
    auto fm = Demarre({c.argument});
    EXPECT_EQ(Onglets(*fm), QStringList{c.explore}) << c.argument.toStdString();
    EXPECT_EQ(fm->RepCourantArbre(), c.explore);
    EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + c.explore);
    fm.reset();  // the saved tabs are replaced by the one open
    EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\ncRep=%1\r\n[ONGLETS SAUVEGARDES]\r\n%1=\r\n").arg(a));
  }
}

TEST_F(MainLVTest, SavedTabsAreReopenedSkippingVanishedFolders)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString c = donnees.CreeDossier(QStringLiteral("C"));
  const QString arbre = donnees.CreeDossier(QStringLiteral("Arbre"));
  struct Cas {
    int nOnglParDef;
    int actif;
  } cas[] = {{1, 1}, {2, 0}, {-1, 0}};
  for (const Cas& k : cas) {
    EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\ncRep=%1\r\nnOnglParDef=%2\r\n[ONGLETS SAUVEGARDES]\r\n"
                            "%3=\r\n%4=\r\n%5=\r\n")
               .arg(arbre)
               .arg(k.nOnglParDef)
               .arg(a, donnees.Chemin() + QStringLiteral("B/"), c));
    auto fm = Demarre();
    EXPECT_EQ(Onglets(*fm), (QStringList{a, c}));
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), k.actif) << k.nOnglParDef;
    EXPECT_EQ(fm->ui()->cbDossiers->currentIndex(), k.actif);
    EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + (k.actif ? c : a));
    // The tree shows the saved folder, which is not explored.
    EXPECT_EQ(fm->RepCourantArbre(), arbre);
    EXPECT_EQ(Historique(*fm), (QStringList{c, a}));
  }
}

TEST_F(MainLVTest, WithoutSavedTabsTheSavedTreeFolderOrTheProgramsIsExplored)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  struct Cas {
    QString ini;
    QString explore;
  } cas[] = {
    {QStringLiteral("[GENERAL]\r\ncRep=%1\r\n").arg(a), a},
    {QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\ncRep=%1\r\n[ONGLETS SAUVEGARDES]\r\n/absent/=\r\n").arg(a), a},
    {QStringLiteral("[GENERAL]\r\ncRep=/absent/\r\n"), prog.Chemin()},
    {QStringLiteral("[GENERAL]\r\ncRep=\r\n"), prog.Chemin()},
  };
  for (const Cas& c : cas) {
    EcritIni(c.ini);
    auto fm = Demarre();
    EXPECT_EQ(Onglets(*fm), QStringList{c.explore}) << c.ini.toStdString();
    EXPECT_EQ(fm->RepCourantArbre(), c.explore);
  }
}

TEST_F(MainLVTest, AHandedFolderGetsANewTabOnlyWhenItIsAnAbsoluteExistingFolder)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const QString f = donnees.Ecrit(QStringLiteral("photo.jpg"), "x");
  auto fm = Demarre({a});
  fm->WMExploreRep(b);
  EXPECT_EQ(Onglets(*fm), (QStringList{a, b}));
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + b);

  // Already open: activated, moved to the top of the history.
  fm->WMExploreRep(a);
  EXPECT_EQ(Onglets(*fm), (QStringList{a, b}));
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 0);
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + a);
  EXPECT_EQ(Historique(*fm), (QStringList{a, b}));

  for (const QString& refuse : {QString(), b.chopped(1), QStringLiteral("A/"), f, donnees.Chemin() + QStringLiteral("absent/")}) {
    fm->WMExploreRep(refuse);
    EXPECT_EQ(Onglets(*fm), (QStringList{a, b})) << refuse.toStdString();
    EXPECT_EQ(Historique(*fm), (QStringList{a, b}));
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 0);
  }
}

TEST_F(MainLVTest, AHandedFolderIsWrittenCanonicallyBeforeItsTabIsLookedFor)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString lien = donnees.Chemin() + QStringLiteral("L");
  ASSERT_TRUE(QFile::link(a.chopped(1), lien));
  const QString nomDonnees = QDir(donnees.Chemin()).dirName();
  auto fm = Demarre({a});
  ASSERT_EQ(Onglets(*fm), QStringList{a});
  // Other spellings of A: no second tab.
  for (const QString& autre : {a + QStringLiteral("./"), a + QStringLiteral("/"), QStringLiteral("/..") + a,
                               donnees.Chemin() + QStringLiteral("../") + nomDonnees + QStringLiteral("/A/"),
                               lien + QStringLiteral("/../A/")}) {
    fm->WMExploreRep(autre);
    EXPECT_EQ(Onglets(*fm), QStringList{a}) << autre.toStdString();
    EXPECT_EQ(Historique(*fm), QStringList{a});
  }
  // A link is the folder the user named: kept as it is written.
  fm->WMExploreRep(lien + QStringLiteral("/./"));
  EXPECT_EQ(Onglets(*fm), (QStringList{a, lien + QStringLiteral("/")}));
}

TEST_F(MainLVTest, TheQuitQuestionCanKeepTheWindowOpen)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlMsgConfQuitAppli=1\r\n"));
  const QByteArray avant = LitFichier(Ini());
  auto fm = Demarre();
  boites.lReponse = false;
  EXPECT_FALSE(fm->close());
  EXPECT_TRUE(fm->isVisible());
  EXPECT_EQ(boites.questions, QStringList{QStringLiteral("Quitter \"Lorvane\" ?")});
  EXPECT_EQ(LitFichier(Ini()), avant);
  boites.lReponse = true;
  EXPECT_TRUE(fm->close());
  EXPECT_FALSE(fm->isVisible());

  // Without the option the window closes without asking.
  fm->lMsgConfQuitAppli = false;
  boites.questions.clear();
  fm->show();
  EXPECT_TRUE(fm->close());
  EXPECT_TRUE(boites.questions.isEmpty());
}

TEST_F(MainLVTest, TheExitDeletesOnlyCachedThumbnailsOfVanishedImages)
{
  const QString img = donnees.Ecrit(QStringLiteral("là.jpg"), "x");
  const QString imgChapeau = donnees.Ecrit(QStringLiteral("a^b#c%d.jpg"), "x");
  auto NomCache = [](const QString& chemin) { return CodeNomFichier(chemin) + QStringLiteral(".JPG"); };
  const QString cache = prog.Chemin() + QStringLiteral("Vignettes/");
  const QString disparue = NomCache(donnees.Chemin() + QStringLiteral("partie.jpg"));
  struct Cas {
    QString nom;
    bool reste;
  } cas[] = {
    {NomCache(img), true},
    {NomCache(imgChapeau), true},
    {disparue, false},
    {NomCache(donnees.Chemin() + QStringLiteral("lecture-seule.CR2")), false},
    {NomCache(donnees.Chemin() + QStringLiteral("sans-extension")), true},
    {NomCache(QStringLiteral("/autre.disque/sans-extension")), true},  // the '.' is not in the last part
    {QStringLiteral(".cache-cache.jpg.JPG"), true},
    {QStringLiteral("1A2B-3C4D/") + disparue, true},  // optical discs' thumbnails are never looked at
    {QStringLiteral("notes.a.JPG"), true},             // not a name the thumbnail maker writes
    {QStringLiteral("%zz.x.JPG"), true},                // does not decode
    {QStringLiteral("^tmp^x.jpg"), true},               // no cache suffix
  };
  for (const Cas& c : cas)
    prog.Ecrit(QStringLiteral("Vignettes/") + c.nom, "vignette");
  QFile::setPermissions(cache + cas[3].nom, QFileDevice::ReadOwner);
  // A cache entry that is a link to a file elsewhere: the link goes, the file stays.
  const QString cible = donnees.Ecrit(QStringLiteral("cible-du-lien.txt"), "garde");
  const QString lien = cache + NomCache(donnees.Chemin() + QStringLiteral("lien-disparu.jpg"));
  ASSERT_TRUE(QFile::link(cible, lien));

  auto fm = Demarre();
  Arrete(fm);
  for (const Cas& c : cas)
    EXPECT_EQ(QFileInfo::exists(cache + c.nom), c.reste) << c.nom.toStdString();
  EXPECT_FALSE(QFileInfo(lien).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(cible));
}

TEST_F(MainLVTest, WithBookmarkSavingOnARootFoldersBookmarksAreSavedAtOnceAndComeBack)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\n"));
  auto fm = Demarre({a});
  TFolderImageGrid* gr = fm->GrilleCourante();
  ASSERT_NE(gr, nullptr);
  EXPECT_EQ(gr->GetRepRacine(), a);
  ASSERT_EQ(gr->CurrentDataRow(), 1);
  EXPECT_NE(gr->GereSignets(2, nullptr, 'C', true), 0);
  {
    // On disk at once, in the section named by the root folder.
    TBigIniFile ini(Ini());
    EXPECT_EQ(ini.ReadString(a, QStringLiteral("C"), QString()), a);
  }
  // The same folder explored again, in another tab's place: its bookmark
  // comes back.
  auto Signets = [&fm] {
    QStringList l;
    fm->GrilleCourante()->GereSignets(1, &l, ' ', false);
    return l;
  };
  fm->ExploreRep(false, b);
  EXPECT_EQ(Signets(), QStringList());
  fm->ExploreRep(false, a);
  EXPECT_EQ(Signets(), QStringList{QStringLiteral("C=") + a});
  EXPECT_EQ(Onglets(*fm), QStringList{a});

  // Clearing the last bookmark removes the section.
  EXPECT_NE(fm->GrilleCourante()->GereSignets(3, nullptr, 'C', true), 0);
  TBigIniFile ini(Ini());
  QStringList lignes;
  ini.ReadSectionValues(a, lignes);
  EXPECT_TRUE(lignes.isEmpty());
}

// A cache write or a save of the settings that never ended (a crash, a kill
// between the write and the rename) leaves its temporary file: the exit
// removes those of our own naming, with its mark, once they are a day old,
// in the cache folder and in its discs' sub-folders, and beside LV.ini, and
// nothing else: the copies people make of their settings stay, whatever
// their names.
TEST_F(MainLVTest, TheExitRemovesTheTemporariesOfCutShortWritesOnceADayOld)
{
  const QString cache = prog.Chemin() + QStringLiteral("Vignettes/");
  const QDateTime vieux = QDateTime::currentDateTime().addDays(-2);
  struct Cas {
    QString nom;
    bool lVieux;
    bool reste;
  } cas[] = {
    {QStringLiteral("Vignettes/.lv-vignette-~lvtmp-Ab12Cd"), true, false},
    {QStringLiteral("Vignettes/1A2B-3C4D/.lv-vignette-~lvtmp-Qw12Er"), true, false},
    {QStringLiteral("Vignettes/.lv-vignette-~lvtmp-Xy34Zw"), false, true},  // a write perhaps still under way
    {QStringLiteral("Vignettes/.lv-vignette-~lvtmp-court"), true, true},    // not a name of ours
    {QStringLiteral("Vignettes/.lv-vignette-~lvtmp-ab_cde"), true, true},
    {QStringLiteral("Vignettes/.lv-vignette-~lvtmp-Ab12Cd.JPG"), true, true},
    {QStringLiteral("Vignettes/lv-vignette-~lvtmp-Ab12Cd"), true, true},
    {QStringLiteral("Vignettes/.lv-vignette-Ab12Cd"), true, true},  // no mark
    {QStringLiteral("LV.ini.~lvtmp-Ab12Cd"), true, false},
    {QStringLiteral("LV.ini.damaged.~lvtmp-Zx98Yw"), true, false},
    {QStringLiteral("LV.ini.~lvtmp-Xy34Zw"), false, true},  // another copy's save under way
    {QStringLiteral("LV.ini.damaged"), true, true},  // the original of a damaged file, kept
    {QStringLiteral("LV.ini.~lvtmp-ab_cde"), true, true},
    {QStringLiteral("LV.ini.~lvtmp-Ab12Cd.bak"), true, true},
    {QStringLiteral("Vignettes/LV.ini.~lvtmp-Ab12Cd"), true, true},
    // Names people give their copies, six letters or digits among them.
    {QStringLiteral("LV.ini.backup"), true, true},
    {QStringLiteral("LV.ini.before"), true, true},
    {QStringLiteral("LV.ini.orig01"), true, true},
    {QStringLiteral("LV.ini.202412"), true, true},
    {QStringLiteral("LV.ini.Ab12Cd"), true, true},
    {QStringLiteral("LV.ini.damaged.backup"), true, true},
    {QStringLiteral("LV.ini.damaged.Zx98Yw"), true, true},
    {QStringLiteral("LV.ini.lvtmp-Ab12Cd"), true, true},
  };
  for (const Cas& c : cas) {
    const QString chemin = prog.Ecrit(c.nom, "moitie");
    if (c.lVieux) {
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(vieux, QFileDevice::FileModificationTime));
    }
  }
  // Links and folders of such a name are none of ours.
  const QString cible = donnees.Ecrit(QStringLiteral("cible"), "garde");
  {
    QFile f(cible);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(vieux, QFileDevice::FileModificationTime));
  }
  const QString lien = cache + QStringLiteral(".lv-vignette-~lvtmp-Li3n4k");
  ASSERT_TRUE(QFile::link(cible, lien));
  const QString lienIni = prog.Chemin() + QStringLiteral("LV.ini.~lvtmp-Li3n4k");
  ASSERT_TRUE(QFile::link(cible, lienIni));
  const QString dossier = prog.CreeDossier(QStringLiteral("Vignettes/.lv-vignette-~lvtmp-Dd11Ee"));
  const QString dossierIni = prog.CreeDossier(QStringLiteral("LV.ini.~lvtmp-Dd11Ee"));

  auto fm = Demarre();
  Arrete(fm);
  for (const Cas& c : cas)
    EXPECT_EQ(QFileInfo::exists(prog.Chemin() + c.nom), c.reste) << c.nom.toStdString();
  EXPECT_TRUE(QFileInfo(lien).isSymLink());
  EXPECT_TRUE(QFileInfo(lienIni).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(cible));
  EXPECT_TRUE(QFileInfo(dossier).isDir());
  EXPECT_TRUE(QFileInfo(dossierIni).isDir());
}

// With LV.ini a link, the settings' temporaries are beside the file it
// leads to, among that folder's other files: ours go, the rest stays; the
// exit's save goes there too, and the link stays a link.
TEST_F(MainLVTest, TheExitCleansBesideALinkedSettingsFilesTargetOnlyWhatIsOurs)
{
  const QString reglages = donnees.Ecrit(QStringLiteral("settings.conf"), "[GENERAL]\r\n");
  ASSERT_TRUE(QFile::link(reglages, Ini()));
  const struct {
    const char* nom;
    bool reste;
  } cas[] = {
    {"settings.conf.~lvtmp-Ab12Cd", false},
    {"settings.conf.backup", true},
    {"settings.conf.Ab12Cd", true},
    {"settings.conf.orig01", true},
  };
  for (const auto& c : cas)
    ASSERT_TRUE(FixeDateModif(donnees.Ecrit(QLatin1String(c.nom), "copie"), 2 * 86400)) << c.nom;
  auto fm = Demarre();
  Arrete(fm);
  for (const auto& c : cas)
    EXPECT_EQ(QFileInfo::exists(donnees.Chemin() + QLatin1String(c.nom)), c.reste) << c.nom;
  EXPECT_TRUE(QFileInfo(Ini()).isSymLink());
  EXPECT_TRUE(LitFichier(reglages).contains("kcVersion="));
}

// A program folder several users share holds their temporaries too: only
// the files of the user running the program are ever removed.
TEST_F(MainLVTest, TheExitLeavesAnotherUsersTemporaries)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "another user's file needs the superuser to make";
  const QStringList noms = {QStringLiteral("LV.ini.~lvtmp-Ab12Cd"), QStringLiteral("LV.ini.damaged.~lvtmp-Qw12Er"),
                            QStringLiteral("Vignettes/.lv-vignette-~lvtmp-Ab12Cd")};
  for (const QString& nom : noms) {
    const QString chemin = prog.Ecrit(nom, "moitie");
    ASSERT_EQ(::chown(QFile::encodeName(chemin).constData(), 65534, 65534), 0);
    ASSERT_TRUE(FixeDateModif(chemin, 2 * 86400));
  }
  auto fm = Demarre();
  Arrete(fm);
  for (const QString& nom : noms)
    EXPECT_TRUE(QFileInfo::exists(prog.Chemin() + nom)) << nom.toStdString();
}
