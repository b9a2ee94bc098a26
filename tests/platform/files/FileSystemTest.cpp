// The file-system calls on names that are not UTF-8: each must reach the
// entry of exactly those bytes, and names come back as the same bytes.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryFiles.h"

namespace lv {
namespace {

using test::DossierOctetsExiste;
using test::FichierOctetsExiste;
using test::LitFichierOctets;

// A folder "caf\xE9", a file "img\xE9.jpg" and, so that a replacement
// character could not stand for both, "img\xC3\xA9.jpg" (valid UTF-8).
struct TNomsBruts {
  test::TDossierTemp t;
  QString dossier = t.CreeDossierOctets("caf\xE9");
  QString fichier = t.EcritOctets("img\xE9.jpg", "latin");
  QString utf8 = t.EcritOctets("img\xC3\xA9.jpg", "utf-8");
};

TEST(FileSystem, TestsReachTheEntryOfTheNamesBytes)
{
  TNomsBruts n;
  ASSERT_EQ(::symlink("caf\xE9", (n.t.CheminOctets() + "lien\xFF").constData()), 0);
  ASSERT_EQ(::symlink("absent\xE9", (n.t.CheminOctets() + "casse\xFF").constData()), 0);
  struct Cas {
    QByteArray relatif;
    bool lExiste, lDossier, lFichier;
  } cas[] = {
    {"caf\xE9", true, true, false},
    {"caf\xE9/", true, true, false},
    {"img\xE9.jpg", true, false, true},
    {"img\xC3\xA9.jpg", true, false, true},
    {"lien\xFF", true, true, false},   // followed
    {"casse\xFF", false, false, false},
    {"img\xFF.jpg", false, false, false},
    {"caf\xE8", false, false, false},
  };
  for (const Cas& c : cas) {
    const QString chemin = NomDepuisOctets(n.t.CheminOctets() + c.relatif);
    SCOPED_TRACE(c.relatif.toHex().constData());
    EXPECT_EQ(Existe(chemin), c.lExiste);
    EXPECT_EQ(EstDossier(chemin), c.lDossier);
    EXPECT_EQ(EstFichier(chemin), c.lFichier);
  }
  EXPECT_FALSE(Existe(QString()));
  EXPECT_FALSE(EstDossier(QString()));
}

TEST(FileSystem, AFoldersNamesComeBackAsTheirBytesInByteOrder)
{
  TNomsBruts n;
  n.t.EcritOctets(".cach\xE9", "x");
  const QStringList noms = NomsDuDossier(n.t.Chemin());
  QList<QByteArray> octets;
  for (const QString& nom : noms)
    octets.append(OctetsDuNom(nom));
  EXPECT_EQ(octets, (QList<QByteArray>{".cach\xE9", "caf\xE9", "img\xC3\xA9.jpg", "img\xE9.jpg"}));
  EXPECT_TRUE(NomsDuDossier(n.t.Chemin() + "absent/").isEmpty());
  EXPECT_TRUE(NomsDuDossier(n.fichier).isEmpty());

  // A walk that says stop is stopped.
  int nVus = 0;
  ParcourtDossier(n.t.Chemin(), [&](const QString&) { return ++nVus < 2; });
  EXPECT_EQ(nVus, 2);
}

TEST(FileSystem, FoldersAreMadeAndNamesRemovedByTheirBytes)
{
  TNomsBruts n;
  const QString profond = n.dossier + NomDepuisOctets("\xE0/b\xFF/");
  EXPECT_TRUE(CreeDossiers(profond));
  EXPECT_TRUE(DossierOctetsExiste(n.t.CheminOctets() + "caf\xE9/\xE0/b\xFF"));
  EXPECT_TRUE(CreeDossiers(profond));  // already there
  EXPECT_FALSE(CreeDossiers(n.fichier + "/sous/"));
  EXPECT_FALSE(CreeDossiers(QString()));

  // A link goes, never its target; a folder is never removed.
  ASSERT_EQ(::symlink((n.t.CheminOctets() + "img\xE9.jpg").constData(), (n.t.CheminOctets() + "lien\xE9").constData()), 0);
  EXPECT_TRUE(SupprimeNom(NomDepuisOctets(n.t.CheminOctets() + "lien\xE9")));
  EXPECT_TRUE(FichierOctetsExiste(n.t.CheminOctets() + "img\xE9.jpg"));
  EXPECT_FALSE(SupprimeNom(n.dossier));
  EXPECT_TRUE(SupprimeNom(n.fichier));
  EXPECT_FALSE(FichierOctetsExiste(n.t.CheminOctets() + "img\xE9.jpg"));
  EXPECT_TRUE(FichierOctetsExiste(n.t.CheminOctets() + "img\xC3\xA9.jpg"));
  EXPECT_FALSE(SupprimeNom(n.fichier));
}

TEST(FileSystem, AbsoluteAndRealPathsKeepTheBytes)
{
  TNomsBruts n;
  ASSERT_EQ(::symlink("caf\xE9", (n.t.CheminOctets() + "lien").constData()), 0);
  char ancien[4096];
  ASSERT_NE(::getcwd(ancien, sizeof ancien), nullptr);
  ASSERT_EQ(::chdir((n.t.CheminOctets() + "caf\xE9").constData()), 0);
  struct Cas {
    QString entree, attendu;
  } cas[] = {
    {QStringLiteral("x"), n.dossier + "x"},
    {QStringLiteral("./x/../y/"), n.dossier + "y/"},
    {QStringLiteral("."), n.dossier.chopped(1)},
    {n.fichier, n.fichier},
    {QStringLiteral("/a//b/./c/.."), QStringLiteral("/a/b")},
    {QStringLiteral("/../a/"), QStringLiteral("/a/")},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CheminAbsolu(c.entree), c.attendu) << c.entree.toStdString();
  ASSERT_EQ(::chdir(ancien), 0);

  // Links resolved; the temporary folder itself may lie behind one.
  const QString reel = CheminReel(n.t.Chemin());
  ASSERT_FALSE(reel.isEmpty());
  EXPECT_EQ(CheminReel(n.t.Chemin() + "lien"), reel + NomDepuisOctets("/caf\xE9"));
  EXPECT_EQ(CheminReel(n.fichier), reel + NomDepuisOctets("/img\xE9.jpg"));
  EXPECT_EQ(CheminReel(n.t.Chemin() + "absent"), QString());
}

// Where a write through links lands: the end of the chain, also when it
// is not there; never the link itself, and no name at all for a loop.
TEST(FileSystem, TheTargetOfAChainOfLinksIsNamedAlsoWhenItIsNotThere)
{
  TNomsBruts n;
  const QByteArray o = n.t.CheminOctets();
  const QString reel = CheminReel(n.t.Chemin()) + QLatin1Char('/');
  ASSERT_GT(reel.size(), 1);
  const char* absent = "/lorvane-absent-drive/r\xE9glages/LV.ini";
  const struct {
    const char* lien;
    QByteArray cible;
  } liens[] = {
      {"abs", o + "img\xE9.jpg"},
      {"rel", "caf\xE9/../img\xE9.jpg"},
      {"caf\xE9/haut", "../rel"},           // a chain, relative from each link's own folder
      {"debranche", absent},                // a drive not mounted
      {"vers-debranche", "debranche"},
      {"manque", "caf\xE9/nouveau.ini"},    // its folder is there, the file not yet
      {"boucle1", "boucle2"},
      {"boucle2", "boucle1"},
      {"soi", "soi"},
  };
  for (const auto& l : liens)
    ASSERT_EQ(::symlink(l.cible.constData(), (o + l.lien).constData()), 0) << l.lien;
  const struct {
    QByteArray nom;
    QString attendu;
  } cas[] = {
      {"img\xE9.jpg", reel + NomDepuisOctets("img\xE9.jpg")},  // no link: the file itself
      {"absent.ini", reel + "absent.ini"},
      {"abs", reel + NomDepuisOctets("img\xE9.jpg")},
      {"rel", reel + NomDepuisOctets("img\xE9.jpg")},
      {"caf\xE9/haut", reel + NomDepuisOctets("img\xE9.jpg")},
      {"debranche", NomDepuisOctets(absent)},
      {"vers-debranche", NomDepuisOctets(absent)},
      {"manque", reel + NomDepuisOctets("caf\xE9/nouveau.ini")},
      {"boucle1", QString()},
      {"soi", QString()},
  };
  for (const auto& c : cas)
    EXPECT_EQ(CibleDesLiens(NomDepuisOctets(o + c.nom)), c.attendu) << c.nom.toHex().constData();
  EXPECT_EQ(CibleDesLiens(QString()), QString());
}

// The temporary a replacement writes carries our mark: the exit clean-up
// knows it by that, and only by that.
TEST(FileSystem, AReplacementsTemporaryIsNamedAsTheCleanUpKnowsIt)
{
  test::TDossierTemp t;
  const QString cible = t.Ecrit(QStringLiteral("LV.ini"), "ancien");
  QString nom;
  EXPECT_FALSE(RemplaceFichier(cible, "nouveau", "LV.ini.", [&nom](int fd) {
    char lu[PATH_MAX] = {};
    const QByteArray lien = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(lien.constData(), lu, sizeof lu - 1);
    if (n > 0)
      nom = QFileInfo(NomDepuisOctets(QByteArray(lu, n))).fileName();
    return false;  // cut short: left as a kill would have left it
  }));
  EXPECT_TRUE(EstNomTemporaire(nom, QStringLiteral("LV.ini."))) << nom.toStdString();
  EXPECT_EQ(test::LitFichier(cible), QByteArray("ancien"));
}

TEST(FileSystem, AWholeFileIsWrittenUnderItsBytesOverTheOldOne)
{
  TNomsBruts n;
  const QString cible = n.dossier + NomDepuisOctets("vign\xE9.JPG");
  ASSERT_TRUE(EcritFichierEntier(cible, "premier", ".tmp-"));
  ASSERT_TRUE(EcritFichierEntier(cible, "second", ".tmp-", 0600));
  const QByteArray octets = n.t.CheminOctets() + "caf\xE9/vign\xE9.JPG";
  EXPECT_EQ(LitFichierOctets(octets), "second");
  struct stat st;
  ASSERT_EQ(::stat(octets.constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(NomsDuDossier(n.dossier), QStringList{NomDepuisOctets("vign\xE9.JPG")}) << "no temporary file left";

  EXPECT_FALSE(EcritFichierEntier(cible, QByteArray(), ".tmp-"));
  EXPECT_EQ(LitFichierOctets(octets), "second");
  EXPECT_FALSE(EcritFichierEntier(n.dossier + "absent/x.JPG", "x", ".tmp-"));
  EXPECT_FALSE(EcritFichierEntier(QStringLiteral("sans-dossier"), "x", ".tmp-"));
}

// A full disk, a quota or a file-size limit: whatever part of the write
// fails, the file in place stays byte for byte and nothing is left beside it.
TEST(FileSystem, AReplacementThatCannotWriteEverythingLeavesTheOldFileAsItWas)
{
  test::TDossierTemp t;
  const QByteArray ancien = "l'ancien contenu\r\n";
  struct Cas {
    const char* nom;
    rlim_t nLimite;
    qsizetype nTaille;
  } cas[] = {
      {"nothing fits", 0, 10},
      {"a small file, cut after a few bytes", 5, 2000},
      {"a large file, cut half-way", 64 * 1024, 1024 * 1024},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString cible = t.Ecrit(QStringLiteral("LV.ini"), ancien);
    const QByteArray nouveau(c.nTaille, 'n');
    bool lPosee = false, lRemplace = true, lEcrit = true;
    {
      // Nothing is reported while the limit holds: the report itself may go
      // to a file.
      test::TLimiteTailleFichiers limite(c.nLimite);
      lPosee = limite.Posee();
      lRemplace = RemplaceFichier(cible, nouveau, "LV.ini.");
      lEcrit = EcritFichierEntier(cible, nouveau, ".tmp-");
    }
    ASSERT_TRUE(lPosee);
    EXPECT_FALSE(lRemplace);
    EXPECT_FALSE(lEcrit);
    EXPECT_EQ(test::LitFichier(cible), ancien);
    EXPECT_EQ(NomsDuDossier(t.Chemin()), QStringList{QStringLiteral("LV.ini")}) << "no temporary file left";
    // Room again: the same write goes through.
    EXPECT_TRUE(RemplaceFichier(cible, nouveau, "LV.ini."));
    EXPECT_EQ(test::LitFichier(cible), nouveau);
  }
}

TEST(FileSystem, AReplacementMayEmptyTheFileAndItsPreparationDecides)
{
  test::TDossierTemp t;
  const QString cible = t.Ecrit(QStringLiteral("LV.ini"), "plein");
  EXPECT_FALSE(RemplaceFichier(cible, "autre", "LV.ini.", [](int) { return false; }));
  EXPECT_EQ(test::LitFichier(cible), QByteArray("plein"));
  int fdVu = -1;
  EXPECT_TRUE(RemplaceFichier(cible, QByteArray(), "LV.ini.", [&fdVu](int fd) {
    fdVu = fd;
    return ::fchmod(fd, 0640) == 0;
  }));
  EXPECT_GE(fdVu, 0);
  EXPECT_TRUE(QFileInfo(cible).isFile());
  EXPECT_EQ(QFileInfo(cible).size(), 0);
  struct stat st {};
  ASSERT_EQ(::stat(OctetsDuNom(cible).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(NomsDuDossier(t.Chemin()), QStringList{QStringLiteral("LV.ini")});
  EXPECT_FALSE(RemplaceFichier(t.Chemin(), "x", "LV.ini."));
  EXPECT_FALSE(RemplaceFichier(QString(), "x", "LV.ini."));
}

} // namespace
} // namespace lv
