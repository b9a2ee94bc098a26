#pragma once
// A type's default application kept in the user's mimeapps.list, so that
// an application that lists the type cannot become what opens it, and
// taken out again once that application no longer lists it. Only the one
// line is written or taken out (DefaultApplicationsText.h), and the file
// stays the same file (FileRewrite.h).
#include <QByteArray>
#include <QString>

namespace lv {

struct TDefautGarde {
  enum TIssue {
    Ecrit,    // the line is there now
    DejaTenu, // a line of the file already names it, or the one to keep
    Refuse    // it could not be written: cRaison says why
  } eIssue = Refuse;
  bool lGroupeAjoute = false; // the file had no [Default Applications] group
  bool lFichierCree = false;  // there was no file
  // The end of a French sentence, "ce fichier est en lecture seule." and
  // the like; empty unless Refuse.
  QString cRaison;
};

// Writes "cType=cId" into the mimeapps.list cAssociations (through its
// links, the folder made when missing), unless the file already has a
// line for the type: one that names cId or cNotre (an application the user
// chose) needs nothing more; one that names neither names applications no
// longer installed, since cId is what opens the type, and the user's line
// is not ours to change: refused. A file that cannot be read as a key file
// (GIO would ignore it), a link leading nowhere, anything but a regular
// file there or a file that cannot be written refuses it too.
TDefautGarde GardeDefaut(const QString& cAssociations, const char* cType, const QByteArray& cId,
                         const QByteArray& cNotre);

// Takes out the line "cType=cId" that GardeDefaut wrote, if it still reads
// so; with lGroupe (the writes' group was added), the group's heading too
// once no key is left in it; with lFichier (the file was made for them),
// the file once nothing at all is left in it. Failures are silent.
void RetireDefautGarde(const QString& cAssociations, const char* cType, const QByteArray& cId, bool lGroupe,
                       bool lFichier);

} // namespace lv
