#pragma once
// The thumbnail chooser of the full-screen viewer and of the metadata table:
// a grid of square cells, one per image in reading order (image n in column
// n mod columns + 1 and row n div columns + 1), inside a panel that it
// fills and that scrolls vertically when the rows do not fit.
#include <QPoint>

class QWidget;

namespace lv {

class TtsGrid;

// Lays the chooser out for nNbImages thumbnails of nDimVig pixels in a
// space of nLargeur x nHauteur from the screen's top-left corner: cells of
// nDimVig + 3 pixels from one to the next, as many columns as the width
// leaves beside the panel's left, at least one and at most nMaxCol (-1: no
// limit); the panel as wide as the columns and the scroll bar's margin, as
// high as the rows with their margin or what is left below its top.
void DimensionneChoixVig(int nDimVig, int nMaxCol, int nLargeur, int nHauteur, TtsGrid& grChoix, QWidget& pnChoix,
    int nNbImages);

// The image of a cell, from 0; -1 for a column or row below 1 or a cell
// past the last image.
int ImageCelluleChoix(int nCol, int nLig, int nNbCol, int nNbImages);
// The cell of image n: (column, row) from 1.
QPoint CelluleImageChoix(int n, int nNbCol);
// Scrolls the chooser the least that shows the row nLig whole.
void MontreLigneChoix(TtsGrid& grChoix, int nLig);

} // namespace lv
