/*
 * Builds the sample files that LoaderFiles.h declares, each laid out in memory with every embedded
 * picture a JPEG of its own colour and size. The TIFF-based kinds go through TTiff in one order:
 * Ajoute and AjouteIFD each return the offset of what they added, later entries point at those
 * offsets, then PoseIFD0 sets the first IFD and Octets gives the bytes. Entries are made with
 * Court, Long or a raw {tag, type, count, value} group. The NEF maker note is written byte by byte
 * with LE, because its offsets count either from its own embedded TIFF header or from the file's
 * start.
 */
#include "LoaderFiles.h"

namespace lv::test {

namespace {

// An uncompressed RGB strip of kLargRVB by kHautRVB: compression 1, photometric 2, three samples
// per pixel, and one strip as tall as the picture starting at nPixels.
std::vector<TEntreeIFD> EntreesRVB(uint32_t nPixels)
{
  return {Court(0x0100, kLargRVB), Court(0x0101, kHautRVB), Court(0x0103, 1), Court(0x0106, 2),
          Long(0x0111, nPixels),   Court(0x0115, 3),        Court(0x0116, kHautRVB)};
}

// Appends the low n bytes of v, lowest first; LE(b, 0x0011, 2) appends 11 00.
void LE(QByteArray& b, uint32_t v, int n)
{
  for (int i = 0; i < n; ++i)
    b += char((v >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray JpegTHM()
{
  return JpegCouleur(kBleu, 40, 30);
}

// With lExif the red 64×48 picture gets an APP1 whose EXIF holds a green 16×12 thumbnail, so a
// test can tell which one was loaded.
QByteArray FichierJPEG(bool lExif)
{
  const QByteArray jpeg = JpegCouleur(kRouge, 64, 48);
  if (!lExif)
    return jpeg;
  return JpegAvecApp1(jpeg, BlocExif(ExifAvecMiniature(JpegCouleur(kVert, 16, 12))));
}

// Three CIFF entries: 30 bytes of filler, then the cyan 48×32 large preview under 0x2007 and the
// yellow 24×16 thumbnail under 0x2008.
QByteArray FichierCRW()
{
  return FichierCIFF({{0x300A, QByteArray(30, 'r')},
                      {0x2007, JpegCouleur(kCyan, 48, 32)},
                      {0x2008, JpegCouleur(kJaune, 24, 16)}});
}

// The large preview is reached through IFD0's strip tags 0x0111 and 0x0117. The small one is
// reached through IFD1's 0x0201 offset and 0x0202 length.
QByteArray FichierCR2()
{
  TTiff t;
  const QByteArray grand = JpegCouleur(kCyan, 48, 32), petit = JpegCouleur(kVert, 16, 12);
  const uint32_t nGrand = t.Ajoute(grand), nPetit = t.Ajoute(petit);
  // A CR2 thumbnail has no Compression tag.
  const uint32_t nIFD1 = t.AjouteIFD({Long(0x0201, nPetit), Long(0x0202, uint32_t(petit.size()))});
  const uint32_t nIFD0 =
      t.AjouteIFD({Court(0x0100, 48), Long(0x0111, nGrand), Long(0x0117, uint32_t(grand.size()))}, nIFD1);
  t.PoseIFD0(nIFD0);
  return t.Octets();
}

QByteArray FichierNEF(bool lMakerNote, bool lSousIFD, bool lNiko)
{
  TTiff t;
  const uint32_t nPixels = t.Ajoute(PixelsRVB(kLargRVB, kHautRVB));
  std::vector<TEntreeIFD> ifd0 = EntreesRVB(nPixels);
  if (lSousIFD) {
    const QByteArray jpeg = JpegCouleur(kMagenta, 48, 32);
    const uint32_t nJpeg = t.Ajoute(jpeg);
    const uint32_t nSous =
        t.AjouteIFD({Court(0x0103, 6), Long(0x0201, nJpeg), Long(0x0202, uint32_t(jpeg.size()))});
    // A 32-bit table holding the SubIFD's offset; the 0x014A entry below points at it.
    const uint32_t nTable = t.Ajoute(t.Valeur32(nSous));
    ifd0.push_back({0x014A, 4, 1, nTable});
  }
  if (lMakerNote) {
    const QByteArray jpeg = JpegCouleur(kOrange, 24, 16);
    QByteArray note;
    uint32_t nBaseNote = 0;  // from the note's start: where its offsets count from
    // The file offset where the note will land. It is taken before Ajoute and used as the offset
    // of the Exif entry below.
    const uint32_t nPosNote = t.Taille();
    if (lNiko) {
      // A 10-byte Nikon header, then an embedded little-endian TIFF header whose first IFD is at
      // 8. Offsets inside the note count from that header, 10 bytes in.
      note = QByteArray("Nikon\0\x02\x10\0\0", 10) + QByteArray("II\x2A\0\x08\0\0\0", 8);
      nBaseNote = 10;
    }
    // Maker-note IFD (one entry) then the preview IFD, then the JPEG.
    const uint32_t nIFDNote = uint32_t(note.size());
    // 2-byte count, one 12-byte entry, 4-byte next offset: 18 bytes. With the Nikon header this
    // puts the preview IFD at 36 in the note, which rel turns into 26.
    const uint32_t nIFDApercu = nIFDNote + 18;
    // 2 + 3 × 12 + 4 = 42 bytes of preview IFD, so with the Nikon header the JPEG starts at 78
    // (rel gives 68). Without it, it starts at 60 plus nPosNote.
    const uint32_t nJpeg = nIFDApercu + 2 + 3 * 12 + 4;
    // Positions as the reader counts them: from the note's own header, or
    // from the file's start.
    auto rel = [&](uint32_t nDansNote) { return lNiko ? nDansNote - nBaseNote : nPosNote + nDansNote; };
    // The note's one entry: tag 0x0011, LONG, count 1, pointing at the preview IFD; then a next
    // offset of 0.
    LE(note, 1, 2);
    LE(note, 0x0011, 2), LE(note, 4, 2), LE(note, 1, 4), LE(note, rel(nIFDApercu), 4);
    LE(note, 0, 4);
    // The preview IFD: compression 6 (SHORT), JPEG offset and JPEG length, all little-endian; then
    // a next offset of 0.
    LE(note, 3, 2);
    LE(note, 0x0103, 2), LE(note, 3, 2), LE(note, 1, 4), LE(note, 6, 4);
    LE(note, 0x0201, 2), LE(note, 4, 2), LE(note, 1, 4), LE(note, rel(nJpeg), 4);
    LE(note, 0x0202, 2), LE(note, 4, 2), LE(note, 1, 4), LE(note, uint32_t(jpeg.size()), 4);
    LE(note, 0, 4);
    // The note's size equals nJpeg at this point, so the JPEG lands where the 0x0201 entry says.
    note += jpeg;
    t.Ajoute(note);
    // Tag 0x927C, UNDEFINED (type 7), covers the whole note at nPosNote. IFD0 reaches this Exif
    // IFD through 0x8769.
    const uint32_t nExif = t.AjouteIFD({{0x927C, 7, uint32_t(note.size()), nPosNote}});
    ifd0.push_back(Long(0x8769, nExif));
  }
  t.PoseIFD0(t.AjouteIFD(ifd0));
  return t.Octets();
}

QByteArray FichierDNG(int nSousIFD)
{
  TTiff t;
  const uint32_t nPixels = t.Ajoute(PixelsRVB(kLargRVB, kHautRVB));
  std::vector<TEntreeIFD> ifd0 = EntreesRVB(nPixels);
  if (nSousIFD > 0) {
    const QByteArray jpeg = JpegCouleur(kMagenta, 48, 32);
    const uint32_t nJpeg = t.Ajoute(jpeg);
    // A raw SubIFD, 4000 wide and uncompressed, listed first so the reader must pass over it to
    // reach the preview.
    const uint32_t nBrut = t.AjouteIFD({Court(0x0100, 4000), Court(0x0103, 1)});
    const uint32_t nApercu = t.AjouteIFD({Court(0x0103, 7), Long(0x0111, nJpeg), Long(0x0117, uint32_t(jpeg.size()))});
    QByteArray table = t.Valeur32(nBrut);
    if (nSousIFD > 1)
      table += t.Valeur32(nApercu);
    const uint32_t nTable = t.Ajoute(table);
    // With one SubIFD the entry's value is the raw IFD's offset itself; with more it is the offset
    // of the table listing them.
    ifd0.push_back({0x014A, 4, uint32_t(nSousIFD), nSousIFD > 1 ? nTable : nBrut});
  }
  t.PoseIFD0(t.AjouteIFD(ifd0));
  return t.Octets();
}

QByteArray FichierTIF(bool lPhotoshop, bool lMiniature)
{
  TTiff t(true);
  const uint32_t nPixels = t.Ajoute(PixelsRVB(kLargRVB, kHautRVB));
  const uint32_t nIFD1 = t.AjouteIFD(EntreesRVB(nPixels));
  // IFD0 has only a size of 1000×800 and no pixels of its own; the RGB thumbnail is in IFD1.
  std::vector<TEntreeIFD> ifd0 = {Court(0x0100, 1000), Court(0x0101, 800)};
  if (lPhotoshop) {
    // Resource 1005 comes first so the reader walks past one resource. The 1028 case stands in the
    // thumbnail's place, so the resources hold no thumbnail.
    QByteArray r = RessourcePSD(1005, "", QByteArray(16, '\1'));
    if (lMiniature)
      r += RessourcePSD(1036, "", DonneesMiniaturePSD(JpegCouleur(kJaune, 24, 16), 24, 16));
    else
      r += RessourcePSD(1028, "", QByteArray(9, '\2'));
    // Type 1 (BYTE) with count equal to the resources' length, pointing at where Ajoute put them.
    ifd0.push_back({0x8649, 1, uint32_t(r.size()), t.Ajoute(r)});
  }
  t.PoseIFD0(t.AjouteIFD(ifd0, nIFD1));
  return t.Octets();
}

QByteArray FichierPSDMiniature()
{
  // The 1039 resource has the even-length name "profil", so its header must be read with the name
  // before the thumbnail (1033) is reached.
  return FichierPSD(RessourcePSD(1005, "", QByteArray(16, '\1')) + RessourcePSD(1039, "profil", QByteArray(7, '\3')) +
                    RessourcePSD(1033, "", DonneesMiniaturePSD(JpegCouleur(kJaune, 24, 16), 24, 16)));
}

QByteArray FichierIFD1(int nBase, bool lMotorola)
{
  // nBase shifts the TIFF structure that far into the file.
  TTiff t(lMotorola, nBase);
  const QByteArray jpeg = JpegCouleur(kVert, 16, 12);
  const uint32_t nJpeg = t.Ajoute(jpeg);
  const uint32_t nIFD1 = t.AjouteIFD({Court(0x0103, 6), Long(0x0201, nJpeg), Long(0x0202, uint32_t(jpeg.size()))});
  // IFD0 has only a width of 3000; the JPEG thumbnail is reached through IFD1.
  t.PoseIFD0(t.AjouteIFD({Court(0x0100, 3000)}, nIFD1));
  return t.Octets();
}

} // namespace lv::test
