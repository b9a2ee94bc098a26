#pragma once
// The thumbnail grid: one folder tree shown as folder rows and, below every
// opened folder, rows of thumbnails of its images. The grid pack keeps only
// the number of rows, their heights and visibility and the current cell;
// everything a cell shows comes from the row list.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "grid/FolderListing.h"
#include "grid/GridRow.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"
#include "platform/TsGrid.h"
#include "platform/Colours.h"

class QPainter;

namespace lv {

class TFolderImageGrid;

// Pen styles of the tree lines, numbered as the settings file stores them.
enum TPenStyle : uint8_t {
  psSolid = 0,
  psDash = 1,
  psDot = 2,
  psDashDot = 3,
  psDashDotDot = 4,
  psClear = 5,
  psInsideFrame = 6,
};

// A bookmark slot: the bookmarked folder and, while that folder's row
// exists, the row.
struct TEnrSignet {
  QString cChemin;
  TEnrContLig* pLig = nullptr;
};

using TVignette = decltype(TEnrContCell::imVig);
using TColRowChangedEvent = std::function<void(TFolderImageGrid* Sender, bool lRep)>;
using TNotifyEvent = std::function<void(TFolderImageGrid* Sender)>;
using TImgDblClickEvent =
    std::function<void(TFolderImageGrid* Sender, const QString& cNomCompletImage, const TVignette& imVig)>;

class TFolderImageGrid : public TtsGrid {
public:
  explicit TFolderImageGrid(QWidget* owner = nullptr);
  ~TFolderImageGrid() override;

  // --- Rows ---------------------------------------------------------------
  // Replaces the whole tree by the folder cRep (ending with '/') and reads it
  // at once; a folder that does not exist leaves the grid empty.
  void OuvreRep(const QString& cRep);
  const QString& GetRepRacine() const { return cRepRacine; }

  // Grid row r (from 1) is entry r - 1; nullptr outside the rows.
  TEnrContLig* Ligne(int r) const;
  int NbLignes() const { return int(lstContLig.size()); }

  // --- Layout -------------------------------------------------------------
  void ChangePolice(const QString& cNom, int nTaille);
  void CalculeNbCol();
  void AdapteLargCol();

  // --- Settings -----------------------------------------------------------
  int GetDimVig() const { return _DimVig; }
  void SetDimVig(int value);
  int GetNbMaxImgPrLig() const { return _NbMaxImgPrLig; }
  void SetNbMaxImgPrLig(int value);
  bool GetAdaptLargCol() const { return _AdaptLargCol; }
  void SetAdaptLargCol(bool value);
  int GetHautLigRep() const { return nHautLigRep; }
  int GetHautLigImg() const { return nHautLigImg; }

  // Sets the cache folder (created when missing) and switches the cache on
  // while it names an existing folder; an empty text switches it off.
  void FixeRepCacheVig(const QString& cRep);
  bool GetSauveVig() const { return lSauveVig; }
  const QString& GetRepCacheVig() const { return cRepCacheVig; }

  // Published fields, read and written by the main window.
  bool _LitImgRAW = true;
  bool _RechCarPCarCyclique = true;
  TColor _CoulNomTypeJPEG = clWindowText;
  TColor _CoulNomTypeTIF = clWindowText;
  TColor _CoulNomTypeDNG = clWindowText;
  TColor _CoulNomTypePSD = clWindowText;
  TColor _CoulNomTypeAutre = clWindowText;
  TColor _CoulRepStd = 0x00E0E0E0;
  TColor _CoulRepLu = 0x00A0FFFF;
  TColor _CoulRepLuAvImg = 0x00A0FFA0;
  TColor _CoulTraitColImpaire = clWindowText;
  TColor _CoulTraitColPaire = clHighlight;
  TColor _CoulSignets = clRed;
  TPenStyle _StyleStyloTraits = psDot;

  // Published events; Sender is always the grid.
  TColRowChangedEvent _OnColRowChanged;
  TNotifyEvent _OnLitRep;
  TImgDblClickEvent _OnImgDblClick;
  TNotifyEvent _OnAjtSupSignet;

  // The hint text of the cell last hovered (mark-up of the hint window).
  const QString& Hint() const { return cHint; }

  // The last component of a path (a trailing cSep ignored).
  static QString DernierElement(const QString& cTexte, QChar cSep);

  // --- File kinds and the picture loader (forwarded to imagefiles/) -------
  static bool EstJPEG(const QString& cNomFic);
  static bool EstAutreImage(const QString& cNomFic);
  static void TypeFichier(const QString& cNomFic, TTypesFichier& types);
  static int32_t CodeTypeFichier(const QString& cNomFic);
  static bool LitImage(TImage& imImage, bool lGrand, const QString& cNomFic, const TTailleLueEvent& OnTaille,
      bool& lSauve, bool lType, int32_t& nType);
  static void DessineStop(int32_t nDim, TColor nCouleur, TImage& imImage);

protected:
  // --- Rows ---------------------------------------------------------------
  // New rows, not yet in the grid: a closed, unread folder row and an empty
  // image row.
  std::unique_ptr<TEnrContLig> NouvelleLigRep(const QString& cChemin, const QString& cNom, bool lDernier, int nNiv,
      TEnrContLig* pParent) const;
  std::unique_ptr<TEnrContLig> NouvelleLigImg(const QString& cChemin, int nNiv, TEnrContLig* pParent,
      int nNumLigImg) const;
  // Makes the rows grid rows nPos, nPos + 1, ... in one splice of the row
  // list and the pack, each with the height of its kind, and links the
  // bookmarks of the new folder rows. When it fails for want of memory the
  // grid is as it was and the rows are freed.
  void InsereLignes(std::vector<std::unique_ptr<TEnrContLig>> lignes, int nPos);
  void InsereLigne(std::unique_ptr<TEnrContLig> pLig, int nPos, int nHaut);
  void Epissure(std::vector<std::unique_ptr<TEnrContLig>>& lignes, const std::vector<int>& hauteurs, int nPos);
  // Gives a new folder row the first bookmark letter whose path is its own.
  void LieSignet(TEnrContLig& lig);
  TEnrContLig* AjouteLigRep(const QString& cChemin, const QString& cNom, bool lDernier, int nNiv, int nPos,
      TEnrContLig* pParent);
  void LibereTout();

  // --- Folder reading -----------------------------------------------------
  void GrilleClickCell(int DataColDown, int DataRowDown, int DataColUp, int DataRowUp, TtsClickPosition DownPos,
      TtsClickPosition UpPos);
  void ClickCellMuet(int DataColDown, int DataRowDown, int DataColUp, int DataRowUp, TtsClickPosition DownPos,
      TtsClickPosition UpPos);
  // Runs what may read folders (a click, the walk to a bookmark) so that a
  // failure, out of memory above all, ends with the message the default
  // handler would show and never unwinds through Qt's event loop; false when
  // it failed.
  bool LectureGardee(const std::function<void()>& lecture);
  uint32_t NumSerieVolume(const QString& cChemin) const;
  // The images of a folder's sorted files with their thumbnails, in file
  // order: the one step of a reading that makes thumbnails, on the reading's
  // workers (imagefiles/ThumbnailWorkers.h); the grid is not touched there.
  std::vector<TEnrImgLig> FabriqueImages(uint32_t nNumSerie, const QString& cChemin,
      const std::vector<TEnrFicImg>& lstFics) const;

  // --- Layout -------------------------------------------------------------
  void MontreDescendants(bool lFerme, int nLig, int nNiv);

  // --- Painting -----------------------------------------------------------
  void DessineCellule(QPainter& Canvas, int DataCol, int DataRow, const TtsRect& ARect, TtsPaintCellState State,
      bool& Cancel);
  void EcritTexteCentre(QPainter& p, int nRetrait, int nGauche, int nDroite, int y, const QString& cTexte) const;
  void TraceTraitArbre(QPainter& p, const TtsRect& r, int DataCol, int nForme) const;

  // --- Events -------------------------------------------------------------
  void GrilleCellChanged(int OldCol, int NewCol, int OldRow, int NewRow);
  void GrilleMouseMove(int X, int Y);
  void GrilleEnterExit();
  void GrilleDblClickCell(int DataCol, int DataRow);
  void WheelNotches(int nCrans) override;

  // The image of grid cell (nCol, nLig), or nullptr when the cell holds none.
  TEnrContCell* ImageCellule(int nCol, int nLig) const;

  // Rows, owned with everything they own.
  std::vector<std::unique_ptr<TEnrContLig>> lstContLig;
  std::array<TEnrSignet, 26> tSignets;

  QPixmap bmDossierFerme;
  QPixmap bmDossierOuvert;

  int nHautLigRep = 0;
  int nHautLigImg = 0;
  int nMsDernCar = 0;
  QString cTexteRech;

  int _DimVig = 100;
  int _NbMaxImgPrLig = 10;
  bool lSauveVig = false;
  bool _AdaptLargCol = false;
  bool lMuet = false;
  QString cRepCacheVig;
  QString cRepRacine;

  QString cHint;

  // --- Bookmarks A to Z (Bookmarks.cpp) -----------------------------------
public:
  // nAction: 0 load the slots from lines "letter=path" of lst, 1 save them
  // into lst, 2 set cLettre on the current cell's folder, 3 clear cLettre,
  // 4 go to cLettre's folder, 5 test whether cLettre is in use. Results as
  // the actions give them; 0 for anything refused.
  int GereSignets(uint8_t nAction, QStringList* lst, char cLettre, bool lEvenement);

protected:
  int ChargeSignets(const QStringList& lst);
  int SauveSignets(QStringList& lst) const;
  int PoseSignet(int nSlot, bool lEvenement);
  int EffaceSignet(int nSlot, bool lEvenement);
  int AtteintSignet(int nSlot);
  // Silent click on a closed folder's name cell; false when the grid or the
  // row is gone afterwards.
  bool OuvreSiFerme(TEnrContLig* pLig);
  int NumeroLigne(const TEnrContLig* pLig) const; // grid row of a row record, 0 when absent
  bool SignaleSignet();                            // raises _OnAjtSupSignet; false when the grid is gone
  // --- end of bookmarks ---------------------------------------------------
};

} // namespace lv
