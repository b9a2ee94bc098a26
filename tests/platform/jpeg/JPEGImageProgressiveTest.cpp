// The JPEG image class on progressive and arithmetic-coded files: at 1/8
// read only as far as the coefficients that scale takes, cut or damaged
// data, the cap on scans and on libjpeg's memory.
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

namespace {

// Progressive scans without successive approximation; the colour planes'
// AC coefficients last.
const std::vector<TScan> kSansApproximation = {
    {{0, 1, 2}, 0, 0, 0, 0}, {{0}, 1, 5, 0, 0}, {{0}, 6, 63, 0, 0}, {{2}, 1, 63, 0, 0}, {{1}, 1, 63, 0, 0},
};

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
  // (An arithmetic-coded one cut short decodes as its Huffman-coded copy:
  // ACutArithmeticCodedFileDecodesLikeItsHuffmanCopyCutAtTheSamePlace.)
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

namespace {

// The picture decoded at 1/1, at 1/8 and in a zone of 1/1 (null images for
// those that fail), loaded from data.
struct TTroisDecodes {
  bool lEntiere, lHuitieme, lZone;
};

TTroisDecodes TroisDecodes(const QByteArray& jpeg, const std::atomic<bool>* arret = nullptr)
{
  TJPEGImage j;
  if (!j.LoadFromData(jpeg))
    return {false, false, false};
  j.SetArret(arret);
  TJPEGImage huitieme = j;
  huitieme.SetScale(jsEighth);
  return {j.Decode(), huitieme.Decode(), !j.Zone(QRect(5, 5, 20, 20)).isNull()};
}

} // namespace

// A progressive file codes each coefficient once in a first scan, then
// refines it a bit at a time. Scans out of that order are no genuine
// file's, and libjpeg decodes each of them again over the whole picture:
// the file is damaged, whatever its coding. At 1/8 the scans after those
// that complete the DC coefficients are never read, and count for nothing.
TEST(JPEGImage, ScansOutOfOrderAreDamage)
{
  const QByteArray source = JpegDe(ImageDetaillee(64, 40), false, TEspaceJPEG::RVB444);
  for (const TCodage codage : {TCodage::Huffman, TCodage::Arithmetique}) {
    SCOPED_TRACE(codage == TCodage::Huffman ? "Huffman" : "arithmetic");
    // libjpeg's progression of 10 scans: the DC coefficients first (to
    // bit 1), AC ones, the DC coefficients' last bit (the 7th), more AC.
    const QByteArray progressif = JpegReecrit(source, true, {}, 0, codage);
    const size_t nScans = Scans(progressif).size();
    ASSERT_EQ(nScans, 10u);
    const struct {
      const char* nom;
      QByteArray jpeg;
      bool lAu8;  // decodes at 1/8
    } cas[] = {
        {"every DC coefficient's first scan twice", AvecScanRepete(progressif, 0, 1), false},
        {"every DC coefficient's first scan 1000 times", AvecScanRepete(progressif, 0, 999), false},
        {"a first scan of AC coefficients twice", AvecScanRepete(progressif, 1, 1), false},
        {"a first scan of AC coefficients 400 times", AvecScanRepete(progressif, 1, 399), false},
        {"the DC coefficients' last bit twice", AvecScanRepete(progressif, 6, 1), true},
        {"the last scan, a refinement of AC coefficients, twice", AvecScanRepete(progressif, nScans - 1, 1), true},
    };
    EXPECT_TRUE(TroisDecodes(progressif).lEntiere);
    for (const auto& c : cas) {
      SCOPED_TRACE(c.nom);
      const TTroisDecodes r = TroisDecodes(c.jpeg);
      EXPECT_FALSE(r.lEntiere);
      EXPECT_FALSE(r.lZone);
      EXPECT_EQ(r.lHuitieme, c.lAu8);
    }
  }
}

// Arithmetic-coded files whose scans, coded again and again, hold the data
// of a small picture while their frames claim a large one: fed zeros past
// the end of each scan's data, the decoder would decode every one of them
// over the whole claimed picture, for minutes. They are damaged.
TEST(JPEGImage, ArithmeticCodedFilesWhoseScansComeAgainFail)
{
  const struct {
    const char* nom;
    QByteArray jpeg;
  } cas[] = {
      {"4000 x 4000, the luminance's AC coefficients 496 times", JpegLentEnZone()},
      {"10000 x 10000, the DC coefficients' first scan 1000 times", JpegLentEnGrille()},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const TTroisDecodes r = TroisDecodes(c.jpeg);
    EXPECT_FALSE(r.lEntiere);
    EXPECT_FALSE(r.lHuitieme);
    EXPECT_FALSE(r.lZone);
  }
}

// A decode whose picture is no longer wanted (a closed viewer's) stops once
// its flag is set, in every way of decoding, whatever the coding; with the
// flag clear, the picture decodes as ever.
TEST(JPEGImage, ADecodeStopsOnceItsStopFlagIsSet)
{
  const QByteArray source = JpegDe(ImageDetaillee(301, 203));
  TDossierTemp d;
  for (const TCodage codage : {TCodage::Huffman, TCodage::Arithmetique})
    for (const bool lProgressif : {false, true}) {
      SCOPED_TRACE(testing::Message() << (codage == TCodage::Huffman ? "Huffman, " : "arithmetic, ")
                                      << (lProgressif ? "progressive" : "sequential"));
      const QByteArray jpeg = JpegReecrit(source, lProgressif, {}, 0, codage);
      std::atomic<bool> arret{false};
      const TTroisDecodes libre = TroisDecodes(jpeg, &arret);
      EXPECT_TRUE(libre.lEntiere && libre.lHuitieme && libre.lZone);
      arret = true;
      const TTroisDecodes arretees = TroisDecodes(jpeg, &arret);
      EXPECT_FALSE(arretees.lEntiere);
      EXPECT_FALSE(arretees.lHuitieme);
      EXPECT_FALSE(arretees.lZone);
      // Read from its file as it decodes.
      TJPEGImage differe;
      ASSERT_TRUE(differe.LoadFromFileDeferred(d.Ecrit("differe.jpg", AvecRemplissage(jpeg, 1'100'000))));
      differe.SetArret(&arret);
      EXPECT_FALSE(differe.Decode());
    }
}

namespace {

// The largest difference of a channel between two pictures of one size.
int EcartMax(const QImage& a, const QImage& b)
{
  if (a.size() != b.size())
    return 256;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      n = std::max({n, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return n;
}

// Where the data of the file are cut in scan nScan: after its nMarqueur-th
// restart marker (from 1).
qsizetype ApresRedemarrage(const QByteArray& jpeg, size_t nScan, int nMarqueur)
{
  const auto [nDebut, nFin] = Scans(jpeg).at(nScan);
  qsizetype i = nDebut + 2 + ((uchar(jpeg[nDebut + 2]) << 8) | uchar(jpeg[nDebut + 3]));
  for (; i + 1 < nFin; ++i) {
    const uchar m = uchar(jpeg[i + 1]);
    if (uchar(jpeg[i]) == 0xFF && m >= 0xD0 && m <= 0xD7 && --nMarqueur == 0)
      return i + 2;
  }
  return -1;
}

} // namespace

// Cut short, an arithmetic-coded file shows what its Huffman-coded copy cut
// at the same place shows: the rows its data hold, then what the scans
// before the cut gave (nothing in a sequential file: grey), and says it is
// incomplete. Fed zeros past the end, its decoder would make up
// coefficients, stripes of colour down to the bottom. Cut after the same
// restart marker, the two differ only around the MCU where the data end
// (each decoder makes up that one from nothing its own way).
TEST(JPEGImage, ACutArithmeticCodedFileDecodesLikeItsHuffmanCopyCutAtTheSamePlace)
{
  const QImage src = ImageDetaillee(301, 203);
  const struct {
    const char* nom;
    QByteArray jpeg;
    bool lProgressif;
    size_t nScan;     // the scan cut
    int nHautRangee;  // of its rows of MCUs, in pixels
  } cas[] = {
      {"sequential, 4:2:0", JpegDe(src), false, 0, 16},
      {"sequential, 4:4:4", JpegDe(src, false, TEspaceJPEG::RVB444), false, 0, 8},
      {"progressive, 4:4:4, cut in its fourth scan", JpegDe(src, false, TEspaceJPEG::RVB444), true, 3, 8},
      {"progressive, 4:2:0, cut in its first scan", JpegDe(src), true, 0, 16},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QByteArray huffman = JpegReecrit(c.jpeg, c.lProgressif, {}, 1);
    const QByteArray arithmetique = JpegReecrit(c.jpeg, c.lProgressif, {}, 1, TCodage::Arithmetique);
    constexpr int kRangees = 5;
    const qsizetype nH = ApresRedemarrage(huffman, c.nScan, kRangees);
    const qsizetype nA = ApresRedemarrage(arithmetique, c.nScan, kRangees);
    ASSERT_GT(nH, 0);
    ASSERT_GT(nA, 0);
    for (const TJPEGScale e : {jsFullSize, jsEighth}) {
      SCOPED_TRACE(e);
      // (At 1/1 libjpeg evens the blocks of a progressive picture cut after
      // its first scan by an account of the scans begun that its two
      // decoders do not keep alike.)
      if (e == jsFullSize && c.nScan > 0)
        continue;
      TJPEGImage h, a;
      ASSERT_TRUE(h.LoadFromData(huffman.left(nH)));
      ASSERT_TRUE(a.LoadFromData(arithmetique.left(nA)));
      h.SetScale(e);
      a.SetScale(e);
      const QImage ih = h.Bitmap(), ia = a.Bitmap();
      ASSERT_FALSE(ih.isNull());
      ASSERT_EQ(ia.size(), ih.size());
      EXPECT_EQ(a.DecodageIncomplet(), h.DecodageIncomplet());
      if (e == jsFullSize) {
        EXPECT_TRUE(a.DecodageIncomplet());
      }
      // The rows of MCUs above and below the one cut, and two blocks more
      // either way (the smoothing of a progressive picture's missing
      // coefficients reaches that far).
      const int nDiv = e == jsEighth ? 8 : 1;
      const int nHaut = (kRangees * c.nHautRangee - 16) / nDiv;
      const int nBas = ((kRangees + 1) * c.nHautRangee + 16 + nDiv - 1) / nDiv;
      const QRect haut(0, 0, ih.width(), nHaut), bas(0, nBas, ih.width(), ih.height() - nBas);
      // At 1/1 libjpeg evens the blocks of a progressive picture whose
      // refinements are missing: a few levels apart at most.
      const int nTolerance = c.lProgressif && e == jsFullSize ? 16 : 0;
      EXPECT_LE(EcartMax(ia.copy(haut), ih.copy(haut)), nTolerance);
      EXPECT_LE(EcartMax(ia.copy(bas), ih.copy(bas)), nTolerance);
    }
  }
}

// The same without restart markers, cut to 60 % of its bytes: from below
// the cut down to the bottom, grey as in its Huffman-coded copy cut so.
TEST(JPEGImage, ACutArithmeticCodedFileIsGreyBelowTheCutAsItsHuffmanCopyIs)
{
  const QByteArray source = JpegDe(ImageDetaillee(301, 203));
  const QByteArray huffman = JpegReecrit(source, false);
  const QByteArray arithmetique = JpegReecrit(source, false, {}, 0, TCodage::Arithmetique);
  TJPEGImage h, a;
  ASSERT_TRUE(h.LoadFromData(huffman.left(huffman.size() * 6 / 10)));
  ASSERT_TRUE(a.LoadFromData(arithmetique.left(arithmetique.size() * 6 / 10)));
  const QImage ih = h.Bitmap(), ia = a.Bitmap();
  ASSERT_FALSE(ih.isNull());
  ASSERT_EQ(ia.size(), ih.size());
  EXPECT_TRUE(a.DecodageIncomplet());
  const QRect bas(0, ih.height() * 8 / 10, ih.width(), ih.height() - ih.height() * 8 / 10);
  EXPECT_EQ(ih.copy(bas).pixel(0, 0), qRgb(128, 128, 128));
  EXPECT_EQ(ia.copy(bas), ih.copy(bas));
}
