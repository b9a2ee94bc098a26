#pragma once
// One folder's reading in steps, so that a walk over many folders makes the
// thumbnails of all of them in one go: first the listing and the new rows,
// the image rows still empty; then the rows enter the grid; then the images,
// each put into its row once made; then the folder row takes what was
// read.
#include <cstddef>
#include <memory>
#include <vector>

#include "grid/FolderListing.h"
#include "grid/GridRow.h"
#include "platform/files/VolumeSerial.h"

namespace lv {

struct TLecturePreparee {
  TEnrContLig* rep = nullptr;                        // the folder's row
  TVolumeSerie volume;                               // its disc, as the cache names it
  std::vector<TEnrFicImg> lstFics;                   // its image files, in file-name order
  // Its new rows: the sub-folder rows, then the image rows, whose images
  // are put in once they are made.
  std::vector<std::unique_ptr<TEnrContLig>> lignes;
  size_t nSousReps = 0;
  size_t nParLig = 1;                                // images per row at the listing
  long double xTailleKo = 0;                         // the files' total size
  std::vector<TEnrImgLig> images;                    // once made: one per file, in file order
};

} // namespace lv
