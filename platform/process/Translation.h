#pragma once
// Qt's own texts (message-box buttons, standard dialogs, context menus of
// edit fields) in French: Qt's translation "qtbase_fr.qm" from Qt's
// translations folder.
namespace lv {

// Installs the translation on the application (once; needs the application
// object). False when the file is missing: Qt's texts then stay English.
bool InstalleTraductionQt();

} // namespace lv
