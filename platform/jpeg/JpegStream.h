#pragma once
// Reading one JPEG stream out of a byte reader: only as much as decoding
// needs. A file named .jpg may hold anything, and a JPEG may be followed by
// much that is no part of it (a video, other pictures, padding).

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace lv {
class TBudgetDecodage;
class TLecteurOctets;
}

namespace lv::jpeg {

struct TEnTete;

// The JPEG that starts at the reader's position, within the next nTaille
// bytes (false at once when fewer remain). Its start must be the
// start-of-image marker and a first segment that fits in those bytes; then
// libjpeg must read its header (at most nPixelsMax pixels) from the bytes
// read so far, taken in growing steps; only then is the rest read, up to
// and including its end-of-image marker (all nTaille bytes when there is
// none: a cut file still shows what it holds). On success the reader stands
// after the bytes taken, and e holds the header; on failure the reader is
// where it was.
bool LitDonnees(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, QByteArray& octets, TEnTete& e);

// The JPEG at the start of bytes held whole (a file read in one step),
// checked as LitDonnees checks what it reads: nLong is where it ends, after
// its end-of-image marker (all the bytes when there is none), e its header.
bool LitDonneesTenues(const QByteArray& tenus, uint64_t nPixelsMax, uint64_t& nLong, TEnTete& e);

// Like LitDonnees for data of at most kDecodeTenuMax bytes (an embedded
// thumbnail), which are read in one step: they are decoded at 1/nDiviseur
// into img as they are taken, their header read once for both (the decode's
// own checks, limits and budget as jpeg::Decode has them). False when either
// fails, the reader then where it was; on success *pIncomplet as
// jpeg::Decode gives it.
constexpr uint64_t kDecodeTenuMax = 64 * 1024;
bool LitEtDecode(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, long nMemoireMax, int nDiviseur,
                 TBudgetDecodage* budget, QByteArray& octets, TEnTete& e, QImage& img, bool* pIncomplet);

// The same checks of the start and the header, read the same way, without
// taking the data: the reader is left where it was, whatever the result.
bool LitEnTeteSeul(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, TEnTete& e);

} // namespace lv::jpeg
