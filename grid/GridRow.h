#pragma once
// One row of the thumbnail grid: a folder row or an image row.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagefiles/TEnrContCell.h"

namespace lv {

// One image of an image row: its record and its thumbnail as drawn, decoded
// once when the image is made, in a form that paints without conversion.
struct TEnrImgLig {
  std::unique_ptr<TEnrContCell> pEnr;
  QImage vigPrete;
};

struct TEnrContLig {
  QString cChemin;            // folder path ending with '/'; for an image row, its folder's
  QString cNom;               // shown name of a folder row; empty for image rows
  bool lRep = false;          // folder row
  bool lLu = false;           // folder read (folder rows)
  bool lFerme = true;         // folder closed: its subtree is hidden (folder rows)
  bool lDernier = false;      // last entry of its parent folder
  int32_t nNiv = 0;           // depth; the root is 0
  int32_t nNbImg = 0;         // images listed at the reading (folder rows)
  long double xTailleKo = 0;  // their total size in kilobytes (folder rows)
  struct TEnrContLig* pParent = nullptr; // the folder this row belongs to; none for the root
  int32_t nNumLigImg = -1;    // ordinal among its folder's image rows; -1 for folder rows
  std::vector<TEnrImgLig> lstImg; // images of an image row, in column order
  char cSignet = ' ';         // bookmark letter 'A'..'Z' of a folder row, or a blank
};

} // namespace lv
