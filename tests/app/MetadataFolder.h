#pragma once
// A folder of images whose EXIF and IPTC data are known, made in code, for
// the metadata panel and the clipboard copies:
//   complet.jpg  every EXIF item, a comment on two lines, every IPTC item
//   exif.jpg     EXIF without camera model or comment, no IPTC
//   rien.jpg     no metadata, a file date of 1975 (no packed form)
//   scan.tif     a TIFF with a camera model (listed with raw reading on)
// and an empty sub-folder "sous". Every file but rien.jpg is dated
// 12/06/2024 10:20:30 (local time).
#include <QString>

#include "TestSupport.h"

namespace lv::test {

// Writes the folder under t as "md/" and returns its path (ending with '/').
QString EcritDossierMD(const TDossierTemp& t);

// Sets a file's modification time to a local date and time.
bool FixeDateLocale(const QString& cChemin, int nAnnee, int nMois, int nJour, int h, int m, int s);

} // namespace lv::test
