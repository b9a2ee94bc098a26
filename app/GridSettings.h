#pragma once
// The grid settings a grid takes whenever they change: when its tab is made
// and after an accepted options dialog.
#include "app/ParamLV.h"

namespace lv {

class TFolderImageGrid;

// The eleven colours, the tree-line pen, the column fitting (refitting the
// columns when it is switched on) and the wrap-around of the search.
void DonneApparenceGrille(TFolderImageGrid& grille, const TEnrParamGrille& g);

} // namespace lv
