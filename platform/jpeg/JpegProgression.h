#pragma once
// The order of a JPEG's scans, checked as each one starts. A progressive
// file codes each coefficient of each component once in a first scan, then
// refines it a bit at a time, each refining scan taking the bit below the
// last; a sequential file of several scans codes each component in one of
// them. A scan out of that order (a first scan coded again, a refinement of
// a bit not there, coefficients of a component whose DC coefficient was
// never coded) is no genuine file's: libjpeg would decode it again over the
// whole picture, once for every such scan.

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace lv {
class TLecteurOctets;
}

namespace lv::jpeg {

// Plain data, all zeros to begin with (a longjmp out of libjpeg may skip
// any destructor).
struct TSuiteScans {
  // For each component and coefficient, 1 + the bit its last scan coded
  // down to; 0 before any scan coded it. (A sequential scan codes every
  // coefficient to bit 0.)
  signed char nBits[MAX_COMPONENTS][DCTSIZE2];
};

// Whether the scan libjpeg has just begun (its header read: Ss, Se, Ah, Al
// and the components it codes) follows those before it; s then counts it.
bool ScanEnOrdre(TSuiteScans& s, j_decompress_ptr c);

// Whether the first scan, which libjpeg has just begun, and every scan whose
// header the next nTaille bytes of the reader hold (the data that follow
// it, up to the end-of-image marker) are in order: checked before anything
// is decoded. With nUtiles (for each component, how many of its first
// coefficients the output takes), the scans after those that complete
// them are not looked at: they are never read. A scan header the bytes do
// not hold whole, or one libjpeg would refuse, ends the check (libjpeg
// tells). The reader is left where it was.
bool ScansSuivantsEnOrdre(j_decompress_ptr c, TLecteurOctets& f, uint64_t nTaille, const int* nUtiles);

} // namespace lv::jpeg
