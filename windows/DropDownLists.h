#pragma once
// A drop-down list whose list opens below its field, maxVisibleItems items
// high, as the design's drop-down lists did. Qt's styles that open the list
// of a drop-down list (no typing) as a pop-up laid over the field (Fusion,
// the desktops' styles) show as many items as the screen holds there and
// ignore maxVisibleItems: the list then takes the same style with the
// drop-down behaviour.
#include <QComboBox>

namespace lv {

// Gives cb that behaviour, in the style it has now; the style made for it
// goes with it.
void DeroulantSousLeChamp(QComboBox& cb);

} // namespace lv
