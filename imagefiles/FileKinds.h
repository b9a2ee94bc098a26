#pragma once
// Image file kinds, told by extension only (any case): the tests used by the
// folder reading, the eight type flags of the picture loader and the
// metadata reader, and the type code that colours a file name in the grid.

#include <QString>
#include <cstdint>

namespace lv {

// The eight type flags, in this order; at most one is set. ORF, PEF and RAF
// have none (the loader compares their extension text).
struct TTypesFichier {
  bool lJPEG = false;
  bool lCRW = false;
  bool lCR2 = false;
  bool lNEF = false;
  bool lDNG = false;
  bool lMRW = false;
  bool lTIF = false;
  bool lPSD = false;
};

// Type codes, also the index of the file-name colour.
enum : int32_t { ntJPEG = 0, ntTIF = 1, ntDNG = 2, ntPSD = 3, ntAutre = 4 };

// The extension of a name, dot included, upper-cased: from the last '.' of
// the part after the last '/'; empty when there is none.
QString ExtensionMaj(const QString& cNomFic);

// ".JPG" or ".JPEG".
bool EstJPEG(const QString& cNomFic);
// One of ".CRW", ".CR2", ".NEF", ".DNG", ".MRW", ".ORF", ".PEF", ".RAF",
// ".TIF", ".PSD".
bool EstAutreImage(const QString& cNomFic);

void TypeFichier(const QString& cNomFic, TTypesFichier& types);
int32_t CodeType(const TTypesFichier& types);
int32_t CodeTypeFichier(const QString& cNomFic);

} // namespace lv
