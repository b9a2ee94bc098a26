#pragma once
// The texts the main window shows for an explored folder.
#include <QString>

namespace lv {

// "Lorvane v 1.13 - " and the folder, or "Lorvane v 1.13" alone for an empty
// text (no tab open).
QString TitreFenetre(const QString& cRep);
// A tab's caption: the folder's own name ("/" for the file system's root),
// with '&' doubled so that it shows instead of marking a shortcut.
QString TitreOnglet(const QString& cRep);

} // namespace lv
