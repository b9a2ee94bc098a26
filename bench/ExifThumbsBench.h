#pragma once
// thumbs --exiv2 FOLDER [--old THUMBS] [--rounds N]: FOLDER's thumbnails made
// beside exiv2 -et extracting the same EXIF thumbnails, in turns in one run:
// first everything on one core, then our reading on every core against one
// exiv2 process; with --old, the thumbs of another build (its --read and
// FOLDER modes) timed in the same turns.
#include <QString>

namespace lv::bench {

// Pins this process (and what it starts from now on) to the core it runs
// on; false when the system refuses.
bool SurUnCoeur();

int CompareExiv2(const QString& cDossier, const QString& cAncien, int nTours);

} // namespace lv::bench
