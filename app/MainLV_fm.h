#pragma once
// The main window: the folder tree and history on the left, one tab per
// explored folder on the right. It owns the settings: read once when it is
// created, written once when it is destroyed.
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/ParamLV.h"
#include "grid/FolderImageGrid.h"

class QAction;
class QMenu;
class QToolButton;

namespace lv {
struct TGeneralMD;
}

namespace Ui {
class TfmMainLV;
}

namespace lv {

class TBigIniFile;
class TfmOptions;

// The window holds its options as a TOptionsLV, so the options dialog's
// value and the fields the other windows read are one and the same.
class TfmMainLV : public QMainWindow, public TOptionsLV {
  Q_OBJECT
public:
  // cArguments: the command-line arguments after the program's name.
  explicit TfmMainLV(const QStringList& cArguments, QWidget* parent = nullptr);
  ~TfmMainLV() override;

  // A folder handed over by a later start of the program. Only an absolute
  // path to an existing folder ending with one '/' is explored, in a new tab.
  void WMExploreRep(const QString& cChemin);
  // Brings the window to the front (a later start asked for it), with the
  // windows open modally over it still over it.
  void AmeneAuPremierPlan();

  // Explores cRep: in a new tab (lNouvOnglet, or no tab yet), else in the
  // current tab; a folder already open only activates its tab. The folder
  // goes to the top of the history either way.
  void ExploreRep(bool lNouvOnglet, const QString& cRep);

  // " dans un nouvel onglet" when the new-tab box is ticked, else empty.
  QString SuffixeNouvOngl() const;

  // Settings in memory; the other windows read them through fmMainLV.
  QString cNomPopup;
  std::unique_ptr<TBigIniFile> iniParam;
  QString cRepCacheVig;
  // eParamGrille, eParamMD and the option fields: the TOptionsLV base.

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
  void PremiereActivation();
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
  // The first activation waits for the window's first exposure (it is then
  // painted) and runs once that is handled; a close asked meanwhile waits
  // for it.
  bool lActivationPrevue_ = false;
  bool lActivationPassee_ = false;
  bool lFermetureApresActivation_ = false;
  // The tree's focus policy, which it gets back at the first activation.
  Qt::FocusPolicy nFocusArbre_ = Qt::StrongFocus;
  // A close asked during a long reading or before the first activation,
  // put off until it ends; closes asked meanwhile are the same one.
  bool lFermetureDifferee_ = false;
  bool lDetruite_ = false;
  // Set while the tabs are changed by the program itself (exploring, the
  // restoring of saved tabs, closing), which then updates the window once.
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
  void btExploreNoeudCourantClick();
  // --- end of exploring ----------------------------------------------------

  // --- The metadata panel (MetadataPanel.cpp) ---------------------------------
public:
  // The panel, its tab set and the table button for the current cell.
  void MajOngletsMD();
  // Shows tab n of the tab set (the tab set's change, also called directly
  // for a redisplay).
  void tsMetaDonneesChange(int n);
  // The text colour of tab n's kind: general, EXIF, IPTC.
  TColor CoulOngletMD(int n) const;

private:
  void ConnectePanneauMD();
  // The general data of the current cell, which tab 0 shows.
  TGeneralMD GeneralCourantMD() const;
  void AffPanneauMD(bool lAff);
  // Tab n's items: shown in the panel (lAff), else returned in cTexte as
  // the copies write them, from the given records (tab 0 from the current
  // cell in both modes).
  void AffOngletMD(bool lAff, int n, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC, QString& cTexte);
  // The tab captions in their kinds' colours.
  void tsMetaDonneesDrawTab();
  void spMetaDonneesMoved();
  void DisposeBoutonsMD();
  // --- end of the metadata panel -----------------------------------------------

  // --- Copies to the clipboard and the metadata table (MetadataCopy.cpp) ------
private:
  void ConnecteCopiesMD();
  void btMDCopierPPClick();
  void pmMDCopierPPPopup();
  void miMDCPPClick(QAction* Sender);
  void btTableauMDClick();

protected:
  // Where the metadata table TfmTableauMD is created, given the list with
  // Initialise, shown modally and freed; the caller releases the list.
  virtual void MontreTableauMD(const QString& cRep, int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg);

private:
  QMenu* pmMDCopierPP = nullptr;
  // --- end of the copies ---------------------------------------------------------

  // --- Opening images (ImageOpening.cpp) -----------------------------------------
public:
  // The program of the desktop's default application for the file; empty
  // when there is none or it is not installed.
  QString AppliAssociee(const QString& cNomFic) const;
  // Opens the file with its default application, as the desktop starts it.
  void LanceAppliAssociee(const QString& cFichier) const;
  // Starts cAppli with the file as its one argument.
  void LanceAppli(const QString& cAppli, const QString& cFichier) const;
  // The full-screen viewer on the grid's current image, with the images of
  // its folder: JPEG files, and raw, TIFF and Photoshop ones with lAvecRAW.
  void OuvrePleinEcran(TFolderImageGrid* grGrille, bool lAvecRAW);

protected:
  // Where the viewer TfmPleinEcran is created, given the lists with Ouvre,
  // shown modally and freed; the caller releases the lists.
  virtual void MontrePleinEcran(TFolderImageGrid* grGrille, TListesImages& listes, int nIndex);
  // --- end of opening images -------------------------------------------------------

  // --- The grid's context menu (GridContextMenu.cpp) -------------------------------
public:
  // The menu of a right click on a folder's name or an image in a grid, and
  // its entries; built once, prepared for the clicked cell at each opening.
  QMenu* pmGR = nullptr;
  QAction* miExploreDossier = nullptr;
  QAction* miExploreWinDossier = nullptr;
  QAction* miSep1 = nullptr;
  // miSigAjt, the submenu of bookmark letters, is the bookmark menus'.
  // The siblings of the clicked folder or image, rebuilt at each opening.
  QMenu* miAtteindre = nullptr;
  QAction* miSep2 = nullptr;
  QAction* miOuvAvecAppliAssoc = nullptr;
  QAction* miOuvAvecAppliChoisie = nullptr;
  QAction* miOuvPleinEcran = nullptr;
  QAction* miSep3 = nullptr;
  QAction* miOuvAvec = nullptr;

private:
  void CreeMenuGrille();
  // Shows, captions and makes the default (bold) an application entry;
  // cNomAppli is the name it shows (empty: the program's file name).
  void PrepareMenuOuvAvecAppli(QAction* mi, const QString& cAppli, const QString& cNomAppli, const QString& cTexte,
                               int32_t nValeur);
  void pmGRPopup();
  void miAtteindreItemClick(QAction* Sender);
  void miExploreDossierClick();
  void miExploreWinDossierClick();
  void miOuvAvecAppliClick(QAction* Sender);
  void miOuvPleinEcranClick();
  void miOuvAvecClick();
  // --- end of the grid's context menu ----------------------------------------------
  // --- Tabs and the command buttons around them (TabCommands.cpp) ------------------
public:
  // The question before closing tabs, "Supprimer " cQuoi " ?", asked only
  // when lMsgConfSupprOnglet says so; true to go on.
  bool ConfSupprOnglet(const QString& cQuoi);

private:
  void ConnecteOnglets();
  void btOuvreFermeNoeudRecursClick(bool lFerme);
  void btSupprimeDossierClick();
  void btMenuSupprimeDossierClick();
  void pcGrillesMenuContextuel(const QPoint& p);
  // Sets the menu's entries, then pops it at p (screen), hanging to the
  // right of p (lAGauche: its left edge there) or to its left.
  void pmMenuSupprimeDossierPopup(const QPoint& p, bool lAGauche);
  void miSDClick(QAction* Sender);
  void SupprimeOngletCourant();
  void SupprimeTousOnglets();
  void SupprimeTousOngletsSaufCourant();
  // The tabs' sheets in page order, and the closing of some of them with
  // their open-folders items (sheets gone meanwhile are passed over).
  QList<QPointer<QWidget>> FeuillesOnglets() const;
  void FermeFeuilles(const QList<QPointer<QWidget>>& feuilles);

  QMenu* pmMenuSupprimeDossier = nullptr;
  // --- end of the tabs -----------------------------------------------------------

  // --- Bookmark menus (BookmarkMenus.cpp) --------------------------------------------
public:
  // The submenu that sets a bookmark on the cell the grid's context menu
  // was opened on: one entry per letter, ticked when set.
  QMenu* miSigAjt = nullptr;
  // The letters' submenu ticks the letters set in the current grid.
  void miSigAjtClick();
  // The action of a letter entry of either menu, by its tag: go to, set,
  // clear.
  void miSignetClick(QAction* Sender);

private:
  void ConnecteSignets();
  void CreeMenuSigAjt();
  void btSigClick(QToolButton* Sender);
  // Rebuilds the bookmark menu for action nAction (0 go to, 1 set, 2 clear)
  // and pops it under the button.
  void AffMenuSignets(QToolButton* bt, int nAction);

  QMenu* pmSignets = nullptr;
  // --- end of bookmark menus ---------------------------------------------------------
  // --- The options dialog (OptionsCommand.cpp) ----------------------------------
public:
  // The settings the options dialog edits, as one value, and back.
  TOptionsLV Options() const;
  void FixeOptions(const TOptionsLV& options) noexcept;
  // Brings the open grids and the metadata panel up to date with what the
  // dialog changed: the font and the look of every grid (the active one
  // repainted), the panel's text colours.
  void AppliqueOptionsGrilles(bool lModifGrilles, bool lModifPolice, bool lModifCoulMD);

protected:
  // Where the options dialog is shown modally; its result.
  virtual int MontreOptions(TfmOptions& fm);

private:
  void ConnecteOptions();
  void btOptionsClick();
  // --- end of the options dialog ---------------------------------------------------
};

// The one main window.
extern TfmMainLV* fmMainLV;

// The last component of a path (a trailing cSep dropped first).
QString DernierNomRep(const QString& cChemin, QChar cSep);
// Deletes a file; a failure changes nothing and is not reported.
void SupprimeFichier(const QString& cNomFic);
// The file's extension is ".JPG" or ".JPEG", whatever the case.
bool EstFichierJPEG(const QString& cNomFic);

} // namespace lv
