#pragma once
// TtsGrid: our virtual grid. It holds no cell contents: it keeps the row and
// column counts, a height and a visibility per row, a width and a visibility
// per column, the looks given to rows and cells, and the current cell; every
// cell on screen is painted by its owner through OnPaintCell, or by the grid
// from the value OnCellLoaded gives. Data columns and rows are counted from
// 1. The first FixedRowCount rows and FixedColCount columns are ordinary data
// rows and columns that do not scroll; an optional heading row stands above
// them (data row 0 in what the grid reports). There is no row bar.
//
// Events are single-slot callbacks (one handler each, like the method
// pointers of a component), not Qt signals. A handler may insert rows, move
// the current cell, or close or even delete the grid: the grid re-reads its
// state after every callback and touches nothing of itself once deleted.
// OnPaintCell is the exception: it must not delete the grid.

#include "platform/appearance/Colours.h"

#include <QAbstractScrollArea>
#include <QChar>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class QPainter;
class QRegion;

namespace lv {

// Where a point lies, as the click and double-click events report it.
enum TtsClickPosition : int {
  cpHeading = 0,   // heading row: column 1 or more, row 0
  cpRowBar = 1,    // row bar (not shown by this grid)
  cpTopLeft = 2,   // top-left corner cell (not shown by this grid)
  cpDataCell = 3,  // on a data cell: column and row both 1 or more
  cpOutside = 4,   // outside every cell
};

// What the grid draws from a cell's value when the owner leaves the painting
// to it: the value as text (ctText), a check box (ctCheck: a value whose
// toInt() is not 0 is checked), or a picture at its own size (ctPicture: a
// QPixmap or a QImage in the value).
enum TtsControlType : int { ctText = 0, ctCheck = 1, ctPicture = 2 };

// btCombo: the cell's value is picked from a drop-down list (pick only; no
// typing).
enum TtsButtonType : int { btNone = 0, btCombo = 1 };

// The values a check box's OnCellLoaded gives and CurrentCellValue reads.
enum TtsCheckBoxState : int { cbUnchecked = 0, cbChecked = 1 };

// A drop-down list while it opens: OnComboInit sets its number of entries
// (Rows, none by default) and how many show at once; OnComboCellLoaded then
// gives each entry's text.
struct TtsCombo {
  int DataCol = 0;       // the grid cell the list drops from
  int DataRow = 0;
  int Rows = 0;
  int DropDownRows = 8;
};

// State bits of a painted cell; the lowest bit marks the current cell.
using TtsPaintCellState = unsigned;
inline constexpr TtsPaintCellState pcsCurrent = 0x1;

// A cell rectangle in viewport pixels, Right and Bottom exclusive (the
// one-pixel grid lines lie at x = Right and y = Bottom).
struct TtsRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  QRect VersQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  bool operator==(const TtsRect&) const = default;
};

class TtsGrid : public QAbstractScrollArea {
  Q_OBJECT

public:
  // Event types. Sender is always the grid.
  using TtsNotifyEvent = std::function<void(TtsGrid* Sender)>;
  // Canvas: brush = the cell's colour, pen = LineColor, font = the cell's
  // font (see the looks below), clipped to the area being repainted and, when
  // there are fixed cells, to the part of the grid the cell lies in. Set
  // Cancel to say the cell is fully painted.
  using TtsPaintCellEvent = std::function<void(TtsGrid* Sender, QPainter& Canvas, int DataCol, int DataRow,
                                               const TtsRect& ARect, TtsPaintCellState State, bool& Cancel)>;
  // Old column or row 0: there was no current cell (none yet, or beyond the
  // counts).
  using TtsCellChangedEvent =
      std::function<void(TtsGrid* Sender, int OldCol, int NewCol, int OldRow, int NewRow)>;
  using TtsClickCellEvent =
      std::function<void(TtsGrid* Sender, int DataColDown, int DataRowDown, int DataColUp, int DataRowUp,
                         TtsClickPosition DownPos, TtsClickPosition UpPos)>;
  using TtsDblClickCellEvent =
      std::function<void(TtsGrid* Sender, int DataCol, int DataRow, TtsClickPosition Pos)>;
  using TtsMouseEvent = std::function<void(TtsGrid* Sender, Qt::MouseButton Button,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
  using TtsMouseMoveEvent = std::function<void(TtsGrid* Sender, Qt::MouseButtons Buttons,
                                               Qt::KeyboardModifiers Shift, int X, int Y)>;
  // Key: a Qt::Key code; set it to 0 to keep the grid's own handling away.
  using TtsKeyEvent = std::function<void(TtsGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
  // Key: the typed character; set it to a null QChar to drop it.
  using TtsKeyPressEvent = std::function<void(TtsGrid* Sender, QChar& Key)>;
  // Value: empty on entry; the handler sets what the cell holds (a text, a
  // check-box state, a picture: see TtsControlType). Called while painting,
  // so it must not delete the grid.
  using TtsCellLoadedEvent = std::function<void(TtsGrid* Sender, int DataCol, int DataRow, QVariant& Value)>;
  // The user changed the current cell: a check box toggled, a drop-down entry
  // picked, every change of the text being typed. CurrentCellValue() holds
  // the new value.
  using TtsCellEditEvent = std::function<void(TtsGrid* Sender, int DataCol, int DataRow, bool ByUser)>;
  using TtsHeadingClickEvent = std::function<void(TtsGrid* Sender, int DataCol)>;
  using TtsComboInitEvent = std::function<void(TtsGrid* Sender, TtsCombo& Combo, int DataCol, int DataRow)>;
  // ComboRow: the list's entry, from 1. Called while the list opens, so it
  // must not delete the grid.
  using TtsComboCellLoadedEvent =
      std::function<void(TtsGrid* Sender, const TtsCombo& Combo, int ComboRow, QString& Value)>;
  using TtsComboRollUpEvent = std::function<void(TtsGrid* Sender, const TtsCombo& Combo, int DataCol, int DataRow)>;

  explicit TtsGrid(QWidget* parent = nullptr);
  ~TtsGrid() override;

  // --- Events ------------------------------------------------------------
  TtsPaintCellEvent OnPaintCell;
  TtsCellChangedEvent OnCellChanged;     // every move, by the user or by the program
  TtsClickCellEvent OnClickCell;         // left button released after a press on this grid
  TtsDblClickCellEvent OnDblClickCell;   // left double-click, on the cell its first press chose
  TtsMouseEvent OnMouseDown;
  TtsMouseEvent OnMouseUp;
  TtsMouseMoveEvent OnMouseMove;         // also without a button held
  TtsNotifyEvent OnEnter;                // focus in
  TtsNotifyEvent OnExit;                 // focus out
  TtsKeyEvent OnKeyDown;
  TtsKeyEvent OnKeyUp;
  TtsKeyPressEvent OnKeyPress;
  TtsCellLoadedEvent OnCellLoaded;       // the value of a cell the grid paints itself
  TtsCellEditEvent OnCellEdit;
  // A click (left press and release) on a heading that acts as a button.
  TtsHeadingClickEvent OnHeadingClick;
  TtsComboInitEvent OnComboInit;         // a drop-down list opens
  TtsComboCellLoadedEvent OnComboCellLoaded;
  // The list closed, an entry picked (after its OnCellEdit) or not.
  TtsComboRollUpEvent OnComboRollUp;

  // --- Rows and columns -----------------------------------------------------
  // Raising a count appends visible rows of DefaultRowHeight (columns of
  // DefaultColWidth); rows and columns already there keep their attributes,
  // by number. Lowering a count drops the attributes of the rows beyond it.
  int Rows() const { return static_cast<int>(lignes_.size()); }
  void SetRows(int n);
  // Inserts one row per height before row nPos (1 to Rows() + 1) in one
  // step: the rows from nPos on move down with their heights and
  // visibility, and every new row takes the visibility of the row that stood
  // at nPos (visible at the end). The current cell and the top row stay by
  // number. When it fails for want of memory, nothing has changed.
  void InsertRows(int nPos, const std::vector<int>& hauteurs);
  // One new row: its height, and the row it goes before as the rows are
  // numbered before the insertion.
  struct TtsRowInsertion {
    int nPos;
    int nHaut;
  };
  // Inserts rows at many places in one step, costing one pass over the rows
  // whatever their number: as if each run of equal positions were inserted
  // alone by the call above, the last run first. Positions rise from entry
  // to entry (one lower than the one before counts as that one), rows of
  // one position keep their order.
  void InsertRows(const std::vector<TtsRowInsertion>& lignes);
  // Takes out the n rows from nPos on, the rows below moving up with their
  // heights, visibility and looks: the way back from an insertion of n rows
  // at nPos. The current cell and the top row stay by number.
  void DeleteRows(int nPos, int n);
  // Takes out the given rows (numbers rising, each a row of the grid) in
  // one step costing one pass over the rows whatever their number, the
  // others moving up as above: the way back from an insertion at many
  // places.
  void DeleteRows(const std::vector<int>& rows);
  int Cols() const { return static_cast<int>(colonnes_.size()); }
  void SetCols(int n);
  // The defaults apply to rows and columns added afterwards only.
  int DefaultRowHeight() const { return nHautDefaut_; }
  void SetDefaultRowHeight(int h);
  int DefaultColWidth() const { return nLargDefaut_; }
  void SetDefaultColWidth(int w);
  // Out-of-range rows and columns read as 0 / hidden and ignore writes.
  int RowHeight(int row) const;
  void SetRowHeight(int row, int h);
  // A hidden row or column takes no pixel and no key stops on it.
  bool RowVisible(int row) const;
  void SetRowVisible(int row, bool lVisible);
  int ColWidth(int col) const;
  void SetColWidth(int col, int w);
  bool ColVisible(int col) const;
  void SetColVisible(int col, bool lVisible);

  // --- Fixed rows and columns, heading ------------------------------------
  // Rows 1 to FixedRowCount (columns 1 to FixedColCount) stay at the top
  // (left) while the others scroll; they are data cells like the others,
  // current cell included, with their lines in FixedLineColor.
  int FixedRowCount() const { return nLigFixes_; }
  void SetFixedRowCount(int n);
  int FixedColCount() const { return nColFixes_; }
  void SetFixedColCount(int n);
  // A heading row of HeadingHeight pixels (and its line) above the fixed
  // rows: it scrolls sideways with its columns, never up or down. Each
  // column's heading has a text, an alignment (left and vertically centred
  // unless set) and may act as a button (raised, sunk while pressed, and
  // reported through OnHeadingClick).
  bool HeadingOn() const { return lTitres_; }
  void SetHeadingOn(bool l);
  int HeadingHeight() const { return nHautTitres_; }
  void SetHeadingHeight(int h);
  QString ColHeading(int col) const;
  void SetColHeading(int col, const QString& texte);
  Qt::Alignment ColHeadingAlignment(int col) const;
  void SetColHeadingAlignment(int col, Qt::Alignment a);
  bool ColHeadingButton(int col) const;
  void SetColHeadingButton(int col, bool l);

  // --- Current cell -------------------------------------------------------
  // The numbers as last set; a column or row beyond the counts (for instance
  // after the row count was set to 0) means "no current cell": check
  // HasCurrentCell() before using them.
  int CurrentDataCol() const { return nColCour_; }
  int CurrentDataRow() const { return nLigCour_; }
  bool HasCurrentCell() const;
  bool IsCurrentCell(int col, int row) const { return HasCurrentCell() && col == nColCour_ && row == nLigCour_; }
  // Makes a data cell current and repaints the old and new cells. Reported
  // through OnCellChanged, except when called from inside the OnCellChanged
  // handler (applied silently then). Once the handler has returned, the
  // current cell is scrolled into view, unless the handler put the old cell
  // back. Refused (false) outside the counts or on a hidden row or column;
  // moving to the current cell itself reports nothing. An open editor is
  // closed first, keeping its text.
  bool MoveCurrentCell(int col, int row);

  // --- Painting -------------------------------------------------------------
  // Deferred repaints: a widget update of the cell's rectangle and its grid
  // lines, or of the whole grid.
  void InvalidateCell(int col, int row);
  void InvalidateGrid();
  // Painting suspension: a counter. While it is above 0 the grid asks for no
  // repaint; when it falls back to 0 the whole grid is repainted once.
  void SuspendPainting();
  void ResumePainting();
  int PaintingSuspension() const { return nSuspension_; }

  // --- Geometry and scrolling ---------------------------------------------
  // The cell under a viewport point. A point on a cell's right or bottom grid
  // line belongs to that cell. Column 0 when the point is left or right of
  // every column, row 0 when it is above or below every shown row (never a
  // row past the last); cpHeading on a column's heading (row 0), cpDataCell
  // only when both are 1 or more.
  TtsClickPosition CellFromXY(int x, int y, int& DataCol, int& DataRow) const;
  // The cell's rectangle in viewport pixels as it is laid out now (it may lie
  // partly or wholly outside the viewport); empty for a hidden row or column,
  // a scrolled column left of LeftCol, a scrolled row above TopRow or a cell
  // outside the counts.
  TtsRect CellRect(int col, int row) const;
  // The update rectangle InvalidateCell uses: the cell with its four
  // surrounding grid lines.
  QRect CellUpdateRect(int col, int row) const;
  // First shown row and column of the scrolled part (0 when there is none:
  // no rows, or only fixed ones). Setting them clamps to what the grid
  // allows: never into the fixed part, and the last rows (columns) are never
  // scrolled past the point where they fill what the fixed part leaves; a
  // hidden row (column) gives the next shown one.
  int TopRow() const;
  void SetTopRow(int row);
  int LeftCol() const;
  void SetLeftCol(int col);
  // Scrolled rows (columns) fully shown from TopRow (LeftCol).
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // Scrolls by n shown rows (negative: up), as the scroll bar's arrows do.
  void ScrollRows(int n);
  // Scrolls the least needed to show the cell whole, as far as the view
  // allows; a fixed row or column, or a hidden one, moves nothing on its
  // axis.
  void PutCellInView(int col, int row) { ScrollCellIntoView(col, row); }
  int ClientWidth() const;
  int ClientHeight() const;

  // --- Look -----------------------------------------------------------------
  TColor Color() const { return cCouleur_; }           // background, default clWindow
  void SetColor(TColor c);
  TColor LineColor() const { return cCouleurLignes_; } // lines between cells, default clSilver
  void SetLineColor(TColor c);
  // Lines of the fixed cells and of the headings.
  TColor FixedLineColor() const { return cCouleurLignesFixes_; }
  void SetFixedLineColor(TColor c);
  // Whether the grid scrolls while a scroll box is dragged (default on).
  bool ThumbTracking() const;
  void SetThumbTracking(bool l);

  // Paints the given viewport region exactly as a paint event would.
  void PaintRegion(QPainter& p, const QRegion& region);

  // --- Looks of rows and cells ----------------------------------------------
  // A cell's own look wins over its row's, which wins over the grid's (Color,
  // font(), left and top alignment); nullopt gives the look up. The canvas of
  // OnPaintCell comes with the cell's colour as brush and its font. Looks
  // stay with their rows when rows are inserted.
  std::optional<TColor> RowColor(int row) const;
  void SetRowColor(int row, std::optional<TColor> c);
  std::optional<QFont> RowFont(int row) const;
  void SetRowFont(int row, std::optional<QFont> f);
  std::optional<Qt::Alignment> RowAlignment(int row) const;
  void SetRowAlignment(int row, std::optional<Qt::Alignment> a);
  std::optional<TColor> CellColor(int col, int row) const;
  void SetCellColor(int col, int row, std::optional<TColor> c);
  std::optional<QFont> CellFont(int col, int row) const;
  void SetCellFont(int col, int row, std::optional<QFont> f);
  std::optional<Qt::Alignment> CellAlignment(int col, int row) const;
  void SetCellAlignment(int col, int row, std::optional<Qt::Alignment> a);
  // What a cell is painted with, all of the above resolved.
  TColor EffectiveCellColor(int col, int row) const;
  QFont EffectiveCellFont(int col, int row) const;
  Qt::Alignment EffectiveCellAlignment(int col, int row) const;
  // Texts the grid paints wrap onto further lines, at blanks where it can,
  // anywhere in a word too long for the cell.
  bool WordWrap() const { return lRetourLigne_; }
  void SetWordWrap(bool l);

  // --- Kinds of cells and editing -------------------------------------------
  TtsControlType ColControlType(int col) const;
  void SetColControlType(int col, TtsControlType t);
  TtsButtonType ColButtonType(int col) const;
  void SetColButtonType(int col, TtsButtonType t);
  // The user changes nothing in a read-only grid (the default), column or
  // row. Elsewhere a check box toggles on a left press and by Space; a
  // drop-down cell opens its list on a left press, F4 or Alt+Down; a text
  // cell opens an editor on a typed character (which replaces the text), F2
  // or a press on the current cell. Enter or leaving the cell ends the edit,
  // Esc takes the text back. Each change raises OnCellEdit.
  bool ReadOnly() const { return lLectureSeule_; }
  void SetReadOnly(bool l);
  bool ColReadOnly(int col) const;
  void SetColReadOnly(int col, bool l);
  bool RowReadOnly(int row) const;
  void SetRowReadOnly(int row, bool l);
  bool CellReadOnly(int col, int row) const;
  // The current cell's value: what is being typed or was just picked or
  // toggled while the user edits it, else what OnCellLoaded gives.
  QVariant CurrentCellValue() const;
  // Opens the current cell for editing: the editor of a text cell (cursor at
  // the end), the list of a drop-down cell; false when the cell is read-only
  // or a check box (which has no editing state), or there is no current cell.
  bool StartCellEdit();
  // The editor is open on the current cell.
  bool EditMode() const { return lEdition_; }
  // Closes the editor keeping what was typed.
  void EndCellEdit();
  // Puts the text back as it was when the edit began (reported through
  // OnCellEdit when it had changed) and closes the editor.
  void CancelCellEdit();
  // The drop-down list is open.
  bool ComboDroppedDown() const;

protected:
  // How the canvas is prepared before OnPaintCell, and what the grid draws
  // when the handler leaves Cancel false: the cell's colour, its value by
  // the column's kind, the drop-down button of a current drop-down cell and
  // the current cell's frame.
  virtual void PrepareCellCanvas(QPainter& p, int col, int row);
  virtual void PaintCellDefault(QPainter& p, int col, int row, const TtsRect& r, TtsPaintCellState state);
  // The current cell's one-pixel frame on its own outermost pixels: the
  // highlight colour while the grid has the focus, button shadow otherwise.
  // Handlers that paint the whole cell draw it with this too.
  void PaintCurrentCellFrame(QPainter& p, const TtsRect& r) const;
  // Whole wheel notches (positive: away from the user), after small deltas
  // have been added up; scrolls the system's number of lines per notch.
  virtual void WheelNotches(int nCrans);
  // The grid's own key handling (moves of the current cell); true when the
  // key was used. Called for keys that OnKeyDown left alone.
  virtual bool HandleNavigationKey(int key, Qt::KeyboardModifiers shift);
  // Scrolls the least needed to show the cell; used by every current-cell
  // move.
  void ScrollCellIntoView(int col, int row);
  bool eventFilter(QObject* o, QEvent* e) override;

  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

private:
  struct TInfoLigne {
    int nHaut;
    bool lVisible;
  };
  struct TInfoColonne {
    explicit TInfoColonne(int l) : nLarg(l) {}
    int nLarg;
    bool lVisible = true;
    QString cTitre;
    std::optional<Qt::Alignment> alignTitre;
    bool lBoutonTitre = false;
    TtsControlType type = ctText;
    TtsButtonType bouton = btNone;
    bool lLectureSeule = false;
  };
  // The look given to a row or a cell (read-only is kept for rows only).
  struct TAspect {
    std::optional<TColor> couleur;
    std::optional<QFont> police;
    std::optional<Qt::Alignment> alignement;
    bool lLectureSeule = false;
    bool Vide() const { return !couleur && !police && !alignement && !lLectureSeule; }
  };
  // One axis of the layout: the shown rows (or columns) in order, the
  // position of each from the first shown one, and how many of them are
  // fixed.
  struct TAxe {
    std::vector<int> visibles;           // numbers of the shown ones, in order
    std::vector<int> index;              // number - 1 -> index in visibles, or -1
    std::vector<long long> pos;          // start of each shown one, plus the total
    int nFixes = 0;                      // the first nFixes of visibles are fixed
    long long Fixe() const { return pos[static_cast<size_t>(nFixes)]; }
  };

  void GeometrieChangee();
  void AppliqueGeometrie();
  void CalculeGeometrie() const;
  int IndexVisible(int row) const;       // index of a shown row in geoLignes_, or -1
  int IndexColonne(int col) const;       // index of a shown column in geoColonnes_, or -1
  int IndexHautMax() const;              // largest allowed index of the top row
  int IndexGaucheMax() const;            // largest allowed index of the left column
  int HautCorps() const;                 // viewport y where the scrolled rows begin
  int GaucheCorps() const;               // viewport x where the scrolled columns begin
  int HautTitres() const;                // height of the heading row with its line, or 0
  void FixeHaut(int index);              // top row by index among shown rows
  void FixeGauche(int index);            // left column by index among shown columns
  // Where a shown column (row) starts in the viewport as laid out now; false
  // when it is hidden, outside the counts, or scrolled off before the first
  // one shown.
  bool XColonne(int col, int& x) const;
  bool YLigne(int row, int& y) const;
  bool Disposition(int col, int row, TtsRect& r) const;
  bool DeplaceCourante(int col, int row);
  bool ColonneFixe(int col) const { return col >= 1 && col <= nColFixes_; }
  bool LigneFixe(int row) const { return row >= 1 && row <= nLigFixes_; }
  TInfoColonne* Colonne(int col);
  const TInfoColonne* Colonne(int col) const;
  const TAspect* AspectLigne(int row) const;
  const TAspect* AspectCellule(int col, int row) const;
  TAspect& AspectLigneModifiable(int row);
  TAspect& AspectCelluleModifiable(int col, int row);
  void RetireSiVide(int row);            // drops a row's look left empty
  void RetireSiVide(int col, int row);   // drops a cell's look left empty
  void NettoieAspects();                 // drops the looks beyond the counts
  // The looks as they are once the rows are inserted (positions clamped and
  // rising).
  void AspectsDecales(const std::vector<TtsRowInsertion>& insertions, std::map<int, TAspect>& lignes,
                      std::map<std::pair<int, int>, TAspect>& cellules) const;

  // Painting (TsGridPainting.cpp): one zone of the layout (fixed or
  // scrolled rows by fixed or scrolled columns), entries by index.
  struct TZone {
    QRect rect;                          // viewport pixels the zone may paint
    int iLigDebut, iLigFin, iColDebut, iColFin;
  };
  void PeintZone(QPainter& p, const QRegion& region, const TZone& z);
  void PeintTitres(QPainter& p, const QRegion& region, int iColDebut, int iColFin, const QRect& rect);
  void TraceCellule(QPainter& p, int col, int row, const TtsRect& r);
  void TraceTitre(QPainter& p, int col, const TtsRect& r);
  TtsRect RectTitre(int col) const;
  void DessineValeur(QPainter& p, int col, int row, const TtsRect& r, const QVariant& v);
  void DessineCaseACocher(QPainter& p, const TtsRect& r, bool lCochee) const;
  void DessineBoutonListe(QPainter& p, const TtsRect& r) const;
  QRect RectBoutonListe(const TtsRect& r) const;

  // Editing (TsGridEditing.cpp).
  QVariant ValeurChargee(int col, int row);
  bool ModifiableParUtilisateur(int col, int row) const;
  QVariant ValeurAffichee(int col, int row);
  // What a left press on the (now) current cell does to it; false when the
  // grid is gone afterwards.
  bool EditeSurAppui(int col, int row, bool lDejaCourante);
  // The editing keys of the current cell (ch: the typed character, or
  // null): whether the key was used; nullopt when the grid is gone.
  std::optional<bool> EditeSurTouche(int key, Qt::KeyboardModifiers shift, QChar ch);
  bool BasculeCase(int col, int row);    // false when the grid is gone
  // Opens the editor on the current cell with the given text; false when
  // the grid is gone.
  bool OuvreEditeur(const QString& texte);
  void PlaceEditeur();
  void TermineEdition(bool lRendreFocus);
  bool ToucheEditeur(QKeyEvent* e);      // the editor's key, true when used here
  bool ToucheListe(QKeyEvent* e);        // the list's key, true when used here
  bool OuvreListe();                     // false when the grid is gone
  void FermeListe(bool lChoisie, const QString& texte);
  // F4 or Alt+Down on a drop-down cell that may be changed.
  bool ToucheOuvreListe(int key, Qt::KeyboardModifiers shift) const;
  bool SignaleEdition(int col, int row); // OnCellEdit; false when the grid is gone

  std::vector<TInfoLigne> lignes_;       // entry r - 1 is row r
  std::vector<TInfoColonne> colonnes_;   // entry c - 1 is column c
  std::map<int, TAspect> aspectsLignes_;                   // by row
  std::map<std::pair<int, int>, TAspect> aspectsCellules_; // by (row, column)
  int nHautDefaut_ = 20;
  int nLargDefaut_ = 64;
  int nColCour_ = 0;
  int nLigCour_ = 0;
  int nLigHaut_ = 1;                     // top row, by number (kept through hides)
  int nColGauche_ = 1;                   // left column, by number (kept through hides)
  int nLigFixes_ = 0;
  int nColFixes_ = 0;
  bool lTitres_ = false;
  int nHautTitres_ = 20;
  bool lRetourLigne_ = false;
  bool lLectureSeule_ = true;
  int nSuspension_ = 0;
  bool lDansCellChanged_ = false;
  bool lSynchroBarres_ = false;
  bool lAppliquePrevue_ = false;
  bool lToutDemande_ = false;            // a repaint of the whole viewport is pending
  TColor cCouleur_ = clWindow;
  TColor cCouleurLignes_ = clSilver;
  TColor cCouleurLignesFixes_ = clSilver;

  // Mouse state between press and release.
  bool lGaucheEnfoncee_ = false;
  bool lApresDblClick_ = false;
  int nColAppui_ = 0;
  int nLigAppui_ = 0;
  TtsClickPosition posAppui_ = cpOutside;
  int nTitreEnfonce_ = 0;                // column of the heading button held down, or 0
  quint64 nInstantAppui_ = 0;            // event time of the last left press
  bool lAppuiGaucheDernier_ = false;     // the last press on this grid was a left one
  int nCumulMolette_ = 0;

  // Editing state: the editor over the current cell, the value a check box
  // or a list gave while its OnCellEdit runs, the open list.
  QLineEdit* editeur_ = nullptr;
  QListWidget* liste_ = nullptr;
  bool lFocusDedans_ = false;            // the grid or its editor has the focus
  bool lEdition_ = false;
  int nColEdition_ = 0;
  int nLigEdition_ = 0;
  QString cTexteAvantEdition_;
  bool lValeurEnCours_ = false;
  QVariant valeurEnCours_;
  int nColValeur_ = 0;
  int nLigValeur_ = 0;
  bool lListeOuverte_ = false;
  TtsCombo combo_;

  // Layout caches, rebuilt on demand after any change of rows, columns or
  // their sizes.
  mutable bool lGeometrieValide_ = false;
  mutable TAxe geoLignes_;                   // shown rows, tops from the first
  mutable TAxe geoColonnes_;                 // shown columns, lefts from the first
};

// Suspends a grid's painting for a scope; safe if the grid is deleted meanwhile.
class TSuspensionPeinture {
public:
  explicit TSuspensionPeinture(TtsGrid* g);
  ~TSuspensionPeinture();
  TSuspensionPeinture(const TSuspensionPeinture&) = delete;
  TSuspensionPeinture& operator=(const TSuspensionPeinture&) = delete;

private:
  QPointer<TtsGrid> grille_;
};

} // namespace lv
