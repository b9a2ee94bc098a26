#pragma once
// One image of the grid: its thumbnail, names, offsets in the cell, file
// size, date and type code, and its metadata records, absent until read.
#include <QString>
#include <cstdint>
#include <memory>

namespace lv {

class TImage;
struct TEnrMDEXIF;
struct TEnrMDIPTC;

struct TEnrContCell {
  bool lOK = false;                  // the thumbnail came from the file or the cache; false: placeholder
  // The thumbnail, decoded once (Format_RGB32 bitmap). Shared with the copies
  // of this record handed to other windows; the grid's rows own it.
  std::shared_ptr<TImage> imVig;
  QString cNomFic;                   // file name without folder
  QString cNomAff;                   // name shown under the thumbnail
  int32_t nDecX = 1;                 // offsets of the thumbnail in the cell's picture area, from 1
  int32_t nDecY = 1;
  // File size in bytes as the listing gives it; 64-bit so that files over
  // 2 GB keep their real size.
  int64_t nTaille = 0;
  int32_t nDate = 0;                 // packed file date and time
  int32_t nType = 4;                 // type code 0..4, also the name colour
  std::shared_ptr<TEnrMDEXIF> pEXIF; // absent until read on demand
  std::shared_ptr<TEnrMDIPTC> pIPTC;
};

} // namespace lv
