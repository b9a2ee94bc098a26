#include "windows/DropDownLists.h"

#include <QAbstractItemView>
#include <QProxyStyle>

namespace lv {

namespace {

// The style named cle in all but the pop-up behaviour of combo boxes.
class TStyleDeroulant : public QProxyStyle {
public:
  explicit TStyleDeroulant(const QString& cle) : QProxyStyle(cle) {}

  int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
  {
    if (h == QStyle::SH_ComboBox_Popup)
      return 0;
    return QProxyStyle::styleHint(h, o, w, r);
  }
};

} // namespace

void DeroulantSousLeChamp(QComboBox& cb)
{
  auto* style = new TStyleDeroulant(cb.style()->name());
  style->setParent(&cb);
  cb.setStyle(style);
  // A list made for the pop-up had its scroll bar taken away (the pop-up
  // scrolls with arrows at its edges), and a change of style does not give
  // it back: without it nothing shows that names lie past the twentieth.
  cb.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace lv
