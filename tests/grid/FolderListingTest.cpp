// Listing a folder: what counts as a sub-folder or an image, and the order.
#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "grid/FolderListing.h"

namespace lv {
namespace {

// Collects the file names in listing order, so comparing with a QStringList checks the order as
// well as the contents.
QStringList NomsFics(const TContenuDossier& c)
{
  QStringList l;
  for (const TEnrFicImg& f : c.lstFics)
    l << f.cNom;
  return l;
}

// Sub-folders sort without regard to case, so A, b and C interleave. Plain e comes before é, and
// Z10 before Z9, so numbers in names are not compared by value. Files sort byte by byte instead:
// every upper-case name comes before a.JPEG and b.jpg, and IMG_1 < IMG_10 < IMG_9.
TEST(ListeDossier, TrieLesDossiersSansCasseEtLesFichiersOctetParOctet)
{
  test::TDossierTemp t;
  for (const char* d : {"b", "A", "C", "é", "e", "Z10", "Z9"})
    t.CreeDossier(QString::fromUtf8(d));
  for (const char* f : {"b.jpg", "A.jpg", "C.jpg", "IMG_9.JPG", "IMG_10.JPG", "IMG_1.JPG", "a.JPEG"})
    t.Ecrit(QString::fromUtf8(f), "x");
  const TContenuDossier c = ListeDossier(t.Chemin(), true);
  EXPECT_EQ(c.lstSousReps, (QStringList{"A", "b", "C", "e", "é", "Z10", "Z9"}));
  EXPECT_EQ(NomsFics(c), (QStringList{"A.jpg", "C.jpg", "IMG_1.JPG", "IMG_10.JPG", "IMG_9.JPG", "a.JPEG", "b.jpg"}));
}

// The names differ only in case and were created as photos, Photos, PHOTOS. They come back in byte
// order, PHOTOS < Photos < photos, whatever order they were made in.
TEST(ListeDossier, DossiersDeMemeNomAuxCassesPresTriesDeFaconStable)
{
  test::TDossierTemp t;
  for (const char* d : {"photos", "Photos", "PHOTOS"})
    t.CreeDossier(QString::fromLatin1(d));
  const TContenuDossier c = ListeDossier(t.Chemin(), true);
  EXPECT_EQ(c.lstSousReps, (QStringList{"PHOTOS", "Photos", "photos"}));
}

// avecRAW says whether the name is listed with RAW reading on, and sansRAW whether it is listed
// with it off. Only jpg and jpeg, in any case, pass both ways. NEF, tif, PSD, cr2 and raf pass
// only with RAW. tiff, jpe, a bare jpg with no dot, and a jpg followed by another extension never
// pass.
TEST(ListeDossier, CeQuiCompteCommeImage)
{
  test::TDossierTemp t;
  struct Cas {
    const char* nom;
    bool avecRAW;
    bool sansRAW;
  } cas[] = {
      {"a.jpg", true, true},      {"b.JpEg", true, true},    {"c.NEF", true, false},   {"d.tif", true, false},
      {"e.PSD", true, false},     {"f.cr2", true, false},    {"g.raf", true, false},   {"h.tiff", false, false},
      {"i.jpe", false, false},    {"jpg", false, false},     {"k.txt", false, false},  {"l.jpg.txt", false, false},
  };
  for (const Cas& k : cas)
    t.Ecrit(QString::fromLatin1(k.nom), "123");
  const QStringList avec = NomsFics(ListeDossier(t.Chemin(), true));
  const QStringList sans = NomsFics(ListeDossier(t.Chemin(), false));
  for (const Cas& k : cas) {
    EXPECT_EQ(avec.contains(QString::fromLatin1(k.nom)), k.avecRAW) << k.nom;
    EXPECT_EQ(sans.contains(QString::fromLatin1(k.nom)), k.sansRAW) << k.nom;
  }
}

// Names starting with a dot are left out, both the folder and the image. A link to a folder lists
// as a sub-folder, and a real folder named dossier.jpg is a sub-folder too. A broken link and a
// FIFO named tube.jpg are not listed.
TEST(ListeDossier, PointsLiensEtFichiersSpeciaux)
{
  test::TDossierTemp t;
  t.CreeDossier(QStringLiteral(".cache"));
  t.CreeDossier(QStringLiteral("vrai"));
  t.Ecrit(QStringLiteral(".cachee.jpg"), "x");
  const QString cible = t.Ecrit(QStringLiteral("vrai/cible.jpg"), "12345");
  ASSERT_EQ(symlink(QFile::encodeName(t.Chemin() + "vrai").constData(),
                QFile::encodeName(t.Chemin() + "lien_dossier").constData()), 0);
  ASSERT_EQ(symlink(QFile::encodeName(cible).constData(), QFile::encodeName(t.Chemin() + "lien.jpg").constData()), 0);
  ASSERT_EQ(symlink("/nulle/part.jpg", QFile::encodeName(t.Chemin() + "casse.jpg").constData()), 0);
  ASSERT_EQ(mkfifo(QFile::encodeName(t.Chemin() + "tube.jpg").constData(), 0600), 0);
  ASSERT_EQ(mkdir(QFile::encodeName(t.Chemin() + "dossier.jpg").constData(), 0700), 0);

  const TContenuDossier c = ListeDossier(t.Chemin(), true);
  EXPECT_EQ(c.lstSousReps, (QStringList{"dossier.jpg", "lien_dossier", "vrai"}));
  ASSERT_EQ(NomsFics(c), (QStringList{"lien.jpg"}));
  EXPECT_EQ(c.lstFics[0].nTaille, 5); // the file the link leads to
}

// 5 << 30 is 5368709120 bytes, past the 32-bit range, so a size truncated to 32 bits would not
// match.
TEST(ListeDossier, TailleSurSoixanteQuatreBitsEtDate)
{
  test::TDossierTemp t;
  const QString f = t.Ecrit(QStringLiteral("grand.jpg"), "");
  {
    QFile q(f);
    ASSERT_TRUE(q.resize(qint64(5) << 30)); // sparse: takes no room
  }
  const TContenuDossier c = ListeDossier(t.Chemin(), true);
  ASSERT_EQ(c.lstFics.size(), 1u);
  EXPECT_EQ(c.lstFics[0].nTaille, qint64(5) << 30);
  EXPECT_NE(c.lstFics[0].nDate, -1);
}

// A missing folder and a regular file's path given with a trailing slash both list as empty, not
// as an error.
TEST(ListeDossier, DossierAbsentOuFichier)
{
  test::TDossierTemp t;
  const QString f = t.Ecrit(QStringLiteral("x.jpg"), "x");
  for (const QString& chemin : {t.Chemin() + "absent/", f + "/"}) {
    const TContenuDossier c = ListeDossier(chemin, true);
    EXPECT_TRUE(c.lstSousReps.isEmpty()) << chemin.toStdString();
    EXPECT_TRUE(c.lstFics.empty()) << chemin.toStdString();
  }
}

} // namespace
} // namespace lv
