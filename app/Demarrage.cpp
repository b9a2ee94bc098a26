#include "app/Demarrage.h"

#include "imagefiles/InitImageFiles.h"
#include "platform/Translation.h"

namespace lv {

void InitialisationsDemarrage()
{
  InstalleTraductionQt();
  InitFolderImageGrid();
}

} // namespace lv
