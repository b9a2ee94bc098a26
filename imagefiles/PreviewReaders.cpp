/*
 * Finds the embedded picture of one file and puts it into the caller's image. The low-level
 * wrappers turn a failed seek or read into EErreurLecture, so each reader is written as if the
 * file were whole; LitTIFF and LitCRW catch it at the top, and Essaie catches it around one
 * attempt so that the next fallback can run. LitTIFF reads the byte order and IFD0, then by file
 * kind walks IFDs, SubIFDs, maker notes or Photoshop resources to a JPEG position and length or an
 * RGB header. The member fields carry results between steps, and visites_ holds the IFDs met on
 * the current walk.
 */
#include "imagefiles/PreviewReaders.h"

#include "imagefiles/ByteOrder.h"
#include "imagefiles/JpegSegments.h"
#include "platform/files/ByteReader.h"

#include <QImage>
#include <cstring>

namespace lv {

namespace {

constexpr uint16_t kTypeSHORT = 3;
constexpr uint16_t kTypeLONG = 4;

constexpr uint16_t kTagImageWidth = 0x0100;
constexpr uint16_t kTagImageLength = 0x0101;
constexpr uint16_t kTagCompression = 0x0103;
constexpr uint16_t kTagPhotometric = 0x0106;
constexpr uint16_t kTagStripOffsets = 0x0111;
constexpr uint16_t kTagSamplesPerPixel = 0x0115;
constexpr uint16_t kTagStripByteCounts = 0x0117;
constexpr uint16_t kTagSubIFDs = 0x014A;
constexpr uint16_t kTagJPEGPosition = 0x0201;
constexpr uint16_t kTagJPEGLongueur = 0x0202;
constexpr uint16_t kTagIFDExif = 0x8769;
constexpr uint16_t kTagMakerNote = 0x927C;
constexpr uint16_t kTagApercuNEF = 0x0011;
constexpr uint16_t kTagPhotoshop = 0x8649;

constexpr uint16_t kCIFFGrandJPEG = 0x2007;
constexpr uint16_t kCIFFMiniature = 0x2008;
// The CIFF heap begins after the 26-byte header; its offsets count from there.
constexpr uint64_t kDebutCIFF = 26;
// Photoshop file: header (26), empty colour-mode section (4), resource
// section length (4).
constexpr uint64_t kRessourcesPSD = 34;

// An uncompressed thumbnail larger than this is no thumbnail.
constexpr uint64_t kPixelsRVBMax = TJPEGImage::kPixelsMax;

} // namespace

// Turns a read error into false, so that a chain a || b falls through to b; other exceptions, such
// as bad_alloc, pass on to the loader.
template <class F> bool TLecteurApercus::Essaie(F etape)
{
  try {
    return etape();
  } catch (const EErreurLecture&) {
    return false;
  }
}

void TLecteurApercus::Place(uint64_t nPos)
{
  if (!f_.Place(nPos))
    throw EErreurLecture();
}

void TLecteurApercus::Avance(uint64_t n)
{
  if (!f_.Avance(n))
    throw EErreurLecture();
}

void TLecteurApercus::Lit(void* dst, uint64_t n)
{
  if (!f_.Lit(dst, n))
    throw EErreurLecture();
}

uint8_t TLecteurApercus::Lit8()
{
  uint8_t v;
  if (!f_.LitOctet(v))
    throw EErreurLecture();
  return v;
}

uint16_t TLecteurApercus::Lit16LE()
{
  uint16_t v;
  if (!f_.LitU16LE(v))
    throw EErreurLecture();
  return v;
}

uint32_t TLecteurApercus::Lit32LE()
{
  uint32_t v;
  if (!f_.LitU32LE(v))
    throw EErreurLecture();
  return v;
}

uint16_t TLecteurApercus::Lit16BE()
{
  uint16_t v;
  if (!f_.LitU16BE(v))
    throw EErreurLecture();
  return v;
}

uint32_t TLecteurApercus::Lit32BE()
{
  uint32_t v;
  if (!f_.LitU32BE(v))
    throw EErreurLecture();
  return v;
}

// lMotorola_ is set by LitTIFF from the header's byte-order mark and must be set before Lit16 or
// Lit32 is used.
uint16_t TLecteurApercus::Lit16()
{
  return Inverse16(lMotorola_, Lit16LE());
}

uint32_t TLecteurApercus::Lit32()
{
  return Inverse32(lMotorola_, Lit32LE());
}

// The set's insert reports false for a position already there; throwing then stops a loop of
// links, such as an IFD1 offset pointing back at IFD0.
void TLecteurApercus::Visite(uint64_t nPosIFD)
{
  if (!visites_.insert(nPosIFD).second)
    throw EErreurLecture();
}

void TLecteurApercus::Taille()
{
  if (appel_.OnTaille)
    appel_.OnTaille(appel_.imImage.Width(), appel_.imImage.Height(), appel_.lSauve);
}

// --- TIFF ----------------------------------------------------------------

TLecteurApercus::TEntree TLecteurApercus::LitEntree()
{
  // An entry is 12 bytes: tag, type, count, then the 4-byte value field, kept both as raw bytes
  // for Nombre and as a number.
  TEntree e;
  e.nTag = Lit16();
  e.nType = Lit16();
  e.nCompte = Lit32();
  Lit(e.champ, 4);
  e.nChamp = Inverse32(lMotorola_, uint32_t(e.champ[0]) | uint32_t(e.champ[1]) << 8 | uint32_t(e.champ[2]) << 16 |
                                       uint32_t(e.champ[3]) << 24);
  return e;
}

uint32_t TLecteurApercus::Nombre(const TEntree& e)
{
  if (e.nType != kTypeSHORT && e.nType != kTypeLONG)
    return e.nChamp;
  // Three SHORTs take 6 bytes, more than the field's 4, so the field is an offset from nBase_ and
  // the first value is read there; one LONG fits and is read from the field itself, as is a count
  // of 0.
  const uint64_t nTaille = uint64_t(e.nCompte) * (e.nType == kTypeSHORT ? 2 : 4);
  uint8_t v[4];
  if (nTaille <= 4) {
    std::memcpy(v, e.champ, 4);
  } else {
    // The position is restored because callers are in the middle of walking an IFD's entries.
    const uint64_t nPos = f_.Position();
    Place(nBase_ + e.nChamp);
    Lit(v, e.nType == kTypeSHORT ? 2 : 4);
    Place(nPos);
  }
  if (e.nType == kTypeSHORT)
    return Inverse16(lMotorola_, static_cast<uint16_t>(v[0] | (v[1] << 8)));
  return Inverse32(lMotorola_, uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24);
}

bool TLecteurApercus::ChercheTagIFD(bool lMiniature, uint16_t nTag)
{
  // Cleared first, so that a caller never sees the JPEG of an earlier IFD when this one lacks the
  // tags.
  nPosJPEG_ = 0;
  nLongJPEG_ = 0;
  uint32_t nCompression = 0;
  const uint16_t n = Lit16();
  if (n == 0)
    return false;
  for (uint32_t i = 0; i < n; ++i) {
    const TEntree e = LitEntree();
    // Tag search: stops at the first entry with the tag, leaving the file just after it, with
    // nValTag_ holding the raw value field.
    if (!lMiniature) {
      if (e.nTag == nTag) {
        nValTag_ = e.nChamp;
        entreeTag_ = e;
        return true;
      }
      continue;
    }
    // Thumbnail search: reads every entry, keeping the compression and the JPEG position (made
    // absolute with nBase_) and length.
    if (e.nType != kTypeSHORT && e.nType != kTypeLONG)
      continue;
    switch (e.nTag) {
    case kTagCompression:
      nCompression = Nombre(e);
      break;
    case kTagJPEGPosition:
      nPosJPEG_ = nBase_ + Nombre(e);
      break;
    case kTagJPEGLongueur:
      nLongJPEG_ = Nombre(e);
      break;
    default:
      break;
    }
  }
  if (!lMiniature)
    return false;
  // A CR2 IFD is accepted whatever its compression value.
  return (nCompression == 6 || appel_.types.lCR2) && nPosJPEG_ >= 1 && nLongJPEG_ >= 1;
}

void TLecteurApercus::LitIFDSuivant()
{
  // The offset of the next IFD follows the n 12-byte entries: with 10 entries it lies 2 + 120
  // bytes past IFD0's start. It stays relative to nBase_.
  Place(nPosIFD0_);
  const uint16_t n = Lit16();
  Avance(uint64_t(n) * 12);
  nOffsetIFD1_ = Lit32();
}

bool TLecteurApercus::LitSousIFD()
{
  // Each walk starts its own set of visited IFDs, seeded with IFD0.
  visites_ = {nPosIFD0_};
  Place(nPosIFD0_);
  if (!ChercheTagIFD(false, kTagSubIFDs))
    return false;
  // nValTag_ is taken as the offset of the table of SubIFD offsets, and its first entry is used.
  Place(nBase_ + nValTag_);
  const uint64_t nSousIFD = nBase_ + Lit32();
  Visite(nSousIFD);
  Place(nSousIFD);
  if (!ChercheTagIFD(true, 0))
    return false;
  return LitJPEGInclus(nPosJPEG_, nLongJPEG_);
}

bool TLecteurApercus::LitApercuNEF()
{
  visites_ = {nPosIFD0_};
  Place(nPosIFD0_);
  if (!ChercheTagIFD(false, kTagIFDExif))
    return false;
  const uint64_t nIFDExif = nBase_ + nValTag_;
  Visite(nIFDExif);
  Place(nIFDExif);
  if (!ChercheTagIFD(false, kTagMakerNote))
    return false;
  const uint64_t nPosNote = nBase_ + nValTag_;
  Place(nPosNote);
  char sig[4];
  Lit(sig, 4);
  // A Nikon maker note carries its own TIFF header 10 bytes in; its byte
  // order and IFD offset are not read: the file's order is used and the IFD
  // is taken to follow the header.
  uint64_t nIFDNote = nPosNote, nBaseNote = 0;
  if (std::memcmp(sig, "Niko", 4) == 0) {
    nIFDNote = nPosNote + 18;
    nBaseNote = nPosNote + 10;
  }
  Visite(nIFDNote);
  Place(nIFDNote);
  if (!ChercheTagIFD(false, kTagApercuNEF))
    return false;
  // Inside the maker note, offsets count from its own header (nBaseNote), or from 0 without the
  // signature; the JPEG position found there is shifted by nBaseNote as well.
  const uint64_t nIFDApercu = nBaseNote + nValTag_;
  Visite(nIFDApercu);
  Place(nIFDApercu);
  if (!ChercheTagIFD(true, 0))
    return false;
  return LitJPEGInclus(nPosJPEG_ + nBaseNote, nLongJPEG_);
}

bool TLecteurApercus::LitApercuDNG()
{
  visites_ = {nPosIFD0_};
  Place(nPosIFD0_);
  if (!ChercheTagIFD(false, kTagSubIFDs))
    return false;
  // The second entry of the table of SubIFD offsets.
  Place(nBase_ + nValTag_ + 4);
  const uint64_t nSousIFD = nBase_ + Lit32();
  Visite(nSousIFD);
  Place(nSousIFD);
  if (!ChercheTagIFD(false, kTagStripOffsets))
    return false;
  // Both searches start at the SubIFD, because the first leaves the file in the middle of its
  // entries.
  const uint64_t nPos = nBase_ + Nombre(entreeTag_);
  Place(nSousIFD);
  if (!ChercheTagIFD(false, kTagStripByteCounts))
    return false;
  return LitJPEGInclus(nPos, Nombre(entreeTag_));
}

bool TLecteurApercus::LitGrandCR2()
{
  // Only IFD0 is read here, so no visit set is needed; strip offset and byte count give the JPEG.
  Place(nPosIFD0_);
  if (!ChercheTagIFD(false, kTagStripOffsets))
    return false;
  const uint64_t nPos = nBase_ + Nombre(entreeTag_);
  Place(nPosIFD0_);
  if (!ChercheTagIFD(false, kTagStripByteCounts))
    return false;
  return LitJPEGInclus(nPos, Nombre(entreeTag_));
}

bool TLecteurApercus::LitRessourcesPSD(uint64_t nPos)
{
  Place(nPos);
  // Every resource moves the walk forward by at least 12 bytes, and a read
  // past the end ends it.
  for (;;) {
    char sig[4];
    Lit(sig, 4);
    // A block without this signature ends the list with no preview.
    if (std::memcmp(sig, "8BIM", 4) != 0)
      return false;
    const uint16_t nId = Lit16BE();
    const uint8_t nNom = Lit8();
    // Length byte and name together are padded to an even size.
    Avance((nNom % 2) ? nNom : uint64_t(nNom) + 1);
    const uint32_t nTailleDonnees = Lit32BE();
    if (nId == 1033 || nId == 1036) {
      Avance(20);
      nLongJPEG_ = Lit32BE();
      nPosJPEG_ = f_.Position() + 4;
      return true;
    }
    // The data are padded to an even size: 5 bytes of data skip 6.
    Avance(uint64_t(nTailleDonnees) + (nTailleDonnees % 2));
  }
}

// Reads one IFD and accepts it only when width, height and pixel position are non-zero and
// compression, photometric interpretation and samples per pixel have the values tested at the end;
// the fields are stored even when it is rejected.
bool TLecteurApercus::LitEnTeteRVB()
{
  const uint16_t n = Lit16();
  if (n == 0)
    return false;
  uint32_t nLarg = 0, nHaut = 0, nCompression = 0, nPhoto = 0, nEchantillons = 0;
  uint64_t nPixels = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const TEntree e = LitEntree();
    if (e.nType != kTypeSHORT && e.nType != kTypeLONG)
      continue;
    switch (e.nTag) {
    case kTagImageWidth:
      nLarg = Nombre(e);
      break;
    case kTagImageLength:
      nHaut = Nombre(e);
      break;
    case kTagCompression:
      nCompression = Nombre(e);
      break;
    case kTagPhotometric:
      nPhoto = Nombre(e);
      break;
    case kTagStripOffsets:
      // The first strip, however many there are (the table's length is the
      // entry's count); the others are taken to follow it.
      nPixels = nBase_ + Nombre(e);
      break;
    case kTagSamplesPerPixel:
      nEchantillons = Nombre(e);
      break;
    default:
      break;
    }
  }
  nLargRVB_ = nLarg;
  nHautRVB_ = nHaut;
  nPosPixels_ = nPixels;
  return nLarg >= 1 && nHaut >= 1 && nCompression == 1 && nPhoto == 2 && nPixels >= 1 && nEchantillons == 3;
}

bool TLecteurApercus::LitMiniatureRVB(uint64_t nPosIFD)
{
  // nPosIFD counts from nBase_, which is why callers pass nPosIFD0_ - nBase_.
  Place(nBase_ + nPosIFD);
  if (!LitEnTeteRVB())
    return false;
  const uint64_t nLarg = nLargRVB_, nHaut = nHautRVB_;
  // Both are at most 2^32 - 1, so the product is exact in 64 bits.
  if (nLarg > kPixelsRVBMax || nHaut > kPixelsRVBMax || nLarg * nHaut > kPixelsRVBMax)
    return false;
  const uint64_t nOctetsLigne = nLarg * 3;
  // The whole block of nHaut rows must lie in the file, and this is checked before the bitmap is
  // allocated.
  if (!f_.Contient(nPosPixels_, nOctetsLigne * nHaut))
    return false;
  // A 160 x 120 thumbnail has 480-byte rows and 57600 bytes in all.
  QImage bmp(static_cast<int>(nLarg), static_cast<int>(nHaut), QImage::Format_RGB888);
  if (bmp.isNull())
    return false;
  Place(nPosPixels_);
  // Rows of the file have no padding; the bitmap's may: copied row by row.
  for (int y = 0; y < bmp.height(); ++y)
    Lit(bmp.scanLine(y), nOctetsLigne);
  appel_.imImage.Picture().Assign(bmp);
  Taille();
  return true;
}

bool TLecteurApercus::LitTIFF(int64_t nDebut)
{
  try {
    // -1: the TIFF header is the EXIF block of a JPEG, found by EnTeteTIFFDeJPEG.
    if (nDebut < 0) {
      const std::optional<uint64_t> nEnTete = EnTeteTIFFDeJPEG(f_);
      if (!nEnTete)
        return false;
      Place(*nEnTete);
    } else {
      Place(uint64_t(nDebut));
    }

    // A Photoshop file is read from its resource section at a fixed position, whatever nDebut is.
    if (appel_.types.lPSD)
      return LitRessourcesPSD(kRessourcesPSD) && LitJPEGInclus(nPosJPEG_, nLongJPEG_);

    // Offsets in the file count from the header's first byte, nBase_; bytes 4 to 7 hold IFD0's
    // offset.
    nBase_ = f_.Position();
    char ordre[2];
    Lit(ordre, 2);
    if (ordre[0] == 'I' && ordre[1] == 'I')
      lMotorola_ = false;
    else if (ordre[0] == 'M' && ordre[1] == 'M')
      lMotorola_ = true;
    else
      return false;
    Place(nBase_ + 4);
    nPosIFD0_ = nBase_ + Lit32();
    Place(nPosIFD0_);

    const TTypesFichier& t = appel_.types;
    if (t.lNEF) {
      // Each preview is its own attempt: a damaged one leaves the next.
      const bool lOK = appel_.lGrand
                           ? (Essaie([this] { return LitSousIFD(); }) || Essaie([this] { return LitApercuNEF(); }))
                           : (Essaie([this] { return LitApercuNEF(); }) || Essaie([this] { return LitSousIFD(); }));
      return lOK || LitMiniatureRVB(nPosIFD0_ - nBase_);
    }
    if (t.lTIF) {
      // A TIFF with a Photoshop tag takes its JPEG from those resources; otherwise the RGB image
      // of IFD1 is used.
      if (ChercheTagIFD(false, kTagPhotoshop))
        return LitRessourcesPSD(nBase_ + nValTag_) && LitJPEGInclus(nPosJPEG_, nLongJPEG_);
      LitIFDSuivant();
      if (nOffsetIFD1_ == 0)
        return false;
      // With IFD0 in the set, an IFD1 offset that points back at IFD0 is rejected.
      visites_ = {nPosIFD0_};
      Visite(nBase_ + nOffsetIFD1_);
      return LitMiniatureRVB(nOffsetIFD1_);
    }
    if (t.lDNG)
      return Essaie([this] { return LitApercuDNG(); }) || LitMiniatureRVB(nPosIFD0_ - nBase_);
    // The large CR2 preview has no fallback; the small one comes from IFD1, as for a JPEG.
    if (t.lCR2 && appel_.lGrand)
      return LitGrandCR2();

    // JPEG, CR2 without lGrand, ORF, PEF, RAF: the IFD1 thumbnail.
    LitIFDSuivant();
    if (nOffsetIFD1_ == 0)
      return false;
    visites_ = {nPosIFD0_};
    Visite(nBase_ + nOffsetIFD1_);
    Place(nBase_ + nOffsetIFD1_);
    if (!ChercheTagIFD(true, 0))
      return false;
    return LitJPEGInclus(nPosJPEG_, nLongJPEG_);
  } catch (const EErreurLecture&) {
    return false;
  }
}

// --- CIFF ----------------------------------------------------------------

bool TLecteurApercus::ChercheTagCIFF(uint16_t nTag)
{
  // Each record is 10 bytes: tag, size and offset from the heap start. The first record with the
  // tag is taken, and a failure to load that JPEG is a failure.
  Place(nRacineCIFF_);
  const uint16_t n = Lit16LE();
  for (uint32_t i = 0; i < n; ++i) {
    const uint16_t tag = Lit16LE();
    const uint32_t nTaille = Lit32LE();
    const uint32_t nOffset = Lit32LE();
    if (tag == nTag)
      return LitJPEGInclus(uint64_t(nOffset) + kDebutCIFF, nTaille);
  }
  return false;
}

bool TLecteurApercus::LitCRW()
{
  try {
    if (f_.Taille() < 4)
      return false;
    // The file's last 4 bytes give the root directory's offset from the heap start: 1000 puts it
    // at 1026.
    Place(f_.Taille() - 4);
    const uint32_t nRacine = Lit32LE();
    if (nRacine == 0xFFFFFFFFu)
      return false;
    nRacineCIFF_ = uint64_t(nRacine) + kDebutCIFF;
    const uint16_t nPremier = appel_.lGrand ? kCIFFGrandJPEG : kCIFFMiniature;
    const uint16_t nSecond = appel_.lGrand ? kCIFFMiniature : kCIFFGrandJPEG;
    // The preferred record is tried under Essaie, so that a read error in it still lets the other
    // be tried.
    if (Essaie([&] { return ChercheTagCIFF(nPremier); }))
      return true;
    return ChercheTagCIFF(nSecond);
  } catch (const EErreurLecture&) {
    return false;
  }
}

} // namespace lv
