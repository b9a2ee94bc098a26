#pragma once
// The EXIF data of one image as display texts, made once when read.
// An empty text means "not found".
#include <QString>

namespace lv {

struct TEnrMDEXIF {
  QString cAppareil;       // camera model
  QString cFocale;         // focal length in millimetres, number only
  QString cVitesse;        // exposure time: "1/250", or whole seconds
  QString cDiaphragme;     // f-number
  QString cDate;           // day/month/year hours:minutes:seconds
  QString cISO;
  QString cOrientation;    // "1" when the file gives none
  QString cCommentaire;    // user comment
  QString cModeExpo;       // exposure program
  QString cModeMesure;     // metering mode
  QString cBalanceBlancs;  // white balance, then the light source
  QString cFlash;          // "Oui" when the flash fired, else "Non"
};

} // namespace lv
