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
#include <span>
#include <vector>

#include "grid/FolderListing.h"
#include "grid/GridRow.h"
#include "grid/ImageLists.h"
#include "grid/PenStyles.h"
#include "grid/PreparedReading.h"
#include "grid/SearchClock.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"
#include "platform/widgets/TsGrid.h"
#include "platform/appearance/Colours.h"

class QKeyEvent;
class QPainter;

namespace lv {

class TFolderImageGrid;
struct TMarcheBranche;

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
  // The same for rows going to many places at once, in one pass over the
  // grid's rows: row k before grid row positions[k] as the rows are numbered
  // before the call (rising; rows of one position keep their order).
  void InsereLignes(std::vector<std::unique_ptr<TEnrContLig>> lignes, const std::vector<int>& positions);
  void InsereLigne(std::unique_ptr<TEnrContLig> pLig, int nPos, int nHaut);
  void Epissure(std::vector<std::unique_ptr<TEnrContLig>>& lignes, std::vector<TtsRowInsertion> places);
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
  // The steps of a reading (grid/PreparedReading.h). The folder listed and
  // its new rows made, nothing in the grid changed.
  TLecturePreparee PrepareLecture(TEnrContLig& rep) const;
  // The images of the readings' files with their thumbnails, each into its
  // reading's slot: the one step of a reading that makes thumbnails, the
  // images of every reading given handed to the same workers
  // (imagefiles/ThumbnailWorkers.h); the grid is not touched there. When it
  // fails, every image before the first one left unmade is made. Meanwhile
  // enAttendant is called now and then on this thread with the number of
  // images made so far, counted over the readings in order: it puts them in
  // their rows and keeps the screen up (EntretientEcranLecture).
  void FabriqueImages(std::span<TLecturePreparee> lectures,
      const std::function<void(size_t nFaits)>& enAttendant) const;
  // A reading's rows in the grid from row nPos on, before its images are
  // made: the images made so far (nFaits of them, nRangees already there)
  // put into their rows, which are then painted as they are.
  void RangeImagesFaites(TLecturePreparee& l, const std::vector<TEnrContLig*>& lignes, size_t& nRangees,
      size_t nFaits);
  // Keeps the screen up while a reading's rows are in the grid and its
  // images come, when the window is shown: the columns those rows need, the
  // rows painted again when images were put in since the screen last showed
  // them (nRangees images in their rows so far, nMontrees of them shown),
  // then the window's events. True when the columns were computed.
  bool EntretientEcranLecture(size_t nRangees, size_t& nMontrees);
  // Takes out the n rows from nPos on that a reading put in before it
  // failed, their bookmarks unlinked: the grid as it was before.
  void RetireLignes(int nPos, int n);
  // Once its rows are in the grid: the folder read and open, with its image
  // count and size.
  static void MarqueLue(TLecturePreparee& l);

  // --- Layout -------------------------------------------------------------
  void MontreDescendants(bool lFerme, int nLig, int nNiv);
  // Its showing or hiding of the rows, the columns left as they are.
  void MontreLignesDescendants(bool lFerme, int nLig, int nNiv);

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
  // The incremental search: the text typed so far and when its last key
  // was handled, on the search clock.
  int64_t nMsDernCar = 0;
  QString cTexteRech;
  THorlogeMs horlogeRech = HorlogeMonotoneMs;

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

  // --- Cell queries, sibling lists and image lists (CellQueries.cpp,
  // SiblingLists.cpp, ImageLists.cpp) --------------------------------------
  // Every query takes data column and row from 1; with lCourante the current
  // cell stands in for them. A cell outside the rows or columns, of a row
  // freed by a new reading or of an empty grid is neither kind: False, '' or
  // -1, and the out-parameters as they were.
public:
  // With lCourante, the current cell's column and row; otherwise untouched.
  void CelluleCourante(bool lCourante, int& nCol, int& nLig) const;
  // The one cell of a folder row that shows its name.
  bool EstCelluleRep(bool lCourante, int nCol, int nLig) const;
  // A cell of an image row that shows an image.
  bool EstCelluleImg(bool lCourante, int nCol, int nLig) const;
  // The same tests; with lCourante the current cell is written back.
  bool EstRep(bool lCourante, int& nCol, int& nLig) const;
  bool EstImg(bool lCourante, int& nCol, int& nLig) const;
  // The folder path of a name cell, ending with '/'.
  QString NomRep(bool lCourante, int nCol, int nLig) const;
  // The full path of an image: its row's folder and its file name.
  QString NomImg(bool lCourante, int nCol, int nLig) const;
  bool InfosRep(bool lCourante, int nCol, int nLig, QString& cChemin, int& nNbImg, long double& xTailleKo) const;
  bool InfosImg(bool lCourante, int nCol, int nLig, QString& cNomComplet, int64_t& nTaille, int32_t& nDate) const;
  // Index in the row list of the folder row that row nIndex (from 0)
  // belongs to; -1 for the root or an index outside the rows.
  int LigneParent(int nIndex) const;
  // The siblings of the current folder (their shown names) or image (its
  // folder's file names, across all its image rows). lListe: lst becomes
  // their list and the result the current one's place in it. Otherwise the
  // cell of sibling nIndice goes into nCol, nLig and the result is 1. -1 for
  // the root, a cell of neither kind or an nIndice past the last sibling;
  // nCol, nLig always end on the current cell unless a sibling was found.
  int ListeFreres(bool lListe, QStringList& lst, int nIndice, int& nCol, int& nLig) const;
  // The images of the current image's folder, its sub-folders' left out:
  // JPEG files, and the other supported kinds with lTousTypes. lPositVig:
  // paths and thumbnail positions for the viewer; otherwise copies of the
  // records for the metadata table, their metadata read first. Result: the
  // current image's place among them; -1 when it is no image cell, is the
  // root's or is of a kind not listed (the lists of the others are made all
  // the same).
  int ListeImagesRep(bool lPositVig, bool lTousTypes, TListesImages& listes);
  static void LibereListes(TListesImages& listes);

  // --- Metadata on demand (MetadataOnDemand.cpp) ----------------------------
  // The EXIF (nQuoi bit 2) and IPTC (bit 1) records of the image at the
  // cell, read from the file at the first request that finds them and kept
  // with the image; a kind that gave nothing is read again next time.
  // Result 2 for the EXIF record, plus 1 for the IPTC one; each kind asked
  // for gets its record or null; a cell without image gives 0 and nulls both.
  int LitMD(int nQuoi, bool lCourante, int nCol, int nLig, std::shared_ptr<TEnrMDEXIF>& pEXIF,
      std::shared_ptr<TEnrMDIPTC>& pIPTC);

  // --- Keys, incremental search, recursive open and close (KeyNavigation.cpp,
  // IncrementalSearch.cpp, RecursiveOpenClose.cpp) ----------------------------
  // Closes (lFerme) or opens the folder whose name cell is (nCol, nLig)
  // together with everything below it; any other cell is ignored. Opening
  // reads every unread folder below, silently and behind the hourglass,
  // except one that is the same folder as one of its own parents (a link
  // back up the tree) or whose path the system would refuse as too long:
  // those stay closed and unread. The current cell does not move and no
  // event is raised.
  void OuvreFermeNoeudRecurs(bool lFerme, int nCol, int nLig);

protected:
  // The grid's own keys come first; what they leave goes on to the pack's
  // handling (OnKeyDown, its moves, then the parent). Keys with Alt held are
  // the system's and go straight on.
  void keyPressEvent(QKeyEvent* e) override;
  // One key on the current cell; true when it was taken. nCodeTouche is the
  // key's place on the keyboard (the event's native scan code), 0 when
  // unknown.
  bool WMKeyDown(int nTouche, Qt::KeyboardModifiers Shift, quint32 nCodeTouche = 0);
  bool ToucheEntree(int nCol, int nLig);
  bool ToucheGauche(int nCol, int nLig);
  bool ToucheDroite(int nCol, int nLig);
  bool ToucheHautBas(bool lBas, int nCol, int nLig);
  bool ToucheDebutFin(bool lFin, Qt::KeyboardModifiers Shift, int nCol, int nLig);
  bool TouchePage(bool lBas, int nCol, int nLig);
  // The raise of the pack's cell-click event on a folder's name, as a mouse
  // click there would.
  void ClicSimule(int nCol, int nLig);
  // Makes a cell current as the pack's own moves do and repaints it.
  void RendCourante(int nCol, int nLig);
  // The last row that is not hidden; row 1 when every row is.
  int DerniereLigneVisible() const;

  // A search key: the character added to the text or starting it afresh,
  // then the search.
  void ToucheRecherche(char cCar);
  // From the current cell on, to the first shown folder or image name that
  // begins with the search text; it goes round the rows once at the most.
  void RechercheCarParCar();
  // The clock of the typing; the time of the last key starts at its now.
  void FixeHorlogeRecherche(THorlogeMs horloge);

  // The walks of the recursive open and close below the folder of row nLig.
  void OuvreBranche(int nLig);
  void FermeBranche(int nLig);
  // The open's steps (grid/BranchWalk.h). The listing of every folder it
  // reads, the grid untouched; false when the folder itself may not be read.
  bool ListeBranche(TMarcheBranche& m);
  // The rows of the first nGardees readings in the grid, and the rows below
  // the folder as the walk one folder after the other leaves them once it
  // visited the first nVues; the images go into their rows afterwards.
  void PlaceBranche(TMarcheBranche& m, size_t nGardees, size_t nVues);
  // The way back: the rows of the first nPlacees readings given back to
  // them, and the folder's row and the rows below it as they were.
  void RetireBranche(TMarcheBranche& m, size_t nPlacees);
};

} // namespace lv
