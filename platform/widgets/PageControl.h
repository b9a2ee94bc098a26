#pragma once
// A page control whose tabs may wrap onto several rows, as the class
// library's page control with MultiLine set. Qt's tab bar keeps its tabs on
// one row and scrolls them; TMultiLineTabBar is a QTabBar (same signals,
// same keys and wheel) that, in multi-line mode, lays its tabs out on as
// many rows as the width needs, the row of the current tab next to the
// pages. On one row it is Qt's tab bar unchanged.
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace lv {

class TMultiLineTabBar : public QTabBar {
  Q_OBJECT
public:
  explicit TMultiLineTabBar(QWidget* parent = nullptr);

  void SetMultiLine(bool lMultiLigne);
  bool MultiLine() const { return lMultiLigne_; }

  // Where tab i is shown, in either mode (QTabBar::tabRect and tabAt know
  // only the one-row layout); an empty rectangle, -1, for no such tab.
  QRect RectOnglet(int i) const;
  int OngletEn(const QPoint& p) const;
  // The rows the tabs take at the bar's width: 1 on one row.
  int NbRangees() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return lMultiLigne_; }
  int heightForWidth(int w) const override;

protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void tabLayoutChange() override;

private:
  struct TDisposition {
    std::vector<QRect> rects;  // by tab index
    std::vector<int> rangees;  // each tab's row, 0 the first row laid out
    int nRangees = 0;
    int nHauteur = 0;
  };
  // The rows for a bar w pixels wide: tabs in order, a row taking tabs while
  // they fit (one at least), the rows turned so that the current tab's row
  // lies against the pages.
  TDisposition Dispose(int w) const;
  // Multi-line and a shape with tabs above or below the pages: tabs on
  // the left or right stay on one column.
  bool ModeRangees() const;
  // The width the bar will be given: its tab widget's, else its own.
  int LargeurDisponible() const;

  bool lMultiLigne_ = false;
  bool lBoutonsDefil_ = true;
  int nSurvol_ = -1;
};

class TPageControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TPageControl(QWidget* parent = nullptr);

  void SetMultiLine(bool lMultiLigne);
  bool MultiLine() const { return barre_->MultiLine(); }
  TMultiLineTabBar* BarreOnglets() const { return barre_; }

private:
  TMultiLineTabBar* barre_;
};

} // namespace lv
