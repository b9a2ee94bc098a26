// A small picture held in memory (an EXIF thumbnail) is decoded from a copy
// followed by end markers, so that libjpeg's Huffman decoder goes its fast
// way to the end of the data: the pixels and what is said of them are those
// of the same bytes read in steps from a reader, whole, cut anywhere or
// damaged.
#include "platform/files/ByteReader.h"
#include "platform/jpeg/JpegCodec.h"

#include "JPEGImageTestSupport.h"
#include "JpegFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lv;
using namespace lv::test;

namespace {

constexpr uint64_t kPixelsMax = 100'000'000;

struct TResultat {
  bool lOK = false;
  bool lIncomplet = false;
  QImage img;
};

TResultat DeMemoire(const QByteArray& octets)
{
  TResultat r;
  r.lOK = jpeg::Decode(octets, 1, kPixelsMax, 0, r.img, nullptr, &r.lIncomplet);
  return r;
}

TResultat ParPas(const QByteArray& octets)
{
  TResultat r;
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::DeMemoire(octets);
  r.lOK = jpeg::Decode(*f, f->Taille(), 1, kPixelsMax, 0, r.img, nullptr, &r.lIncomplet);
  return r;
}

struct TFichier {
  std::string nom;
  QByteArray octets;
};

std::vector<TFichier> Fichiers()
{
  // A thumbnail's size, every coefficient counting.
  const QImage img = ImageDetaillee(160, 120);
  const QByteArray base = JpegDe(img);
  return {
      {"4:2:0", base},
      {"4:4:4", JpegDe(img, false, TEspaceJPEG::RVB444)},
      {"grey", JpegDe(img, false, TEspaceJPEG::Gris)},
      {"restart markers", JpegReecrit(base, false, {}, 2)},
      {"arithmetic-coded", JpegReecrit(base, false, {}, 0, TCodage::Arithmetique)},
  };
}

void CommeParPas(const QByteArray& octets, const std::string& cas)
{
  const TResultat m = DeMemoire(octets), p = ParPas(octets);
  ASSERT_EQ(m.lOK, p.lOK) << cas;
  if (!m.lOK)
    return;
  EXPECT_EQ(m.lIncomplet, p.lIncomplet) << cas;
  EXPECT_TRUE(m.img == p.img) << cas;
}

} // namespace

TEST(JpegSmallData, DecodeFromMemoryAsReadInStepsWholeCutOrDamaged)
{
  for (const TFichier& f : Fichiers()) {
    SCOPED_TRACE(f.nom);
    const QByteArray& j = f.octets;
    const qsizetype nDebut = DebutDesDonnees(j);
    ASSERT_GT(nDebut, 0);
    CommeParPas(j, "whole");
    // Cut anywhere in the coded data, the end-of-image marker lost, or
    // right after a byte FF, which the end markers given in its place follow.
    const TResultat entier = DeMemoire(j);
    ASSERT_TRUE(entier.lOK);
    EXPECT_FALSE(entier.lIncomplet);
    for (qsizetype n = nDebut + 1; n < j.size(); n += 97)
      CommeParPas(j.left(n), "cut at " + std::to_string(n));
    CommeParPas(j.left(j.size() - 2), "without its end marker");
    for (qsizetype i = nDebut; i + 1 < j.size() - 2; ++i) {
      if (uchar(j[i]) == 0xFF) {
        CommeParPas(j.left(i + 1), "cut after an FF at " + std::to_string(i));
        break;
      }
    }
    // Damaged: bytes of the coded data overwritten, markers among them.
    for (const char c : {'\x00', '\xFF', '\x5A'}) {
      QByteArray abime = j;
      for (qsizetype i = nDebut + (j.size() - nDebut) / 3; i < j.size() - 2; i += 53)
        abime[i] = c;
      CommeParPas(abime, "damaged with " + std::to_string(uchar(c)));
    }
  }
}

// Cut in the middle, a baseline picture is grey below the cut, as it always
// was: the end markers that follow the copy give libjpeg nothing to decode.
TEST(JpegSmallData, ACutThumbnailIsGreyBelowTheCutAndSaysSo)
{
  const QByteArray j = JpegDe(ImageDetaillee(160, 120));
  const TResultat r = DeMemoire(j.left(DebutDesDonnees(j) + (j.size() - DebutDesDonnees(j)) / 2));
  ASSERT_TRUE(r.lOK);
  EXPECT_TRUE(r.lIncomplet);
  EXPECT_EQ(r.img.pixelColor(80, 119), QColor(128, 128, 128));
}
