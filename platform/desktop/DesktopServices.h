#pragma once
// The desktop's services on the session bus: the file manager
// (org.freedesktop.FileManager1) and the desktop portal's application
// chooser (org.freedesktop.portal.OpenURI). Each call is sent without
// waiting for the answer, so a slow service never holds the windows; when
// the bus has no such service nothing is sent and the caller does without.
#include <QDBusConnection>
#include <QString>
#include <functional>

namespace lv {

inline constexpr char kServiceGestionnaireFichiers[] = "org.freedesktop.FileManager1";
inline constexpr char kServicePortail[] = "org.freedesktop.portal.Desktop";

// Asks the file manager to show the folder (ShowFolders with the folder's
// file:// URI). False, and nothing sent, when the bus has no file manager
// running or to be started, or the path is not absolute. siEchec runs later,
// from the event loop, when the file manager answers with an error.
bool DemandeMontrerDossier(const QDBusConnection& bus, const QString& cDossier, std::function<void()> siEchec);

// Asks the portal to let the user choose the application for the file
// (OpenFile with the option "ask"; the file travels as a descriptor opened
// for reading). False, and nothing sent, when the bus has no portal or
// cannot pass descriptors, or the path names no regular file that can be
// opened. siEchec runs later when the portal answers with an error.
bool DemandeChoisirAppli(const QDBusConnection& bus, const QString& cFichier, std::function<void()> siEchec);

} // namespace lv
