#include "app/Demarrage.h"

#include "imagefiles/InitImageFiles.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitFolderImageGrid();
}

} // namespace lv
