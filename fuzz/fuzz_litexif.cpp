// Feeds arbitrary bytes to the EXIF reader under every header position it
// is called with: a JPEG's APP1 segment, and TIFF headers at 0, 48 (MRW)
// and 120 (RAF).
#include "imagefiles/ExifReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  for (int32_t nPos : {-1, 0, 48, 120}) {
    auto f = lv::TLecteurOctets::DeMemoire(data, size);
    std::shared_ptr<lv::TEnrMDEXIF> md;
    const int r = lv::LitExif(*f, nPos, md);
    if ((r == 2) != (md != nullptr) || (r != 0 && r != 2))
      __builtin_trap();
  }
  return 0;
}
