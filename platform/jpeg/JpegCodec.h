#pragma once
// The calls into libjpeg behind TJPEGImage. Each keeps libjpeg's C frames
// free of C++: fatal errors longjmp back to the calling function, which
// holds no object with a destructor, and warnings are silenced. Each thread
// keeps one decompressor between its decodes, made at its first.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <atomic>
#include <cstdint>

namespace lv {
class TBudgetDecodage;
class TLecteurOctets;
}

namespace lv::jpeg {

struct TEnTete {
  int nLarg = 0;
  int nHaut = 0;
  int nComposantes = 0;
  bool lProgressif = false;
};

// Reads the header of the compressed data. False when libjpeg cannot, or when
// the size is 0 or beyond nPixelsMax.
bool LitEnTete(const QByteArray& octets, uint64_t nPixelsMax, TEnTete& e);

// The same from the first bytes of the data, which need not hold them all:
// Incomplet when they end before the header does (more bytes may tell);
// on Lu, nFin is the count of bytes up to the end of the first scan's header.
enum class TLectureEnTete { Lu, Incomplet, Illisible };
TLectureEnTete LitEnTeteDebut(const QByteArray& debut, uint64_t nPixelsMax, TEnTete& e, uint64_t& nFin);

// Decodes at 1/nDiviseur (1, 2, 4 or 8) into a Format_RGB32 image; greyscale,
// CMYK and YCCK data come out as RGB. False (img left null) when the data
// cannot be decoded, are too few for the picture the header claims (fewer
// bytes from the first scan on than the picture's 8 x 8 blocks / 8), hold
// scans that no genuine file holds (more than 500, out of order, or
// arithmetic-coded ones decoded over whole passes of the picture past the
// end of their data), or would need more than the memory caps allow. With a budget, the memory the
// decode holds is taken from it first (waiting for others to give theirs
// back; false at once when it exceeds the whole budget). On success,
// *pIncomplet tells whether libjpeg met missing data (a premature end, a
// scan cut short) before the last row: what it could not decode is grey.
// With arret, the decode stops (false) within a row of its work once
// *arret is set, from any thread.
bool Decode(const QByteArray& octets, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
            TBudgetDecodage* budget = nullptr, bool* pIncomplet = nullptr,
            const std::atomic<bool>* arret = nullptr);
// The same from the next nTaille bytes of a reader, read in small steps as
// libjpeg asks for them (what follows the end-of-image marker is never
// read beyond the step that holds it): the compressed data are never held
// whole.
bool Decode(TLecteurOctets& f, uint64_t nTaille, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
            TBudgetDecodage* budget = nullptr, bool* pIncomplet = nullptr,
            const std::atomic<bool>* arret = nullptr);

// A header as a decode of data held whole read it: nFin is the count of
// bytes up to the end of the first scan's header.
struct TEnTeteLu {
  TEnTete e;
  uint64_t nFin = 0;
};
// Decode of data held whole that gives their header too, read once for
// both: false besides when the header ends past the data.
bool DecodeEtEnTete(const QByteArray& octets, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
                    TBudgetDecodage* budget, bool* pIncomplet, TEnTeteLu& enTete);

// Decodes at full size the part zone of the picture only (clipped to it):
// a Format_RGB32 image of the zone's size, with the very pixels the whole
// picture's decode has there. The rows above the zone are skipped, those
// below it never decoded. False (img left null) as Decode, and when the zone
// holds no pixel of the picture or this libjpeg cannot decode a part alone.
bool DecodeZone(const QByteArray& octets, const QRect& zone, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
                const std::atomic<bool>* arret = nullptr);

// Encodes a bitmap as a baseline JFIF file at the given quality.
bool Encode(const QImage& bitmap, int nQualite, QByteArray& octets);

} // namespace lv::jpeg
