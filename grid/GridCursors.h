#pragma once
// The grid's two pointer shapes over a folder name: an arrow up over an open
// folder ("FL_HAUTE"), down over a closed one ("FL_BASSE").
#include <QCursor>

namespace lv {

// Loads both shapes once for the whole program; every grid calls it.
void ChargeCurseursGrille();
// FL_HAUTE when lHaute, else FL_BASSE.
const QCursor& CurseurGrille(bool lHaute);

} // namespace lv
