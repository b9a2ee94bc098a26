#pragma once
// What a save that replaces a file must keep of it. A new file written
// beside the old one and renamed over it would otherwise take the saving
// user's owner and default mode, and would replace a file its owner made
// read-only.
#include <QString>
#include <cstdint>

namespace lv {

struct TDroitsFichier {
  bool lExiste = false;     // a file is there (links followed)
  bool lEcrivable = true;   // this user may write it (see LitDroitsFichier)
  uint32_t nMode = 0;       // permission bits, set-id and sticky bits included
  uint32_t nProprietaire = 0;
  uint32_t nGroupe = 0;
};

// The rights of the file at cChemin, following links. A file is writable
// when the system lets this process write it and, for the superuser, whom
// the system lets write anything, when at least one write bit is set: a
// file made read-only stays so whoever runs the program.
TDroitsFichier LitDroitsFichier(const QString& cChemin);

// Gives the open file fd the owner, group and mode of the file described by
// d (nothing when it did not exist). The owner and group stay the process's
// where the system refuses the change; the result says whether all of it
// was applied.
bool AppliqueDroits(int fd, const TDroitsFichier& d);

} // namespace lv
