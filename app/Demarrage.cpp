#include "app/Demarrage.h"

#include "components/MarkupHint.h"
#include "imagefiles/InitImageFiles.h"

namespace lv {

void InitialisationsDemarrage()
{
  InitMarkupHint();
  InitFolderImageGrid();
}

} // namespace lv
