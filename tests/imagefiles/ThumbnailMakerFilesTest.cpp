// The thumbnail maker over real files, through the program's own loader.
#include <gtest/gtest.h>

#include "JpegFixtures.h"
#include "TestSupport.h"
#include "imagefiles/CacheNames.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/jpeg/DecodeBudget.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>

using namespace lv;

namespace {

void Ajoute16(QByteArray& b, unsigned v) { b += char(v >> 8); b += char(v); }
void Ajoute32(QByteArray& b, uint32_t v) { Ajoute16(b, v >> 16); Ajoute16(b, v & 0xFFFF); }

// The JPEG with an EXIF block whose IFD1 holds the given JPEG thumbnail.
QByteArray AvecVignetteExif(const QByteArray& jpeg, const QByteArray& vignette)
{
  QByteArray t("MM\0\x2A", 4);
  Ajoute32(t, 8);
  Ajoute16(t, 0);          // IFD0 without entries
  Ajoute32(t, 14);         // IFD1 right behind it
  Ajoute16(t, 3);
  const uint32_t nVig = 14 + 2 + 3 * 12 + 4;
  const unsigned entrees[3][3] = {{0x0103, 3, 6}, {0x0201, 4, nVig}, {0x0202, 4, unsigned(vignette.size())}};
  for (const auto& e : entrees) {
    Ajoute16(t, e[0]);
    Ajoute16(t, e[1]);
    Ajoute32(t, 1);
    if (e[1] == 3) { Ajoute16(t, e[2]); Ajoute16(t, 0); }
    else Ajoute32(t, e[2]);
  }
  Ajoute32(t, 0);
  t += vignette;
  QByteArray app1("\xFF\xE1", 2);
  Ajoute16(app1, unsigned(2 + 6 + t.size()));
  app1 += QByteArray("Exif\0\0", 6) + t;
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

QColor Centre(const TEnrContCell& e)
{
  const QImage img = e.imVig->Picture().Image();
  return img.pixelColor(img.width() / 2, img.height() / 2);
}

// The JPEG without its segments of the given marker.
QByteArray SansSegments(const QByteArray& jpeg, uchar nMarqueur)
{
  QByteArray r = jpeg.left(2);
  qsizetype i = 2;
  while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) != 0xDA) {
    const qsizetype n = 2 + ((uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]));
    if (uchar(jpeg[i + 1]) != nMarqueur)
      r += jpeg.mid(i, n);
    i += n;
  }
  return r + jpeg.mid(i);
}

// A yellow picture with some noise, so that its coded data make most of it.
QByteArray VignetteBruitee()
{
  QImage img(160, 120, QImage::Format_RGB32);
  QRandomGenerator g(7);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      img.setPixel(x, y, qRgb(220 + int(g.bounded(30)) - 15, 200 + int(g.bounded(30)) - 15, 20 + int(g.bounded(30))));
  return test::JpegDe(img);
}

// Sets the thumbnail workers' budget for one test, and puts it back.
struct TBudgetFixe {
  uint64_t nAvant = TBudgetDecodage::Vignettes().Total();
  explicit TBudgetFixe(uint64_t n)
  {
    TBudgetDecodage::Vignettes().FixeTotal(n);
    TBudgetDecodage::Vignettes().RemetPic();
  }
  ~TBudgetFixe() { TBudgetDecodage::Vignettes().FixeTotal(nAvant); }
};

} // namespace

TEST(ThumbnailMakerFiles, ExifThumbnailOrWholeFileAndTheCacheOfLargeSources)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  const QByteArray photo = test::JpegUni(1600, 1200, QColor(20, 60, 200));
  d.Ecrit("avec.JPG", AvecVignetteExif(photo, test::JpegUni(160, 120, QColor(220, 200, 20))));
  d.Ecrit("sans.jpg", photo);
  TFabriqueVignettes f;
  const TParamVignettes p{100, true, true, cache};

  const auto avec = f.Fabrique(p, {}, d.Chemin(), "avec.JPG", 1, 0);
  ASSERT_TRUE(avec->lOK);
  EXPECT_EQ(avec->imVig->Width(), 100);
  EXPECT_EQ(avec->imVig->Height(), 75);
  EXPECT_TRUE(test::Proche(Centre(*avec), QColor(220, 200, 20)));
  EXPECT_FALSE(QFileInfo::exists(NomFichierCache(cache, 0, {}, d.Chemin() + "avec.JPG")));  // 160 <= 300

  const auto sans = f.Fabrique(p, {}, d.Chemin(), "sans.jpg", 1, 0);
  ASSERT_TRUE(sans->lOK);
  EXPECT_EQ(sans->nType, 0);
  EXPECT_EQ(sans->imVig->Width(), 100);
  EXPECT_EQ(sans->imVig->Height(), 75);
  EXPECT_EQ(sans->nDecY, 13);
  EXPECT_TRUE(test::Proche(Centre(*sans), QColor(20, 60, 200)));
  ASSERT_TRUE(f.Travail().Picture().JPEG());
  EXPECT_EQ(f.Travail().Picture().JPEG()->Scale(), jsEighth);
  const QString cNomCache = NomFichierCache(cache, 0, {}, d.Chemin() + "sans.jpg");
  ASSERT_TRUE(QFileInfo::exists(cNomCache));

  // Found again while the image is unchanged.
  const auto encore = f.Fabrique(p, {}, d.Chemin(), "sans.jpg", 1, 0);
  ASSERT_TRUE(encore->lOK);
  EXPECT_TRUE(test::Proche(Centre(*encore), QColor(20, 60, 200)));

  // The image replaced since (the cache file an hour older): its own
  // thumbnail, written over the old one.
  d.Ecrit("sans.jpg", test::JpegUni(1600, 1200, QColor(200, 20, 20)));
  ASSERT_TRUE(test::FixeDateModif(cNomCache, 3600));
  const auto neuve = f.Fabrique(p, {}, d.Chemin(), "sans.jpg", 1, 0);
  ASSERT_TRUE(neuve->lOK);
  EXPECT_TRUE(test::Proche(Centre(*neuve), QColor(200, 20, 20)));
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromFile(cNomCache));
  EXPECT_TRUE(test::Proche(j.Bitmap().pixelColor(50, 37), QColor(200, 20, 20)));
}

// The EXIF thumbnail serves only when it decodes whole; otherwise the
// photograph is decoded (reduced) as for a JPEG without one, and its
// thumbnail cached as such (the size callback saw the photograph alone).
TEST(ThumbnailMakerFiles, AnExifThumbnailThatDoesNotDecodeWholeGivesWayToThePhotograph)
{
  const QColor bleu(20, 60, 200), jaune(220, 200, 20);
  const QByteArray photo = test::JpegUni(1600, 1200, bleu);
  const QByteArray bonne = test::JpegUni(160, 120, jaune);
  const QByteArray bruitee = VignetteBruitee();
  const struct {
    const char* nom;
    QByteArray vignette;
    bool lVignette;  // the thumbnail is shown, not the photograph
  } cas[] = {
      {"a thumbnail that decodes", bonne, true},
      {"one that lacks only its end-of-image marker", bonne.chopped(2), true},
      {"one without its quantisation tables", SansSegments(bonne, 0xDB), false},
      {"one cut inside its coded data", bruitee.left(bruitee.size() * 3 / 4), false},
      {"586 bytes claiming 10000 x 10000", test::JpegProgressifMinuscule(), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    test::TDossierTemp d;
    const QString cache = d.CreeDossier("Vignettes");
    d.Ecrit("photo.JPG", AvecVignetteExif(photo, c.vignette));
    TFabriqueVignettes f;
    const auto e = f.Fabrique(TParamVignettes{100, true, true, cache}, {}, d.Chemin(), "photo.JPG", 1, 0);
    ASSERT_TRUE(e->lOK);
    EXPECT_EQ(e->imVig->Width(), 100);
    EXPECT_EQ(e->imVig->Height(), 75);
    EXPECT_TRUE(test::Proche(Centre(*e), c.lVignette ? jaune : bleu, 20)) << Centre(*e).name().toStdString();
    EXPECT_EQ(QFileInfo::exists(NomFichierCache(cache, 0, {}, d.Chemin() + "photo.JPG")), !c.lVignette);
    if (!c.lVignette) {
      ASSERT_TRUE(f.Travail().Picture().JPEG());
      EXPECT_EQ(f.Travail().Picture().JPEG()->Scale(), jsEighth);
    }
  }
}

// Tiny progressive files whose frames claim huge pictures cost nothing:
// refused before anything is allocated for them, on every worker at once.
// The workers' decodes share one memory budget: large genuine pictures are
// decoded a few at a time within it, and one beyond the whole budget gets
// the placeholder.
TEST(ThumbnailMakerFiles, TinyFilesClaimingHugeFramesAndPicturesBeyondTheBudget)
{
  test::TDossierTemp d;
  const QByteArray minuscule = test::JpegProgressifMinuscule();
  ASSERT_EQ(minuscule.size(), 586);
  for (int i = 0; i < 8; ++i)
    d.Ecrit(QStringLiteral("minuscule%1.jpg").arg(i), minuscule + char('0' + i));
  // 4:4:4 progressive, 3000 x 2000: at 1/4 (thumbnails of 400), some
  // 40 MB while it decodes.
  const QByteArray grande = test::JpegUni(3000, 2000, QColor(20, 160, 20), test::TEspaceJPEG::RVB444, true);
  for (int i = 0; i < 6; ++i)
    d.Ecrit(QStringLiteral("grande%1.jpg").arg(i), grande);
  TParamVignettes p{100, true, false, {}};
  FixeNbOuvriersVignettes(8);
  auto lit = [&](const QString& cPrefixe, int n) {
    std::vector<std::unique_ptr<TEnrContCell>> e(static_cast<size_t>(n));
    FabriqueEnParallele(size_t(n), [&](size_t i, TFabriqueVignettes& f) {
      e[i] = f.Fabrique(p, {}, d.Chemin(), cPrefixe + QString::number(i) + ".jpg", 1, 0);
    });
    return e;
  };
  {
    TBudgetFixe budget(1ull << 30);
    for (const auto& e : lit("minuscule", 8)) {
      EXPECT_FALSE(e->lOK);
      EXPECT_EQ(e->nType, 0);
    }
    EXPECT_EQ(TBudgetDecodage::Vignettes().Pic(), 0u) << "nothing was asked for them";
  }
  // Arithmetic-coded ones are whole pictures to the decoder, which goes on
  // past their data as if fed zeros: they decode as flat genuine pictures
  // of that size do, a few at a time within a budget far below their
  // whole coefficient buffers (300 MB at 4:2:0, 600 MB at 4:4:4).
  for (int i = 0; i < 8; ++i) {
    const bool lProgressif = i % 2 == 0;
    const test::TEspaceJPEG espace = i % 4 < 2 ? test::TEspaceJPEG::RVB : test::TEspaceJPEG::RVB444;
    d.Ecrit(QStringLiteral("arithmetique%1.jpg").arg(i),
            test::JpegMinuscule(test::TCodage::Arithmetique, lProgressif, espace) + char('0' + i));
  }
  {
    TBudgetFixe budget(256ull << 20);
    for (const auto& e : lit("arithmetique", 8)) {
      EXPECT_TRUE(e->lOK);
      EXPECT_EQ(e->imVig->Width(), 100);
      EXPECT_EQ(e->imVig->Height(), 100);
    }
    EXPECT_GT(TBudgetDecodage::Vignettes().Pic(), 0u);
  }
  p.nDimVig = 400;
  {
    // Room for two of them at once.
    TBudgetFixe budget(100ull << 20);
    for (const auto& e : lit("grande", 6)) {
      EXPECT_TRUE(e->lOK);
      EXPECT_TRUE(test::Proche(Centre(*e), QColor(20, 160, 20)));
    }
    EXPECT_GT(TBudgetDecodage::Vignettes().Pic(), 30ull << 20);
    EXPECT_LE(TBudgetDecodage::Vignettes().Pic(), 100ull << 20);
  }
  {
    TBudgetFixe budget(20ull << 20);
    const auto e = lit("grande", 1);
    EXPECT_FALSE(e[0]->lOK);
  }
  FixeNbOuvriersVignettes(0);
  EXPECT_EQ(TBudgetDecodage::Vignettes().EnCours(), 0u);
}

// Arithmetic coding may code a flat picture in far fewer bytes than
// Huffman codes need: such a photograph, or its EXIF thumbnail, is shown,
// not the placeholder.
TEST(ThumbnailMakerFiles, ArithmeticCodedFilesGiveTheirPictures)
{
  const QColor bleu(20, 60, 200), jaune(220, 200, 20);
  const auto arithmetique = [](const QByteArray& jpeg, bool lProgressif) {
    return test::JpegReecrit(jpeg, lProgressif, {}, 0, test::TCodage::Arithmetique);
  };
  const QByteArray photo = test::JpegUni(1600, 1200, bleu);
  const struct {
    const char* nom;
    QByteArray octets;
    QColor attendue;
  } cas[] = {
      {"white 640 x 480, sequential", arithmetique(test::JpegUni(640, 480, Qt::white), false), Qt::white},
      {"white 640 x 480, progressive", arithmetique(test::JpegUni(640, 480, Qt::white), true), Qt::white},
      {"1600 x 1200, progressive 4:4:4",
       arithmetique(test::JpegUni(1600, 1200, bleu, test::TEspaceJPEG::RVB444), true), bleu},
      {"an arithmetic-coded EXIF thumbnail",
       AvecVignetteExif(photo, arithmetique(test::JpegUni(160, 120, jaune), false)), jaune},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    test::TDossierTemp d;
    d.Ecrit("photo.jpg", c.octets);
    TFabriqueVignettes f;
    const auto e = f.Fabrique(TParamVignettes{100, true, false, {}}, {}, d.Chemin(), "photo.jpg", 1, 0);
    ASSERT_TRUE(e->lOK);
    EXPECT_EQ(e->imVig->Width(), 100);
    EXPECT_EQ(e->imVig->Height(), 75);
    EXPECT_TRUE(test::Proche(Centre(*e), c.attendue)) << Centre(*e).name().toStdString();
  }
}

TEST(ThumbnailMakerFiles, DamagedFilesGetThePlaceholderWithTheirTypeCode)
{
  test::TDossierTemp d;
  const QString cache = d.CreeDossier("Vignettes");
  const QByteArray coupe = test::JpegUni(1600, 1200, QColor(20, 60, 200)).left(120);
  struct { const char* nom; QByteArray octets; int32_t type; } cas[] = {
    {"coupe.JPG", coupe, 0},
    {"vide.jpeg", QByteArray(), 0},
    {"bruit.TIF", QByteArray(5000, '\x5A'), 1},
    {"bruit.DNG", QByteArray("II*\0\xFF\xFF\xFF\x7F", 8), 2},
    {"bruit.PSD", QByteArray("8BPS"), 3},
    {"bruit.NEF", QByteArray("MM\0*\0\0\0\x08\xFF\xFF", 10), 4},
    {"sansfichier.MRW", QByteArray(), 4},
  };
  TFabriqueVignettes f;
  const TParamVignettes p{100, true, true, cache};
  for (const auto& c : cas) {
    if (QByteArray(c.nom) != "sansfichier.MRW")
      d.Ecrit(c.nom, c.octets);
    const auto e = f.Fabrique(p, {}, d.Chemin(), c.nom, c.octets.size(), 7);
    EXPECT_FALSE(e->lOK) << c.nom;
    EXPECT_EQ(e->nType, c.type) << c.nom;
    EXPECT_EQ(e->nDecX, 1) << c.nom;
    EXPECT_EQ(e->nDecY, 1) << c.nom;
    EXPECT_EQ(e->imVig->Width(), 100) << c.nom;
    EXPECT_EQ(e->imVig->Height(), 100) << c.nom;
    EXPECT_EQ(e->cNomFic, c.nom);
    EXPECT_EQ(e->nDate, 7);
  }
  EXPECT_TRUE(QDir(cache).isEmpty());
}

TEST(ThumbnailMakerFiles, SharedCameraAndHostileFilesEachGiveARecord)
{
  const QString donnees = test::DonneesPartagees();
  if (donnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  TFabriqueVignettes f;
  const TParamVignettes p{100, true, false, {}};
  for (const char* sous : {"real/", "hostile/"}) {
    const QString dossier = donnees + sous;
    int nLus = 0;
    const QStringList noms = QDir(dossier).entryList(QDir::Files, QDir::Name);
    for (const QString& n : noms) {
      const auto e = f.Fabrique(p, {}, dossier, n, 0, 0);
      ASSERT_TRUE(e->imVig) << n.toStdString();
      EXPECT_LE(e->imVig->Width(), 100) << n.toStdString();
      EXPECT_LE(e->imVig->Height(), 100) << n.toStdString();
      EXPECT_GE(e->imVig->Width(), 1) << n.toStdString();
      EXPECT_GE(e->imVig->Height(), 1) << n.toStdString();
      nLus += e->lOK ? 1 : 0;
    }
    if (QByteArray(sous) == "real/") {
      EXPECT_GT(nLus, noms.size() / 2);
    }
  }
}
