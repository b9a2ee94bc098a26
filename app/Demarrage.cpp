#include "app/Demarrage.h"

#include "components/MarkupHint.h"
#include "imagefiles/InitImageFiles.h"
#include "platform/process/RegionalSettings.h"
#include "platform/appearance/Resources.h"
#include "platform/process/Translation.h"

namespace lv {

void InitialisationsDemarrage()
{
  // First: every later step and window makes its texts of sizes, dates and
  // numbers with the default locale.
  InitReglagesRegionaux();
  InitRessources();
  InitMarkupHint();
  InstalleTraductionQt();
  InitFolderImageGrid();
}

} // namespace lv
