#pragma once
// Starts a program with an argument vector of bytes. QProcess would encode
// its QString arguments again and change a name that is not UTF-8 (its
// escaped bytes, platform/files/FileNames.h), so the vector is built from
// OctetsDuNom and handed to GLib's g_spawn_async: no shell, nothing joined.
#include <QString>
#include <QStringList>

namespace lv {

// Starts cProgramme with the arguments and does not wait for it; the child
// is reaped without the caller's help. A bare name (no '/') is looked for in
// PATH. False when the program could not be started, for an empty program,
// and for a program or argument holding a NUL (it would reach the program
// cut short).
bool LanceProgramme(const QString& cProgramme, const QStringList& arguments);

} // namespace lv
