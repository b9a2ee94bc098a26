// The lists of a folder's images handed to the full-screen viewer and to
// the metadata table.
//
// A list holds its own paths and records and shares with the grid only what
// the grid itself keeps by shared ownership: the thumbnails and the metadata
// records. Nothing in it points into the rows, so when the grid frees its
// rows (a new root folder, or the grid destroyed) while a list is held, the
// thumbnails and records that the list shares live on until the list lets
// go of them, and the grid's own copies go with the rows: no dangling
// pointer, no record freed twice, and no record kept once both have let go.
#include "grid/FolderImageGrid.h"

#include "grid/ChildRows.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/MetadataReading.h"

namespace lv {

int TFolderImageGrid::ListeImagesRep(bool lPositVig, bool lTousTypes, TListesImages& listes)
{
  int nCol = 0, nLig = 0;
  if (!EstImg(true, nCol, nLig))
    return -1;
  const int nParent = LigneParent(nLig - 1);
  if (nParent < 0)
    return -1;
  int nResultat = -1;
  int nListees = 0;
  // The rows only are walked here: reading metadata changes no row.
  ParcourtLignesEnfants(lstContLig, nParent, [&](int i, const TEnrContLig& lig) {
    if (lig.lRep)
      return true;
    const int r = i + 1;
    for (size_t k = 0; k < lig.lstImg.size(); ++k) {
      const TEnrContCell& img = *lig.lstImg[k].pEnr;
      if (!lv::EstJPEG(img.cNomFic) && !(lTousTypes && lv::EstAutreImage(img.cNomFic)))
        continue;
      const int c = lig.nNiv + 1 + int(k);
      if (nListees == 0) {
        if (lPositVig) {
          listes.lstNoms = QStringList();
          listes.lstPosit.clear();
        } else {
          listes.lstCopies.clear();
        }
      }
      if (lPositVig) {
        listes.lstNoms << lig.cChemin + img.cNomFic;
        listes.lstPosit.push_back(TEnrPositVig{img.nDecX, img.nDecY, img.imVig});
      } else {
        std::shared_ptr<TEnrMDEXIF> pEXIF;
        std::shared_ptr<TEnrMDIPTC> pIPTC;
        LitMD(kMDEXIF | kMDIPTC, false, c, r, pEXIF, pIPTC);
        TEnrContCell copie;
        copie.imVig = img.imVig;
        copie.cNomFic = lig.cChemin + img.cNomFic;
        copie.nDecX = img.nDecX;
        copie.nDecY = img.nDecY;
        copie.nTaille = img.nTaille;
        copie.nDate = img.nDate;
        // The metadata table reads neither the shown name nor these two.
        copie.lOK = false;
        copie.nType = 0;
        copie.pEXIF = std::move(pEXIF);
        copie.pIPTC = std::move(pIPTC);
        listes.lstCopies.push_back(std::move(copie));
      }
      if (r == nLig && c == nCol)
        nResultat = nListees;
      ++nListees;
    }
    return true;
  });
  return nResultat;
}

void TFolderImageGrid::LibereListes(TListesImages& listes)
{
  listes.Libere();
}

} // namespace lv
