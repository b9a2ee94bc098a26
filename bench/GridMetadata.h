#pragma once
// thumbs --metadata FOLDER [--print]: every image of FOLDER once through the
// grid's metadata on demand, both kinds.
#include <QString>
#include <optional>

namespace lv::bench {

struct TMesureMD {
  int nFichiers = 0;
  double nSecondes = 0;
  double nOctetsLus = 0;  // everything the process read meanwhile
};

// Reads cDossier (absolute, or relative to the current folder) into a new
// grid, cache off, then asks LitMD for the EXIF and IPTC records of every
// image once, timed; none when the folder does not exist. With lImprime,
// prints each image's texts: one line per item found, the file name as the
// grid shows it, a tab, the item's label, a tab, the text with backslashes,
// tabs and line breaks escaped.
std::optional<TMesureMD> MesureLitMD(const QString& cDossier, bool lImprime);

// The same, printing "N files, X files/s, Y bytes read per file" last;
// returns the exit code.
int LitMDDossier(const QString& cDossier, bool lImprime);

} // namespace lv::bench
