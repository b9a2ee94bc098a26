/*
 * Each preview reader is fed in-memory bytes through LitImageDe, under a path in a folder that
 * does not exist so that no side file can be found. Fixtures built with TTiff and the helpers
 * below place a coloured JPEG or packed RGB pixels where each format keeps its preview. Each case
 * then checks success and either the middle colour or the exact pixels. The cases cover EXIF
 * thumbnails in JPEG files, TIFF header and IFD1 rules, the RAF header position, uncompressed RGB
 * strips, strip-offset types in both byte orders, CR2 and DNG large previews, Photoshop resources
 * and CIFF directories.
 */
#include "imagefiles/PictureLoader.h"
#include "platform/files/ByteReader.h"

#include "JpegFixtures.h"
#include "LoaderFiles.h"

#include <gtest/gtest.h>
#include <optional>

using namespace lv;
using namespace lv::test;

namespace {

// Loads bytes as a file of the given name (no file is written; no side file
// exists beside the name). The decoded picture, or a null image.
QImage Lit(const QByteArray& octets, const QString& nom, bool lGrand = false)
{
  // The reader works from the bytes themselves, so no file is written.
  auto f = TLecteurOctets::DeMemoire(octets);
  TImage im;
  bool lSauve = false;
  int32_t nType = 0;
  if (!LitImageDe(*f, im, lGrand, QStringLiteral("/absent/") + nom, {}, lSauve, true, nType))
    return QImage();
  const QImage img = im.Picture().Image();
  return img.isNull() ? QImage(1, 1, QImage::Format_Mono) : img;  // loaded but undecodable still shows
}

QColor Centre(const QImage& img)
{
  return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Builds a TIFF whose IFD0 holds a single entry and links to an IFD1 holding uncompressed nLarg x
// nHaut RGB pixels. A rows-per-strip entry is added only when nRangees is given. With lBandes, the
// pixels are split into two strips.
QByteArray TiffRVB(bool lMotorola, int nLarg, int nHaut, std::optional<uint32_t> nRangees, bool lBandes = false)
{
  TTiff t(lMotorola);
  const QByteArray px = PixelsRVB(nLarg, nHaut);
  uint32_t nPixels;
  if (lBandes) {
    // Two strips one after the other, StripOffsets pointing at the table.
    const uint32_t nDebut = t.Ajoute(px);
    // A table of two 32-bit offsets, at the start and at the middle of the pixels, is appended.
    // The strip entry then has a count of 2 and points at the table. For 6 x 4 pixels, the second
    // strip starts 36 bytes in.
    nPixels = t.Ajoute(t.Valeur32(nDebut) + t.Valeur32(nDebut + uint32_t(px.size() / 2)));
  } else {
    nPixels = t.Ajoute(px);
  }
  // In TIFF terms these entries give the width, height, compression 1, photometric 2, the strip
  // offsets and 3 samples per pixel.
  std::vector<TEntreeIFD> e = {Long(0x0100, uint32_t(nLarg)), Court(0x0101, uint32_t(nHaut)), Court(0x0103, 1),
                               Court(0x0106, 2), {0x0111, 4, lBandes ? 2u : 1u, nPixels}, Court(0x0115, 3)};
  if (nRangees)
    e.push_back(Long(0x0116, *nRangees));
  const uint32_t nIFD1 = t.AjouteIFD(e);
  // IFD0 is added last and names IFD1 as its next directory, so the reader must follow the chain
  // to reach the pixels.
  t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, nIFD1));
  return t.Octets();
}

// An RGB thumbnail of 5 x 6 pixels in nBandes strips one after the other,
// its StripOffsets of type nType (SHORT or LONG): one offset in the value
// field, or a table wherever its size puts it.
constexpr int kLargBandes = 5, kHautBandes = 6;
QByteArray TiffBandes(bool lMotorola, uint16_t nType, uint32_t nBandes)
{
  TTiff t(lMotorola);
  const QByteArray px = PixelsRVB(kLargBandes, kHautBandes);
  // Each strip gets an equal share of the 90 bytes: 90 bytes for one strip, 45 bytes for two and
  // 30 bytes for three.
  const uint32_t nDebut = t.Ajoute(px), nBande = uint32_t(px.size()) / nBandes;
  TEntreeIFD bandes{0x0111, nType, nBandes, nDebut};
  if (nType == 3 && nBandes == 2) {
    // Two SHORT offsets fit in the four-byte value field, so they are packed into nValeur, the
    // first in the low half and the second in the high half.
    bandes.nValeur = nDebut | (nDebut + nBande) << 16;
  } else if (nBandes > 1) {
    // Any other layout with several strips stores a table of SHORTs or LONGs elsewhere, and the
    // entry points at it. A single strip keeps nDebut in the value field.
    QByteArray table;
    for (uint32_t i = 0; i < nBandes; ++i)
      table += nType == 3 ? t.Valeur16(uint16_t(nDebut + i * nBande)) : t.Valeur32(nDebut + i * nBande);
    bandes.nValeur = t.Ajoute(table);
  }
  const uint32_t nIFD1 = t.AjouteIFD({Court(0x0100, kLargBandes), Court(0x0101, kHautBandes), Court(0x0103, 1),
                                      Court(0x0106, 2), bandes, Court(0x0115, 3),
                                      Court(0x0116, kHautBandes / nBandes)});
  t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, nIFD1));
  return t.Octets();
}

// Exact comparison against PixelsRVB. A size mismatch fails at once, before any pixel is read.
bool MemesPixels(const QImage& img, int nLarg, int nHaut)
{
  const QByteArray px = PixelsRVB(nLarg, nHaut);
  if (img.size() != QSize(nLarg, nHaut))
    return false;
  for (int y = 0; y < nHaut; ++y)
    for (int x = 0; x < nLarg; ++x) {
      const int i = (y * nLarg + x) * 3;
      if (img.pixel(x, y) != qRgb(uchar(px[i]), uchar(px[i + 1]), uchar(px[i + 2])))
        return false;
    }
  return true;
}

} // namespace

// The green thumbnail is expected only when an EXIF IFD1 holds a JPEG-compressed thumbnail that
// starts at FF D8. Otherwise the loader falls back to the whole red JPEG.
TEST(PreviewReaders, ExifBlockOfAJpeg)
{
  const QByteArray principal = JpegCouleur(kRouge, 64, 48);
  const QByteArray vignette = JpegCouleur(kVert, 16, 12);
  struct Cas {
    const char* nom;
    QByteArray octets;
    QColor attendu;
  } const cas[] = {
      {"APP1 first", JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(vignette))), kVert},
      {"APP0 then APP1", JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(vignette)), true), kVert},
      {"big-endian block, SHORT compression 6", JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(vignette, 6, true))),
       kVert},
      {"XMP in the first APP1: whole file",
       JpegAvecApp1(JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(vignette))), "http://ns.adobe.com/xap/1.0/"),
       kRouge},
      {"uncompressed IFD1: whole file", JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(vignette, 1))), kRouge},
      {"thumbnail not at FF D8: whole file",
       JpegAvecApp1(principal, BlocExif(ExifAvecMiniature(QByteArray(8, '\0') + vignette))), kRouge},
      {"no IFD1: whole file", JpegAvecApp1(principal, BlocExif([] {
                                // An EXIF structure with IFD0 alone, with no link to an IFD1.
                                TTiff t;
                                t.PoseIFD0(t.AjouteIFD({Court(0x0112, 1)}));
                                return t.Structure();
                              }())),
       kRouge},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QImage img = Lit(c.octets, "x.jpg");
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(Proche(Centre(img), c.attendu)) << Centre(img).name().toStdString();
  }
}

TEST(PreviewReaders, TiffStructureRules)
{
  const QByteArray jpeg = JpegCouleur(kVert, 16, 12);
  // Builds a TIFF, optionally starting at byte nBase, with the green JPEG stored in it. Any
  // thumbnail-offset entry is pointed at that JPEG, and ordre, when given, overwrites the four
  // header bytes.
  auto avecIFD1 = [&](bool lMM, std::vector<TEntreeIFD> ifd1, int nBase = 0, QByteArray ordre = {}) {
    TTiff t(lMM, nBase);
    const uint32_t nJpeg = t.Ajoute(jpeg);
    for (TEntreeIFD& e : ifd1)
      if (e.nTag == 0x0201)
        e.nValeur = nJpeg;
    const uint32_t n1 = t.AjouteIFD(ifd1);
    t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, n1));
    QByteArray o = t.Octets();
    if (!ordre.isEmpty())
      o.replace(nBase, 4, ordre);
    return o;
  };
  const uint32_t nLong = uint32_t(jpeg.size());
  // A well-formed IFD1 with compression 6, the offset of the thumbnail and its exact length.
  const std::vector<TEntreeIFD> bon = {Court(0x0103, 6), Long(0x0201, 0), Long(0x0202, nLong)};
  struct Cas {
    const char* nom;
    QByteArray octets;
    const char* fichier;
    bool lOK;
  } const cas[] = {
      {"little-endian", avecIFD1(false, bon), "x.orf", true},
      {"big-endian", avecIFD1(true, bon), "x.pef", true},
      {"II not followed by 42 is still read", avecIFD1(false, bon, 0, "II\x07\x07"), "x.orf", true},
      {"no byte-order mark", avecIFD1(false, bon, 0, "XX\x2A\0"), "x.orf", false},
      {"IFD1 with 0 entries", avecIFD1(false, {}), "x.orf", false},
      {"compression 1 in an ORF", avecIFD1(false, {Court(0x0103, 1), Long(0x0201, 0), Long(0x0202, nLong)}), "x.orf",
       false},
      {"no compression in a CR2", avecIFD1(false, {Long(0x0201, 0), Long(0x0202, nLong)}), "x.cr2", true},
      {"thumbnail tags of type BYTE do not count", avecIFD1(false, {Court(0x0103, 6), {0x0201, 1, 1, 0}, Long(0x0202, nLong)}),
       "x.orf", false},
      {"length 0", avecIFD1(false, {Court(0x0103, 6), Long(0x0201, 0), Long(0x0202, 0)}), "x.orf", false},
      {"length past the end", avecIFD1(false, {Court(0x0103, 6), Long(0x0201, 0), Long(0x0202, nLong + 500)}), "x.orf",
       false},
      // RAF: the EXIF segment of the JPEG that byte 84 points at, and byte
      // 120 for files whose pointer leads to none.
      {"raf whose JPEG byte 84 puts at 148", FichierRAF(JpegAvecApp1(JpegCouleur(kRouge), BlocExif(ExifAvecMiniature(jpeg))), 148),
       "x.raf", true},
      {"raf whose JPEG byte 84 puts at 108", FichierRAF(JpegAvecApp1(JpegCouleur(kRouge), BlocExif(ExifAvecMiniature(jpeg))), 108),
       "x.raf", true},
      {"raf, big-endian EXIF", FichierRAF(JpegAvecApp1(JpegCouleur(kRouge), BlocExif(ExifAvecMiniature(jpeg, 6, true))), 200),
       "x.raf", true},
      {"raf whose pointer leads past the end, header at 120",
       FichierRAF(JpegAvecApp1(JpegCouleur(kRouge), BlocExif(ExifAvecMiniature(jpeg))), 108, false), "x.raf", true},
      {"raf whose pointer leads past the end, no header at 120",
       FichierRAF(JpegAvecApp1(JpegCouleur(kRouge), BlocExif(ExifAvecMiniature(jpeg))), 148, false), "x.raf", false},
      {"raf whose JPEG has no EXIF segment: not the JPEG itself", FichierRAF(JpegCouleur(kRouge), 148), "x.raf", false},
      {"raf whose pointer leads to no JPEG, header at 120", [&] {
         // A TIFF placed at byte 120, whose four bytes at 84 are overwritten with a pointer that
         // leads to no JPEG.
         QByteArray o = avecIFD1(false, bon, 120);
         o.replace(84, 4, QByteArray("\0\0\0\x10", 4));
         return o;
       }(), "x.raf", true},
      {"raf header at 120", avecIFD1(false, bon, 120), "x.raf", true},
      {"raf header elsewhere", avecIFD1(false, bon, 100), "x.raf", false},
      {"raf shorter than 120 bytes", QByteArray(60, 'F'), "x.raf", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QImage img = Lit(c.octets, c.fichier);
    // Lit returns a non-null image exactly when loading succeeded.
    EXPECT_EQ(!img.isNull(), c.lOK);
    if (c.lOK) {
      EXPECT_TRUE(Proche(Centre(img), kVert));
    }
  }
}

// A width of 161 gives 483-byte rows, which is not a multiple of four, so any row padding would
// shear the picture. Truncating the file to 200 bytes cuts into the pixels, and the thumbnail must
// then be refused.
TEST(PreviewReaders, UncompressedRgbThumbnail)
{
  struct Cas {
    const char* nom;
    QByteArray octets;
    int nLarg, nHaut;
    bool lOK;
  } const cas[] = {
      {"161 pixels wide: no shear", TiffRVB(false, 161, 5, 5), 161, 5, true},
      {"big-endian", TiffRVB(true, 9, 4, 4), 9, 4, true},
      {"one strip without RowsPerStrip", TiffRVB(false, 7, 3, std::nullopt), 7, 3, true},
      {"RowsPerStrip larger than the height", TiffRVB(false, 7, 3, 100), 7, 3, true},
      {"two strips through the offset table", TiffRVB(false, 6, 4, 2, true), 6, 4, true},
      {"pixels run past the end", TiffRVB(false, 10, 10, 10).left(200), 10, 10, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QImage img = Lit(c.octets, "x.tif");
    ASSERT_EQ(!img.isNull(), c.lOK);
    if (c.lOK) {
      EXPECT_TRUE(MemesPixels(img, c.nLarg, c.nHaut));
    }
  }
  // Not an uncompressed 8-bit RGB image: refused.
  auto sans = [](uint16_t tag, uint32_t v) {
    TTiff t;
    const uint32_t nPixels = t.Ajoute(PixelsRVB(4, 4));
    std::vector<TEntreeIFD> e = {Court(0x0100, 4), Court(0x0101, 4), Court(0x0103, 1),
                                 Court(0x0106, 2), Long(0x0111, nPixels), Court(0x0115, 3)};
    for (TEntreeIFD& x : e)
      if (x.nTag == tag)
        x.nValeur = v;
    const uint32_t n1 = t.AjouteIFD(e);
    t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, n1));
    return t.Octets();
  };
  // Replacing the width with its own value leaves the file valid, which confirms that the builder
  // alone yields a readable image.
  EXPECT_FALSE(Lit(sans(0x0100, 4), "x.tif").isNull());
  // Each pair spoils one requirement: zero width, zero height, compression 5, photometric 1 or a
  // single sample per pixel.
  for (auto [tag, v] : {std::pair<uint16_t, uint32_t>{0x0100, 0}, {0x0101, 0}, {0x0103, 5}, {0x0106, 1}, {0x0115, 1}}) {
    SCOPED_TRACE(tag);
    EXPECT_TRUE(Lit(sans(tag, v), "x.tif").isNull());
  }
}

TEST(PreviewReaders, StripOffsetsAreReadByTheirDeclaredTypeInBothByteOrders)
{
  const struct {
    const char* nom;
    uint16_t nType;
    uint32_t nBandes;
  } cas[] = {
      {"one SHORT in the value field", 3, 1},
      {"one LONG in the value field", 4, 1},
      {"two SHORTs in the value field", 3, 2},
      {"three SHORTs in a table", 3, 3},
      {"two LONGs in a table", 4, 2},
  };
  for (const auto& c : cas)
    for (bool lMM : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.nom << (lMM ? " (MM)" : " (II)"));
      // Every layout must yield the same 5 x 6 pixels in both little-endian and big-endian files.
      EXPECT_TRUE(MemesPixels(Lit(TiffBandes(lMM, c.nType, c.nBandes), "x.tif"), kLargBandes, kHautBandes));
    }
}

TEST(PreviewReaders, LargePreviewStripsOfTypeShortInBothByteOrders)
{
  const QByteArray grand = JpegCouleur(kCyan, 48, 32);
  for (bool lMM : {false, true}) {
    SCOPED_TRACE(lMM ? "MM" : "II");
    // CR2: IFD0's strip is the large preview.
    TTiff cr2(lMM);
    const uint32_t nGrand = cr2.Ajoute(grand);
    // Both the strip offset and its byte count are SHORT entries, so they must be read at two
    // bytes in either byte order.
    cr2.PoseIFD0(cr2.AjouteIFD({Court(0x0100, 48), Court(0x0111, nGrand), Court(0x0117, uint32_t(grand.size()))}));
    EXPECT_TRUE(Proche(Centre(Lit(cr2.Octets(), "x.cr2", true)), kCyan));
    // DNG: the strip of the second SubIFD.
    TTiff dng(lMM);
    const uint32_t nJpeg = dng.Ajoute(grand);
    const uint32_t nBrut = dng.AjouteIFD({Court(0x0100, 4000), Court(0x0103, 1)});
    const uint32_t nApercu =
        dng.AjouteIFD({Court(0x0103, 7), Court(0x0111, nJpeg), Court(0x0117, uint32_t(grand.size()))});
    // A table of two LONG offsets, the raw image's IFD first and the JPEG preview's IFD second.
    // IFD0's entry of count 2 points at it, and the reader must take the second.
    const uint32_t nTable = dng.Ajoute(dng.Valeur32(nBrut) + dng.Valeur32(nApercu));
    dng.PoseIFD0(dng.AjouteIFD({Court(0x0100, 1), {0x014A, 4, 2, nTable}}));
    EXPECT_TRUE(Proche(Centre(Lit(dng.Octets(), "x.dng")), kCyan));
  }
}

TEST(PreviewReaders, PhotoshopResources)
{
  // Thumbnail resource data wrapping a 24 x 16 yellow JPEG. It is reused under ids 1036 and 1033.
  const QByteArray mini = DonneesMiniaturePSD(JpegCouleur(kJaune, 24, 16), 24, 16);
  struct Cas {
    const char* nom;
    QByteArray octets;
    bool lOK;
  } const cas[] = {
      {"thumbnail after others", FichierPSDMiniature(), true},
      {"empty name: one padding byte", FichierPSD(RessourcePSD(1036, "", mini)), true},
      {"odd name length: no padding", FichierPSD(RessourcePSD(1000, "abc", "z") + RessourcePSD(1036, "t", mini)), true},
      {"odd data size: padded", FichierPSD(RessourcePSD(1000, "", "123") + RessourcePSD(1033, "", mini)), true},
      {"indexed colour table before the resources", FichierPSD(RessourcePSD(1036, "", mini), QByteArray(768, '\7')),
       false},
      {"no thumbnail resource", FichierPSD(RessourcePSD(1005, "", QByteArray(16, '\1'))), false},
      {"not 8BIM", FichierPSD(QByteArray("8BIX") + RessourcePSD(1036, "", mini).mid(4)), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QImage img = Lit(c.octets, "x.psd");
    ASSERT_EQ(!img.isNull(), c.lOK);
    if (c.lOK) {
      EXPECT_TRUE(Proche(Centre(img), kJaune));
    }
  }
  // TIF: the Photoshop thumbnail or nothing, never the IFD1 RGB one then.
  EXPECT_TRUE(Lit(FichierTIF(true, false), "x.tif").isNull());
}

TEST(PreviewReaders, CiffDirectories)
{
  const QByteArray petit = JpegCouleur(kJaune, 24, 16), grand = JpegCouleur(kCyan, 48, 32);
  struct Cas {
    const char* nom;
    QByteArray octets;
    bool lGrand;
    std::optional<QColor> attendu;
  } const cas[] = {
      {"thumbnail as last entry", FichierCIFF({{0x300A, "x"}, {0x2007, grand}, {0x2008, petit}}), false, kJaune},
      {"large only: taken for a thumbnail", FichierCIFF({{0x2007, grand}}), false, kCyan},
      {"thumbnail only: taken for a large one", FichierCIFF({{0x2008, petit}}), true, kJaune},
      {"neither", FichierCIFF({{0x300A, petit}}), false, std::nullopt},
      {"first match counts", FichierCIFF({{0x2008, QByteArray("no jpeg")}, {0x2008, petit}, {0x2007, grand}}), false,
       kCyan},
      {"last 4 bytes all FF", FichierCIFF({{0x2008, petit}}).chopped(4) + QByteArray(4, '\xFF'), false, std::nullopt},
      {"three bytes", QByteArray("abc"), false, std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QImage img = Lit(c.octets, "x.crw", c.lGrand);
    ASSERT_EQ(!img.isNull(), c.attendu.has_value());
    if (c.attendu) {
      EXPECT_TRUE(Proche(Centre(img), *c.attendu));
    }
  }
}
