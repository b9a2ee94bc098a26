#include "windows/DropDownLists.h"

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
}

} // namespace lv
