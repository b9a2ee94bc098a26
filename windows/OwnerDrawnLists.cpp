/*
 * Paints list and combo items through one routine per list. TDelegueDessine passes each item's
 * rectangle, row and selected state to that routine, at a fixed height. TComboDessine installs
 * such a delegate and calls the same routine for its closed field. DebutDessinItem is a first step
 * any routine can share: it fills the background and returns the text colour.
 */
#include "windows/OwnerDrawnLists.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace lv {

QColor DebutDessinItem(QPainter& p, const QRect& r, bool lSelection, const QPalette& palette)
{
  p.fillRect(r, palette.color(lSelection ? QPalette::Highlight : QPalette::Base));
  return palette.color(lSelection ? QPalette::HighlightedText : QPalette::Text);
}

TDelegueDessine::TDelegueDessine(TDessinItem dessin, int nHautItem, QObject* parent)
  : QStyledItemDelegate(parent), dessin_(std::move(dessin)), nHautItem_(nHautItem)
{
}

void TDelegueDessine::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  if (!dessin_)
    return;
  // The clip keeps the routine inside its item's rectangle, and save/restore leaves the painter
  // unchanged for the next item.
  p->save();
  p->setClipRect(option.rect);
  dessin_(*p, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
  p->restore();
}

QSize TDelegueDessine::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  // Only the height is fixed; the width stays the base delegate's.
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), nHautItem_);
}

TComboDessine::TComboDessine(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TComboDessine::FixeDessin(TDessinItem dessin, int nHautItem)
{
  // A copy is kept so that paintEvent draws the closed field with the same routine the delegate
  // receives.
  dessin_ = dessin;
  setItemDelegate(new TDelegueDessine(std::move(dessin), nHautItem, this));
  update();
}

void TComboDessine::paintEvent(QPaintEvent*)
{
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // Text and icon are cleared so the style draws only the frame and arrow; the routine paints the
  // content.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  // With no routine, or no current item (index -1 on an empty list), only the empty frame shows.
  if (!dessin_ || currentIndex() < 0)
    return;
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  p.save();
  p.setClipRect(r);
  p.setFont(font());
  // Focus stands in for the selected flag, so the field takes the selection's colours while the
  // list has the focus.
  dessin_(p, r, currentIndex(), hasFocus());
  p.restore();
}

} // namespace lv
