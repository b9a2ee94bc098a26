#pragma once
// The folder tree the query tests ask about, read into a grid:
//   1 R            folder, depth 0
//   2  A           folder, depth 1
//   3  B
//   4  C           read: its sub-folder and its two images below it
//   5   D          folder, depth 2
//   6   c1.jpg c2.jpg                      columns 3-4
//   7  img00.jpg ... img05.jpg img05.nef img06.jpg ... img08.jpg  columns 2-11
//   8  img09.jpg img10.cr2 img10.jpg      columns 2-4
// img00.jpg carries EXIF data (model "Alpha") and img09.jpg IPTC data
// (headline "Titre 9"); every other file is a few bytes of nothing.
#include <QString>

#include "GridTestSupport.h"

namespace lv::test {

class TArbreRequetes {
public:
  TArbreRequetes();
  // Moves the current cell there (it must be a name or an image).
  void VaA(int nCol, int nLig);

  TDossierTemp t;
  QString R;
  TGrilleTest g;
};

QByteArray JpegAvecExif(const QByteArray& cModele);
QByteArray JpegAvecIptc(const QByteArray& cTitre);

} // namespace lv::test
