// Feeds arbitrary bytes to the IPTC reader as each kind of file it reads
// (JPEG, Photoshop, TIF, NEF), and to the dataset walk as a block.
#include "imagefiles/IptcReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  for (auto nGenre : {lv::TGenreIPTC::JPEG, lv::TGenreIPTC::Photoshop, lv::TGenreIPTC::TIF, lv::TGenreIPTC::NEF}) {
    auto f = lv::TLecteurOctets::DeMemoire(data, size);
    std::shared_ptr<lv::TEnrMDIPTC> md;
    const int r = lv::LitIPTC(*f, nGenre, md);
    if ((r == 1) != (md != nullptr) || (r != 0 && r != 1))
      __builtin_trap();
  }
  lv::TEnrMDIPTC md;
  lv::LitBlocIPTC(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), md);
  return 0;
}
