#pragma once
// The desktop's default applications, through GIO: it reads the MIME
// database, mimeapps.list and the desktop entries by the freedesktop.org
// rules, and starts an application from its entry's command line. Paths are
// handed to GIO as their bytes (platform/files/FileNames.h).
#include <QString>

namespace lv {

// The full path of the program of the default application for the file's
// content type (GIO's, from the name and, where the name leaves it open, the
// first bytes; folders are "inode/directory"). Empty when the file cannot
// be queried, its type has no default application, or that application's
// program is not found.
QString ProgrammeAppliParDefaut(const QString& cChemin);

// The name the desktop shows for that default application: its entry's
// display name (GIO's, in the user's language), else its Name; never the
// program that the entry starts, which may be a launcher ("env",
// "flatpak"). Empty when there is no default application.
QString NomAppliParDefaut(const QString& cChemin);

// Opens the file or folder with its default application. False when there
// is none or GIO could not start it.
bool OuvreAvecAppliParDefaut(const QString& cChemin);

// The file:// URI of an absolute path, made from its bytes (those that are
// not plain ASCII letters, digits or path characters percent-encoded).
// Empty for a relative or empty path.
QString UriFichier(const QString& cChemin);

} // namespace lv
