#pragma once
// The arithmetic of a thumbnail: its size, where its source is drawn, its
// offsets in the cell, the JPEG decoding scale, and which sources are worth
// caching.

namespace lv {

// Sources up to this many pixels on their longer side are not cached: they
// are read from the image file again as cheaply as from the cache.
inline constexpr int kCoteMinCache = 300;

// n + 1 when n mod 4 = 1, else n.
int AjusteLargeur(int n);

// The strongest libjpeg reduction (8, 4, 2 or 1) that leaves the longer side
// nCote at least nDimVig: nCote div 8 >= D gives 8, and so on.
int DiviseurEchelleJPEG(int nCote, int nDimVig);

struct TPlanVignette {
  bool lInchangee = false;     // the longer side already equals D: the source is taken as it is
  int nCote = 0;               // the source's longer side (chooses the decoding scale)
  int nLargBitmap = 0;         // size of the thumbnail bitmap
  int nHautBitmap = 0;
  int x = 0;                   // offsets of the thumbnail in its cell, from 0
  int y = 0;
};

// The plan for a W x H source at thumbnail side D. The longer side becomes D,
// the other W x D / H (or H x D / W) rounded to the nearest integer, halves to
// the even neighbour, and never below 1 pixel; a portrait bitmap is one pixel
// wider when that width is 1 mod 4 (the offset is computed from the width
// before that). False for a size or D below 1.
bool PlanifieVignette(int nLarg, int nHaut, int nDimVig, TPlanVignette& plan);

// The size callback of the loader for the thumbnail maker: with the cache on,
// a source of at most kCoteMinCache pixels on its longer side is not saved.
void TailleLue(bool lSauveVig, int nLarg, int nHaut, bool& lSauve);

} // namespace lv
