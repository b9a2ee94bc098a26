#include "platform/files/ByteReader.h"
#include "platform/jpeg/DecodeBudget.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/jpeg/JpegCodec.h"

#include "JpegFixtures.h"
#include "TestSupport.h"
#include "JPEGImageTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <tuple>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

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
