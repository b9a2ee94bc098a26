// The EXIF and IPTC records of an image, read from its file only when they
// are first asked for and kept with the image while its row lives.
#include "grid/FolderImageGrid.h"

#include "imagefiles/MetadataReading.h"

namespace lv {

int TFolderImageGrid::LitMD(int nQuoi, bool lCourante, int nCol, int nLig, std::shared_ptr<TEnrMDEXIF>& pEXIF,
    std::shared_ptr<TEnrMDIPTC>& pIPTC)
{
  const QString cNomFic = NomImg(lCourante, nCol, nLig);
  if (cNomFic.isEmpty()) {
    pEXIF.reset();
    pIPTC.reset();
    return 0;
  }
  EstImg(lCourante, nCol, nLig);
  TEnrContCell& img = *ImageCellule(nCol, nLig);

  // Only what is not kept yet is read. Nothing remembers a kind that gave
  // nothing: its file is read again at the next request.
  int nALire = 0;
  if ((nQuoi & kMDEXIF) && !img.pEXIF)
    nALire |= kMDEXIF;
  if ((nQuoi & kMDIPTC) && !img.pIPTC)
    nALire |= kMDIPTC;
  if (nALire) {
    std::shared_ptr<TEnrMDEXIF> pLuEXIF;
    std::shared_ptr<TEnrMDIPTC> pLuIPTC;
    LitMDFichier(cNomFic, nALire, pLuEXIF, pLuIPTC);
    if (pLuEXIF)
      img.pEXIF = std::move(pLuEXIF);
    if (pLuIPTC)
      img.pIPTC = std::move(pLuIPTC);
  }

  int nResultat = 0;
  if (nQuoi & kMDEXIF) {
    pEXIF = img.pEXIF;
    if (pEXIF)
      nResultat += 2;
  }
  if (nQuoi & kMDIPTC) {
    pIPTC = img.pIPTC;
    if (pIPTC)
      nResultat += 1;
  }
  return nResultat;
}

} // namespace lv
