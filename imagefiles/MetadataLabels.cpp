#include "imagefiles/MetadataLabels.h"

namespace lv {

QString NomDonneeMD(int nEntree)
{
  if (nEntree < 0 || nEntree >= kNbNomsDonneesMD)
    return {};
  return NomsDonneesMD[size_t(nEntree)].toString();
}

QString NomItemTableauMD(int nItem)
{
  // Entry 0, the folder's path, labels no item of the table.
  if (nItem < 0 || nItem > kNbNomsDonneesMD - 2)
    return {};
  return NomDonneeMD(nItem + 1);
}

} // namespace lv
