#pragma once
// The THM side file of a camera raw (CRW, MRW): the small JPEG that the
// camera writes beside the raw file, under the same name with the
// extension ".THM".
#include <QString>

namespace lv {

// The side file of the image cNomFic (full path): cNomFic with ".THM" in
// place of its extension, found as a file system blind to case finds it:
// the name compared without regard to case (x.Thm, X.thm), the very
// extensions ".THM" and ".thm" looked for first. Among several, the one
// whose name before the extension is the image's own, then the first in
// byte order. Empty when there is none.
QString FichierTHM(const QString& cNomFic);

} // namespace lv
