/*
 * Copies a grid-settings record onto a grid, field by field, so each grid shows the same colours,
 * pen, column fitting and search wrap-around.
 */
#include "app/GridSettings.h"

#include "grid/FolderImageGrid.h"

namespace lv {

void DonneApparenceGrille(TFolderImageGrid& grille, const TEnrParamGrille& g)
{
  grille._CoulNomTypeJPEG = g.nCoulNomTypeJPEG;
  grille._CoulNomTypeTIF = g.nCoulNomTypeTIF;
  grille._CoulNomTypeDNG = g.nCoulNomTypeDNG;
  grille._CoulNomTypePSD = g.nCoulNomTypePSD;
  grille._CoulNomTypeAutre = g.nCoulNomTypeAutre;
  grille._CoulRepStd = g.nCoulRepStd;
  grille._CoulRepLu = g.nCoulRepLu;
  grille._CoulRepLuAvImg = g.nCoulRepLuAvImg;
  grille._CoulTraitColImpaire = g.nCoulTraitColImpaire;
  grille._CoulTraitColPaire = g.nCoulTraitColPaire;
  grille._CoulSignets = g.nCoulSignets;
  // The stored style is brought within the options' bounds when the settings are read, so this
  // cast gets a style the dialog offers.
  grille._StyleStyloTraits = TPenStyle(g.nStyleStyloTraits);
  grille.SetAdaptLargCol(g.lAdaptLargCol);
  grille._RechCarPCarCyclique = g.lRechCarPCarCyclique;
}

} // namespace lv
