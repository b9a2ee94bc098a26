#pragma once
// The walk of a recursive open below one folder row, as it lists the
// folders it reads: the rows below the folder in the walk's order, those it
// visited and those it did not reach, and the readings it prepared.
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "grid/GridRow.h"
#include "grid/PreparedReading.h"

namespace lv {

// One row of the opened branch in the walk's order: a row the grid had, by
// its number before the walk, or one that a reading of the walk made.
struct TEntreeBranche {
  TEnrContLig* lig;
  int nAncienne;       // 0 for a new row
  size_t nLecture;     // for a new row: the reading that made it,
  size_t nIndice;      // and its place among that reading's rows
};

class TFolderImageGrid;

struct TMarcheBranche {
  // The walk below the folder of the grid's row nLig, nothing listed yet.
  TMarcheBranche(const TFolderImageGrid& g, int nLig);

  TEnrContLig* rep;  // the folder opened
  int nLig;          // its row
  int nFin;          // the first row after its rows before the walk
  // The rows below the folder: those still to visit, the next one last, and
  // those visited, in order. A reading puts its rows next in line, as a
  // reading inserts them just below the folder it reads.
  std::vector<TEntreeBranche> aVoir, vues;
  // The readings in the order the walk meets their folders, and for each the
  // number of rows visited once its folder was.
  std::vector<TLecturePreparee> lectures;
  std::vector<size_t> nVuesALecture;
  // The failure that ends the walk: a listing's, its folder's row visited
  // last, or later the making's of an image.
  std::exception_ptr erreur;

  // What a failure part-way gives back: the folder's row and the rows below
  // it as they were, shown or not and closed or not; and room for the
  // numbers of the rows that then leave the grid.
  std::vector<std::pair<bool, bool>> etatsAvant;
  std::vector<int> nRetirees;

  // Every row below the folder in the walk's order, the visited first: entry
  // i from 0.
  size_t NbEntrees() const { return vues.size() + aVoir.size(); }
  const TEntreeBranche& Entree(size_t i) const
  {
    return i < vues.size() ? vues[i] : aVoir[aVoir.size() - 1 - (i - vues.size())];
  }
};

} // namespace lv
