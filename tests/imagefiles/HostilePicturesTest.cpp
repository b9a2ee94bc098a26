/*
 * Builds damaged files in each format the picture loader reads: TIFF-based raws, TIF, Photoshop,
 * CIFF and JPEG. Each one is fed to LitImageDe from memory, once with lGrand false and once with
 * it true. Every run must fail and leave an empty picture. The helpers write their structures
 * through TTiff and the shared fixtures, and each case pairs its bytes with a file name under an
 * absent folder that carries the extension of the format under test. A five-second limit per case
 * catches a walk that never ends.
 */
#include "imagefiles/PictureLoader.h"
#include "platform/files/ByteReader.h"

#include "JpegFixtures.h"
#include "LoaderFiles.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The TIFF structure of a file whose IFD0 holds the given entries and whose
// IFD0 links to nSuivante.
QByteArray Tiff(std::vector<TEntreeIFD> ifd0, uint32_t nSuivante = 0, bool lMM = false)
{
  // The IFD is appended first, right after the 8-byte header, and the header's IFD0 offset is then
  // pointed at it.
  TTiff t(lMM);
  t.PoseIFD0(t.AjouteIFD(ifd0, nSuivante));
  return t.Octets();
}

QByteArray IFD0LieAElleMeme(bool lMM)
{
  TTiff t(lMM);
  // Compression 6 with a JPEG at offset 8 of 100 bytes, so a reader has a thumbnail to follow as
  // well as a chain to walk.
  const uint32_t n = t.AjouteIFD({Court(0x0103, 6), Long(0x0201, 8), Long(0x0202, 100)});
  // The directory's next-IFD offset is its own offset, so following the chain returns to IFD0
  // forever unless visited directories are tracked.
  t.PoseSuivante(n, n);
  t.PoseIFD0(n);
  return t.Octets();
}

QByteArray NEFExifVersIFD0()
{
  TTiff t;
  // IFD0 at 8: its EXIF pointer and its SubIFD table lead back to itself.
  t.PoseIFD0(8);
  // Every pointer entry, including the two-entry SubIFD table at 0x014A, holds 8, the directory's
  // own offset.
  t.AjouteIFD({Long(0x8769, 8), Long(0x927C, 8), Long(0x0011, 8), Long(0x014A, 2)});
  return t.Octets();
}

QByteArray RgbGeant(uint32_t nLarg, uint32_t nHaut)
{
  TTiff t;
  // Only 64 bytes of pixels exist, far fewer than any of the announced sizes need.
  const uint32_t nPixels = t.Ajoute(QByteArray(64, '\1'));
  // An RGB directory of 3 samples per pixel, uncompressed, with a single strip at nPixels. For
  // 65536 × 65536 the pixel count is 2^32, which is 0 in 32-bit arithmetic.
  const uint32_t n1 = t.AjouteIFD({Long(0x0100, nLarg), Long(0x0101, nHaut), Court(0x0103, 1), Court(0x0106, 2),
                                   Long(0x0111, nPixels), Court(0x0115, 3)});
  // IFD0 holds a lone width entry and links to the RGB directory.
  t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, n1));
  return t.Octets();
}

// 7 x 3 pixels need 63 bytes; the file ends 62 bytes after their start.
QByteArray RgbTronque()
{
  TTiff t;
  const uint32_t n1 = t.AjouteIFD({Long(0x0100, 7), Long(0x0101, 3), Court(0x0103, 1), Court(0x0106, 2),
                                   Long(0x0111, 0), Court(0x0115, 3)});
  t.PoseIFD0(t.AjouteIFD({Court(0x0100, 1)}, n1));
  // The strip-offset value sits after the 2-byte count, four 12-byte entries and 8 bytes into the
  // fifth entry. It gets the offset of the 62 bytes appended last, so the file ends one byte
  // short.
  t.Pose32(n1 + 2 + 12 * 4 + 8, t.Ajoute(QByteArray(62, '\1')));
  return t.Octets();
}

QByteArray CompteEnorme()
{
  TTiff t;
  t.PoseIFD0(8);
  // A count of 0xFFFF reads as 65535 in either byte order and announces 786420 bytes of entries.
  // Only 48 bytes follow it.
  QByteArray o = t.Octets() + QByteArray("\xFF\xFF", 2) + QByteArray(48, '\0');
  return o;
}

QByteArray RessourceGeante(uint32_t nTaille)
{
  // A resource header for id 0x03ED with an empty, padded name. The 4-byte big-endian size
  // follows, and then only 32 bytes of data, whatever the size says.
  QByteArray r("8BIM\x03\xED\0\0", 8);
  for (int i = 3; i >= 0; --i)
    r += char((nTaille >> (8 * i)) & 0xFF);
  return FichierPSD(r + QByteArray(32, '\0'));
}

QByteArray CiffRacine(uint32_t nRacine)
{
  QByteArray f = FichierCIFF({{0x2008, JpegCouleur(kJaune, 8, 8)}});
  for (int i = 0; i < 4; ++i)
    f[f.size() - 4 + i] = char((nRacine >> (8 * i)) & 0xFF);
  return f;
}

QByteArray CiffEntree(uint32_t nTaille, uint32_t nOffset)
{
  // 26 bytes of header: "II", header length 0x1A, "HEAPCCDR", then 12 zero bytes. The heap starts
  // right after them.
  QByteArray f("II\x1A\0\0\0HEAPCCDR", 14);
  f += QByteArray(12, '\0');
  // One entry, count 1 and tag 0x2008, both little-endian. Its size and offset follow.
  const char dir[] = {1, 0, 0x08, 0x20};
  f += QByteArray(dir, 4);
  for (uint32_t v : {nTaille, nOffset})
    for (int i = 0; i < 4; ++i)
      f += char((v >> (8 * i)) & 0xFF);
  // A root offset of 0 puts the directory at the start of the heap, which is where it was written.
  f += QByteArray("\0\0\0\0", 4);
  return f;
}

} // namespace

// Damaged structures of every reader: each gives no picture, at once.
TEST(HostilePictures, GiveNoPictureAndEnd)
{
  // A valid JPEG, embedded below behind a Photoshop thumbnail header whose size field runs past
  // the end.
  const QByteArray jpeg = JpegCouleur(kVert, 8, 8);
  struct Cas {
    const char* nom;
    QByteArray octets;
    const char* fichier;
  } const cas[] = {
      {"IFD0 linked to itself", IFD0LieAElleMeme(false), "x.orf"},
      {"IFD0 linked to itself, big-endian", IFD0LieAElleMeme(true), "x.pef"},
      {"IFD0 linked to itself, TIF", IFD0LieAElleMeme(false), "x.tif"},
      {"NEF links all lead back to IFD0", NEFExifVersIFD0(), "x.nef"},
      {"DNG SubIFD table leads back to IFD0", NEFExifVersIFD0(), "x.dng"},
      {"entry count 65535, file short", CompteEnorme(), "x.cr2"},
      {"IFD0 offset 0xFFFFFFFF", Tiff({}).replace(4, 4, QByteArray(4, '\xFF')), "x.orf"},
      {"IFD1 offset 0xFFFFFFF8", Tiff({Court(0x0100, 1)}, 0xFFFFFFF8u), "x.orf"},
      {"JPEG position 0xFFFFFFFF", Tiff({Court(0x0100, 1)}, 8), "x.orf"},
      {"CR2 strip past the end", Tiff({Long(0x0111, 0x7FFFFFFF), Long(0x0117, 0xFFFFFFFF)}), "x.cr2"},
      {"CR2 strip of negative length", Tiff({Long(0x0111, 8), Long(0x0117, 0x80000000u)}), "x.cr2"},
      {"RGB 0xFFFFFFFF x 0xFFFFFFFF", RgbGeant(0xFFFFFFFFu, 0xFFFFFFFFu), "x.tif"},
      {"RGB 65536 x 65536", RgbGeant(65536, 65536), "x.tif"},
      {"RGB one byte past the end", RgbTronque(), "x.tif"},
      {"RGB strip table past the end",
       Tiff({Court(0x0100, 2), Court(0x0101, 2), Court(0x0103, 1), Court(0x0106, 2), Long(0x0111, 0xFFFFFF00u),
             Court(0x0115, 3), Court(0x0116, 1)}),
       "x.dng"},
      {"Photoshop resource of 0xFFFFFFFF bytes", RessourceGeante(0xFFFFFFFFu), "x.psd"},
      {"Photoshop resource of 0x7FFFFFFF bytes", RessourceGeante(0x7FFFFFFFu), "x.psd"},
      {"Photoshop thumbnail size past the end",
       FichierPSD(RessourcePSD(1036, "", QByteArray(20, '\0') + QByteArray("\x7F\xFF\xFF\xFF\0\x18\0\x01", 8) + jpeg)),
       "x.psd"},
      {"TIF resources offset past the end", Tiff({{0x8649, 7, 100, 0xFFFFFFF0u}}), "x.tif"},
      {"CIFF root 0xFFFFFFFE", CiffRacine(0xFFFFFFFEu), "x.crw"},
      {"CIFF root inside its own pointer", CiffRacine(0), "x.crw"},
      {"CIFF entry offset past the end", CiffEntree(100, 0xFFFFFFF0u), "x.crw"},
      {"CIFF entry of 0xFFFFFFFF bytes", CiffEntree(0xFFFFFFFFu, 0), "x.crw"},
      {"EXIF segment length 0", QByteArray("\xFF\xD8\xFF\xE1\0\0Exif\0\0", 12), "x.jpg"},
      {"JPEG of markers without lengths", QByteArray("\xFF\xD8") + QByteArray(4000, '\xFF'), "x.jpg"},
      {"JPEG with a 100-Mpixel-plus header", AvecTailleSOF(jpeg, 20000, 20000), "x.jpg"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QElapsedTimer chrono;
    chrono.start();
    // Each case runs under both values of lGrand, each time from a fresh reader over the same
    // bytes.
    for (bool lGrand : {false, true}) {
      auto f = TLecteurOctets::DeMemoire(c.octets);
      TImage im;
      bool lSauve = false;
      int32_t nType = 0;
      EXPECT_FALSE(LitImageDe(*f, im, lGrand, QStringLiteral("/absent/") + c.fichier, {}, lSauve, true, nType));
      EXPECT_TRUE(im.Picture().Empty());
    }
    // A guard against a walk that loops, not a speed measure.
    EXPECT_LT(chrono.elapsed(), 5000);
  }
}
