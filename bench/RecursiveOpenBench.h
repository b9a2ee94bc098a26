#pragma once
// thumbs --recursive FOLDER: numpad '*' on FOLDER's root row, cache off; and
// thumbs --make-tree FOLDER N [--flat]: the trees it is timed on.
#include <QString>

namespace lv::bench {

// Explores cDossier (absolute, or relative to the current folder) in a shown
// grid, cache off, then times numpad '*' on the root row and prints
// "N folders, M images, X ms" as its last line: N the folders the key read,
// M the images in the grid. Returns the exit code.
int OuvreArbreRecursif(const QString& cDossier);

// Writes a tree of nDossiers folders below cDossier, one small JPEG in each
// (cDossier itself holds none): folder i (from 1) lies in folder i / 10, 0
// being cDossier, so every folder holds up to ten sub-folders besides its
// image, some four levels deep for 10,000. With lPlat, the same images all
// in cDossier, for thumbs --read. Returns the exit code.
int EcritArbre(const QString& cDossier, int nDossiers, bool lPlat);

} // namespace lv::bench
