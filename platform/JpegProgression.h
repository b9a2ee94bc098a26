#pragma once
// The order of a JPEG's scans, checked as each one starts. A progressive
// file codes each coefficient of each component once in a first scan, then
// refines it a bit at a time, each refining scan taking the bit below the
// last; a sequential file of several scans codes each component in one of
// them. A scan out of that order (a first scan coded again, a refinement of
// a bit not there, coefficients of a component whose DC coefficient was
// never coded) is no genuine file's: libjpeg would decode it again over the
// whole picture, once for every such scan.

extern "C" {
#include <cstdio>
#include <jpeglib.h>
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

} // namespace lv::jpeg
