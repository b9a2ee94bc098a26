#pragma once
// A spin edit of the options dialog. Qt's spin box refuses, as it is typed,
// a digit that takes the number past the maximum: 500 typed into 40 to 200
// would stay 50, and 33 typed into 2 to 32 would stay 3. Here any number of
// digits may be typed, and the number becomes the nearest bound of the range
// when it is taken (the focus leaves the field, the dialog is accepted); a
// text that is no number reads as the minimum.
#include <QSpinBox>

namespace lv {

class TSpinEditBorne : public QSpinBox {
  Q_OBJECT
public:
  explicit TSpinEditBorne(QWidget* parent = nullptr);

  QValidator::State validate(QString& input, int& pos) const override;
  // Qt would read a number past the range as the minimum: it is written
  // as the nearest bound first.
  void fixup(QString& input) const override;
};

} // namespace lv
