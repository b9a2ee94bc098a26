#include "app/Demarrage.h"

#include "components/MarkupHint.h"
#include "imagefiles/InitImageFiles.h"
#include "platform/Resources.h"
#include "platform/Translation.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitRessources();
  InitMarkupHint();
  InstalleTraductionQt();
  InitFolderImageGrid();
}

} // namespace lv
