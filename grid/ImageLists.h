#pragma once
// The lists of a folder's images that the grid hands to the full-screen
// viewer and to the metadata table. They are values: the list owns its
// paths and records and lets them go once, whatever way its holder leaves,
// and shares with the grid only what the grid keeps by shared ownership
// (thumbnails, metadata records), so no pixel is copied and nothing in a
// list can dangle when the grid reads another folder meanwhile.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagefiles/TEnrContCell.h"

namespace lv {

class TImage;

// One image as the viewer receives it: where its thumbnail sits in a cell
// of the grid's thumbnail size, and the thumbnail itself.
struct TEnrPositVig {
  int32_t nDecX = 1;
  int32_t nDecY = 1;
  std::shared_ptr<TImage> imVig;
};

// What ListeImagesRep makes. With thumbnail positions (the viewer): lstNoms
// holds each image's full path and lstPosit its thumbnail, entry k for
// image k. Without (the metadata table, the copy of a folder's metadata):
// lstCopies holds a copy of each image's record whose cNomFic is the full
// path, with the grid's thumbnail and metadata records shared.
struct TListesImages {
  QStringList lstNoms;
  std::vector<TEnrPositVig> lstPosit;
  std::vector<TEnrContCell> lstCopies;

  bool Vide() const { return lstNoms.isEmpty() && lstPosit.empty() && lstCopies.empty(); }
  // Lets everything go; what the grid shares stays the grid's.
  void Libere()
  {
    lstNoms = QStringList();
    lstPosit = {};
    lstCopies = {};
  }
};

} // namespace lv
