#include "platform/files/ByteReader.h"
#include "platform/jpeg/DecodeBudget.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/jpeg/JpegCodec.h"

#include "JpegFixtures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

QColor Centre(const QImage& img)
{
  return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Colours that change from pixel to pixel, so that every coefficient of
// every block counts, and the halved colour planes' smoothing differs
// wherever a pixel lacks its neighbours.
QImage ImageDetaillee(int nLarg, int nHaut)
{
  QImage src(nLarg, nHaut, QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      src.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * x / 5 + y) & 255, ((y * 5) ^ x) & 255));
  return src;
}

// Where the first scan's coded data begin: after its SOS segment.
qsizetype DebutDesDonnees(const QByteArray& jpeg)
{
  const qsizetype i = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  return i < 0 ? -1 : i + 2 + ((uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]));
}

// A way of loading a file.
struct TChargement {
  const char* nom;
  bool (TJPEGImage::*charge)(const QString&);
};

// Progressive scans without successive approximation; the colour planes'
// AC coefficients last.
const std::vector<TScan> kSansApproximation = {
    {{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 5, 0, 0}, {{0}, 6, 63, 0, 0}, {{2}, 1, 63, 0, 0}, {{1}, 1, 63, 0, 0},
};

} // namespace

TEST(JPEGImage, LoadReadsTheHeaderAndDecodesAtEveryScale)
{
  // 101 x 61 makes every reduced size a rounding-up case.
  const QByteArray jpeg = JpegDe(ImageQuadrants(101, 61));
  struct Cas {
    TJPEGScale echelle;
    int nLarg, nHaut;
  } const cas[] = {{jsFullSize, 101, 61}, {jsHalf, 51, 31}, {jsQuarter, 26, 16}, {jsEighth, 13, 8}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.echelle);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(jpeg));
    EXPECT_EQ(j.ImageWidth(), 101);
    EXPECT_EQ(j.ImageHeight(), 61);
    EXPECT_FALSE(j.Grayscale());
    EXPECT_FALSE(j.ProgressiveEncoding());
    j.SetScale(c.echelle);
    EXPECT_EQ(j.Width(), c.nLarg);
    EXPECT_EQ(j.Height(), c.nHaut);
    const QImage img = j.Bitmap();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.size(), QSize(c.nLarg, c.nHaut));
    // Quadrants stay in place: red top-left, yellow bottom-right.
    EXPECT_TRUE(Proche(img.pixelColor(img.width() / 4, img.height() / 4), QColor(220, 0, 0), 30));
    EXPECT_TRUE(Proche(img.pixelColor(img.width() * 3 / 4, img.height() * 3 / 4), QColor(230, 230, 0), 30));
  }
}

TEST(JPEGImage, ColourSpacesDecodeToRGB)
{
  const QColor rouge(200, 30, 40);
  struct Cas {
    const char* nom;
    TEspaceJPEG espace;
    bool lProgressif;
    bool lGris;
    QColor attendu;
  } const cas[] = {
      {"ycbcr", TEspaceJPEG::RVB, false, false, rouge},
      {"progressive", TEspaceJPEG::RVB, true, false, rouge},
      {"grey", TEspaceJPEG::Gris, false, true, QColor(qGray(rouge.rgb()), qGray(rouge.rgb()), qGray(rouge.rgb()))},
      {"cmyk inverted (Adobe)", TEspaceJPEG::CMYKAdobe, false, false, rouge},
      {"cmyk plain", TEspaceJPEG::CMYKSimple, false, false, rouge},
      {"ycck", TEspaceJPEG::YCCK, false, false, rouge},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(JpegUni(24, 16, rouge, c.espace, c.lProgressif)));
    EXPECT_EQ(j.Grayscale(), c.lGris);
    EXPECT_EQ(j.ProgressiveEncoding(), c.lProgressif);
    const QImage img = j.Bitmap();
    ASSERT_EQ(img.size(), QSize(24, 16));
    EXPECT_TRUE(Proche(Centre(img), c.attendu)) << Centre(img).name().toStdString();
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 255);
  }
}

TEST(JPEGImage, DamagedDataFailWithoutEndingTheProgram)
{
  const QByteArray bon = JpegUni(64, 64, QColor(0, 0, 200));
  struct Cas {
    const char* nom;
    QByteArray octets;
  } const cas[] = {
      {"empty", QByteArray()},
      {"not a jpeg", QByteArray(300, 'x')},
      {"start of image only", QByteArray("\xFF\xD8", 2)},
      {"cut inside the header", bon.left(40)},
      {"size 0 in the frame header", AvecTailleSOF(bon, 0, 64)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    EXPECT_FALSE(j.LoadFromData(c.octets));
    EXPECT_TRUE(j.Empty());
    EXPECT_FALSE(j.Decode());
    EXPECT_TRUE(j.Bitmap().isNull());
  }
}

TEST(JPEGImage, TruncatedScanStillGivesAPicture)
{
  // Fine stripes so that the scan, not the tables, makes most of the file.
  QImage src(128, 128, QImage::Format_RGB32);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      src.setPixel(x, y, y < 16 ? qRgb(0, 160, 0) : ((x ^ y) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)));
  const QByteArray jpeg = JpegDe(src);
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(jpeg.left(jpeg.size() / 2)));
  const QImage img = j.Bitmap();
  ASSERT_EQ(img.size(), QSize(128, 128));
  EXPECT_TRUE(Proche(img.pixelColor(8, 4), QColor(0, 160, 0)));
  // ... and says that part of it is missing, which a whole file, or one
  // that lacks only its end-of-image marker, does not.
  EXPECT_TRUE(j.DecodageIncomplet());
  for (const QByteArray& entier : {jpeg, jpeg.chopped(2)}) {
    ASSERT_TRUE(j.LoadFromData(entier));
    ASSERT_TRUE(j.Decode());
    EXPECT_FALSE(j.DecodageIncomplet());
  }
}

TEST(JPEGImage, AZoneDecodedAloneHasTheWholeDecodesPixels)
{
  const QImage src = ImageDetaillee(301, 203);
  for (const bool lProgressif : {false, true}) {
    SCOPED_TRACE(lProgressif ? "progressive" : "baseline");
    // Cut data: the rows that were there and the grey after them, as whole.
    // Cut before its colour planes' refining scans, a progressive picture
    // is smoothed from the neighbouring blocks' DC values, up to two blocks
    // away.
    const QByteArray octets = JpegDe(src, lProgressif);
    for (const bool lCoupe : {false, true}) {
      SCOPED_TRACE(lCoupe ? "cut" : "whole");
      TJPEGImage j;
      ASSERT_TRUE(j.LoadFromData(lCoupe ? octets.left(octets.size() / (lProgressif ? 4 : 2)) : octets));
      const QImage entiere = j.Bitmap();
      ASSERT_EQ(entiere.size(), src.size());
      // Whatever the scale set, the zone is at full size.
      j.SetScale(jsQuarter);
      struct Cas {
        QRect zone, attendue;
      } const cas[] = {
          {{0, 0, 16, 16}, {0, 0, 16, 16}},
          {{37, 21, 100, 77}, {37, 21, 100, 77}},
          {{17, 1, 1, 1}, {17, 1, 1, 1}},
          {{250, 150, 51, 53}, {250, 150, 51, 53}},
          {{290, 190, 40, 40}, {290, 190, 11, 13}},
          {{-5, 100, 30, 103}, {0, 100, 25, 103}},
          {{1, 1, 299, 201}, {1, 1, 299, 201}},
          // Left and top edges on a block's edge (libjpeg would start there),
          // and 23 columns past one, as the middle of a wide picture falls.
          {{32, 48, 60, 40}, {32, 48, 60, 40}},
          {{71, 64, 90, 70}, {71, 64, 90, 70}},
          {{160, 96, 141, 107}, {160, 96, 141, 107}},
      };
      for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("zone at %1, %2").arg(c.zone.x()).arg(c.zone.y()).toStdString());
        const QImage z = j.Zone(c.zone);
        ASSERT_EQ(z.size(), c.attendue.size());
        EXPECT_EQ(z.format(), QImage::Format_RGB32);
        EXPECT_EQ(z, entiere.copy(c.attendue));
      }
      EXPECT_TRUE(j.Zone(QRect(301, 0, 10, 10)).isNull());
      EXPECT_TRUE(j.Zone(QRect()).isNull());
      // Nothing is kept: the picture at the scale set is as before.
      EXPECT_EQ(j.Bitmap().size(), QSize(76, 51));
    }
  }

  // Other colour spaces come out as RGB.
  TJPEGImage cmyk;
  ASSERT_TRUE(cmyk.LoadFromData(JpegUni(64, 48, QColor(200, 30, 40), TEspaceJPEG::CMYKAdobe)));
  const QImage z = cmyk.Zone(QRect(20, 10, 30, 30));
  ASSERT_EQ(z.size(), QSize(30, 30));
  EXPECT_EQ(z, cmyk.Bitmap().copy(20, 10, 30, 30));
  EXPECT_TRUE(Proche(z.pixelColor(15, 15), QColor(200, 30, 40)));
  TJPEGImage vide;
  EXPECT_TRUE(vide.Zone(QRect(0, 0, 4, 4)).isNull());
}

TEST(JPEGImage, HeaderOfMoreThanAHundredMillionPixelsIsRefused)
{
  const QByteArray bon = JpegUni(16, 16, Qt::white);
  TJPEGImage j;
  EXPECT_TRUE(j.LoadFromData(AvecTailleSOF(bon, 10000, 10000)));  // exactly the limit: header accepted
  EXPECT_FALSE(j.LoadFromData(AvecTailleSOF(bon, 10000, 10001)));
  EXPECT_FALSE(j.LoadFromData(AvecTailleSOF(bon, 65535, 65535)));
  EXPECT_EQ(j.ImageWidth(), 10000);  // the refused loads left the image as it was
}

TEST(JPEGImage, OversizedDataAreRefusedUnread)
{
  // A real header at the start of a sparse 600 MB file.
  TDossierTemp d;
  const QString chemin = d.Ecrit("enorme.jpg", JpegUni(16, 16, Qt::white));
  QFile f(chemin);
  ASSERT_TRUE(f.resize(600LL * 1024 * 1024));
  TJPEGImage j;
  EXPECT_FALSE(j.LoadFromFile(chemin));
  ASSERT_TRUE(f.resize(4096));
  EXPECT_TRUE(j.LoadFromFile(chemin));
}

namespace {

// The frame header of a one-component progressive file rewritten to declare
// nComposantes full-resolution components; its scans still name the first
// only, so libjpeg reads the header.
QByteArray AvecComposantes(const QByteArray& gris, int nComposantes)
{
  const qsizetype i = gris.indexOf(QByteArray("\xFF\xC2", 2));
  const qsizetype nLong = (uchar(gris[i + 2]) << 8) | uchar(gris[i + 3]);
  QByteArray sof = gris.mid(i, 2 + 8);
  const int nNouvelle = 8 + 3 * nComposantes;
  sof[2] = char(nNouvelle >> 8);
  sof[3] = char(nNouvelle & 0xFF);
  sof[9] = char(nComposantes);
  for (int c = 1; c <= nComposantes; ++c)
    sof += QByteArray(1, char(c)) + '\x11' + '\0';
  return gris.left(i) + sof + gris.mid(i + 2 + nLong);
}

} // namespace

TEST(JPEGImage, ProgressivePicturesUnderThePixelLimitDecode)
{
  // A progressive file keeps every coefficient of the picture while it is
  // read: some 290 MB for these genuine pictures, which must still decode.
  const struct {
    const char* nom;
    QByteArray octets;
  } cas[] = {
      {"4:2:0, 12000 x 8000", JpegUni(12000, 8000, Qt::white, TEspaceJPEG::RVB, true)},
      {"4:4:4, 8000 x 6000", JpegUni(8000, 6000, Qt::white, TEspaceJPEG::RVB444, true)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(c.octets));
    EXPECT_TRUE(j.ProgressiveEncoding());
    j.SetScale(jsEighth);
    EXPECT_TRUE(j.Decode());
    EXPECT_FALSE(j.DecodageIncomplet());
    EXPECT_EQ(j.Bitmap().size(), QSize(j.Width(), j.Height()));
    EXPECT_TRUE(Proche(Centre(j.Bitmap()), Qt::white));
  }
}

// Every 8 x 8 block of every component costs at least one bit of coded
// data: a file whose scans hold fewer bytes of it than the blocks of its
// claimed picture / 8 is damaged, and is refused before anything is
// allocated for the picture (its budget is never asked).
TEST(JPEGImage, CodedDataTooFewForTheClaimedPictureAreRefusedUnallocated)
{
  // A genuine 4:2:0 picture of 4000 x 3000: 187,500 + 2 x 47,000 blocks,
  // so at least 35,188 bytes of coded data.
  const QByteArray vrai = JpegUni(4000, 3000, Qt::white, TEspaceJPEG::RVB, true);
  const qsizetype nDebut = DebutDesDonnees(vrai);
  ASSERT_GT(nDebut, 0);
  constexpr qsizetype kMin = (187'500 + 2 * 47'000 + 7) / 8;
  ASSERT_GT(vrai.size() - nDebut, kMin);
  // Padding between the scans codes no block; zeros inside a scan are
  // coded data, which decode to something.
  const QByteArray minuscule = JpegProgressifMinuscule();
  const qsizetype nApresScan1 = FinsDesScans(minuscule)[0];
  struct Cas {
    const char* nom;
    QByteArray octets;
    bool lDecode;
  } const cas[] = {
      {"586-byte progressive claiming 10000 x 10000", minuscule, false},
      {"the same padded to 600,000 bytes by comments between its scans",
       AvecCommentaires(minuscule, nApresScan1, 600'000 - minuscule.size()), false},
      {"the same padded to 600,000 bytes by zeros inside its first scan",
       AvecZerosDansLePremierScan(minuscule, 600'000 - minuscule.size()), true},
      {"progressive grey 16 x 16 claiming 10000 x 10000",
       AvecTailleSOF(JpegUni(16, 16, Qt::white, TEspaceJPEG::Gris, true), 10000, 10000), false},
      {"baseline 16 x 16 claiming 4000 x 3000", AvecTailleSOF(JpegUni(16, 16, Qt::white), 4000, 3000), false},
      {"genuine 4000 x 3000", vrai, true},
      {"genuine, cut to the blocks / 8", vrai.left(nDebut + kMin), true},
      {"genuine, cut one byte below", vrai.left(nDebut + kMin - 1), false},
  };
  ASSERT_EQ(JpegProgressifMinuscule().size(), 586);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBudgetDecodage budget(1ull << 30);
    TJPEGImage j;
    j.SetBudget(&budget);
    ASSERT_TRUE(j.LoadFromData(c.octets));  // the header alone is fine
    j.SetScale(jsEighth);
    EXPECT_EQ(j.Decode(), c.lDecode);
    EXPECT_EQ(budget.Pic() > 0, c.lDecode);
    EXPECT_EQ(budget.EnCours(), 0u);
  }
  // Read from the file as it decodes (a file of more than 1 MB): the same
  // count, up to the end-of-image marker, whatever follows the picture.
  TDossierTemp d;
  const QByteArray suite(2'000'000, 'z');
  for (const auto& [nom, octets, lDecode] :
       {std::tuple{"586 bytes and a long trail", JpegProgressifMinuscule() + suite, false},
        std::tuple{"586 bytes with 2 MB of comments between its scans",
                   AvecCommentaires(minuscule, nApresScan1, 2'000'000), false},
        std::tuple{"genuine, cut below, and a long trail",
                   vrai.left(nDebut + kMin - 1) + QByteArray("\xFF\xD9", 2) + suite, false},
        std::tuple{"genuine, cut to the blocks / 8, and a long trail",
                   vrai.left(nDebut + kMin) + QByteArray("\xFF\xD9", 2) + suite, true},
        std::tuple{"genuine and a long trail", vrai + suite, true}}) {
    SCOPED_TRACE(nom);
    TBudgetDecodage budget(1ull << 30);
    TJPEGImage j;
    j.SetBudget(&budget);
    ASSERT_TRUE(j.LoadFromFileDeferred(d.Ecrit("differe.jpg", octets)));
    j.SetScale(jsEighth);
    EXPECT_EQ(j.Decode(), lDecode);
    EXPECT_EQ(budget.Pic() > 0, lDecode);
  }
}

TEST(JPEGImage, LibjpegMemoryIsCappedBeyondWhatThePixelLimitNeeds)
{
  // Ten full-resolution components of 10000 x 10000 pixels would need 2 GB
  // of coefficients, more than any picture under the pixel limit does:
  // decoding fails at once and cleanly.
  // Coded data enough for such a picture, so that the memory cap is what
  // refuses it.
  const QByteArray dix =
      AvecDonneesEnPlus(AvecComposantes(JpegUni(16, 16, Qt::white, TEspaceJPEG::Gris, true), 10), 2'000'000);
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(AvecTailleSOF(dix, 10000, 10000)));
  j.SetScale(jsEighth);
  EXPECT_FALSE(j.Decode());
  EXPECT_FALSE(j.Decode());  // not retried, still false
}

TEST(JPEGImage, LoadsExactlyNBytesOfAReaderOrAStream)
{
  const QByteArray jpeg = JpegUni(20, 10, Qt::blue);
  const QByteArray fichier = QByteArray(100, 'a') + jpeg + QByteArray(50, 'z');
  {
    auto f = TLecteurOctets::DeMemoire(fichier);
    ASSERT_TRUE(f->Place(100));
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromReader(*f, uint64_t(jpeg.size())));
    EXPECT_EQ(j.Data(), jpeg);
    EXPECT_EQ(j.Width(), 20);
    ASSERT_TRUE(f->Place(100));
    EXPECT_FALSE(j.LoadFromReader(*f, uint64_t(jpeg.size()) + 51));  // runs past the end
    EXPECT_EQ(f->Position(), 100u);
    EXPECT_FALSE(j.LoadFromReader(*f, UINT64_MAX));
  }
  {
    QBuffer b;
    b.setData(fichier);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    b.seek(100);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromStream(b, jpeg.size()));
    EXPECT_EQ(j.Data(), jpeg);
    b.seek(100);
    EXPECT_FALSE(j.LoadFromStream(b, fichier.size()));
  }
}

TEST(JPEGImage, AFileThatIsNoJpegIsRefusedFromItsFirstBytes)
{
  // Large files named .jpg: only their start is read before they are refused.
  const QByteArray jfif = JpegUni(8, 8, Qt::white).left(20);  // start of image and the APP0 segment
  const struct {
    const char* nom;
    QByteArray debut;
  } cas[] = {
      {"no start of image", QByteArray("GIF89a")},
      {"start of image, then no marker", QByteArray("\xFF\xD8\0\0", 4)},
      {"start of image, then a scan", QByteArray("\xFF\xD8\xFF\xDA\0\x08", 6)},
      {"start of image, then a marker without length", QByteArray("\xFF\xD8\xFF\xD0\0\x08", 6)},
      {"first segment of length 1", QByteArray("\xFF\xD8\xFF\xE0\0\x01", 6)},
      {"first segment, then a marker libjpeg does not know", jfif + QByteArray("\xFF\xF0\0\x04xx", 6)},
  };
  TDossierTemp d;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString chemin = d.Ecrit("x.jpg", c.debut);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.resize(64LL * 1024 * 1024));  // sparse
    auto f = TLecteurOctets::OuvreFichier(chemin);
    ASSERT_TRUE(f);
    TJPEGImage j;
    EXPECT_FALSE(j.LoadFromReader(*f, f->Taille()));
    EXPECT_LE(f->OctetsLus(), 256u * 1024);
    EXPECT_EQ(f->Position(), 0u);
  }
  // A first segment that runs past the data.
  TJPEGImage j;
  EXPECT_FALSE(j.LoadFromData(QByteArray("\xFF\xD8\xFF\xE0\x01\0", 6) + QByteArray(200, '\0')));
}

TEST(JPEGImage, DataStopAtTheEndOfImageMarker)
{
  QImage bruit(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < bruit.height(); ++y)
    for (int x = 0; x < bruit.width(); ++x)
      bruit.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
  // A thumbnail in APP1 holds an end-of-image marker of its own; so do the
  // bytes after the picture.
  const QByteArray vignette = QByteArray("Exif\0\0", 6) + JpegUni(16, 16, Qt::red);
  QByteArray avecVignette = JpegDe(bruit);
  avecVignette.insert(2, QByteArray("\xFF\xE1", 2) + char((vignette.size() + 2) >> 8) + char((vignette.size() + 2) & 0xFF) +
                             vignette);
  const struct {
    const char* nom;
    QByteArray jpeg;
  } cas[] = {
      {"baseline", JpegDe(bruit)},
      {"progressive: segments between the scans", JpegDe(bruit, true)},
      {"an end marker inside a header segment", avecVignette},
      {"a small picture", JpegUni(8, 8, Qt::blue)},
  };
  TDossierTemp d;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QByteArray apres = JpegUni(40, 40, Qt::green) + QByteArray(5000, '\xFF');
    const QString chemin = d.Ecrit("x.jpg", c.jpeg + apres);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.resize(32LL * 1024 * 1024));  // and a video, say
    auto f = TLecteurOctets::OuvreFichier(chemin);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromReader(*f, f->Taille()));
    EXPECT_EQ(j.Data(), c.jpeg);
    EXPECT_EQ(f->Position(), uint64_t(c.jpeg.size()));
    EXPECT_LE(f->OctetsLus(), uint64_t(c.jpeg.size()) + 1024 * 1024);
    EXPECT_FALSE(j.Bitmap().isNull());
  }
  // Without an end marker, all the bytes given.
  const QByteArray coupe = JpegDe(bruit).chopped(2);
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(coupe));
  EXPECT_EQ(j.Data(), coupe);
}

TEST(JPEGImage, AssignedBitmapIsSavedAsBaselineQuality90)
{
  TDossierTemp d;
  QImage src = ImageQuadrants(40, 30);
  TJPEGImage j;
  ASSERT_TRUE(j.Assign(src));
  EXPECT_EQ(j.Width(), 40);
  EXPECT_EQ(j.Bitmap().pixel(5, 5), src.pixel(5, 5));  // the bitmap itself, not a re-decoding
  const QString chemin = d.Chemin() + "t.jpg";
  ASSERT_TRUE(j.SaveToFile(chemin));
  const QByteArray octets = LitFichier(chemin);
  EXPECT_EQ(octets, j.Data());
  ASSERT_GT(octets.size(), 4);
  EXPECT_EQ(uchar(octets[0]), 0xFF);
  EXPECT_EQ(uchar(octets[1]), 0xD8);
  EXPECT_TRUE(octets.contains(QByteArray("\xFF\xC0", 2)));  // baseline frame
  EXPECT_FALSE(octets.contains(QByteArray("\xFF\xC2", 2)));
  // Quality 90 scales the standard tables to 20 %: the first luminance
  // entry, 16, becomes 3.
  const qsizetype nDQT = octets.indexOf(QByteArray("\xFF\xDB", 2));
  ASSERT_GE(nDQT, 0);
  EXPECT_EQ(uchar(octets[nDQT + 5]), 3);

  TJPEGImage relu;
  ASSERT_TRUE(relu.LoadFromFile(chemin));
  EXPECT_EQ(relu.Width(), 40);
  EXPECT_EQ(relu.Height(), 30);
  EXPECT_TRUE(Proche(relu.Bitmap().pixelColor(5, 5), QColor(220, 0, 0), 20));

  EXPECT_FALSE(TJPEGImage().SaveToFile(d.Chemin() + "vide.jpg"));
  EXPECT_FALSE(j.SaveToFile(d.Chemin() + "pas/de/dossier.jpg"));
  EXPECT_FALSE(TJPEGImage().Assign(QImage()));
}

TEST(JPEGImage, CopiesShareTheCompressedDataAndKeepTheirOwnScale)
{
  TJPEGImage a;
  ASSERT_TRUE(a.LoadFromData(JpegUni(80, 40, Qt::red)));
  TJPEGImage b = a;
  EXPECT_EQ(b.Data().constData(), a.Data().constData());
  b.SetScale(jsQuarter);
  EXPECT_EQ(b.Width(), 20);
  EXPECT_EQ(a.Width(), 80);
  EXPECT_EQ(b.Bitmap().width(), 20);
  EXPECT_EQ(a.Bitmap().width(), 80);
}

TEST(JPEGImage, DrawAndStretchDraw)
{
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(JpegUni(10, 10, QColor(0, 0, 255))));
  QImage toile(40, 20, QImage::Format_RGB32);
  toile.fill(Qt::white);
  {
    QPainter p(&toile);
    EXPECT_TRUE(j.Draw(p, 0, 0));
    EXPECT_TRUE(j.StretchDraw(p, QRect(20, 0, 20, 20)));
    EXPECT_FALSE(TJPEGImage().Draw(p, 0, 0));
  }
  EXPECT_TRUE(Proche(toile.pixelColor(5, 5), QColor(0, 0, 255)));
  EXPECT_TRUE(Proche(toile.pixelColor(5, 15), Qt::white, 0));
  EXPECT_TRUE(Proche(toile.pixelColor(30, 15), QColor(0, 0, 255)));
}

namespace {

// The JPEG with segments of filler after its start-of-image marker, so that
// its file passes nOctets bytes however small the picture is.
QByteArray AvecRemplissage(const QByteArray& jpeg, qsizetype nOctets)
{
  QByteArray r = jpeg.left(2);
  for (int i = 0; r.size() < nOctets; ++i)
    r += QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFD, char('a' + i % 26));
  return r + jpeg.mid(2);
}

} // namespace

// A large file loaded on demand keeps only its header in memory and reads
// its data in steps at each decoding; one read whole in one step keeps its
// bytes in a buffer of its own. Either way the pixels, the parts, the data
// and the header are those of the same data loaded in memory, at every
// scale, past segments that the decoder skips across its steps, for a
// progressive picture and a cut one too; what trails the picture is not
// taken, and the data handed out outlive the picture.
TEST(JPEGImage, FileLoadsDecodeAsTheDataInMemoryDo)
{
  QImage bruit(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < bruit.height(); ++y)
    for (int x = 0; x < bruit.width(); ++x)
      bruit.setPixel(x, y, qRgb((x * 37 + y * 11) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
  const qsizetype nGrand = qsizetype(TJPEGImage::kOctetsDifferes) + 100000;
  const QByteArray base = AvecRemplissage(JpegDe(bruit), nGrand);
  const struct {
    const char* nom;
    QByteArray jpeg;
    QByteArray apres;
  } cas[] = {
      {"baseline", base, {}},
      {"progressive", AvecRemplissage(JpegDe(bruit, true), nGrand), {}},
      {"cut in its scan", base.left(base.size() - 3000), {}},
      {"followed by another picture", base, JpegUni(40, 40, Qt::green) + QByteArray(200000, '\x11')},
  };
  const TChargement facons[] = {
      {"left in the file", &TJPEGImage::LoadFromFileDeferred},
      {"read whole", &TJPEGImage::LoadFromFileWhole},
  };
  TDossierTemp d;
  for (const auto& f : facons)
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(f.nom) + ", " + c.nom);
      const QString chemin = d.Ecrit("grand.jpg", c.jpeg + c.apres);
      TJPEGImage entier, lue;
      ASSERT_TRUE(entier.LoadFromData(c.jpeg));
      ASSERT_TRUE((lue.*f.charge)(chemin));
      EXPECT_FALSE(lue.Empty());
      EXPECT_EQ(lue.ImageWidth(), 300);
      EXPECT_EQ(lue.ImageHeight(), 200);
      EXPECT_EQ(lue.ProgressiveEncoding(), entier.ProgressiveEncoding());
      for (TJPEGScale e : {jsEighth, jsFullSize, jsHalf}) {
        entier.SetScale(e);
        lue.SetScale(e);
        const QImage attendu = entier.Bitmap();
        ASSERT_FALSE(attendu.isNull()) << e;
        EXPECT_EQ(lue.Bitmap(), attendu) << e;
      }
      EXPECT_EQ(lue.Zone(QRect(33, 17, 150, 120)), entier.Zone(QRect(33, 17, 150, 120)));
      // A copy decodes once the picture is gone; its data outlive it.
      TJPEGImage copie = lue;
      lue.Clear();
      copie.SetScale(jsFullSize);
      entier.SetScale(jsFullSize);
      EXPECT_EQ(copie.Bitmap(), entier.Bitmap());
      const QByteArray donnees = copie.Data();
      copie.Clear();
      EXPECT_EQ(donnees, entier.Data());
    }
}

// A file cut short between the check of its header and the reading of its
// bytes (another program rewriting it, a drive pulled out) fails to load
// whole: no picture is made of a buffer part of which was never read.
TEST(JPEGImage, AFileCutShortOnceOpenedFailsToLoadWhole)
{
  // Larger than the header's first reading takes at once.
  const QByteArray jpeg = JpegDe(ImageDetaillee(1200, 900));
  ASSERT_GT(jpeg.size(), 128 * 1024);
  TDossierTemp d;
  const QString chemin = d.Chemin() + QStringLiteral("coupee.jpg");
  const struct {
    const char* nom;
    qsizetype nReste;
  } cas[] = {
      {"as it was", jpeg.size()},
      {"cut in its scan", jpeg.size() / 2},
      {"cut a byte short", jpeg.size() - 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    d.Ecrit("coupee.jpg", jpeg);
    std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(chemin);
    ASSERT_TRUE(f);
    ASSERT_EQ(::truncate(QFile::encodeName(chemin).constData(), off_t(c.nReste)), 0);
    TJPEGImage j;
    const bool lEntiere = c.nReste == jpeg.size();
    EXPECT_EQ(j.LoadFromReaderWhole(*f), lEntiere);
    EXPECT_EQ(j.Empty(), !lEntiere);
    if (lEntiere) {
      EXPECT_EQ(j.Data(), jpeg);
    }
  }
}

// The shared camera and damaged files, read whole as the viewer reads them,
// load, decode and give their parts as read in steps, or fail alike.
TEST(JPEGImage, SharedFilesReadWholeAsReadInSteps)
{
  const QString donnees = DonneesPartagees();
  if (donnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  int nLus = 0;
  for (const char* sous : {"real/", "hostile/"})
    for (const QString& n : QDir(donnees + sous).entryList({"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files, QDir::Name)) {
      SCOPED_TRACE(sous + n.toStdString());
      const QString chemin = donnees + sous + n;
      TJPEGImage parPas, entiere;
      const bool lOK = parPas.LoadFromFile(chemin);
      ASSERT_EQ(entiere.LoadFromFileWhole(chemin), lOK);
      if (!lOK)
        continue;
      ++nLus;
      EXPECT_EQ(entiere.ImageWidth(), parPas.ImageWidth());
      EXPECT_EQ(entiere.ImageHeight(), parPas.ImageHeight());
      const int w = parPas.ImageWidth(), h = parPas.ImageHeight();
      if (int64_t(w) * h > 16'000'000)
        continue;
      const QRect zone(w / 3, h / 3, std::min(w / 3 + 1, 256), std::min(h / 3 + 1, 256));
      EXPECT_EQ(entiere.Zone(zone), parPas.Zone(zone));
      const TJPEGScale e = w > 512 || h > 512 ? jsEighth : jsFullSize;
      parPas.SetScale(e);
      entiere.SetScale(e);
      EXPECT_EQ(entiere.Bitmap(), parPas.Bitmap());
      EXPECT_EQ(entiere.Data(), parPas.Data());
    }
  EXPECT_GT(nLus, 20);
}

// The data left in the file are those of the file as it was loaded: once it
// is replaced or changed, a new decoding fails (the pixels already decoded
// stay) and there are no data. A small file is read at once and needs its
// file no more.
TEST(JPEGImage, DeferredLoadNeedsTheSameFileAndSmallFilesAreReadAtOnce)
{
  TDossierTemp d;
  const QByteArray grand = AvecRemplissage(JpegUni(64, 48, Qt::red), qsizetype(TJPEGImage::kOctetsDifferes) + 1);
  for (const bool lRemplace : {true, false}) {
    SCOPED_TRACE(lRemplace ? "replaced" : "touched");
    const QString chemin = d.Ecrit("a.jpg", grand);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromFileDeferred(chemin));
    j.SetScale(jsHalf);
    ASSERT_FALSE(j.Bitmap().isNull());
    if (lRemplace) {
      ASSERT_TRUE(QFile::remove(chemin));
      d.Ecrit("a.jpg", grand);
    } else {
      ASSERT_TRUE(FixeDateModif(chemin, 3600));
    }
    EXPECT_EQ(j.Bitmap().size(), QSize(32, 24));
    j.SetScale(jsFullSize);
    EXPECT_FALSE(j.Decode());
    EXPECT_TRUE(j.Data().isEmpty());
  }
  const QByteArray petit = JpegUni(64, 48, Qt::blue);
  const QString chemin = d.Ecrit("b.jpg", petit);
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromFileDeferred(chemin));
  ASSERT_TRUE(QFile::remove(chemin));
  EXPECT_EQ(j.Data(), petit);
  EXPECT_TRUE(Proche(Centre(j.Bitmap()), Qt::blue));
  EXPECT_FALSE(j.LoadFromFileDeferred(chemin));
  EXPECT_FALSE(j.LoadFromFileDeferred(d.Ecrit("c.jpg", AvecRemplissage(QByteArray("\xFF\xD8\xFF\xD9", 4), 2000000))));
}

namespace {

// The same picture decoded at 1/8 from a progressive file and from the
// very coefficients in one sequential scan, and whether the progressive one
// says that anything was missing.
void CompareAuHuitiemeDuSequentiel(TJPEGImage& progressif, const QByteArray& sequentiel, bool lIncomplet = false)
{
  TJPEGImage reference;
  ASSERT_TRUE(reference.LoadFromData(sequentiel));
  ASSERT_FALSE(reference.ProgressiveEncoding());
  reference.SetScale(jsEighth);
  const QImage attendu = reference.Bitmap();
  ASSERT_FALSE(attendu.isNull());
  ASSERT_TRUE(progressif.ProgressiveEncoding());
  progressif.SetScale(jsEighth);
  EXPECT_TRUE(progressif.Bitmap() == attendu);
  EXPECT_EQ(progressif.DecodageIncomplet(), lIncomplet);
}

} // namespace

// At 1/8 libjpeg makes a block of a component sampled at the full rate one
// pixel from its DC coefficient alone, and a block of a halved colour plane
// (4:2:0) four pixels from all its coefficients: a progressive picture is
// read only until those are complete, the scans of other coefficients
// passed over, and its pixels are those of the whole decode of the same
// coefficients, in whatever order its scans bring them.
TEST(JPEGImage, AProgressivePictureAtAnEighthHasTheWholeDecodesPixels)
{
  const QImage src = ImageDetaillee(301, 203);
  // The DC coefficients in a scan per component, refined twice; the AC
  // coefficients refined once, the last after the DC is complete.
  const std::vector<TScan> dcParComposante = {
      {{0}, 0, 0, 0, 2},  {{1}, 0, 0, 0, 2},  {{2}, 0, 0, 0, 2},  {{0}, 1, 63, 0, 1}, {{1}, 1, 63, 0, 1},
      {{0}, 0, 0, 2, 1},  {{1}, 0, 0, 2, 1},  {{2}, 0, 0, 2, 1},  {{2}, 1, 63, 0, 1}, {{0}, 0, 0, 1, 0},
      {{1}, 0, 0, 1, 0},  {{2}, 0, 0, 1, 0},  {{0}, 1, 63, 1, 0}, {{1}, 1, 63, 1, 0}, {{2}, 1, 63, 1, 0},
  };
  const QByteArray yuv420 = JpegDe(src), yuv444 = JpegDe(src, false, TEspaceJPEG::RVB444);
  const struct {
    const char* nom;
    QByteArray jpeg;
    std::vector<TScan> scans;
    int nRedemarrage;
  } cas[] = {
      {"4:2:0, libjpeg's progression", yuv420, {}, 0},
      {"4:4:4, libjpeg's progression", yuv444, {}, 0},
      {"grey, libjpeg's progression", JpegDe(src, false, TEspaceJPEG::Gris), {}, 0},
      {"CMYK, libjpeg's progression", JpegDe(src, false, TEspaceJPEG::CMYKAdobe), {}, 0},
      {"4:4:4, DC scans per component", yuv444, dcParComposante, 0},
      {"4:2:0, DC scans per component", yuv420, dcParComposante, 0},
      {"4:2:0, no successive approximation", yuv420, kSansApproximation, 0},
      {"4:4:4, no successive approximation", yuv444, kSansApproximation, 0},
      {"4:4:4, a restart marker every row", yuv444, {}, 1},
      // The colour plane sampled above the luma, which then takes more than
      // its DC coefficient; and a factor of three, whose MCUs pad the planes
      // to other widths.
      {"chroma above the luma, 1x1 2x2 1x1", JpegEchantillonne(src, {{1, 1}, {2, 2}, {1, 1}}), {}, 0},
      {"odd factors, 3x2 1x1 1x1", JpegEchantillonne(src, {{3, 2}, {1, 1}, {1, 1}}), {}, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(JpegReecrit(c.jpeg, true, c.scans, c.nRedemarrage)));
    CompareAuHuitiemeDuSequentiel(j, JpegReecrit(c.jpeg, false));
  }

  // Read from the file in steps as decoding goes, also when the marker that
  // ends a scan passed over, or a stuffed byte inside it, begins in the
  // last byte of a step. The steps are of 64 KB, from where the last
  // segment that libjpeg skipped past the bytes held ends: a comment of
  // 64 KB before the scan's header, then one that brings the offset there.
  const QByteArray progressif =
      AvecRemplissage(JpegReecrit(yuv444, true), qsizetype(TJPEGImage::kOctetsDifferes) + 100000);
  const std::vector<qsizetype> fins = FinsDesScans(progressif);
  ASSERT_GE(fins.size(), 3u);
  // The second scan (the luminance's first AC coefficients) is passed over.
  const qsizetype nScan2 = progressif.indexOf(QByteArray("\xFF\xDA", 2), fins[0]);
  const qsizetype nBourre = progressif.indexOf(QByteArray("\xFF\x00", 2), nScan2);
  ASSERT_GT(nBourre, 0);
  ASSERT_LT(nBourre, fins[1]);
  const auto aLaFinDUnPas = [&](qsizetype nPos) {
    const qsizetype nPlus = (0xFFFF - (nPos - nScan2) % 0x10000 + 0x10000) % 0x10000;
    EXPECT_GE(nPlus, 4) << "the picture puts the byte too near the end of a step";
    return AvecCommentaires(progressif, nScan2, 0x10001 + nPlus);
  };
  TDossierTemp d;
  for (const auto& [nom, octets] : {std::pair{"progressive", progressif},
                                    std::pair{"a marker across two steps", aLaFinDUnPas(fins[1])},
                                    std::pair{"a stuffed byte across two steps", aLaFinDUnPas(nBourre)}}) {
    SCOPED_TRACE(nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromFileDeferred(d.Ecrit("grand.jpg", octets)));
    CompareAuHuitiemeDuSequentiel(j, JpegReecrit(yuv444, false));
  }
}

// Data that end before the coefficients that 1/8 takes are complete give
// the pixels of the coefficients they hold (libjpeg's smoothing of what is
// missing, which would look at the coefficients passed over, is not made);
// what a cut scan of other coefficients lacks takes nothing from the
// picture.
namespace {

// The data with nOctets bytes dropped before the restart marker that ends
// the nth restart interval (from 0) of their first scan, or replaced by as
// many bytes that code nothing sensible: a segment damaged up to its
// restart marker, after which the data go on.
QByteArray AvecSegmentAbime(const QByteArray& jpeg, int nIntervalle, qsizetype nOctets, bool lRemplace)
{
  qsizetype i = DebutDesDonnees(jpeg);
  for (int k = 0; i > 0; ++i) {
    if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) & 0xF8) == 0xD0 && k++ == nIntervalle)
      break;
  }
  if (i <= 0 || i - nOctets < DebutDesDonnees(jpeg))
    return {};
  return jpeg.left(i - nOctets) + (lRemplace ? QByteArray(nOctets, '\x5A') : QByteArray()) + jpeg.mid(i);
}

} // namespace

TEST(JPEGImage, ACutProgressivePictureAtAnEighthHasThePixelsOfItsCoefficients)
{
  const QImage src = ImageDetaillee(301, 203);
  // libjpeg's progression: the DC coefficients first, refined by the 7th
  // scan; the colour planes' last AC refinements in the 8th and 9th.
  const QByteArray yuv444 = JpegReecrit(JpegDe(src, false, TEspaceJPEG::RVB444), true);
  const QByteArray yuv420 = JpegReecrit(JpegDe(src), true);
  const std::vector<qsizetype> fins = FinsDesScans(yuv444), fins420 = FinsDesScans(yuv420);
  ASSERT_EQ(fins.size(), 10u);
  ASSERT_EQ(fins420.size(), 10u);
  const qsizetype nScan2 = yuv444.indexOf(QByteArray("\xFF\xDA", 2), fins[0]);
  const QByteArray avecRedemarrages = JpegReecrit(JpegDe(src, false, TEspaceJPEG::RVB444), true, {}, 1);
  const QByteArray arithmetique =
      JpegReecrit(JpegDe(src, false, TEspaceJPEG::RVB444), true, {}, 0, TCodage::Arithmetique);
  const QByteArray arithmetiqueRedemarrages =
      JpegReecrit(JpegDe(src, false, TEspaceJPEG::RVB444), true, {}, 1, TCodage::Arithmetique);
  const struct {
    const char* nom;
    QByteArray jpeg;
    bool lIncomplet;
  } cas[] = {
      {"cut inside its first scan", yuv444.left(fins[0] / 2 + 300), true},
      {"cut after its first scan", yuv444.left(fins[0]), false},
      {"cut inside a scan of other coefficients", yuv444.left((nScan2 + fins[1]) / 2), false},
      {"cut after the DC coefficients' last scan", yuv444.left(fins[6]), false},
      {"4:2:0, cut before a colour plane's last scan", yuv420.left(fins420[7]), false},
      {"DC coefficients only", JpegReecrit(JpegDe(src, false, TEspaceJPEG::RVB444), true,
                                           {{{0, 1, 2}, 0, 0, 0, 1}, {{0, 1, 2}, 0, 0, 1, 0}}),
       false},
      // The rows after the data end give nothing; after a damaged segment,
      // the data start again at its restart marker.
      {"a restart marker every row, cut inside its first scan",
       avecRedemarrages.left(FinsDesScans(avecRedemarrages)[0] / 2 + 300), true},
      {"a restart marker every row, a segment of its first scan cut short",
       AvecSegmentAbime(avecRedemarrages, 2, 20, false), true},
      {"arithmetic-coded, cut inside its first scan", arithmetique.left(FinsDesScans(arithmetique)[0] / 2 + 100),
       false},
      {"arithmetic-coded, a restart marker every row, a segment of its first scan spoilt",
       AvecSegmentAbime(arithmetiqueRedemarrages, 2, 20, true), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(c.jpeg));
    CompareAuHuitiemeDuSequentiel(j, JpegReecrit(c.jpeg, false), c.lIncomplet);
  }
}

namespace {

// A grey progressive file of nScans scans: the DC coefficients (refined by
// the last scan when lDCALaFin), then the AC coefficients one at a time,
// each in eight steps of successive approximation.
QByteArray JpegEnScans(int nScans, bool lDCALaFin)
{
  std::vector<TScan> scans = {{{0}, 0, 0, 0, lDCALaFin ? 1 : 0}};
  for (int k = 1; k < 64; ++k) {
    scans.push_back({{0}, k, k, 0, 7});
    for (int nBit = 7; nBit > 0; --nBit)
      scans.push_back({{0}, k, k, nBit, nBit - 1});
  }
  scans.resize(size_t(nScans - (lDCALaFin ? 1 : 0)));
  if (lDCALaFin)
    scans.push_back({{0}, 0, 0, 1, 0});
  return JpegReecrit(JpegDe(ImageDetaillee(64, 48), false, TEspaceJPEG::Gris), true, scans);
}

} // namespace

// A progressive file of thousands of small scans would have libjpeg walk
// the whole picture once a scan: a file of more than 500 scans is damaged.
// At 1/8 the scans after those that complete what that scale takes are
// never read, and count for nothing.
TEST(JPEGImage, AProgressiveFileOfMoreThan500ScansIsDamaged)
{
  const struct {
    const char* nom;
    QByteArray jpeg;
    TJPEGScale echelle;
    bool lDecode;
  } cas[] = {
      {"500 scans", JpegEnScans(500, false), jsQuarter, true},
      {"501 scans", JpegEnScans(501, false), jsQuarter, false},
      {"500 scans at 1/8, the last refining the DC coefficients", JpegEnScans(500, true), jsEighth, true},
      {"501 scans at 1/8, the last refining the DC coefficients", JpegEnScans(501, true), jsEighth, false},
      {"501 scans at 1/8, the first completing the DC coefficients", JpegEnScans(501, false), jsEighth, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TJPEGImage j;
    ASSERT_TRUE(j.LoadFromData(c.jpeg));
    j.SetScale(c.echelle);
    EXPECT_EQ(j.Decode(), c.lDecode);
  }
}

// Decoded at 1/8, a progressive picture keeps a DC coefficient a block of
// a component sampled at the full rate, not all 64, whatever its coding: it
// decodes within a cap on libjpeg's memory far below its whole coefficient
// buffer, which a decode at 1/4 needs.
TEST(JPEGImage, AtAnEighthAProgressivePictureKeepsItsDCCoefficientsAlone)
{
  // 4:4:4, 3000 x 2000: 3 x 93,750 blocks, 36 MB of coefficients.
  const QByteArray huffman = JpegUni(3000, 2000, QColor(200, 30, 40), TEspaceJPEG::RVB444, true);
  for (const QByteArray& jpeg : {huffman, JpegReecrit(huffman, true, {}, 0, TCodage::Arithmetique)}) {
    SCOPED_TRACE(jpeg == huffman ? "Huffman" : "arithmetic");
    constexpr long kCap = 4l << 20;
    QImage img;
    ASSERT_TRUE(jpeg::Decode(jpeg, 8, TJPEGImage::kPixelsMax, kCap, img));
    EXPECT_EQ(img.size(), QSize(375, 250));
    EXPECT_TRUE(Proche(Centre(img), QColor(200, 30, 40)));
    EXPECT_FALSE(jpeg::Decode(jpeg, 4, TJPEGImage::kPixelsMax, kCap, img));
    EXPECT_TRUE(jpeg::Decode(jpeg, 4, TJPEGImage::kPixelsMax, TJPEGImage::kMemoireMax, img));
  }
}

namespace {

// The marker of the first frame header (SOFn).
uchar MarqueurDeTrame(const QByteArray& jpeg)
{
  for (qsizetype i = 2; i + 1 < jpeg.size(); ++i) {
    const uchar m = uchar(jpeg[i + 1]);
    if (uchar(jpeg[i]) == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
      return m;
  }
  return 0;
}

} // namespace

// Arithmetic coding (SOF9, SOF10) may code a flat picture in a few bytes,
// far fewer than the blocks / 8 that Huffman codes need: a white 640 x 480
// picture is some 200 bytes. Loaded from memory, from its file in steps or
// read whole, an arithmetic-coded picture has the very pixels of the same
// coefficients Huffman-coded, at every scale (a progressive one at 1/8 read
// only until the coefficients that scale takes are complete) and in its
// parts.
TEST(JPEGImage, ArithmeticCodedPicturesHaveThePixelsOfTheirHuffmanCopies)
{
  const QByteArray blanche420 = JpegUni(640, 480, Qt::white);
  const QByteArray blanche444 = JpegUni(640, 480, Qt::white, TEspaceJPEG::RVB444);
  const QImage src = ImageDetaillee(301, 203);
  const QByteArray detail420 = JpegDe(src), detail444 = JpegDe(src, false, TEspaceJPEG::RVB444);
  const struct {
    const char* nom;
    QByteArray jpeg;
    bool lProgressif;
    std::vector<TScan> scans;
    int nRedemarrage;
    bool lBlanche = false;
  } cas[] = {
      {"white, 4:2:0, sequential", blanche420, false, {}, 0, true},
      {"white, 4:2:0, progressive", blanche420, true, {}, 0, true},
      {"white, 4:4:4, sequential", blanche444, false, {}, 0, true},
      {"white, 4:4:4, progressive", blanche444, true, {}, 0, true},
      {"detailed, 4:2:0, sequential", detail420, false, {}, 0},
      {"detailed, 4:2:0, progressive", detail420, true, {}, 0},
      {"detailed, 4:4:4, sequential", detail444, false, {}, 0},
      {"detailed, 4:4:4, progressive", detail444, true, {}, 0},
      {"detailed, 4:2:0, progressive without successive approximation", detail420, true, kSansApproximation, 0},
      {"detailed, 4:4:4, progressive, a restart marker every row", detail444, true, {}, 1},
      {"detailed, grey, progressive", JpegDe(src, false, TEspaceJPEG::Gris), true, {}, 0},
  };
  const TChargement facons[] = {
      {"in memory", &TJPEGImage::LoadFromFile},
      {"left in the file", &TJPEGImage::LoadFromFileDeferred},
      {"read whole", &TJPEGImage::LoadFromFileWhole},
  };
  TDossierTemp d;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QByteArray huffman = JpegReecrit(c.jpeg, c.lProgressif, c.scans, c.nRedemarrage);
    const QByteArray arithmetique = JpegReecrit(c.jpeg, c.lProgressif, c.scans, c.nRedemarrage, TCodage::Arithmetique);
    ASSERT_EQ(MarqueurDeTrame(arithmetique), c.lProgressif ? 0xCA : 0xC9);
    TJPEGImage reference;
    ASSERT_TRUE(reference.LoadFromData(huffman));
    const int nLarg = reference.ImageWidth(), nHaut = reference.ImageHeight();
    // Fewer bytes in all than the luminance's blocks / 8.
    if (c.lBlanche) {
      EXPECT_LT(arithmetique.size(), nLarg * nHaut / 64 / 8);
    }
    const QRect zone(37, 21, 100, 77);
    const QImage zoneAttendue = reference.Zone(zone);
    ASSERT_FALSE(zoneAttendue.isNull());
    for (const auto& f : facons) {
      SCOPED_TRACE(f.nom);
      // A file of more than 1 MB for its data to be left there.
      const QString chemin = d.Ecrit("arithmetique.jpg", f.charge == &TJPEGImage::LoadFromFileDeferred
                                                             ? AvecRemplissage(arithmetique, 1'100'000)
                                                             : arithmetique);
      TJPEGImage j;
      ASSERT_TRUE((j.*f.charge)(chemin));
      EXPECT_EQ(j.ImageWidth(), nLarg);
      EXPECT_EQ(j.ImageHeight(), nHaut);
      EXPECT_EQ(j.ProgressiveEncoding(), c.lProgressif);
      for (TJPEGScale e : {jsFullSize, jsHalf, jsQuarter, jsEighth}) {
        SCOPED_TRACE(e);
        reference.SetScale(e);
        j.SetScale(e);
        const QImage attendu = reference.Bitmap();
        ASSERT_FALSE(attendu.isNull());
        EXPECT_TRUE(j.Bitmap() == attendu);
        EXPECT_FALSE(j.DecodageIncomplet());
      }
      EXPECT_EQ(j.Zone(zone), zoneAttendue);
    }
  }
}

// Arithmetic decoding goes on past the end of the data as if fed zeros: a
// few hundred bytes whose frame claims 10000 x 10000 pixels are a whole
// picture to it, which no count of bytes tells from a flat genuine one.
// Such a file decodes (or fails) as a genuine one would, within what that
// takes at 1/8: never the whole coefficient buffer (600 MB at 4:4:4,
// 300 MB at 4:2:0), the components sampled at the full rate keeping their
// DC coefficients alone; whatever pads the file.
TEST(JPEGImage, ArithmeticCodedFilesClaimingHugePicturesTakeNoWholeCoefficientBuffer)
{
  const QByteArray progressif420 = JpegMinuscule(TCodage::Arithmetique, true, TEspaceJPEG::RVB);
  const qsizetype nApresScan1 = FinsDesScans(progressif420)[0];
  // The picture at 1/8 (6 MB), the rows libjpeg works on, and, when
  // progressive, the DC coefficients alone (9 MB at 4:4:4) and the halved
  // colour planes' every coefficient (100 MB at 4:2:0).
  constexpr uint64_t kMo = 1 << 20;
  const struct {
    const char* nom;
    QByteArray octets;
    uint64_t nPicMax;
  } cas[] = {
      {"sequential, 4:4:4", JpegMinuscule(TCodage::Arithmetique, false, TEspaceJPEG::RVB444), 16 * kMo},
      {"sequential, 4:2:0", JpegMinuscule(TCodage::Arithmetique, false, TEspaceJPEG::RVB), 16 * kMo},
      {"progressive, 4:4:4", JpegMinuscule(TCodage::Arithmetique, true, TEspaceJPEG::RVB444), 32 * kMo},
      {"progressive, 4:2:0", progressif420, 128 * kMo},
      {"progressive, 4:2:0, padded to 600,000 bytes by comments between its scans",
       AvecCommentaires(progressif420, nApresScan1, 600'000 - progressif420.size()), 128 * kMo},
      {"progressive, 4:2:0, padded to 600,000 bytes by zeros inside its first scan",
       AvecZerosDansLePremierScan(progressif420, 600'000 - progressif420.size()), 128 * kMo},
  };
  TDossierTemp d;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const bool lDiffere : {false, true}) {
      SCOPED_TRACE(lDiffere ? "left in its file" : "in memory");
      TBudgetDecodage budget(1ull << 30);
      TJPEGImage j;
      j.SetBudget(&budget);
      // Read from the file as it decodes, with a long trail after it.
      ASSERT_TRUE(lDiffere ? j.LoadFromFileDeferred(d.Ecrit("differe.jpg", c.octets + QByteArray(2'000'000, 'z')))
                           : j.LoadFromData(c.octets));
      j.SetScale(jsEighth);
      if (j.Decode()) {
        EXPECT_EQ(j.Bitmap().size(), QSize(1250, 1250));
      }
      EXPECT_GT(budget.Pic(), 0u);
      EXPECT_LE(budget.Pic(), c.nPicMax);
      EXPECT_EQ(budget.EnCours(), 0u);
    }
  }
}
