#include "imagefiles/InitImageFiles.h"

namespace lv {

void InitFolderImageGrid()
{
}

} // namespace lv
