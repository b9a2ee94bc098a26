#pragma once
// What makes two paths the same folder on Linux: the device and the inode
// the path leads to once every link is followed. Links to folders make
// cycles in a folder tree, and no comparison of path texts can see them.
#include <QString>

#include <cstdint>

namespace lv {

struct TIdentiteFichier {
  uint64_t nPeripherique = 0;
  uint64_t nInode = 0;
  bool operator==(const TIdentiteFichier&) const = default;
};

// The identity of what the path names, links followed; false when it
// cannot be reached.
bool IdentiteFichier(const QString& cChemin, TIdentiteFichier& id);

// The longest path, in bytes, that the system's calls take (PATH_MAX counts
// the closing NUL).
int LongueurCheminMax();

// Whether a path is short enough for the system's calls, measured in the
// bytes they would be given.
bool CheminAdmis(const QString& cChemin);

} // namespace lv
