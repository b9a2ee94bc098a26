#pragma once
// The thumbnails of large progressive JPEGs: files for thumbs --read, and
// djpeg over the same files for reference.
//   --make-padded FOLDER N [--arithmetic]
//                                N damaged progressive files of 600,000 bytes claiming
//                                10000 x 10000 padded by comments between their scans,
//                                N padded by zeros inside their first scan, and 2 x N of
//                                500 scans (4:4:4, 4:2:0, each read at 1/8) with 600,000
//                                zeros inside their first; Huffman- or arithmetic-coded
//   --make-tiny FOLDER N --arithmetic
//                                N sequential and N progressive arithmetic-coded files
//                                of a few hundred bytes claiming 10000 x 10000 (4:2:0
//                                and 4:4:4 in turn)
//   --make-progressive FOLDER N  N genuine 12000 x 8000 4:4:4 progressive photographs
//   --djpeg FOLDER               djpeg -scale 1/8 over every JPEG of FOLDER, as many
//                                side by side as the grid has workers
#include <QString>

namespace lv::bench {

int EcritBombesRembourrees(const QString& cDossier, int n, bool lArithmetique);
int EcritMinusculesArithmetiques(const QString& cDossier, int n);
int EcritProgressives(const QString& cDossier, int n);
// Prints "N files, M ms, djpeg -scale 1/8, K side by side".
int DjpegDossier(const QString& cDossier);

} // namespace lv::bench
