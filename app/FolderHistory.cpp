// The folder history below the folder tree: choosing an entry selects its
// folder in the tree, the clear button empties it, and its hint names the
// entry chosen.
#include "app/MainLV_fm.h"

#include <QComboBox>

#include "app/FolderCombos.h"
#include "platform/files/FileSystem.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_MainLV_fm.h"

namespace lv {

void TfmMainLV::MajHintHistoReps()
{
  QString cHint = QStringLiteral("<SG>Historique</SG/> des dossiers parcourus");
  if (ui_->cbHistoReps->currentIndex() >= 0)
    cHint += QStringLiteral("\r\n<LS></LS/>\r\n") + ui_->cbHistoReps->currentText();
  ui_->cbHistoReps->setToolTip(cHint);
}

void TfmMainLV::cbHistoRepsChange()
{
  QComboBox* histo = ui_->cbHistoReps;
  if (histo->currentIndex() >= 0) {
    const QString cRep = DossierItem(*histo, histo->currentIndex());
    // Only selected, not explored. A vanished folder keeps its entry but
    // loses the selection.
    if (EstDossier(cRep))
      SelectionneDansArbre(cRep);
    else
      histo->setCurrentIndex(-1);
  }
  MajHintHistoReps();
}

void TfmMainLV::btSupprHistoClick()
{
  if (!BoitesMessage().Question(this, QStringLiteral("Supprimer l'historique des dossiers parcourus ?")))
    return;
  ui_->cbHistoReps->clear();
  MajHintHistoReps();
}

} // namespace lv
