#pragma once
// The main window: the folder tree and history on the left, one tab per
// explored folder on the right. It owns the settings: read once when it is
// created, written once when it is destroyed.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/ParamLV.h"
#include "grid/FolderImageGrid.h"

namespace Ui {
class TfmMainLV;
}

namespace lv {

class TBigIniFile;

// One value of the metadata text shown in bold: character positions.
struct TEnrPlageGras {
  int32_t nDebut = 0;
  int32_t nFin = 0;
};

class TfmMainLV : public QMainWindow {
  Q_OBJECT
public:
  // cArguments: the command-line arguments after the program's name.
  explicit TfmMainLV(const QStringList& cArguments, QWidget* parent = nullptr);
  ~TfmMainLV() override;

  // A folder handed over by a later start of the program. Only an absolute
  // path to an existing folder ending with one '/' is explored, in a new tab.
  void WMExploreRep(const QString& cChemin);
  // Brings the window to the front (a later start asked for it).
  void AmeneAuPremierPlan();

  // Explores cRep: in a new tab (lNouvOnglet, or no tab yet), else in the
  // current tab; a folder already open only activates its tab. The folder
  // goes to the top of the history either way.
  void ExploreRep(bool lNouvOnglet, const QString& cRep);

  // " dans un nouvel onglet" when the new-tab box is ticked, else empty.
  QString SuffixeNouvOngl() const;

  // Settings in memory; the other windows read them through fmMainLV.
  QString cNomPopup;
  QList<TEnrPlageGras>* lstPlagesGras = nullptr;
  std::unique_ptr<TBigIniFile> iniParam;
  QString cRepCacheVig;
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

  Ui::TfmMainLV* ui() const { return ui_; }

  // The folder selected in the folder tree, empty when none.
  QString RepCourantArbre() const;

  void setVisible(bool visible) override;

protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormResize();
  bool FormCloseQuery();
  void FormDestroy();
  void LitParametres();
  void EcritParametres();
  void NettoieCacheVig();

  void SelectionneDansArbre(const QString& cRep);
  bool PanneauGaucheReplie() const;
  int LargeurGauche() const;

  void tvRepsDblClick();
  void btExplorerClick();
  void btQuitterClick();
  void btSupprHistoClick();
  void cbExplDsNouvOnglClick();
  void cbHistoRepsChange();
  void cbDossiersChange();
  void pcGrillesChange();
  void spVertMoved();
  void pnGauche_OnCollapsedExpanded();
  void MajOngletCourant();
  void MajHintHistoReps();
  void AppliqueOngletsMultiLignes();

  Ui::TfmMainLV* ui_;
  QStringList cArguments_;
  bool lMontree_ = false;
  bool lActivee_ = false;
  bool lDetruite_ = false;
  // Set while the tabs are changed by the program itself (exploring, the
  // restoring of saved tabs), which then updates the window once.
  bool lExploration_ = false;

  // --- Exploring folders into tabs, the folder history, the current tab ---
  // (ExploreRep.cpp, FolderHistory.cpp, CurrentTab.cpp)
public:
  // The grid of tab i, of the active tab; nullptr when there is none.
  TFolderImageGrid* GrilleOnglet(int i) const;
  TFolderImageGrid* GrilleCourante() const;

private:
  void ConnecteExploration();
  void ChargeSignets(TFolderImageGrid* grGrille, const QString& cRep);
  void Grille_OnAjtSupSignet(TFolderImageGrid* Sender);
  void Grille_OnColRowChanged(TFolderImageGrid* Sender, bool lRep);
  void Grille_OnLitRep(TFolderImageGrid* Sender);
  void Grille_OnImgDblClick(TFolderImageGrid* Sender, const QString& cNomCompletImage, const TVignette& imVig);
  void Grille_OnMouseDown(TFolderImageGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
      int Y);
  void MajOngletsMD();
  void AffPanneauMD(bool lAff);
  void btExploreNoeudCourantClick();
  // --- end of exploring ----------------------------------------------------
};

// The one main window.
extern TfmMainLV* fmMainLV;

// The last component of a path (a trailing cSep dropped first).
QString DernierNomRep(const QString& cChemin, QChar cSep);
// Deletes a file; a failure changes nothing and is not reported.
void SupprimeFichier(const QString& cNomFic);

} // namespace lv
