// The metadata panel's two buttons: the copies of its data to the clipboard
// as plain text, and the metadata table of the current image's folder.
#include "app/MainLV_fm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/MetadataTabs.h"
#include "imagefiles/MetadataReading.h"
#include "ui_MainLV_fm.h"
#include "windows/TableauMD_fm.h"

namespace lv {

// Builds the copy menu once from the form's actions: a title entry, then the three copy entries,
// each wired to miMDCPPClick with its own action as Sender so one handler tells them apart. The
// menu is parented to the window, which frees it.
void TfmMainLV::ConnecteCopiesMD()
{
  Ui::TfmMainLV& u = *ui_;
  pmMDCopierPP = new QMenu(this);
  pmMDCopierPP->addAction(u.miMDCPPTitre);
  pmMDCopierPP->addSeparator();
  pmMDCopierPP->addAction(u.miMDCPPImgCourOnglCour);
  pmMDCopierPP->addAction(u.miMDCPPImgCourTsOngl);
  pmMDCopierPP->addSeparator();
  pmMDCopierPP->addAction(u.miMDCPPTTesImgTsOngl);
  connect(pmMDCopierPP, &QMenu::aboutToShow, this, &TfmMainLV::pmMDCopierPPPopup);
  for (QAction* a : {u.miMDCPPImgCourOnglCour, u.miMDCPPImgCourTsOngl, u.miMDCPPTTesImgTsOngl})
    connect(a, &QAction::triggered, this, [this, a] { miMDCPPClick(a); });
  connect(u.btMDCopierPP, &QToolButton::clicked, this, &TfmMainLV::btMDCopierPPClick);
  connect(u.btTableauMD, &QToolButton::clicked, this, &TfmMainLV::btTableauMDClick);
}

void TfmMainLV::btMDCopierPPClick()
{
  QToolButton* bt = ui_->btMDCopierPP;
  // The menu pops at the button's top-right corner, so it hangs to the right of the button.
  pmMDCopierPP->popup(bt->mapToGlobal(QPoint(bt->width(), 0)));
}

void TfmMainLV::pmMDCopierPPPopup()
{
  Ui::TfmMainLV& u = *ui_;
  // A cell of neither kind (an empty grid) has nothing to copy.
  const TFolderImageGrid* g = GrilleCourante();
  const bool lImg = g && g->EstCelluleImg(true, 0, 0);
  const bool lRep = g && g->EstCelluleRep(true, 0, 0);
  u.miMDCPPImgCourOnglCour->setEnabled(lImg || lRep);
  // A folder cell gets a single tab from MajOngletsMD, so copies over several tabs are offered
  // only for an image cell whose tab set has more than one tab.
  u.miMDCPPImgCourTsOngl->setEnabled(lImg && u.tsMetaDonnees->count() > 1);
  u.miMDCPPTTesImgTsOngl->setEnabled(lImg && u.tsMetaDonnees->count() > 1);
}

void TfmMainLV::miMDCPPClick(QAction* Sender)
{
  TFolderImageGrid* g = GrilleCourante();
  if (!g)
    return;
  Ui::TfmMainLV& u = *ui_;
  QString cTexte;
  // The copy of all images lists the current folder's images, raw ones as the grid option says; -1
  // means no list and leaves the text empty. The lists are freed on both paths.
  if (Sender == u.miMDCPPTTesImgTsOngl) {
    TListesImages listes;
    if (g->ListeImagesRep(false, eParamGrille.lLitImgRAW, listes) != -1)
      cTexte = TexteImagesMD(listes.lstCopies);
    TFolderImageGrid::LibereListes(listes);
  } else {
    std::shared_ptr<TEnrMDEXIF> pEXIF;
    std::shared_ptr<TEnrMDIPTC> pIPTC;
    // Both records are read once for the current cell. The first entry copies the visible tab
    // through AffOngletMD in copy mode; the other copies every tab from tab 0.
    g->LitMD(kMDEXIF | kMDIPTC, true, 0, 0, pEXIF, pIPTC);
    if (Sender == u.miMDCPPImgCourOnglCour) {
      AffOngletMD(false, u.tsMetaDonnees->currentIndex(), pEXIF.get(), pIPTC.get(), cTexte);
    } else {
      TexteOngletsMD(cTexte, true, 0, GeneralCourantMD(), pEXIF.get(), pIPTC.get());
    }
  }
  // Nothing to copy leaves the clipboard as it was: an empty clipboard
  // would look like a copy that worked.
  if (!cTexte.isEmpty())
    QApplication::clipboard()->setText(cTexte);
}

void TfmMainLV::btTableauMDClick()
{
  TFolderImageGrid* g = GrilleCourante();
  if (!g)
    return;
  TListesImages listes;
  // nIndex is the current image's place in the list; raw images are always included here, whatever
  // the option says.
  const int nIndex = g->ListeImagesRep(false, true, listes);
  if (nIndex != -1) {
    QString cRep = g->NomImg(true, 0, 0);
    // Keeps everything up to the last '/', so "/a/b/c.jpg" gives "/a/b/"; a name with no '/' gives
    // an empty folder.
    cRep.truncate(cRep.lastIndexOf(QLatin1Char('/')) + 1);
    MontreTableauMD(cRep, g->GetDimVig(), nIndex, listes.lstCopies);
  }
  TFolderImageGrid::LibereListes(listes);
}

void TfmMainLV::MontreTableauMD(const QString& cRep, int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg)
{
  // The virtual hook hands the list to the table window with the metadata settings and the
  // settings file.
  lv::MontreTableauMD(this, eParamMD, iniParam.get(), cRep, nDimVig, nIndex, lstImg);
}

} // namespace lv
