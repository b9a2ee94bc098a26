#pragma once
// TtsGrid: our virtual grid. It holds no cell contents: it keeps the row and
// column counts, a height and a visibility per row, a width per column and the
// current cell, and has every cell on screen painted by its owner through
// OnPaintCell. Data columns and rows are counted from 1; the grid has no
// heading row, no row bar and no fixed cells (yet), so data numbers and
// display numbers are the same.
//
// Events are single-slot callbacks (one handler each, like the method
// pointers of a component), not Qt signals. A handler may insert rows, move
// the current cell, or close or even delete the grid: the grid re-reads its
// state after every callback and touches nothing of itself once deleted.
// OnPaintCell is the exception: it must not delete the grid.

#include "platform/Colours.h"

#include <QAbstractScrollArea>
#include <QChar>
#include <QPointer>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;
class QRegion;

namespace lv {

// Where a point lies, as the click and double-click events report it.
enum TtsClickPosition : int {
  cpHeading = 0,   // heading row (not shown by this grid)
  cpRowBar = 1,    // row bar (not shown by this grid)
  cpTopLeft = 2,   // top-left corner cell (not shown by this grid)
  cpDataCell = 3,  // on a data cell: column and row both 1 or more
  cpOutside = 4,   // outside every cell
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
  // Canvas: brush = Color, pen = LineColor, font = the grid's font, clipped
  // to the area being repainted. Set Cancel to say the cell is fully painted.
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
  int Cols() const { return static_cast<int>(largeurs_.size()); }
  void SetCols(int n);
  // The defaults apply to rows and columns added afterwards only.
  int DefaultRowHeight() const { return nHautDefaut_; }
  void SetDefaultRowHeight(int h);
  int DefaultColWidth() const { return nLargDefaut_; }
  void SetDefaultColWidth(int w);
  // Out-of-range rows and columns read as 0 / hidden and ignore writes.
  int RowHeight(int row) const;
  void SetRowHeight(int row, int h);
  bool RowVisible(int row) const;
  void SetRowVisible(int row, bool lVisible);
  int ColWidth(int col) const;
  void SetColWidth(int col, int w);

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
  // back. Refused (false) outside the counts or on a hidden row; moving to
  // the current cell itself reports nothing.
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
  // row past the last); cpDataCell only when both are 1 or more.
  TtsClickPosition CellFromXY(int x, int y, int& DataCol, int& DataRow) const;
  // The cell's rectangle in viewport pixels as it is laid out now (it may lie
  // partly or wholly outside the viewport); empty for a hidden row, a column
  // left of LeftCol, a row above TopRow or a cell outside the counts.
  TtsRect CellRect(int col, int row) const;
  // The update rectangle InvalidateCell uses: the cell with its four
  // surrounding grid lines.
  QRect CellUpdateRect(int col, int row) const;
  // First shown row and column (0 when there is none). Setting them clamps
  // to what the grid allows: the last rows (columns) are never scrolled past
  // the point where they fill the viewport; a hidden row gives the next
  // shown one.
  int TopRow() const;
  void SetTopRow(int row);
  int LeftCol() const;
  void SetLeftCol(int col);
  // Rows (columns) fully shown from TopRow (LeftCol).
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // Scrolls by n shown rows (negative: up), as the scroll bar's arrows do.
  void ScrollRows(int n);
  int ClientWidth() const;
  int ClientHeight() const;

  // --- Look -----------------------------------------------------------------
  TColor Color() const { return cCouleur_; }           // background, default clWindow
  void SetColor(TColor c);
  TColor LineColor() const { return cCouleurLignes_; } // lines between cells, default clSilver
  void SetLineColor(TColor c);
  // Lines around fixed cells; kept for when fixed cells come.
  TColor FixedLineColor() const { return cCouleurLignesFixes_; }
  void SetFixedLineColor(TColor c) { cCouleurLignesFixes_ = c; }
  // Whether the grid scrolls while a scroll box is dragged (default on).
  bool ThumbTracking() const;
  void SetThumbTracking(bool l);

  // Paints the given viewport region exactly as a paint event would.
  void PaintRegion(QPainter& p, const QRegion& region);

protected:
  // Hooks for cell looks to come (per-row and per-cell colours, fonts,
  // alignment, check-box and drop-down cells): how the canvas is prepared
  // before OnPaintCell, and what the grid draws when the handler leaves
  // Cancel false.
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

  void GeometrieChangee();
  void AppliqueGeometrie();
  void CalculeGeometrie() const;
  int IndexVisible(int row) const;       // index of a shown row in lignesVisibles_, or -1
  int IndexHautMax() const;              // largest allowed index of the top row
  int ColGaucheMax() const;              // largest allowed left column
  void FixeHaut(int index);              // top row by index among shown rows
  bool DeplaceCourante(int col, int row);
  void TraceCellule(QPainter& p, int col, int row, const TtsRect& r);

  std::vector<TInfoLigne> lignes_;       // entry r - 1 is row r
  std::vector<int> largeurs_;            // entry c - 1 is column c
  int nHautDefaut_ = 20;
  int nLargDefaut_ = 64;
  int nColCour_ = 0;
  int nLigCour_ = 0;
  int nLigHaut_ = 1;                     // top row, by number (kept through hides)
  int nColGauche_ = 1;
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
  quint64 nInstantAppui_ = 0;            // event time of the last left press
  bool lAppuiGaucheDernier_ = false;     // the last press on this grid was a left one
  int nCumulMolette_ = 0;

  // Layout caches, rebuilt on demand after any change of rows or heights.
  mutable bool lGeometrieValide_ = false;
  mutable std::vector<int> lignesVisibles_;  // numbers of the shown rows, in order
  mutable std::vector<int> indexLigne_;      // row - 1 -> index in lignesVisibles_, or -1
  mutable std::vector<long long> yVisible_;  // top of each shown row from the first, plus the total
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
