/*
 * A scroll area that keeps row heights, row visibility, column widths and the current cell in
 * plain vectors and fields, addressed by 1-based row and column numbers, with its event hooks held
 * as std::function members for the owner to set.
 */
#pragma once
// Temporary stand-in for the grid pack until its branch is merged.
#include <QAbstractScrollArea>
#include <QPainter>
#include <functional>
#include <vector>

namespace lv {

class TtsGrid : public QAbstractScrollArea {
public:
  explicit TtsGrid(QWidget* parent = nullptr) : QAbstractScrollArea(parent) {}
  int Rows() const { return int(hauts_.size()); }
  // New rows come in 20 pixels high and visible, existing rows keep their values, and a negative
  // count empties the grid.
  void SetRows(int n) { hauts_.resize(std::max(0, n), 20); vis_.resize(std::max(0, n), true); }
  int Cols() const { return int(largs_.size()); }
  // New columns take the default width as it is now; changing the default later leaves existing
  // columns alone.
  void SetCols(int n) { largs_.resize(std::max(0, n), defLarg_); }
  int DefaultColWidth() const { return defLarg_; }
  void SetDefaultColWidth(int w) { defLarg_ = w; }
  // Indices run from 1, so column c is largs_[c - 1]; 0 or a number above Cols() is out of range.
  int ColWidth(int c) const { return largs_[c - 1]; }
  void SetColWidth(int c, int w) { largs_[c - 1] = w; }
  int RowHeight(int r) const { return hauts_[r - 1]; }
  void SetRowHeight(int r, int h) { hauts_[r - 1] = h; }
  bool RowVisible(int r) const { return vis_[r - 1]; }
  void SetRowVisible(int r, bool v) { vis_[r - 1] = v; }
  int CurrentDataCol() const { return col_; }
  int CurrentDataRow() const { return row_; }
  void SetCurrentCell(int c, int r) { col_ = c; row_ = r; }
  void InvalidateCell(int, int) {}
  void BeginUpdate() {}
  void EndUpdate() {}
  bool CellFromPoint(const QPoint&, int& c, int& r) const { c = r = 0; return false; }
  QRect CellRect(int, int) const { return {}; }

  std::function<void(int DataCol, int DataRow, const QRect& ARect, int State, QPainter& p, bool& Cancel)> OnPaintCell;
  std::function<void(int DataColDown, int DataRowDown, int DataColUp, int DataRowUp, int DownPos, int UpPos)> OnClickCell;
  std::function<void(int OldCol, int NewCol, int OldRow, int NewRow)> OnCellChanged;
  std::function<void(Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  std::function<void(int DataCol, int DataRow, int Pos)> OnDblClickCell;

private:
  std::vector<int> hauts_, largs_;
  std::vector<bool> vis_;
  int defLarg_ = 64, col_ = 0, row_ = 0;
};

} // namespace lv
