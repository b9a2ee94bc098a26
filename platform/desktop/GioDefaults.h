#pragma once
// GIO's default application for a MIME type. GIO reads the desktop's
// folders once per process and learns of later changes only through file
// monitors, some time after: this process may not yet see an entry or a
// desktop cache written a moment ago. A question that must see them goes
// to a new copy of this very program, which answers it before anything
// else of the program runs, and ends.
#include <QByteArray>
#include <QString>
#include <optional>

namespace lv {

// The desktop id of the application GIO opens the type with, as this
// process sees it; empty for none.
QByteArray DefautGio(const char* cType);

// The same as a process started now sees it; nothing when no copy of the
// program could answer within 5 seconds.
std::optional<QByteArray> DefautGioNeuf(const char* cType);

// Whether a mimeapps.list that GIO reads names cId among the type's own
// default applications (its [Default Applications] line for exactly that
// type). Such a line comes before every desktop cache's order: what GIO
// answers then stays the same whatever a later refresh of a cache adds.
bool DefautNomme(const char* cType, const QByteArray& cId);

// The name the desktop shows for the application of that desktop id (its
// display name, else its Name); empty when this process knows no such
// application.
QString NomAppliGio(const QByteArray& cId);

} // namespace lv
