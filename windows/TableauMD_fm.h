#pragma once
// The metadata table: the general, EXIF and IPTC data of all images of one
// folder side by side, one column per image and one row per item, the
// thumbnails in the top row. The images can be sorted by one item,
// filtered by conditions on items, reached through a thumbnail chooser and
// copied to the clipboard. The main window creates it with itself as owner,
// hands it the images through Initialise, shows it modally and frees it
// (MontreTableauMD does all four); the window reorders the list it is
// given and writes its own placement into the settings store, nothing
// else.
#include <QDialog>
#include <QPixmap>

#include <array>
#include <vector>

#include "platform/widgets/TsGrid.h"
#include "windows/OptionValues.h"
#include "windows/TableauMDKeys.h"

class QAction;
class QMenu;

namespace Ui {
class TfmTableauMD;
}

namespace lv {

class TBigIniFile;
struct TEnrContCell;

class TfmTableauMD : public QDialog {
  Q_OBJECT
public:
  // The colours and font come from the main window's metadata settings;
  // ini (not owned, may be null) keeps the window's placement.
  TfmTableauMD(QWidget* owner, const TEnrParamMD& eParamMD, TBigIniFile* ini);
  ~TfmTableauMD() override;

  // Called once before the modal show: the images' folder (ending with
  // '/'), the thumbnail size, the position in lstImg of the current image
  // and the copies of the folder's images (at least one; not owned, and
  // reordered by sorting).
  void Initialise(const QString& cRep, int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg);

  Ui::TfmTableauMD* ui() const { return ui_; }

  // --- Window, items and settings ---------------------------------------
  void MajImgVisibles();
  void MajTitre();
  void FermeChoixVig();
  void AspectFiltre(int nLigne, bool lActif);
  // The activation's steps, run once the activation's event is over.
  void FormActivate();
  void WMMouseWheel(int nDelta, const QPoint& posGlobale);
  void btQuitterClick();
  // The display text of an item for a table column (3 and above).
  QString TexteMD(int nCol, int nIdDonnee) const;

  // --- Sorting and filtering --------------------------------------------
  void Trie();
  void btFiltrerClick();
  void grFiltrerCellEdit(int DataCol, int DataRow);
  void grFiltrerComboRollUp(int DataRow);
  void grFiltrerHeadingClick();
  void grFiltrerMouseMove(int X, int Y);

  // --- Cells, chooser, copy menu and hints ------------------------------
  void grMDClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos);
  void grMDCellChanged(int OldCol, int NewCol, int OldRow, int NewRow);
  void grMDMouseMove(int X, int Y);
  void btChoixVigClick();
  void grChoixVigClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos);
  void grChoixVigMouseMove(int X, int Y);
  void btCopierPPClick();
  void pmCopierPPPopup();
  void miCopierPPMDClick(QAction* Sender);
  // The cell hint of the table for a column and row, as the data show it.
  QString HintCellule(int nCol, int nLig) const;

  // The table column of an image (its record's place in lstImg + 3), or 0.
  int ColonneImage(int nIdImg) const;
  // The record identity of the image of a table column, or -1.
  int IdImageColonne(int nCol) const;

  QMenu* pmCopierPP = nullptr;
  QAction* miCopierPPMDMDCourImgCour = nullptr;
  QAction* miCopierPPMDMDCourTtesImg = nullptr;
  QAction* miCopierPPMDImgCour = nullptr;
  QAction* miCopierPPMDTtesImg = nullptr;

  // Fields, as the window keeps them.
  int nDecalVig = 0;
  int nDimVig = 0;
  // The initial image, by record: the images are reordered by sorting.
  int nIndexInit = 0;
  int nNbFiltresActifs = 0;
  QString cRep;
  std::vector<TEnrFiltre> lstFiltres;
  std::vector<TEnrContCell>* lstImg = nullptr;
  // The visible images in column order as of the last rebuilding, by
  // record identity (the place each had in the caller's order).
  std::vector<int> lstImgVisibles;
  // Group state of rows 2 to 40 (entry r - 2): 0 no group, 1 expanded,
  // 2 collapsed.
  std::array<int, 39> tEtatGroupes{};
  QPixmap bmMoins;
  QPixmap bmPlus;
  std::array<TColor, 9> tCouleursMD{};
  // Sort settings, set before each sort.
  int nDonneeTri = 0;
  bool lTriDecroissant = false;

  int EtatGroupe(int nLigne) const;

protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Esc does not close the table (a dialog's own Esc would, losing the
  // filters and the sort): only the quit button and the system's close do.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void AppMessage(QObject* o, QEvent* e);
  void PeintVignette(QPainter& Canvas, int DataCol, const TtsRect& ARect);
  void PeintChoixVig(QPainter& Canvas, int DataCol, int DataRow, const TtsRect& ARect, bool& Cancel);
  // The position in lstImgVisibles of the current column's image, or -1.
  int PositionVisibleCourante() const;
  int NbColChoix() const;
  // The first shown item row, from row 3 on.
  int LigneActivation() const;
  // The images of the table's columns, shown ones only when lVisibles.
  std::vector<const TEnrContCell*> ImagesColonnes(bool lVisibles) const;

  Ui::TfmTableauMD* ui_;
  TBigIniFile* ini_;
  TEnrParamMD eParamMD_;
  // Record identity of each entry of lstImg, and its inverse.
  std::vector<int> idImg_;
  std::vector<int> posImg_;
  bool lShown_ = false;
  bool lActivationPrevue_ = false;
};

// Creates the table with proprietaire as owner, fills it, shows it
// modally and frees it when it closes.
void MontreTableauMD(QWidget* proprietaire, const TEnrParamMD& eParamMD, TBigIniFile* ini, const QString& cRep,
    int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg);

} // namespace lv
