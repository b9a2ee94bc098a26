#pragma once
// Two damaged arithmetic-coded progressive JPEGs whose scans decode past
// the end of their data over the whole picture they claim (the tests'
// JpegLentEnZone and JpegLentEnGrille): the viewer's and the grid's time on
// them, and how soon a viewer closed during such a decode lets go.
//   --make-slow FOLDER N [zone|grid]
//                                N files of each kind (or of the one named) in FOLDER
//   --slow FILE                  the viewer's reading of FILE as its loading thread
//                                reads it (first look and whole picture), then its
//                                zone of 256 x 256 and its decode at 1/1 alone
//   --slow-close FILE            the viewer opened on FILE in fresh processes, closed
//                                300 ms later by Escape, then the program ended: the
//                                time from Escape to the viewer gone, and to the
//                                process's end
#include <QString>

namespace lv::bench {

int EcritLents(const QString& cDossier, int n, const QString& cSorte);
int MesureLent(const QString& cFichier);
int MesureFermetureLent(const QString& cFichier);
// The fresh process's part: prints "closed MS" (Escape to the viewer gone)
// and "escape_at NS" (the monotonic clock when Escape was sent).
int FermeLentFrais(const QString& cFichier);

} // namespace lv::bench
