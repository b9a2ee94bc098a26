#pragma once
// Lists whose items the window paints itself, as owner-drawn lists and
// combo boxes were: one painting routine per list, given the item's
// rectangle, its index and whether it is selected. A combo box paints its
// closed field with the same routine, as the owner-drawn combo boxes did.
#include <QColor>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <functional>

class QPainter;
class QPalette;

namespace lv {

using TDessinItem = std::function<void(QPainter& p, const QRect& r, int nIndex, bool lSelection)>;

// The start every item's painting shares: the selection's colours or the
// window's, the rectangle filled; the result is the text colour.
QColor DebutDessinItem(QPainter& p, const QRect& r, bool lSelection, const QPalette& palette);

// Paints the items of a list or of a combo box's drop-down list, each
// nHautItem pixels high.
class TDelegueDessine : public QStyledItemDelegate {
public:
  TDelegueDessine(TDessinItem dessin, int nHautItem, QObject* parent = nullptr);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TDessinItem dessin_;
  int nHautItem_;
};

// A drop-down list (no typing) whose items and closed field are painted by
// one routine; the field shows the selection's colours while the list has
// the focus.
class TComboDessine : public QComboBox {
  Q_OBJECT
public:
  explicit TComboDessine(QWidget* parent = nullptr);
  void FixeDessin(TDessinItem dessin, int nHautItem);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TDessinItem dessin_;
};

} // namespace lv
