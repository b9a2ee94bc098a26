#include "app/Demarrage.h"

#include "components/MarkupHint.h"
#include "imagefiles/InitImageFiles.h"
#include "platform/Resources.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitRessources();
  InitMarkupHint();
  InitFolderImageGrid();
}

} // namespace lv
