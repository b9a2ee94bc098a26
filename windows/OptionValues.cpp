/*
 * Copies the defaults table into an option set field by field: the grid record, the metadata
 * record through ParamMDParDefaut, and the main window's flags. The table's file-manager verb box
 * is left out, as the option set has no field for it.
 */
#include "windows/OptionValues.h"

namespace lv {

TOptionsLV OptionsParDefaut()
{
  const TParamDefaut& d = kParamDefaut;
  TOptionsLV o;
  TEnrParamGrille& g = o.eParamGrille;
  g.nDimVig = d.nDimVig;
  g.nNbMaxImgPrLig = d.nNbMaxImgPrLig;
  g.lLitImgRAW = d.lLitImgRAW;
  g.lAdaptLargCol = d.lAdaptLargCol;
  g.lRechCarPCarCyclique = d.lRechCarPCarCyclique;
  g.cNomPolice = QLatin1String(d.cNomPolice);
  g.nTaillePolice = d.nTaillePolice;
  // The table has no file-name colours; all five take kCoulNomTypeDefaut.
  g.nCoulNomTypeJPEG = g.nCoulNomTypeTIF = g.nCoulNomTypeDNG = g.nCoulNomTypePSD = g.nCoulNomTypeAutre =
      kCoulNomTypeDefaut;
  g.nCoulRepStd = d.nCoulRepStd;
  g.nCoulRepLu = d.nCoulRepLu;
  g.nCoulRepLuAvImg = d.nCoulRepLuAvImg;
  g.nCoulTraitColImpaire = d.nCoulTraitColImpaire;
  g.nCoulTraitColPaire = d.nCoulTraitColPaire;
  g.nCoulSignets = d.nCoulSignets;
  // The table holds the pen style as int32_t, the record as a byte; the default 2 (dots) fits.
  g.nStyleStyloTraits = static_cast<uint8_t>(d.nStyleStyloTraits);
  o.eParamMD = ParamMDParDefaut();
  o.lSauveSignets = d.lSauveSignets;
  o.lSauveVig = d.lSauveVig;
  o.lMsgConfQuitAppli = d.lMsgConfQuitAppli;
  o.lMsgConfSupprOnglet = d.lMsgConfSupprOnglet;
  o.lDblClickTVRepsExplore = d.lDblClickTVRepsExplore;
  o.lOngletsMultiLignes = d.lOngletsMultiLignes;
  o.lSauveOnglets = d.lSauveOnglets;
  o.nValOuvrImg = d.nValOuvrImg;
  o.nOIOuvPleinEcranAffImgRAW = d.nOIOuvPleinEcranAffImgRAW;
  o.cValOIAppliChoisie = QLatin1String(d.cValOIAppliChoisie);
  o.nOIOuvPleinEcranCoulFond = d.nOIOuvPleinEcranCoulFond;
  return o;
}

} // namespace lv
