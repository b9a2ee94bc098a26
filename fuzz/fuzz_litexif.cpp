// Feeds arbitrary bytes to the EXIF reader under every header position it
// is called with: a JPEG's APP1 segment, TIFF headers at 0, 48 (MRW) and
// 120 (older RAF), and where the kinds' table finds a RAF's header through
// the pointer at byte 84.
#include "imagefiles/ExifReader.h"
#include "imagefiles/TiffHeaderPlaces.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  int64_t nRAF;
  {
    auto f = lv::TLecteurOctets::DeMemoire(data, size);
    nRAF = *lv::PositionEnTeteTIFF(QStringLiteral("x.raf"), *f);
  }
  for (int64_t nPos : {int64_t(-1), int64_t(0), int64_t(48), int64_t(120), nRAF}) {
    auto f = lv::TLecteurOctets::DeMemoire(data, size);
    std::shared_ptr<lv::TEnrMDEXIF> md;
    const int r = lv::LitExif(*f, nPos, md);
    if ((r == 2) != (md != nullptr) || (r != 0 && r != 2))
      __builtin_trap();
  }
  return 0;
}
