#include "imagefiles/InitImageFiles.h"

#include "platform/jpeg/JPEGImage.h"
#include "platform/jpeg/Picture.h"

namespace lv {

void InitFolderImageGrid()
{
  // THM side files of cameras are JPEG data under another extension.
  TPicture::RegisterFileFormat(QStringLiteral("thm"), QStringLiteral("Thumbnail of JPEG Image File"),
                               TJPEGImage::ChargePicture);
}

} // namespace lv
