#pragma once
// The picture loader: turns any supported image file into a picture that can
// be shown at once, taking the smallest embedded picture that serves (the
// EXIF thumbnail of a JPEG, a JPEG preview of a raw, TIFF or Photoshop file,
// an uncompressed RGB thumbnail, a THM side file), or a JPEG file whole.
// It shows no message and writes nothing; a failure is a false result, and
// the caller shows the placeholder.

#include "platform/jpeg/Picture.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace lv {

class TLecteurOctets;

// Called once after every successful load with the loaded picture's size;
// it may clear lSauve.
using TTailleLueEvent = std::function<void(int32_t nLarg, int32_t nHaut, bool& lSauve)>;

// Loads the displayable picture of cNomFic (full path) into imImage's
// picture. lGrand asks for the large preview of the kinds that hold two.
// OnTaille may be empty; lSauve is only handed to it. When lType is true,
// nType receives the file's type code whether the load succeeds or not.
bool LitImage(TImage& imImage, bool lGrand, const QString& cNomFic, const TTailleLueEvent& OnTaille, bool& lSauve,
              bool lType, int32_t& nType);

// The same, with the file's bytes given by a reader (the kind still comes
// from cNomFic's extension, and a THM side file is still looked for beside
// cNomFic). Lets tests and fuzzers feed bytes without writing files.
bool LitImageDe(TLecteurOctets& f, TImage& imImage, bool lGrand, const QString& cNomFic,
                const TTailleLueEvent& OnTaille, bool& lSauve, bool lType, int32_t& nType);

} // namespace lv
