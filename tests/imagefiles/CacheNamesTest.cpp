/*
 * Checks the coding of an image path into a cache file name and back. '/' becomes '^' and ':'
 * becomes '#', and escapes keep apart the paths that those two replacements alone would merge.
 * NomFichierCache joins the cache folder, a subfolder named from a disc serial, the coded path
 * (taken below the mount point when one is given) and a ".JPG" suffix, and gives an empty name
 * when the result is too long. DecodeNomFichier and ImageDeNomCache turn a coded name back into
 * its path.
 */
#include <gtest/gtest.h>

#include "imagefiles/CacheNames.h"

#include <QSet>

using namespace lv;

TEST(CacheNames, PlainPathsKeepTheTwoReplacementsAlone)
{
  struct { const char* chemin; const char* nom; } cas[] = {
    {"/home/u/Photos/IMG_1.CRW", "^home^u^Photos^IMG_1.CRW"},
    {"/mnt/d:/x.jpg", "^mnt^d#^x.jpg"},
    {"/a b/é~(1).JPG", "^a b^é~(1).JPG"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(CodeNomFichier(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.nom)) << c.chemin;
  }
  // The cache name is the folder, then the coded path with its leading '/' turned to '^', then
  // ".JPG"; spaces, accents, '~' and parentheses pass unchanged.
  EXPECT_EQ(NomFichierCache("/cache/Vignettes/", 0, {}, "/home/u/Photos/IMG_1.CRW"),
            "/cache/Vignettes/^home^u^Photos^IMG_1.CRW.JPG");
}

TEST(CacheNames, PathsThatTheBareReplacementWouldMergeGetDistinctNamesThatDecodeBack)
{
  // Each group holds paths that ':'->'#' and '/'->'^' alone would send to one name.
  const QStringList groupes[] = {
    {"/a:b.jpg", "/a#b.jpg", "/a%23b.jpg"},
    {"/a/b.jpg", "/a^b.jpg", "/a%5Eb.jpg"},
    {"/x%.jpg", "/x%25.jpg", "/x%2525.jpg"},
    {"/#^:/%", "/:/#^%", "/%23%5E#^"},
  };
  // For each path, the test checks three things. No '/' or ':' may remain. The name must decode
  // back to the path. The cache name must also decode back once its 3-character "/c/" folder is
  // cut off. The set's size then shows that the group's names are all different.
  for (const QStringList& g : groupes) {
    QSet<QString> noms;
    for (const QString& p : g) {
      const QString n = CodeNomFichier(p);
      EXPECT_FALSE(n.contains(u'/')) << p.toStdString();
      EXPECT_FALSE(n.contains(u':')) << p.toStdString();
      noms.insert(n);
      QString retour;
      ASSERT_TRUE(DecodeNomFichier(n, retour)) << n.toStdString();
      EXPECT_EQ(retour, p);
      const QString cache = NomFichierCache("/c/", 0, {}, p);
      ASSERT_TRUE(cache.startsWith("/c/"));
      ASSERT_TRUE(ImageDeNomCache(cache.mid(3), retour));
      EXPECT_EQ(retour, p);
    }
    EXPECT_EQ(noms.size(), g.size()) << g.join(' ').toStdString();
  }
}

TEST(CacheNames, DecoderRefusesWhatTheEscapeNeverWrites)
{
  const char* mauvais[] = {"%", "%2", "%41", "%5e", "a/b", "a:b", "x%2"};
  for (const char* m : mauvais) {
    // Each refused name must leave the output string at its sentinel value, so a failed decode
    // writes nothing.
    QString r = "inchangé";
    EXPECT_FALSE(DecodeNomFichier(m, r)) << m;
    EXPECT_EQ(r, "inchangé");
  }
  QString r;
  EXPECT_FALSE(ImageDeNomCache("^a^b.jpg", r));   // no cache suffix
  EXPECT_FALSE(ImageDeNomCache(".JPG", r));
  EXPECT_FALSE(ImageDeNomCache("^a%zz.JPG", r));
  ASSERT_TRUE(ImageDeNomCache("^a^IMG.CRW.JPG", r));
  // Only the final ".JPG" is removed; the image's own extension stays.
  EXPECT_EQ(r, "/a/IMG.CRW");
}

TEST(CacheNames, SerialTextAndDiscSubFolder)
{
  struct { uint32_t n; const char* texte; } cas[] = {
    {0x0000ABCDu, "0-ABCD"}, {0x1234ABCDu, "1234-ABCD"}, {0x000F0001u, "F-1"}, {0xFFFFFFFFu, "FFFF-FFFF"},
  };
  // Serials are written as two upper-case hexadecimal halves of 16 bits each, with no leading
  // zeros, joined by '-': 0x000F0001 gives "F-1".
  for (const auto& c : cas)
    EXPECT_EQ(NumSerieEnTexte(c.n), c.texte);

  // The path below the mount point names the file, so a disc finds its
  // thumbnails wherever it is mounted.
  EXPECT_EQ(NomFichierCache("/c/", 0x1234ABCDu, "/media/cdrom/", "/media/cdrom/DCIM/A.JPG"),
            "/c/1234-ABCD/^DCIM^A.JPG.JPG");
  EXPECT_EQ(NomFichierCache("/c/", 0x1234ABCDu, "/run/media/u/DISC/", "/run/media/u/DISC/DCIM/A.JPG"),
            "/c/1234-ABCD/^DCIM^A.JPG.JPG");
  EXPECT_EQ(DossierCache("/c/", 0x1234ABCDu), "/c/1234-ABCD/");
  // A serial of 0 adds no subfolder.
  EXPECT_EQ(DossierCache("/c/", 0), "/c/");
}

TEST(CacheNames, NamesLongerThanTheFileSystemAllowsAreNotCached)
{
  // "/" + n letters + ".JPG" suffix: the name is n + 5 bytes.
  const QString juste = "/" + QString(250, u'a');
  const QString trop = "/" + QString(251, u'a');
  // The coded name is 1 + n + 4 bytes. 250 letters make 255 bytes, the largest allowed, so the
  // full name is 3 + 255. 251 letters make 256 bytes and give no name.
  EXPECT_EQ(NomFichierCache("/c/", 0, {}, juste).size(), 3 + 255);
  EXPECT_TRUE(NomFichierCache("/c/", 0, {}, trop).isEmpty());
  // Bytes count, not characters: 'é' takes two, and an escape three.
  EXPECT_TRUE(NomFichierCache("/c/", 0, {}, "/" + QString(126, u'é')).isEmpty());
  // 125 'é' make 1 + 250 + 4 = 255 bytes and are kept. 84 escaped '#' make 1 + 252 + 4 = 257 bytes
  // and are refused.
  EXPECT_FALSE(NomFichierCache("/c/", 0, {}, "/" + QString(125, u'é')).isEmpty());
  EXPECT_TRUE(NomFichierCache("/c/", 0, {}, "/" + QString(84, u'#')).isEmpty());
}
