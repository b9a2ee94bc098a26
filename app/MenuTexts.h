#pragma once
// File and folder names put in menu entries.
#include <QString>

namespace lv {

// The name as a menu shows it whole: its escaped bytes for the eye, '&'
// doubled so it shows instead of marking a shortcut, and a tab, which would
// send the rest of the name to the shortcut column, as a blank.
QString NomPourMenu(const QString& cNom);

} // namespace lv
