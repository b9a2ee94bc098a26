// The grid's file-kind tests and picture loading are those of imagefiles/;
// the viewer and the other windows reach them through the grid.
#include "grid/FolderImageGrid.h"

#include "imagefiles/Placeholder.h"

namespace lv {

bool TFolderImageGrid::EstJPEG(const QString& cNomFic)
{
  return lv::EstJPEG(cNomFic);
}

bool TFolderImageGrid::EstAutreImage(const QString& cNomFic)
{
  return lv::EstAutreImage(cNomFic);
}

void TFolderImageGrid::TypeFichier(const QString& cNomFic, TTypesFichier& types)
{
  lv::TypeFichier(cNomFic, types);
}

int32_t TFolderImageGrid::CodeTypeFichier(const QString& cNomFic)
{
  return lv::CodeTypeFichier(cNomFic);
}

bool TFolderImageGrid::LitImage(TImage& imImage, bool lGrand, const QString& cNomFic, const TTailleLueEvent& OnTaille,
    bool& lSauve, bool lType, int32_t& nType)
{
  return lv::LitImage(imImage, lGrand, cNomFic, OnTaille, lSauve, lType, nType);
}

void TFolderImageGrid::DessineStop(int32_t nDim, TColor nCouleur, TImage& imImage)
{
  lv::DessineStop(nDim, nCouleur, imImage);
}

} // namespace lv
