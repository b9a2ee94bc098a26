#include "app/Demarrage.h"

#include "imagefiles/InitImageFiles.h"
#include "platform/Resources.h"
#include "platform/Translation.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitRessources();
  InstalleTraductionQt();
  InitFolderImageGrid();
}

} // namespace lv
