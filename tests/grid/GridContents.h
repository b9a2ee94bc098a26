#pragma once
// Everything a grid holds, as lines and pictures, so that two grids compare
// whole: every row with its record, every image with its record and its
// pictures, what the pack keeps of each row, the columns, the bookmark
// links and the current cell.
#include <QImage>
#include <QList>
#include <QStringList>

#include "GridTestSupport.h"

namespace lv::test {

struct TContenu {
  QStringList lignes;
  QList<QImage> images;
};

TContenu Contenu(const TGrilleTest& g);

// Both grids hold the same, line by line and pixel by pixel.
void CompareContenus(const TContenu& a, const TContenu& b);

} // namespace lv::test
