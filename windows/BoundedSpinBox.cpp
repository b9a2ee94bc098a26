#include "windows/BoundedSpinBox.h"

#include <algorithm>

namespace lv {

namespace {

// More digits than this could pass the 32 bits of a value.
constexpr qsizetype nChiffresMax = 9;

bool QueDesChiffres(const QString& s)
{
  if (s.isEmpty() || s.size() > nChiffresMax)
    return false;
  for (const QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

} // namespace

TSpinEditBorne::TSpinEditBorne(QWidget* parent) : QSpinBox(parent)
{
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State TSpinEditBorne::validate(QString& input, int& pos) const
{
  const QValidator::State etat = QSpinBox::validate(input, pos);
  // Past the maximum: not yet a value, brought to the bound when taken.
  if (etat == QValidator::Invalid && QueDesChiffres(input.trimmed()))
    return QValidator::Intermediate;
  return etat;
}

void TSpinEditBorne::fixup(QString& input) const
{
  const QString t = input.trimmed();
  if (QueDesChiffres(t)) {
    input = textFromValue(int(std::clamp<qlonglong>(t.toLongLong(), minimum(), maximum())));
    return;
  }
  QSpinBox::fixup(input);
}

} // namespace lv
