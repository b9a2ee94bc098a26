#pragma once
// A small file of the user's read, changed by a few bytes and written back
// as the same file: through a symbolic link to its target (the link stays),
// with its mode, owner and group, and, where it has other names (hard
// links), in its own inode, so that every name still shows it.
#include <QByteArray>
#include <QString>

#include "platform/files/ByteReader.h"
#include "platform/files/FileRights.h"

namespace lv {

struct TFichierARecrire {
  enum TEtat {
    Absent,       // nothing at the path: a new file may be made there
    Lu,           // read: octets holds it
    LectureSeule, // read, but this user may not write it (FileRights.h)
    LienSansCible,
    PasUnFichier, // a folder, a device, a FIFO, ... or a link to one
    Illisible     // could not be read
  } eEtat = Illisible;
  QString cCible;      // the path itself, or the file its links lead to
  QByteArray octets;
  TDroitsFichier droits;
  uint64_t nLiens = 0; // the file's names
  TLecteurOctets::TIdentite identite; // the file as it was read
};

// What stands at cChemin; files of more than 16 MiB read as Illisible.
TFichierARecrire LitFichierARecrire(const QString& cChemin);

// Writes neuf in place of what f read (Absent or Lu), all or nothing: true
// when the file holds neuf, false when it holds what f read. A file of one
// name is replaced by a new one written beside it and given its mode and
// owner before the rename, so that even a power cut leaves the old file or
// the new one. A file of several names cannot be replaced without parting
// it from the others, nor one whose owner this user cannot give to a new
// file or whose folder this user cannot write: it is written over, from its
// first changed byte only, once the space it grows by is taken
// (fallocate), so that a full disk or a quota fails before any byte has
// changed; a write that fails all the same (a size limit, a file system
// that sets no space aside) puts the old bytes back. Only a power cut in
// the middle of that one write could leave it part old, part new. A new file (Absent) gets
// the rights of any new file of the user's. Nothing is written when the
// file changed since it was read.
bool RecritFichier(const TFichierARecrire& f, const QByteArray& neuf);

} // namespace lv
