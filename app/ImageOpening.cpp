// Opening an image on a double-click or Enter in a grid, as the option
// nValOuvrImg says: with the desktop's default application for it, with
// the program chosen in the options, not at all, or in the full-screen
// viewer with the images of its folder.
#include "app/MainLV_fm.h"

#include "imagefiles/FileKinds.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/desktop/Launcher.h"
#include "platform/widgets/MessageBoxes.h"
#include "windows/PleinEcran_fm.h"

namespace lv {

bool EstFichierJPEG(const QString& cNomFic) { return EstJPEG(cNomFic); }

void TfmMainLV::Grille_OnImgDblClick(TFolderImageGrid* Sender, const QString& cNomCompletImage, const TVignette&)
{
  switch (nValOuvrImg) {
  case nOuvrImgAppliAssociee: {
    const QString cAppli = AppliAssociee(cNomCompletImage);
    if (!cAppli.isEmpty() && EstFichier(cAppli))
      LanceAppliAssociee(cNomCompletImage);
    else
      BoitesMessage().Erreur(this, QStringLiteral("Impossible de déterminer l'application associée à :\r\n\"%1\".")
                                       .arg(NomAffichable(cNomCompletImage)));
    break;
  }
  case nOuvrImgAppliChoisie:
    if (!cValOIAppliChoisie.isEmpty() && EstFichier(cValOIAppliChoisie))
      LanceAppli(cValOIAppliChoisie, cNomCompletImage);
    else
      BoitesMessage().Erreur(this, QStringLiteral("L'application \"%1\" n'existe pas.").arg(NomAffichable(cValOIAppliChoisie)));
    break;
  case nOuvrImgPleinEcran: {
    const bool lAvecRAW = eParamGrille.lLitImgRAW && nOIOuvPleinEcranAffImgRAW != 2;
    if (EstFichierJPEG(cNomCompletImage) || lAvecRAW)
      OuvrePleinEcran(Sender, lAvecRAW);
    else
      BoitesMessage().Erreur(this, QStringLiteral("Seules les images de type JPEG peuvent être visualisées en plein "
                                                  "écran.\r\n\r\nVérifiez les options d'affichage des images RAW en "
                                                  "plein écran."));
    break;
  }
  default:
    // 2, and any value a hand-edited settings file may hold: nothing.
    break;
  }
}

QString TfmMainLV::AppliAssociee(const QString& cNomFic) const { return Lanceur().AppliAssociee(cNomFic); }

void TfmMainLV::LanceAppliAssociee(const QString& cFichier) const
{
  // A program that does not start shows nothing further.
  Lanceur().LanceAppliAssociee(cFichier);
}

void TfmMainLV::LanceAppli(const QString& cAppli, const QString& cFichier) const
{
  Lanceur().LanceAppli(cAppli, cFichier);
}

void TfmMainLV::OuvrePleinEcran(TFolderImageGrid* grGrille, bool lAvecRAW)
{
  if (!grGrille)
    return;
  // The lists are values: they are released on every way out, a failure
  // of the viewer included.
  TListesImages listes;
  const int nIndex = grGrille->ListeImagesRep(true, lAvecRAW, listes);
  if (nIndex != -1)
    MontrePleinEcran(grGrille, listes, nIndex);
  TFolderImageGrid::LibereListes(listes);
}

void TfmMainLV::MontrePleinEcran(TFolderImageGrid* grGrille, TListesImages& listes, int nIndex)
{
  TOptionsPleinEcran options;
  options.nOIOuvPleinEcranCoulFond = nOIOuvPleinEcranCoulFond;
  options.nOIOuvPleinEcranAffImgRAW = nOIOuvPleinEcranAffImgRAW;
  // Modal: this window takes no input until the viewer is gone, and the
  // viewer keeps copies of the lists, never the grid's rows.
  lv::MontrePleinEcran(this, grGrille, listes, nIndex, options);
}

} // namespace lv
