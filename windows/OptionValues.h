#pragma once
// The settings the main window keeps and the options dialog edits, as plain
// values: the two settings records, the option fields, and the defaults of
// every option in one table, shared by the reading of the settings file and
// the dialog's defaults button. They stand below the main window so that the
// dialog, and the other windows that read them, need nothing of it.
#include <QString>
#include <cstdint>

#include "platform/appearance/Colours.h"

namespace lv {

// Thumbnail-grid settings. The eleven colours stand together in this order:
// copies into a grid and the options dialog walk them as one run.
struct TEnrParamGrille {
  int32_t nDimVig = 0;
  int32_t nNbMaxImgPrLig = 0;
  bool lLitImgRAW = false;
  bool lAdaptLargCol = false;
  bool lRechCarPCarCyclique = false;
  QString cNomPolice;
  int32_t nTaillePolice = 0;
  TColor nCoulNomTypeJPEG = 0;
  TColor nCoulNomTypeTIF = 0;
  TColor nCoulNomTypeDNG = 0;
  TColor nCoulNomTypePSD = 0;
  TColor nCoulNomTypeAutre = 0;
  TColor nCoulRepStd = 0;
  TColor nCoulRepLu = 0;
  TColor nCoulRepLuAvImg = 0;
  TColor nCoulTraitColImpaire = 0;
  TColor nCoulTraitColPaire = 0;
  TColor nCoulSignets = 0;
  // 0 solid, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame.
  uint8_t nStyleStyloTraits = 0;
};

// Metadata-display settings.
struct TEnrParamMD {
  TColor nCoulMDGeneTxt = 0;
  TColor nCoulMDGeneFon = 0;
  TColor nCoulMDEXIFTxt = 0;
  TColor nCoulMDEXIFFon = 0;
  TColor nCoulMDIPTCTxt = 0;
  TColor nCoulMDIPTCFon = 0;
  TColor nCoulMDFonChoixVig = 0;
  QString cNomPolMD;
  int32_t nTaiPolMD = 0;
};

// What Enter or a double-click on an image does.
enum : int32_t { nOuvrImgAppliAssociee = 0, nOuvrImgAppliChoisie = 1, nOuvrImgRien = 2, nOuvrImgPleinEcran = 3 };

// The defaults, in the table's order.
struct TParamDefaut {
  int32_t nDimVig;
  int32_t nNbMaxImgPrLig;
  bool lLitImgRAW;
  const char* cNomPolice;  // also the metadata table's font
  int32_t nTaillePolice;   // also the metadata table's font size
  TColor nCoulRepStd;
  TColor nCoulRepLu;
  TColor nCoulRepLuAvImg;
  TColor nCoulTraitColImpaire;
  TColor nCoulTraitColPaire;
  TColor nCoulSignets;
  int32_t nStyleStyloTraits;
  bool lAdaptLargCol;
  int32_t nValOuvrImg;
  const char* cValOIAppliChoisie;
  TColor nOIOuvPleinEcranCoulFond;
  int32_t nOIOuvPleinEcranAffImgRAW;
  bool lSauveSignets;
  bool lRechCarPCarCyclique;
  bool lSauveVig;
  bool lVerbeGestionnaireFichiers;  // the options dialog's box only; never stored
  bool lMsgConfQuitAppli;
  bool lMsgConfSupprOnglet;
  bool lDblClickTVRepsExplore;
  bool lOngletsMultiLignes;
  bool lSauveOnglets;
  TColor nCoulMDGeneTxt;
  TColor nCoulMDGeneFon;
  TColor nCoulMDEXIFTxt;
  TColor nCoulMDEXIFFon;
  TColor nCoulMDIPTCTxt;
  TColor nCoulMDIPTCFon;
  TColor nCoulMDFonChoixVig;
};

inline constexpr TParamDefaut kParamDefaut = {
  100,                  // nDimVig
  10,                   // nNbMaxImgPrLig
  true,                 // lLitImgRAW
  "Tahoma",             // cNomPolice
  8,                    // nTaillePolice
  0xE0E0E0,             // nCoulRepStd: light grey
  0xA0FFFF,             // nCoulRepLu: light yellow
  0xA0FFA0,             // nCoulRepLuAvImg: light green
  clWindowText,         // nCoulTraitColImpaire
  clHighlight,          // nCoulTraitColPaire
  clRed,                // nCoulSignets
  2,                    // nStyleStyloTraits: dots
  false,                // lAdaptLargCol
  nOuvrImgAppliAssociee,
  "",                   // cValOIAppliChoisie
  0x555555,             // nOIOuvPleinEcranCoulFond: dark grey
  0,                    // nOIOuvPleinEcranAffImgRAW: embedded JPEG images
  false,                // lSauveSignets
  true,                 // lRechCarPCarCyclique
  true,                 // lSauveVig
  false,                // file-manager verb box
  false,                // lMsgConfQuitAppli
  true,                 // lMsgConfSupprOnglet
  false,                // lDblClickTVRepsExplore
  false,                // lOngletsMultiLignes
  false,                // lSauveOnglets
  clBlack,              // nCoulMDGeneTxt
  clWindow,             // nCoulMDGeneFon
  clGreen,              // nCoulMDEXIFTxt
  0xE0FFE0,             // nCoulMDEXIFFon: pale green
  clBlue,               // nCoulMDIPTCTxt
  0xFFE0E0,             // nCoulMDIPTCFon: pale blue
  0xA0D0FF,             // nCoulMDFonChoixVig: light orange
};

// The metadata settings as the defaults give them.
inline TEnrParamMD ParamMDParDefaut()
{
  const TParamDefaut& d = kParamDefaut;
  return {d.nCoulMDGeneTxt, d.nCoulMDGeneFon, d.nCoulMDEXIFTxt, d.nCoulMDEXIFFon, d.nCoulMDIPTCTxt,
      d.nCoulMDIPTCFon, d.nCoulMDFonChoixVig, QString::fromLatin1(d.cNomPolice), d.nTaillePolice};
}

// The five file-name colours are not in the table: each defaults to the
// window-text colour.
inline constexpr TColor kCoulNomTypeDefaut = clWindowText;

// Everything the options dialog edits: the two records and the main
// window's option fields of the same names. The file-manager verb is not
// here: it lives with the file manager only.
struct TOptionsLV {
  TEnrParamGrille eParamGrille;
  TEnrParamMD eParamMD;
  bool lSauveSignets = false;
  bool lSauveVig = false;
  bool lMsgConfQuitAppli = false;
  bool lMsgConfSupprOnglet = false;
  bool lDblClickTVRepsExplore = false;
  bool lOngletsMultiLignes = false;
  bool lSauveOnglets = false;
  int32_t nValOuvrImg = 0;
  int32_t nOIOuvPleinEcranAffImgRAW = 0;
  QString cValOIAppliChoisie;
  TColor nOIOuvPleinEcranCoulFond = 0;
};

// The range of an integer setting: what the options dialog offers for it
// (its field's bounds, its list's items). The dialog takes its ranges from
// here, and the reading of the settings file brings a value outside them (a
// hand-edited file) to the nearest bound. What opens an image has no range
// here: a choice outside its four buttons has a meaning of its own (none is
// checked, and OK gives the last).
struct TBornes {
  int32_t nMin;
  int32_t nMax;
  constexpr int32_t Borne(int32_t n) const { return n < nMin ? nMin : n > nMax ? nMax : n; }
};

struct TBornesOptions {
  TBornes nDimVig;
  TBornes nNbMaxImgPrLig;
  TBornes nTaillePolice;
  TBornes nStyleStyloTraits;
  TBornes nOIOuvPleinEcranAffImgRAW;
  TBornes nTaiPolMD;
};

inline constexpr TBornesOptions kBornesOptions = {
  {40, 200},  // nDimVig: the thumbnail size's field
  {2, 32},    // nNbMaxImgPrLig: the images per row's field
  {6, 16},    // nTaillePolice: the grid's font sizes offered
  {0, 6},     // nStyleStyloTraits: the six pens offered, and 6 (inside frame), which the record holds too
  {0, 2},     // nOIOuvPleinEcranAffImgRAW: the three ways of showing raw files
  {6, 11},    // nTaiPolMD: the metadata table's font sizes offered
};

// Sections of the settings file.
inline constexpr const char* kSecGeneral = "GENERAL";
inline constexpr const char* kSecMD = "MD";
inline constexpr const char* kSecHistorique = "HISTORIQUE REPERTOIRES";
inline constexpr const char* kSecOnglets = "ONGLETS SAUVEGARDES";

// The defaults table as settings: the five file-name colours the window
// text's, the metadata table's font the grid's.
TOptionsLV OptionsParDefaut();

} // namespace lv
