#include <gtest/gtest.h>

#include "JpegFixtures.h"
#include "TestSupport.h"
#include "imagefiles/CacheNames.h"
#include "imagefiles/ThumbnailMaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sys/stat.h>
#include <utility>

using namespace lv;

namespace {

// A loader that reads no file: the picture's size is given for its file
// name, or else written in it ("400x300.JPG"), and the picture is JPEG data
// or a bitmap as asked. It counts its calls, so a test sees when the cache
// spared it.
struct TChargeurFaux {
  int nAppels = 0;
  bool lJPEG = true;
  QHash<QString, QSize> tailles;

  TChargeurVignette Chargeur()
  {
    return [this](TImage& im, const QString& cChemin, const TTailleLue& onTaille, bool& lSauve, int&) {
      ++nAppels;
      QSize taille = tailles.value(QFileInfo(cChemin).fileName());
      if (!taille.isValid()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)")).match(QFileInfo(cChemin).fileName());
        if (!m.hasMatch())
          return false;
        taille = QSize(m.captured(1).toInt(), m.captured(2).toInt());
      }
      QImage img(taille, QImage::Format_RGB32);
      img.fill(QColor(200, 40, 40));
      if (lJPEG) {
        TJPEGImage j;
        if (!j.Assign(img))
          return false;
        im.Picture().Assign(j);
      } else {
        im.Picture().Assign(img);
      }
      if (onTaille)
        onTaille(img.width(), img.height(), lSauve);
      return true;
    };
  }
};

QStringList FichiersCache(const QString& cDossier)
{
  QStringList r;
  QDir d(cDossier);
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    r << (fi.isDir() ? fi.fileName() + "/" : fi.fileName());
  return r;
}

int LargeurVignette(const TEnrContCell& e) { return e.imVig->Picture().Image().width(); }
int HauteurVignette(const TEnrContCell& e) { return e.imVig->Picture().Image().height(); }

} // namespace

TEST(ThumbnailMaker, RecordsScaleSourcesAndCacheOnlyThoseOver300Pixels)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  struct Cas {
    const char* nom;
    int dim;
    int larg, haut, decX, decY;
    TJPEGScale echelle;
    bool cachee;
  } cas[] = {
    {"4000x3000.JPG", 100, 100, 75, 1, 13, jsEighth, true},
    {"730x1000.JPG", 100, 74, 100, 14, 1, jsEighth, true},
    {"750x1000.JPG", 100, 75, 100, 13, 1, jsEighth, true},
    {"100x80.JPG", 100, 100, 80, 1, 11, jsFullSize, false},
    {"200x75.JPG", 100, 100, 38, 1, 32, jsHalf, false},
    {"160x120.JPG", 200, 200, 150, 1, 26, jsFullSize, false},
    {"300x200.JPG", 100, 100, 67, 1, 17, jsHalf, false},
    {"301x200.JPG", 100, 100, 66, 1, 18, jsHalf, true},
    {"200x301.CR2", 100, 66, 100, 18, 1, jsHalf, true},
  };
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  for (const Cas& c : cas) {
    const TParamVignettes p{c.dim, true, true, cache};
    const auto e = f.Fabrique(p, {}, d.Chemin(), c.nom, 1234, 0x5A2F6000);
    ASSERT_TRUE(e->lOK) << c.nom;
    EXPECT_EQ(LargeurVignette(*e), c.larg) << c.nom;
    EXPECT_EQ(HauteurVignette(*e), c.haut) << c.nom;
    EXPECT_EQ(e->imVig->Width(), c.larg) << c.nom;
    EXPECT_EQ(e->nDecX, c.decX) << c.nom;
    EXPECT_EQ(e->nDecY, c.decY) << c.nom;
    EXPECT_EQ(e->imVig->Picture().Image().format(), QImage::Format_RGB32) << c.nom;
    EXPECT_LE(e->imVig->Picture().Image().sizeInBytes(), 4 * c.dim * c.dim) << c.nom;
    ASSERT_TRUE(f.Travail().Picture().JPEG());
    EXPECT_EQ(f.Travail().Picture().JPEG()->Scale(), c.echelle) << c.nom;
    const QString cNomCache = NomFichierCache(cache, 0, {}, d.Chemin() + c.nom);
    EXPECT_EQ(QFileInfo::exists(cNomCache), c.cachee) << c.nom;
    EXPECT_EQ(e->nTaille, 1234);
    EXPECT_EQ(e->nDate, 0x5A2F6000);
    EXPECT_EQ(e->cNomFic, c.nom);
    EXPECT_FALSE(e->pEXIF);
    EXPECT_FALSE(e->pIPTC);
  }
  // What was cached is a baseline JPEG of the thumbnail's size.
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromFile(NomFichierCache(cache, 0, {}, d.Chemin() + "730x1000.JPG")));
  EXPECT_EQ(j.ImageWidth(), 74);
  EXPECT_EQ(j.ImageHeight(), 100);
  EXPECT_FALSE(j.ProgressiveEncoding());
  // No temporary file is left behind.
  for (const QString& n : FichiersCache(cache))
    EXPECT_FALSE(n.startsWith('.')) << n.toStdString();
}

TEST(ThumbnailMaker, BitmapSourcesAndShownNames)
{
  test::TDossierTemp d;
  TChargeurFaux faux;
  faux.lJPEG = false;
  TFabriqueVignettes f(faux.Chargeur());
  const auto avec = f.Fabrique(TParamVignettes{100, true, false, {}}, {}, d.Chemin(), "160x120.TIF", 1, 0);
  ASSERT_TRUE(avec->lOK);
  EXPECT_EQ(LargeurVignette(*avec), 100);
  EXPECT_EQ(HauteurVignette(*avec), 75);
  EXPECT_EQ(avec->cNomAff, "160x120.TIF");
  const auto sans = f.Fabrique(TParamVignettes{100, false, false, {}}, {}, d.Chemin(), "160x120.a.JPG", 1, 0);
  EXPECT_EQ(sans->cNomAff, "160x120.a");
  const auto sansPoint = f.Fabrique(TParamVignettes{100, false, false, {}}, {}, d.Chemin(), "160x120", 1, 0);
  EXPECT_EQ(sansPoint->cNomAff, "160x120");
}

TEST(ThumbnailMaker, CacheHitSkipsTheLoaderAndIsNeverRewritten)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p100{100, true, true, cache};
  ASSERT_TRUE(f.Fabrique(p100, {}, d.Chemin(), "400x300.JPG", 1, 0)->lOK);
  ASSERT_EQ(faux.nAppels, 1);
  const QString cNomCache = NomFichierCache(cache, 0, {}, d.Chemin() + "400x300.JPG");
  const QByteArray avant = test::LitFichier(cNomCache);
  ASSERT_FALSE(avant.isEmpty());

  // Found by its name alone: the loader is not called again.
  const auto e = f.Fabrique(p100, {}, d.Chemin(), "400x300.JPG", 1, 0);
  EXPECT_EQ(faux.nAppels, 1);
  ASSERT_TRUE(e->lOK);
  EXPECT_EQ(LargeurVignette(*e), 100);
  EXPECT_EQ(HauteurVignette(*e), 75);
  EXPECT_EQ(e->nDecY, 13);
  EXPECT_EQ(e->nType, 0);

  // At another thumbnail size the cached picture is rescaled, not rewritten.
  const auto grand = f.Fabrique(TParamVignettes{200, true, true, cache}, {}, d.Chemin(), "400x300.JPG", 1, 0);
  EXPECT_EQ(faux.nAppels, 1);
  ASSERT_TRUE(grand->lOK);
  EXPECT_EQ(LargeurVignette(*grand), 200);
  EXPECT_EQ(HauteurVignette(*grand), 150);
  EXPECT_EQ(test::LitFichier(cNomCache), avant);

  // With the cache off the file is read again.
  f.Fabrique(TParamVignettes{100, true, false, cache}, {}, d.Chemin(), "400x300.JPG", 1, 0);
  EXPECT_EQ(faux.nAppels, 2);
}

TEST(ThumbnailMaker, UnwritableCacheStillShowsTheThumbnail)
{
  test::TDossierTemp d;
  // A regular file as parent: no folder can be made below it, even by root.
  d.Ecrit("fichier", "x");
  const QString cache = d.Chemin() + "fichier/Vignettes/";
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  const TVolumeSerie disque{0x1234ABCDu, d.Chemin()};
  for (const TVolumeSerie& v : {TVolumeSerie{}, disque}) {
    const auto grand = f.Fabrique(p, v, d.Chemin(), "400x300.JPG", 1, 0);
    EXPECT_TRUE(grand->lOK);
    EXPECT_EQ(LargeurVignette(*grand), 100);
    EXPECT_EQ(HauteurVignette(*grand), 75);
    const auto petit = f.Fabrique(p, v, d.Chemin(), "160x120.JPG", 1, 0);
    EXPECT_TRUE(petit->lOK);
    EXPECT_EQ(HauteurVignette(*petit), 75);
  }
  EXPECT_EQ(FichiersCache(d.Chemin()), QStringList{"fichier"});
}

TEST(ThumbnailMaker, DiscThumbnailsGoToTheSerialSubFolder)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  const TVolumeSerie disque{0x1234ABCDu, d.Chemin() + "cdrom/"};
  ASSERT_TRUE(f.Fabrique(p, disque, d.Chemin() + "cdrom/DCIM/", "400x300.JPG", 1, 0)->lOK);
  EXPECT_EQ(FichiersCache(cache), QStringList{"1234-ABCD/"});
  EXPECT_EQ(FichiersCache(cache + "1234-ABCD"), QStringList{"^DCIM^400x300.JPG.JPG"});
  // A small source is not cached, but the disc's folder is made before reading.
  ASSERT_TRUE(f.Fabrique(p, TVolumeSerie{0x0000ABCDu, disque.cRacine}, d.Chemin() + "cdrom/", "160x120.JPG", 1, 0)->lOK);
  EXPECT_EQ(FichiersCache(cache), (QStringList{"0-ABCD/", "1234-ABCD/"}));
  EXPECT_TRUE(FichiersCache(cache + "0-ABCD").isEmpty());
}

TEST(ThumbnailMaker, PathsThatWouldShareACacheNameKeepTheirOwnThumbnails)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  // The bare replacement would name the first two alike, and an escape that
  // left '%' alone the last two.
  const char* noms[] = {"a:b.JPG", "a#b.JPG", "a%23b.JPG"};
  faux.tailles = {{"a:b.JPG", {400, 300}}, {"a#b.JPG", {300, 400}}, {"a%23b.JPG", {400, 400}}};
  const QSize tailles[] = {{100, 75}, {75, 100}, {100, 100}};
  for (int tour = 0; tour < 2; ++tour) {
    for (size_t i = 0; i < std::size(noms); ++i) {
      const auto e = f.Fabrique(p, {}, d.Chemin(), noms[i], 1, 0);
      ASSERT_TRUE(e->lOK) << noms[i];
      EXPECT_EQ(QSize(LargeurVignette(*e), HauteurVignette(*e)), tailles[i]) << noms[i] << " tour " << tour;
    }
  }
  EXPECT_EQ(faux.nAppels, 3);
  EXPECT_EQ(FichiersCache(cache).size(), 3);
}

TEST(ThumbnailMaker, NamesTooLongForTheFileSystemAreMadeWithoutCache)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  const QString nom = "400x300" + QString(240, u'n') + ".JPG";
  for (int i = 0; i < 2; ++i) {
    const auto e = f.Fabrique(p, {}, d.Chemin(), nom, 1, 0);
    EXPECT_TRUE(e->lOK);
    EXPECT_EQ(HauteurVignette(*e), 75);
  }
  EXPECT_EQ(faux.nAppels, 2);
  EXPECT_TRUE(FichiersCache(cache).isEmpty());
}

TEST(ThumbnailMaker, UnreadableSourcesAndDamagedCacheFilesGetThePlaceholder)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  // The fake loader fails on a name without a size.
  const auto rate = f.Fabrique(p, {}, d.Chemin(), "illisible.NEF", 77, 0);
  EXPECT_FALSE(rate->lOK);
  EXPECT_EQ(rate->nDecX, 1);
  EXPECT_EQ(rate->nDecY, 1);
  EXPECT_EQ(rate->nType, 4);
  EXPECT_EQ(rate->nTaille, 77);
  EXPECT_EQ(LargeurVignette(*rate), 100);
  EXPECT_EQ(HauteurVignette(*rate), 100);
  EXPECT_TRUE(FichiersCache(cache).isEmpty());
}

// A cache file is used only when it is as new as its image and decodes;
// otherwise the thumbnail is made again from the image and written over it.
TEST(ThumbnailMaker, StaleOrDamagedCacheFilesAreMadeAgainAndWrittenOver)
{
  const QByteArray vert = [] {
    QImage img(100, 75, QImage::Format_RGB32);
    img.fill(QColor(30, 200, 30));
    TJPEGImage j;
    EXPECT_TRUE(j.Assign(img));
    return j.Data();
  }();
  // Fine detail, so that the coded data make most of the file.
  const QByteArray detail = [] {
    QImage img(100, 75, QImage::Format_RGB32);
    for (int y = 0; y < 75; ++y)
      for (int x = 0; x < 100; ++x)
        img.setPixel(x, y, (x ^ y) & 1 ? qRgb(30, 230, 30) : qRgb(30, 170, 30));
    TJPEGImage j;
    EXPECT_TRUE(j.Assign(img));
    return j.Data();
  }();
  struct Cas {
    const char* nom;
    QByteArray contenu;      // the cache file found
    int nAgeImage;           // seconds before now of the image's modification time
    int nAgeCache;           // and of the cache file's (negative: later than now)
    bool lRefaite;
  } cas[] = {
      {"as new as its image", vert, 600, -60, false},
      {"older than the image (a card used again)", vert, 0, 3600, true},
      {"older than the image's status change (copied keeping its date)", vert, 7200, 3600, true},
      {"cut to 0 bytes", QByteArray(), 600, -60, true},
      {"not a JPEG", QByteArray("\xFF\xD8\xFF\xE0 not a jpeg"), 600, -60, true},
      // libjpeg gives the rows it has and the rest grey, with a warning.
      {"cut inside its image data", detail.left(detail.size() * 2 / 3), 600, -60, true},
      {"without its end-of-image marker alone", vert.chopped(2), 600, -60, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::TDossierTemp d;
    const QString cache = d.CreeDossier("Vignettes");
    const QString image = d.Ecrit("400x300.JPG", "the fake loader reads nothing");
    ASSERT_TRUE(test::FixeDateModif(image, c.nAgeImage));
    const QString cNomCache = NomFichierCache(cache, 0, {}, image);
    d.Ecrit("Vignettes/" + QFileInfo(cNomCache).fileName(), c.contenu);
    ASSERT_TRUE(test::FixeDateModif(cNomCache, c.nAgeCache));
    TChargeurFaux faux;
    TFabriqueVignettes f(faux.Chargeur());

    const auto e = f.Fabrique(TParamVignettes{100, true, true, cache}, {}, d.Chemin(), "400x300.JPG", 1, 0);
    ASSERT_TRUE(e->lOK);
    EXPECT_EQ(faux.nAppels, c.lRefaite ? 1 : 0);
    EXPECT_EQ(LargeurVignette(*e), 100);
    EXPECT_EQ(HauteurVignette(*e), 75);
    EXPECT_EQ(e->nDecY, 13);
    const QImage vu = e->imVig->Picture().Image();
    EXPECT_TRUE(test::Proche(vu.pixelColor(50, 37), c.lRefaite ? QColor(200, 40, 40) : QColor(30, 200, 30)));
    if (c.lRefaite) {
      TJPEGImage j;
      ASSERT_TRUE(j.LoadFromFile(cNomCache)) << "written over";
      EXPECT_EQ(j.Width(), 100);
      EXPECT_TRUE(test::Proche(j.Bitmap().pixelColor(50, 37), QColor(200, 40, 40)));
      EXPECT_TRUE(test::Proche(j.Bitmap().pixelColor(50, 72), QColor(200, 40, 40)));
      EXPECT_FALSE(j.DecodageIncomplet());
      // Now newer than the image: found again without the loader.
      f.Fabrique(TParamVignettes{100, true, true, cache}, {}, d.Chemin(), "400x300.JPG", 1, 0);
      EXPECT_EQ(faux.nAppels, 1);
    } else {
      EXPECT_EQ(test::LitFichier(cNomCache), c.contenu);
    }
    EXPECT_EQ(FichiersCache(cache), QStringList{QFileInfo(cNomCache).fileName()});
  }
}

// A cache file written now would stay older than an image dated in the
// future, and be made again at every reading: it takes the image's time.
TEST(ThumbnailMaker, AnImageDatedInTheFutureGivesItsTimeToItsCacheFile)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  const QString image = d.Ecrit("400x300.JPG", "the fake loader reads nothing");
  ASSERT_TRUE(test::FixeDateModif(image, -86400));  // a day ahead
  const QString cNomCache = NomFichierCache(cache, 0, {}, image);
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  auto dateModif = [](const QString& c) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(c).constData(), &st), 0);
    return std::pair(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  };

  ASSERT_TRUE(f.Fabrique(p, {}, d.Chemin(), "400x300.JPG", 1, 0)->lOK);
  EXPECT_EQ(faux.nAppels, 1);
  EXPECT_EQ(dateModif(cNomCache), dateModif(image));
  ASSERT_TRUE(f.Fabrique(p, {}, d.Chemin(), "400x300.JPG", 1, 0)->lOK);
  EXPECT_EQ(faux.nAppels, 1) << "found, not made again";

  // The image changed since, later still: made again, and dated with it.
  ASSERT_TRUE(test::FixeDateModif(image, -2 * 86400));
  ASSERT_TRUE(f.Fabrique(p, {}, d.Chemin(), "400x300.JPG", 1, 0)->lOK);
  EXPECT_EQ(faux.nAppels, 2);
  EXPECT_EQ(dateModif(cNomCache), dateModif(image));

  // An image of the past leaves the cache file its own time, now.
  const QString passe = d.Ecrit("500x300.JPG", "x");
  ASSERT_TRUE(test::FixeDateModif(passe, 3600));
  ASSERT_TRUE(f.Fabrique(p, {}, d.Chemin(), "500x300.JPG", 1, 0)->lOK);
  EXPECT_GT(dateModif(NomFichierCache(cache, 0, {}, passe)), dateModif(passe));
}

TEST(ThumbnailMaker, CacheWritesReplaceAtomicallyAndCleanUpOnFailure)
{
  test::TDossierTemp d;
  const QString dossier = d.CreeDossier("c");
  ASSERT_TRUE(EcritFichierCache(dossier + "a.JPG", "premier"));
  ASSERT_TRUE(EcritFichierCache(dossier + "a.JPG", "second"));
  EXPECT_EQ(test::LitFichier(dossier + "a.JPG"), "second");
  // A folder in the way: the rename fails and the temporary goes.
  d.CreeDossier("c/b.JPG/x");
  EXPECT_FALSE(EcritFichierCache(dossier + "b.JPG", "rien"));
  EXPECT_FALSE(EcritFichierCache(d.Chemin() + "absent/c.JPG", "rien"));
  EXPECT_FALSE(EcritFichierCache(dossier + "vide.JPG", QByteArray()));
  EXPECT_EQ(FichiersCache(dossier), (QStringList{"a.JPG", "b.JPG/"}));
}

TEST(ThumbnailMaker, TheFolderSerialOfADiscNotMountedHereNamesFromTheWholePath)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  TChargeurFaux faux;
  TFabriqueVignettes f(faux.Chargeur());
  const TParamVignettes p{100, true, true, cache};
  EXPECT_EQ(VolumeDuDossier(0, d.Chemin()).nNumSerie, 0u);
  const TVolumeSerie v = VolumeDuDossier(0x1234ABCDu, d.Chemin());
  EXPECT_EQ(v.nNumSerie, 0x1234ABCDu);
  EXPECT_TRUE(v.cRacine.isEmpty());
  ASSERT_TRUE(f.Fabrique(p, v, d.Chemin(), "300x400.JPG", 9, 3)->lOK);
  EXPECT_TRUE(QFileInfo::exists(NomFichierCache(cache, 0x1234ABCDu, {}, d.Chemin() + "300x400.JPG")));
}
