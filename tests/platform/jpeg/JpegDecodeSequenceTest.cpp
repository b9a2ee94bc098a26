// Decodes one after another on one thread, as a thumbnail worker makes them,
// and a small JPEG loaded and decoded in one pass.
#include "platform/files/ByteReader.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/jpeg/JpegCodec.h"

#include "JpegFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace lv;
using namespace lv::test;

namespace {

QImage Detaillee(int nLarg, int nHaut)
{
  QImage src(nLarg, nHaut, QImage::Format_RGB32);
  for (int y = 0; y < nHaut; ++y)
    for (int x = 0; x < nLarg; ++x)
      src.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * x / 5 + y) & 255, ((y * 5) ^ x) & 255));
  return src;
}

// The JPEG without its segments of the given marker (FF m).
QByteArray SansSegments(const QByteArray& jpeg, uchar m)
{
  QByteArray r = jpeg.left(2);
  qsizetype i = 2;
  while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) != 0xDA) {
    const qsizetype n = 2 + ((qsizetype(uchar(jpeg[i + 2])) << 8) | uchar(jpeg[i + 3]));
    if (uchar(jpeg[i + 1]) != m)
      r += jpeg.mid(i, n);
    i += n;
  }
  return r + jpeg.mid(i);
}

struct TCas {
  std::string nom;
  QByteArray octets;
  int nDiviseur;
};

std::vector<TCas> Cas()
{
  const QImage img = Detaillee(67, 45);
  const QByteArray base = JpegDe(img);
  const QByteArray progressif = JpegDe(img, true, TEspaceJPEG::RVB444);
  QByteArray abime = base;
  for (qsizetype i = abime.size() / 2; i < abime.size() - 2; i += 7)
    abime[i] = char(0x5A);
  return {
      {"baseline", base, 1},
      {"baseline at 1/8", base, 8},
      {"progressive 4:4:4 at 1/8", progressif, 8},
      {"progressive 4:2:0 at 1/8", JpegDe(img, true), 8},
      {"progressive at 1/2", progressif, 2},
      {"grey", JpegUni(40, 30, Qt::gray, TEspaceJPEG::Gris), 4},
      {"CMYK", JpegUni(40, 30, Qt::cyan, TEspaceJPEG::CMYKAdobe), 2},
      {"arithmetic progressive at 1/8", JpegReecrit(progressif, true, {}, 0, TCodage::Arithmetique), 8},
      {"without quantisation tables", SansSegments(base, 0xDB), 1},
      {"without Huffman tables", SansSegments(base, 0xC4), 1},
      {"cut", base.left(base.size() * 2 / 3), 1},
      {"cut progressive at 1/8", progressif.left(progressif.size() / 3), 8},
      {"damaged", abime, 1},
  };
}

struct TResultat {
  bool lOK = false;
  bool lIncomplet = false;
  QImage img;
};

TResultat Decode(const TCas& c)
{
  TResultat r;
  r.lOK = jpeg::Decode(c.octets, c.nDiviseur, TJPEGImage::kPixelsMax, TJPEGImage::kMemoireMax, r.img, nullptr,
                       &r.lIncomplet);
  return r;
}

} // namespace

// Whatever a thread decoded before, and however it ended, a decode gives
// what it gives on a thread that never decoded.
TEST(JpegDecodeSequence, EachDecodeOnAThreadGivesWhatAFreshThreadGives)
{
  const std::vector<TCas> cas = Cas();
  std::vector<TResultat> seuls(cas.size());
  for (size_t i = 0; i < cas.size(); ++i)
    std::thread([&, i] { seuls[i] = Decode(cas[i]); }).join();
  EXPECT_FALSE(seuls[8].lOK);  // nothing for the quantisation
  // Every case after every other, in both orders, on this thread.
  for (size_t a = 0; a < cas.size(); ++a) {
    for (size_t b = 0; b < cas.size(); ++b) {
      SCOPED_TRACE(cas[a].nom + " then " + cas[b].nom);
      Decode(cas[a]);
      const TResultat r = Decode(cas[b]);
      EXPECT_EQ(r.lOK, seuls[b].lOK);
      EXPECT_EQ(r.lIncomplet, seuls[b].lIncomplet);
      EXPECT_TRUE(r.img == seuls[b].img);
    }
  }
}

// Loaded and decoded in one pass, a JPEG held in a reader gives what its
// load and a decode at full size give, and leaves the reader where the load
// does.
TEST(JpegDecodeSequence, ALoadDecodedInOnePassIsALoadThenADecode)
{
  std::vector<TCas> cas = Cas();
  const QByteArray grand = JpegDe(Detaillee(600, 400), false, TEspaceJPEG::RVB444);
  ASSERT_GT(grand.size(), 64 * 1024);
  cas.push_back({"larger than one read", grand, 1});
  cas.push_back({"no JPEG", QByteArray(500, 'x'), 1});
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QByteArray fichier = QByteArray(10, 'a') + c.octets + QByteArray("trailing data");
    const uint64_t nTaille = uint64_t(c.octets.size()) + 5;  // a little of what follows
    auto f1 = TLecteurOctets::DeMemoire(fichier);
    auto f2 = TLecteurOctets::DeMemoire(fichier);
    ASSERT_TRUE(f1->Place(10) && f2->Place(10));
    TJPEGImage a, b;
    const bool lA = a.LoadFromReader(*f1, nTaille) && a.Decode();
    const bool lB = b.LoadFromReaderDecoded(*f2, nTaille);
    ASSERT_EQ(lB, lA);
    if (!lA)
      continue;
    EXPECT_TRUE(b.DecodeeAuChargement());
    EXPECT_FALSE(a.DecodeeAuChargement());
    EXPECT_EQ(f2->Position(), f1->Position());
    EXPECT_EQ(b.Data(), a.Data());
    EXPECT_EQ(b.ImageWidth(), a.ImageWidth());
    EXPECT_EQ(b.ImageHeight(), a.ImageHeight());
    EXPECT_EQ(b.Grayscale(), a.Grayscale());
    EXPECT_EQ(b.ProgressiveEncoding(), a.ProgressiveEncoding());
    EXPECT_EQ(b.DecodageIncomplet(), a.DecodageIncomplet());
    EXPECT_TRUE(b.Bitmap() == a.Bitmap());
    EXPECT_EQ(b.Scale(), jsFullSize);
  }
}
