// The purge of old cached thumbnails on a cache folder built by each test:
// what goes, what stays, the two message boxes, and that nothing outside
// the cache is ever reached, through links or through a folder swapped for
// a link while the question is open.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "JpegFixtures.h"
#include "TestSupport.h"
#include "imagefiles/CacheNames.h"
#include "imagefiles/ThumbnailMaker.h"
#include "platform/files/FileNames.h"
#include "platform/widgets/MessageBoxes.h"
#include "windows/ThumbnailPurge.h"

namespace lv {
namespace {

// Records every error and question text in the order they come and answers each question with
// lReponse, so a test can check both the wording and the count of each message box.
class TBoitesPurge : public IBoitesMessage {
public:
  bool lReponse = true;
  QStringList erreurs;
  QStringList questions;
  // Runs inside Question before the answer is returned, which lets a test change the files while
  // the purge waits for its confirmation; the swap test relies on this moment.
  std::function<void()> avantReponse;
  void Erreur(QWidget*, const QString& cTexte) override { erreurs.append(cTexte); }
  bool Question(QWidget*, const QString& cTexte) override
  {
    questions.append(cTexte);
    if (avantReponse)
      avantReponse();
    return lReponse;
  }
  void Information(QWidget*, const QString&, const QString&) override {}
};

// Paths go to the POSIX calls as the bytes given by OctetsDuNom, so names built from raw bytes in
// NamesThatAreNotUtf8 reach the file system exactly as made.
QByteArray B(const QString& s) { return OctetsDuNom(s); }

// Uses lstat, not stat: a link counts as existing by itself, even when broken or pointing outside,
// so the tests can check that links were neither followed nor removed.
bool Existe(const QString& cChemin)
{
  struct stat st;
  return ::lstat(B(cChemin).constData(), &st) == 0;
}

class ThumbnailPurge : public ::testing::Test {
protected:
  // The temporary folder must be valid before anything else, since every path below is built from
  // it; the boxes are installed last so that the purge's messages reach this fixture.
  void SetUp() override
  {
    ASSERT_TRUE(t.Valide());
    cache = t.CreeDossier(QStringLiteral("Vignettes"));
    DefinitBoitesMessage(&boites);
  }
  // Undoes the installation before boites is destroyed along with the fixture.
  void TearDown() override { DefinitBoitesMessage(nullptr); }

  // A file below the test folder, last written at quand.
  QString Fichier(const QString& cRelatif, const QDateTime& quand) const
  {
    // t.Chemin() is used as a plain prefix, so cRelatif carries no leading separator.
    const QString p = t.Chemin() + cRelatif;
    // Creates any missing parent folders, so a single call can place a file several levels deep.
    QDir().mkpath(QFileInfo(p).absolutePath());
    // O_TRUNC lets a test rewrite the same name; only the four bytes and the time below matter to
    // the purge.
    const int fd = ::open(B(p).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0) << cRelatif.toStdString();
    if (fd >= 0) {
      EXPECT_EQ(::write(fd, "\xff\xd8\xff\xd9", 4), 4);
      ::close(fd);
    }
    // Access and modification times are both set to whole seconds at quand, so an offset such as
    // minuit plus -1 or 0 seconds falls exactly on either side of midnight.
    const timespec ts[2] = {{quand.toSecsSinceEpoch(), 0}, {quand.toSecsSinceEpoch(), 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, B(p).constData(), ts, 0), 0);
    return p;
  }
  QString Lien(const QString& cRelatif, const QString& cCible) const
  {
    const QString p = t.Chemin() + cRelatif;
    // The target is stored as given, so a relative one such as ".." or "y" resolves from the
    // link's own folder.
    EXPECT_EQ(::symlink(B(cCible).constData(), B(p).constData()), 0) << cRelatif.toStdString();
    return p;
  }
  // No parent widget, and today as the chosen day: anything written before today's local midnight
  // is old.
  void Purge() { SupprVigAnt(nullptr, cache, aujourdhui); }

  test::TDossierTemp t;
  QString cache;
  TBoitesPurge boites;
  // Read once when the fixture is built, so every time derived below refers to the same day even
  // if the test runs across midnight.
  const QDate aujourdhui = QDate::currentDate();
  const QDateTime minuit = aujourdhui.startOfDay();
  // Three days before midnight: always old for a purge chosen at today.
  const QDateTime ancien = minuit.addDays(-3);
};

TEST_F(ThumbnailPurge, WrittenBeforeTheDayGoesTodayStays)
{
  const struct {
    const char* nom;
    int nDecalage; // seconds from midnight at the start of the chosen day
    bool lPart;
  } cas[] = {
    {"^home^a.JPG.JPG", -3 * 86400, true},
    {"^home^b.jpg", -3 * 86400, true},  // any case
    {"^home^c.Jpeg", -3 * 86400, true},
    {"^home^d.JPG.JPG", -1, true},      // the last second before midnight
    {"^home^e.JPG.JPG", 0, false},      // midnight itself
    {"^home^f.JPG.JPG", 3600, false},   // written today
    {"^home^g.NEF.JPG", 400 * 86400, false}, // dated in the future
    {"^home^h.JPG.txt", -3 * 86400, false},  // another extension
    {"^home^i.JPG.JPGX", -3 * 86400, false},
    {".cache.JPG", -3 * 86400, false},   // names beginning with '.' are not the cache's
  };
  for (const auto& c : cas)
    Fichier(QStringLiteral("Vignettes/") + QLatin1String(c.nom), minuit.addSecs(c.nDecalage));
  Purge();
  EXPECT_TRUE(boites.erreurs.isEmpty());
  // Four is the count of rows marked lPart: a, b, c and d; the question quotes that count.
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 4 vignettes trouvées ?")}));
  for (const auto& c : cas)
    EXPECT_EQ(Existe(cache + QLatin1String(c.nom)), !c.lPart) << c.nom;
}

TEST_F(ThumbnailPurge, ChosenDayIsLocalMidnightNotToday)
{
  Fichier(QStringLiteral("Vignettes/^a.JPG"), minuit.addDays(-10));
  Fichier(QStringLiteral("Vignettes/^b.JPG"), minuit.addDays(-2));
  // With the chosen day five days back, the file ten days old is found and the one two days old is
  // not.
  const QStringList lst = ChercheVigAnt(cache, aujourdhui.addDays(-5));
  ASSERT_EQ(lst.size(), 1);
  EXPECT_TRUE(lst[0].endsWith(QStringLiteral("/Vignettes/^a.JPG"))) << lst[0].toStdString();
  // A year before the packed dates' range, and one where they turn
  // negative, which only a time set ahead gives: such a file was written
  // today all the same.
  Fichier(QStringLiteral("Vignettes/^c.JPG"), QDateTime(QDate(1975, 6, 1), QTime(12, 0)));
  EXPECT_EQ(ChercheVigAnt(cache, aujourdhui.addDays(-5)).size(), 2);
  Fichier(QStringLiteral("Vignettes/^d.JPG"), QDateTime(QDate(2050, 6, 1), QTime(12, 0)));
  // Traced: a cutoff of today finds a, b and the 1975 file, three in all; the 2050 file joins only
  // with a cutoff of tomorrow or later, so a time ahead counts as written today.
  EXPECT_EQ(ChercheVigAnt(cache, aujourdhui).size(), 3);
  EXPECT_EQ(ChercheVigAnt(cache, aujourdhui.addDays(1)).size(), 4);
  EXPECT_EQ(ChercheVigAnt(cache, QDate(2050, 6, 1)).size(), 4);
}

// The thumbnail of an image dated in the future (a camera's clock ahead)
// takes the image's time, so that the cache does not make it again at every
// reading; it was still made when it was written, and a purge of what was
// made before tomorrow takes it.
TEST_F(ThumbnailPurge, AThumbnailOfAFutureDatedImageCountsAsMadeWhenItWasWritten)
{
  const QString photos = t.CreeDossier(QStringLiteral("Photos"));
  const QString image = t.Ecrit(QStringLiteral("Photos/photo.JPG"), test::JpegUni(400, 300, QColor(200, 40, 40)));
  ASSERT_TRUE(test::FixeDateModif(image, -30 * 86400));
  TFabriqueVignettes f;
  ASSERT_TRUE(f.Fabrique(TParamVignettes{100, true, true, cache}, {}, photos, QStringLiteral("photo.JPG"), 1, 0)->lOK);
  const QString vignette = NomFichierCache(cache, 0, {}, image);
  struct stat st {};
  ASSERT_EQ(::stat(B(vignette).constData(), &st), 0);
  // The thumbnail's modification time is more than a day ahead, yet a cutoff of today finds
  // nothing and a cutoff of tomorrow takes it, so that time alone never makes it old.
  ASSERT_GT(qint64(st.st_mtim.tv_sec), QDateTime::currentSecsSinceEpoch() + 86400) << "dated with its image";

  EXPECT_TRUE(ChercheVigAnt(cache, aujourdhui).isEmpty()) << "made today";
  SupprVigAnt(nullptr, cache, aujourdhui.addDays(1));
  EXPECT_TRUE(boites.erreurs.isEmpty());
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 1 vignettes trouvées ?")}));
  EXPECT_FALSE(Existe(vignette));
  // Only the cache's file goes; the image it was made from stays.
  EXPECT_TRUE(Existe(image));
}

TEST_F(ThumbnailPurge, HiddenAndReadOnlyFiles)
{
  // A read-only thumbnail goes as it is, its rights never changed first; a
  // dot-name (Linux's hidden files) was never written by the cache.
  const QString lecture = Fichier(QStringLiteral("Vignettes/^lecture.JPG.JPG"), ancien);
  ASSERT_EQ(::chmod(B(lecture).constData(), 0444), 0);
  const QString cache1 = Fichier(QStringLiteral("Vignettes/.^cache.JPG.JPG"), ancien);
  const QString cache2 = Fichier(QStringLiteral("Vignettes/.cache/^x.JPG.JPG"), ancien);
  // Only the read-only file is counted; the dot-named file and everything inside the dot-named
  // folder are left alone.
  Purge();
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 1 vignettes trouvées ?")}));
  EXPECT_FALSE(Existe(lecture));
  EXPECT_TRUE(Existe(cache1));
  EXPECT_TRUE(Existe(cache2));
}

TEST_F(ThumbnailPurge, SerialFoldersEmptiedAreRemovedOthersStay)
{
  Fichier(QStringLiteral("Vignettes/1234-ABCD/^a.JPG.JPG"), ancien);
  Fichier(QStringLiteral("Vignettes/1234-ABCD/^b.JPG.JPG"), ancien);
  Fichier(QStringLiteral("Vignettes/5678-EF/^c.JPG.JPG"), ancien);
  const QString neuf = Fichier(QStringLiteral("Vignettes/5678-EF/^d.JPG.JPG"), minuit.addSecs(60));
  const QString autre = Fichier(QStringLiteral("Vignettes/9-9/^e.txt"), ancien);
  // Deeper folders are searched, never removed.
  Fichier(QStringLiteral("Vignettes/A-B/C-D/^f.JPG.JPG"), ancien);
  t.CreeDossier(QStringLiteral("Vignettes/0-1"));
  Purge();
  // Four: a, b, c and the deeper f; the new d and the .txt file do not count.
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 4 vignettes trouvées ?")}));
  EXPECT_FALSE(Existe(cache + QStringLiteral("1234-ABCD")));
  // Removal applies to first-level folders left empty, including one that was already empty;
  // 5678-EF keeps its new file and stays.
  EXPECT_FALSE(Existe(cache + QStringLiteral("0-1"))) << "any empty first-level folder goes";
  EXPECT_TRUE(Existe(neuf));
  EXPECT_FALSE(Existe(cache + QStringLiteral("5678-EF/^c.JPG.JPG")));
  EXPECT_TRUE(Existe(autre));
  // The deeper folder C-D stays although its only thumbnail went.
  EXPECT_TRUE(Existe(cache + QStringLiteral("A-B/C-D/")));
  EXPECT_FALSE(Existe(cache + QStringLiteral("A-B/C-D/^f.JPG.JPG")));
  EXPECT_TRUE(Existe(cache));
}

TEST_F(ThumbnailPurge, LinksLeadingOutAreNeitherFollowedNorDeleted)
{
  const QString dehors = Fichier(QStringLiteral("Dehors/^o.JPG.JPG"), ancien);
  Fichier(QStringLiteral("Dehors/Sous/^p.JPG.JPG"), ancien);
  const QString lienFichier = Lien(QStringLiteral("Vignettes/^l.JPG.JPG"), dehors);
  const QString lienDossier = Lien(QStringLiteral("Vignettes/1-2"), t.Chemin() + QStringLiteral("Dehors"));
  const QString lienCasse = Lien(QStringLiteral("Vignettes/^casse.JPG"), t.Chemin() + QStringLiteral("rien.JPG"));
  Fichier(QStringLiteral("Vignettes/^v.JPG.JPG"), ancien);
  Purge();
  // Only ^v is counted: the link to a file, the link to a folder and the broken link are neither
  // followed nor counted.
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 1 vignettes trouvées ?")}));
  EXPECT_TRUE(Existe(dehors));
  EXPECT_TRUE(Existe(t.Chemin() + QStringLiteral("Dehors/Sous/^p.JPG.JPG")));
  EXPECT_TRUE(Existe(lienFichier));
  EXPECT_TRUE(Existe(lienDossier));
  EXPECT_TRUE(Existe(lienCasse));
  EXPECT_FALSE(Existe(cache + QStringLiteral("^v.JPG.JPG")));
}

TEST_F(ThumbnailPurge, LinkCyclesEndTheWalk)
{
  // Three kinds of cycle: a link back to the cache, one to the parent folder, and two links naming
  // each other.
  Lien(QStringLiteral("Vignettes/boucle"), cache);
  t.CreeDossier(QStringLiteral("Vignettes/A-B"));
  Lien(QStringLiteral("Vignettes/A-B/retour"), QStringLiteral(".."));
  Lien(QStringLiteral("Vignettes/x"), QStringLiteral("y"));
  Lien(QStringLiteral("Vignettes/y"), QStringLiteral("x"));
  Fichier(QStringLiteral("Vignettes/A-B/^a.JPG.JPG"), ancien);
  const QStringList lst = ChercheVigAnt(cache, aujourdhui);
  // The walk ends and finds the single real thumbnail once, not again through any loop.
  EXPECT_EQ(lst.size(), 1);
}

TEST_F(ThumbnailPurge, CacheGivenThroughALinkIsPurgedInItsRealFolder)
{
  const QString vig = Fichier(QStringLiteral("Vignettes/^a.JPG.JPG"), ancien);
  Lien(QStringLiteral("Raccourci"), cache);
  SupprVigAnt(nullptr, t.Chemin() + QStringLiteral("Raccourci/"), aujourdhui);
  EXPECT_EQ(boites.questions.size(), 1);
  EXPECT_FALSE(Existe(vig));
  // The file in the real folder is gone while the link used to name the cache stays.
  EXPECT_TRUE(Existe(t.Chemin() + QStringLiteral("Raccourci")));
}

TEST_F(ThumbnailPurge, FolderSwappedForALinkDuringTheQuestionLeadsNowhere)
{
  Fichier(QStringLiteral("Vignettes/1-2/^a.JPG.JPG"), ancien);
  const QString dehors = Fichier(QStringLiteral("Dehors/^a.JPG.JPG"), ancien);
  boites.avantReponse = [&] {
    // Between question and answer, the folder 1-2 is moved away and a link to Dehors put under its
    // name.
    ASSERT_EQ(::rename(B(cache + QStringLiteral("1-2")).constData(), B(t.Chemin() + QStringLiteral("Range")).constData()), 0);
    Lien(QStringLiteral("Vignettes/1-2"), t.Chemin() + QStringLiteral("Dehors"));
  };
  Purge();
  EXPECT_EQ(boites.questions.size(), 1);
  // The outside file survives and the link now named 1-2 is not removed, although its name was
  // listed before the swap.
  EXPECT_TRUE(Existe(dehors));
  EXPECT_TRUE(Existe(cache + QStringLiteral("1-2")));
}

TEST_F(ThumbnailPurge, NamesThatAreNotUtf8)
{
  // The cache folder, a first-level folder and both files have names that are not valid UTF-8.
  const QString dossier = NomDepuisOctets(B(t.Chemin()) + "Vign\xe9ttes/");
  ASSERT_EQ(::mkdir(B(dossier).constData(), 0755), 0);
  const QString sous = dossier + NomDepuisOctets(QByteArray("\xff-1"));
  ASSERT_EQ(::mkdir(B(sous).constData(), 0755), 0);
  const QString relatif = dossier.mid(t.Chemin().size());
  const QString a = Fichier(relatif + NomDepuisOctets(QByteArray("^caf\xe9.JPG.JPG")), ancien);
  const QString b = Fichier(relatif + NomDepuisOctets(QByteArray("\xff-1/^\x80.JPG.JPG")), ancien);
  SupprVigAnt(nullptr, dossier, aujourdhui);
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 2 vignettes trouvées ?")}));
  EXPECT_FALSE(Existe(a));
  EXPECT_FALSE(Existe(b));
  // The emptied first-level folder with a non-UTF-8 name is removed as any other would be.
  EXPECT_FALSE(Existe(sous));
}

TEST_F(ThumbnailPurge, NoCacheFolderOnlySaysSo)
{
  const QString fichier = t.Ecrit(QStringLiteral("fichier"), "x");
  // Cases: no path, a missing folder, two relative forms, a regular file, and that file with a
  // trailing slash; each only brings the error box.
  for (const QString& c : {QString(), t.Chemin() + QStringLiteral("absent/"), QStringLiteral("Vignettes/"),
           QStringLiteral("./Vignettes/"), fichier, fichier + QStringLiteral("/")}) {
    SCOPED_TRACE(c.toStdString());
    boites.erreurs.clear();
    SupprVigAnt(nullptr, c, aujourdhui);
    EXPECT_EQ(boites.erreurs, QStringList({QStringLiteral("Aucune vignette à supprimer.")}));
    EXPECT_TRUE(boites.questions.isEmpty());
  }
}

TEST_F(ThumbnailPurge, NothingOldSaysSoAndRemovesNoFolder)
{
  const QString neuf = Fichier(QStringLiteral("Vignettes/^a.JPG.JPG"), minuit.addSecs(10));
  t.CreeDossier(QStringLiteral("Vignettes/1-2"));
  Purge();
  EXPECT_EQ(boites.erreurs, QStringList({QStringLiteral("Aucune vignette à supprimer.")}));
  EXPECT_TRUE(boites.questions.isEmpty());
  EXPECT_TRUE(Existe(neuf));
  // Without a confirmed purge no folder is removed, not even an empty first-level one.
  EXPECT_TRUE(Existe(cache + QStringLiteral("1-2")));
}

TEST_F(ThumbnailPurge, AnswerNoDeletesNothing)
{
  const QString vieux = Fichier(QStringLiteral("Vignettes/1-2/^a.JPG.JPG"), ancien);
  t.CreeDossier(QStringLiteral("Vignettes/3-4"));
  boites.lReponse = false;
  Purge();
  EXPECT_EQ(boites.questions, QStringList({QStringLiteral("Supprimer les 1 vignettes trouvées ?")}));
  EXPECT_TRUE(boites.erreurs.isEmpty());
  EXPECT_TRUE(Existe(vieux));
  // Answering no leaves both the old file and the empty folder, and brings no error box.
  EXPECT_TRUE(Existe(cache + QStringLiteral("3-4")));
}

} // namespace
} // namespace lv
