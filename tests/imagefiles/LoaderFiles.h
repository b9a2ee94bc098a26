#pragma once
// Files of every supported kind, each embedded picture in a colour of its
// own, so that a test sees which one the loader chose.
#include "ImageFixtures.h"

#include <QColor>

namespace lv::test {

inline const QColor kRouge(220, 0, 0);      // a JPEG file's main picture
inline const QColor kVert(0, 200, 0);       // IFD1 / EXIF thumbnail
inline const QColor kBleu(0, 0, 220);       // THM side file
inline const QColor kJaune(230, 230, 0);    // Photoshop thumbnail, CIFF thumbnail
inline const QColor kCyan(0, 200, 200);     // CR2 and CIFF large preview
inline const QColor kMagenta(200, 0, 200);  // NEF and DNG SubIFD preview
inline const QColor kOrange(240, 140, 0);   // NEF maker-note preview

// Sizes of the embedded pictures, distinct too.
inline constexpr int kLargRVB = 8, kHautRVB = 6;

QByteArray FichierJPEG(bool lExif);
QByteArray FichierCRW();
QByteArray FichierCR2();
// lMakerNote, lSousIFD: which JPEG previews the NEF carries; IFD0 always is
// an RGB thumbnail. lNiko: the maker note has Nikon's own header.
QByteArray FichierNEF(bool lMakerNote = true, bool lSousIFD = true, bool lNiko = true);
// nSousIFD: how many SubIFDs tag 0x014A lists (the preview is in the
// second); 0 leaves the tag out.
QByteArray FichierDNG(int nSousIFD = 2);
// lPhotoshop: IFD0 carries tag 0x8649 (resources with a thumbnail when
// lMiniature); IFD1 always is an RGB thumbnail.
QByteArray FichierTIF(bool lPhotoshop, bool lMiniature = true);
QByteArray FichierPSDMiniature();
// ORF, PEF, RAF: an IFD1 JPEG thumbnail; nBase 120 for RAF.
QByteArray FichierIFD1(int nBase = 0, bool lMotorola = false);
QByteArray JpegTHM();

} // namespace lv::test
