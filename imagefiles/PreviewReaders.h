#pragma once
// The readers that find the embedded picture of one file for one LitImage
// call: TIFF structures (TIFF, CR2, NEF, DNG, ORF, PEF, RAF, the EXIF block
// of a JPEG), Photoshop image resources, CIFF directories (CRW).
// Every position, offset, count and length from the file is unsigned and
// computed in 64 bits, and checked against the file's size before a seek, a
// read or an allocation.

#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"

#include <cstdint>
#include <set>

namespace lv {

class TLecteurOctets;

// What one LitImage call hands to its readers.
struct TAppelLitImage {
  TImage& imImage;
  bool lGrand;
  QString cNomFic;
  QString cExt;  // upper-cased, dot included
  TTypesFichier types;
  const TTailleLueEvent& OnTaille;
  bool& lSauve;
};

class TLecteurApercus {
public:
  TLecteurApercus(TLecteurOctets& f, TAppelLitImage& appel) : f_(f), appel_(appel) {}

  // nDebut: position of the TIFF header, or -1 for the EXIF block of a JPEG.
  bool LitTIFF(int64_t nDebut);
  bool LitCRW();
  // The JPEG of nLong bytes at nPos becomes the target's picture.
  bool LitJPEGInclus(uint64_t nPos, uint64_t nLong);

private:
  // A read or a position past the end: ends the reader, or the one attempt
  // of a chain of fallbacks that met it.
  struct EErreurLecture {};
  template <class F> bool Essaie(F etape);

  void Place(uint64_t nPos);
  void Avance(uint64_t n);
  void Lit(void* dst, uint64_t n);
  uint8_t Lit8();
  uint16_t Lit16();  // file's byte order
  uint32_t Lit32();
  uint16_t Lit16BE();
  uint32_t Lit32BE();
  uint16_t Lit16LE();
  uint32_t Lit32LE();
  // Following a link to an IFD: an IFD already met on this walk ends it.
  void Visite(uint64_t nPosIFD);

  // One IFD entry as it stands in the file.
  struct TEntree {
    uint16_t nTag = 0;
    uint16_t nType = 0;
    uint32_t nCompte = 0;
    uint32_t nChamp = 0;  // the value field as a 32-bit number, file's order
    uint8_t champ[4] = {};
  };
  TEntree LitEntree();
  // The first value of an entry read by its declared type: a SHORT or a
  // LONG from the value field when the values fit in it, else from where
  // the field points (the file's position is kept); any other type gives
  // the value field whole.
  uint32_t Nombre(const TEntree& e);

  bool ChercheTagIFD(bool lMiniature, uint16_t nTag);
  void LitIFDSuivant();
  bool LitSousIFD();
  bool LitApercuNEF();
  bool LitApercuDNG();
  bool LitGrandCR2();
  bool LitRessourcesPSD(uint64_t nPos);
  bool LitMiniatureRVB(uint64_t nPosIFD);
  bool LitEnTeteRVB();
  bool ChercheTagCIFF(uint16_t nTag);
  void Taille();

  TLecteurOctets& f_;
  TAppelLitImage& appel_;

  bool lMotorola_ = false;
  uint64_t nBase_ = 0;
  uint64_t nPosIFD0_ = 0;
  uint32_t nValTag_ = 0;
  TEntree entreeTag_;  // the entry that the last find-tag search found
  uint64_t nPosJPEG_ = 0;
  uint64_t nLongJPEG_ = 0;
  uint32_t nOffsetIFD1_ = 0;
  uint64_t nRacineCIFF_ = 0;
  // RGB thumbnail header.
  uint32_t nLargRVB_ = 0;
  uint32_t nHautRVB_ = 0;
  uint64_t nPosPixels_ = 0;
  std::set<uint64_t> visites_;
};

} // namespace lv
