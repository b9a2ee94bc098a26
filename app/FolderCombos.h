#pragma once
// The combos that list folders (the history, the open folders): an item
// shows its folder for the eye and holds the path itself, whose bytes the
// shown text may no longer give back.
#include <QString>

class QComboBox;

namespace lv {

// Inserts an item for the folder cRep at index i (at the end for -1).
void InsereDossier(QComboBox& cb, int i, const QString& cRep);
// Makes item i stand for the folder cRep.
void FixeDossier(QComboBox& cb, int i, const QString& cRep);
// The folder of item i; empty when there is no such item.
QString DossierItem(const QComboBox& cb, int i);
// The item of the folder cRep, compared exactly; -1 when none.
int IndexDossier(const QComboBox& cb, const QString& cRep);

} // namespace lv
