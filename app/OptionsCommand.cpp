// The options button: the options dialog run on the window's settings, and
// what an accepted dialog changes in the open grids and the metadata panel.
#include "app/MainLV_fm.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <exception>

#include "app/APropos_fm.h"
#include "app/GridSettings.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_MainLV_fm.h"
#include "windows/Options_fm.h"

namespace lv {

TOptionsLV TfmMainLV::Options() const { return static_cast<const TOptionsLV&>(*this); }

void TfmMainLV::FixeOptions(const TOptionsLV& o) noexcept
{
  // Shared texts and plain values: nothing here can fail.
  static_cast<TOptionsLV&>(*this) = o;
}

void TfmMainLV::ConnecteOptions()
{
  connect(ui_->btOptions, &QToolButton::clicked, this, &TfmMainLV::btOptionsClick);
}

int TfmMainLV::MontreOptions(TfmOptions& fm) { return fm.exec(); }

void TfmMainLV::btOptionsClick()
{
  try {
    // Freed on every way out, an exception included.
    TfmOptions fm(this, Options(), cRepCacheVig);
    fm.MontreAPropos = [](QWidget* owner) {
      TfmAPropos ap(owner);
      ap.exec();
    };
    if (MontreOptions(fm) != QDialog::Accepted)
      return;
    TOptionsLV o = Options();
    fm.AppliqueOptions(o);
    FixeOptions(o);
    if (fm.lModifGrilles || fm.lModifPolice || fm.lModifCoulMD)
      AppliqueOptionsGrilles(fm.lModifGrilles, fm.lModifPolice, fm.lModifCoulMD);
    AppliqueOngletsMultiLignes();
  } catch (const std::exception& e) {
    BoitesMessage().Erreur(this, QString::fromLocal8Bit(e.what()));
  }
}

void TfmMainLV::AppliqueOptionsGrilles(bool lModifGrilles, bool lModifPolice, bool lModifCoulMD)
{
  QTabWidget* pc = ui_->pcGrilles;
  for (int i = 0; i < pc->count(); ++i) {
    TFolderImageGrid* g = GrilleOnglet(i);
    if (!g)
      continue;
    if (lModifPolice)
      g->ChangePolice(eParamGrille.cNomPolice, eParamGrille.nTaillePolice);
    if (lModifGrilles) {
      DonneApparenceGrille(*g, eParamGrille);
      // The other grids show the new look when they are next painted.
      if (i == pc->currentIndex())
        g->InvalidateGrid();
    }
  }
  if (lModifCoulMD && pc->currentIndex() >= 0) {
    tsMetaDonneesChange(ui_->tsMetaDonnees->currentIndex());
    ui_->tsMetaDonnees->update();
  }
}

} // namespace lv
