#pragma once
// The About box: the product's name and version, the program's icon, a
// label that opens a new mail to the project and a link to its site. Its one
// opener is the options dialog, which shows it modally and frees it.
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

namespace Ui {
class TfmAPropos;
}

namespace lv {

// A stored text restored: each character is 255 minus the stored byte, in
// the same order and the same number.
QString Decode(const QByteArray& cTexte);

// The mail link for cAdresse: "mailto:", the address, "?subject=" and the
// product name, a blank and the version, percent-encoded where a URL needs
// it (the blanks of the subject become %20).
QString TexteLienMail(const QString& cAdresse);

// How links are opened: the desktop's mail program or web browser by
// default; tests put their own (an empty one puts the desktop's back).
using TOuvreLien = std::function<void(const QUrl&)>;
void DefinitOuvreLien(TOuvreLien ouvre);

class TfmAPropos : public QDialog {
  Q_OBJECT
public:
  explicit TfmAPropos(QWidget* parent = nullptr);
  ~TfmAPropos() override;

  Ui::TfmAPropos* ui() const { return ui_; }

  // Opens cLien (already encoded) with the desktop; the result is not
  // looked at.
  void OuvreLien(const QString& cLien);
  void stAuteurClick();
  void stVSiteWEBClick();
  void btQuitterClick();

protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormCreate();

  Ui::TfmAPropos* ui_;
};

} // namespace lv
