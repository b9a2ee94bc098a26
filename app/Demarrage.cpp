#include "app/Demarrage.h"

#include "imagefiles/InitImageFiles.h"
#include "platform/Resources.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitRessources();
  InitFolderImageGrid();
}

} // namespace lv
