#pragma once
// The options dialog: every setting the main window keeps, on the pages
// "Lorvane" ("Apparence", "Divers") and "Général", with the file-manager
// verb, the defaults button, the purge of old cached thumbnails and the
// About box. The main window creates it for one use with the settings it
// holds, shows it modally and, only after OK, has AppliqueOptions write the
// dialog's choices into them and reads the three change flags. The dialog
// loads its controls when it is shown.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "platform/appearance/Colours.h"
#include "windows/OptionValues.h"

class QListWidget;
class QToolButton;

namespace Ui {
class TfmOptions;
}

namespace lv {

// The colour rows: 0 to 10 the grid's colours in record order, 11 the
// full-screen viewer's background, 12 to 18 the metadata colours in record
// order.
inline constexpr int kNbCouleurs = 19;
inline constexpr int kPremiereCoulMD = 12;

class TfmOptions : public QDialog {
  Q_OBJECT
public:
  // cRepCacheVig: the thumbnail cache folder the purge works on.
  TfmOptions(QWidget* owner, const TOptionsLV& options, const QString& cRepCacheVig);
  ~TfmOptions() override;

  Ui::TfmOptions* ui() const { return ui_; }

  // Writes the dialog's choices into options, all of them or, should
  // anything fail, none; sets the three flags against what options held;
  // then adds or removes the file-manager verb as its box says, changed or
  // not (a verb refused because it would have become what opens folders
  // or drives: an error box over the owner says why). A list left without a selection (a stored font the system lacks,
  // a pen style or size it does not offer) keeps the stored value and
  // changes no flag. With no button of what opens an image checked (a
  // stored choice outside the four), the full-screen viewer is chosen.
  void AppliqueOptions(TOptionsLV& options) noexcept;

  // Set by AppliqueOptions: a grid colour, the line style, the column-width
  // fitting or the wrap-around search changed; the grid font's name or
  // size; one of the three metadata text colours.
  bool lModifGrilles = false;
  bool lModifPolice = false;
  bool lModifCoulMD = false;

  // The colours being edited, one per colour row.
  std::array<TColor, kNbCouleurs> tCouleurs{};

  // Shows the About box with the given owner, modally (the main window
  // gives it: the box is its own).
  std::function<void(QWidget* owner)> MontreAPropos;

  // Handlers.
  void rbOIClick();
  void btOIOuvAvecAppliChoisieClick();
  void lbCouleursClick();
  void btChangeCouleurClick();
  void lbCoulMDClick();
  void btChangeCoulMDClick();
  void btValDefClick();
  void btAProposClick();
  void btSupprVigAntClick();

  // The swatch glyph of a colour button.
  void MajGlypheCouleur(QToolButton* bt, TColor nCouleur);
  // Runs the colour dialog for the selected row of lb, whose rows are
  // tCouleurs nPremier onward.
  void ChoisitCouleur(int nPremier, QToolButton* bt, QListWidget* lb);

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  // Where Qt's colour and file dialogs are run (tests answer them here).
  virtual int ExecDialogue(QDialog& dlg);

private:
  void FormShow();
  // Every control that shows a setting, from o; the program's hint too
  // with lHintAppli.
  void ChargeControles(const TOptionsLV& o, bool lHintAppli);
  void ConnecteControles();
  void DessinsListes();

  Ui::TfmOptions* ui_;
  TOptionsLV options_;
  QString cRepCacheVig_;
  bool lMontre_ = false;
};

} // namespace lv
