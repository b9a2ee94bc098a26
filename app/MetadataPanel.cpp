// The metadata panel under the tabs of grids: the data of the current cell
// as one flowing text of labels and bold values in the colour of the tab's
// kind, a tab per kind of data, and a hint listing the same items.
#include "app/MainLV_fm.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "app/MetadataTabs.h"
#include "components/ExpColPanel.h"
#include "components/HintText.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/MetadataReading.h"
#include "platform/widgets/Splitter.h"
#include "ui_MainLV_fm.h"

namespace lv {

namespace {

// The panel's height as the form lays it out, and its collapsed strip.
constexpr int kHautPanneauMD = 57;
constexpr int kTailleMinSpMD = 56;
// Values longer than this are cut into hint lines of kLargLigneHint.
constexpr int kLongMaxValeurHint = 200;
constexpr int kLargLigneHint = 40;

// The rich edit inserts text by paragraphs: every line break a value holds
// becomes one, whatever its form.
QString LignesEnParagraphes(QString c)
{
  c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  c.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return c;
}

QString MarqueValeurHint(const QString& cValeur)
{
  if (cValeur.size() > kLongMaxValeurHint)
    return DecoupeTexteHint(cValeur, kLargLigneHint);
  return QStringLiteral("<SG>") + TexteHintSur(cValeur) + QStringLiteral("</SG/>");
}

} // namespace

TGeneralMD TfmMainLV::GeneralCourantMD() const
{
  TGeneralMD r;
  const TFolderImageGrid* g = GrilleCourante();
  if (!g)
    return r;
  if (g->InfosRep(true, 0, 0, r.cChemin, r.nNbImg, r.xTailleKo))
    r.genre = TGeneralMD::TGenre::Rep;
  else if (g->InfosImg(true, 0, 0, r.cChemin, r.nTaille, r.nDate))
    r.genre = TGeneralMD::TGenre::Img;
  return r;
}

void TfmMainLV::ConnectePanneauMD()
{
  Ui::TfmMainLV& u = *ui_;
  u.pnMetaDonnees->SetAlign(alBottom);
  u.pnMetaDonnees->Set_LargHautRef(kHautPanneauMD);
  u.pnMetaDonnees->FixeTaille(kHautPanneauMD);
  u.spMetaDonnees->DefinitCote(TSplitter::coBas);
  u.spMetaDonnees->SetMinSize(kTailleMinSpMD);
  u.spMetaDonnees->SetColor(clActiveCaption);
  // The panel's height is fixed for the layout; the splitter reads and sets
  // that fixed height.
  u.spMetaDonnees->DefinitPanneau([this] { return ui_->pnMetaDonnees->minimumHeight(); },
                                  [this](int n) { ui_->pnMetaDonnees->FixeTaille(n); });
  connect(u.spMetaDonnees, &TSplitter::Moved, this, &TfmMainLV::spMetaDonneesMoved);
  u.pnMDCommandes->installEventFilter(this);
  // The tab set changes its index itself on a click, and MajOngletsMD sets
  // it; both show the new tab. Captions are replaced with the signal
  // blocked, so a tab half rebuilt is never shown.
  connect(u.tsMetaDonnees, &QTabBar::currentChanged, this, [this](int n) {
    if (n >= 0)
      tsMetaDonneesChange(n);
  });
  ConnecteCopiesMD();
}

void TfmMainLV::AffPanneauMD(bool lAff)
{
  ui_->spMetaDonnees->setVisible(lAff);
  ui_->pnMetaDonnees->setVisible(lAff);
}

void TfmMainLV::MajOngletsMD()
{
  Ui::TfmMainLV& u = *ui_;
  const bool lOnglet = u.pcGrilles->currentIndex() >= 0;
  AffPanneauMD(lOnglet);
  if (!lOnglet)
    return;
  QTabBar* ts = u.tsMetaDonnees;
  const int nIndex = ts->currentIndex();
  const TFolderImageGrid* g = GrilleCourante();
  const bool lImg = g && g->EstCelluleImg(true, 0, 0);
  // Only an image has a folder's images to put in the table; a cell of
  // neither kind (an empty grid) has nothing at all.
  u.btTableauMD->setEnabled(lImg);
  const int nVoulus = lImg ? kNbOngletsMD : 1;
  if (ts->count() != nVoulus) {
    const QSignalBlocker bloque(ts);
    while (ts->count() > 0)
      ts->removeTab(ts->count() - 1);
    for (const QString& c : TitresOngletsMD(!lImg))
      ts->addTab(c);
  }
  const int n = (nIndex < 0 || nIndex >= ts->count()) ? 0 : nIndex;
  if (ts->currentIndex() == n)
    tsMetaDonneesChange(n);
  else
    ts->setCurrentIndex(n);
}

void TfmMainLV::Grille_OnLitRep(TFolderImageGrid*)
{
  // A folder's image count and size change when it is read.
  if (ui_->pcGrilles->currentIndex() >= 0)
    tsMetaDonneesChange(ui_->tsMetaDonnees->currentIndex());
}

void TfmMainLV::tsMetaDonneesChange(int n)
{
  if (n < 0)
    return;
  // The captions follow the colours as the values do (the options may have
  // changed them).
  tsMetaDonneesDrawTab();
  QString cInutile;
  AffOngletMD(true, n, nullptr, nullptr, cInutile);
}

TColor TfmMainLV::CoulOngletMD(int n) const
{
  if (n <= 0)
    return eParamMD.nCoulMDGeneTxt;
  if (n <= 2)
    return eParamMD.nCoulMDEXIFTxt;
  return eParamMD.nCoulMDIPTCTxt;
}

void TfmMainLV::tsMetaDonneesDrawTab()
{
  // The style draws each tab; its caption takes its kind's colour, selected
  // or not.
  QTabBar* ts = ui_->tsMetaDonnees;
  for (int i = 0; i < ts->count(); ++i)
    ts->setTabTextColor(i, VersQColor(CoulOngletMD(i), &ts->palette()));
}

void TfmMainLV::AffOngletMD(bool lAff, int n, const TEnrMDEXIF* pEXIF, const TEnrMDIPTC* pIPTC, QString& cTexte)
{
  TFolderImageGrid* g = GrilleCourante();
  const TGeneralMD gen = GeneralCourantMD();
  if (!lAff) {
    cTexte = TexteOngletMD(n, gen, pEXIF, pIPTC);
    return;
  }

  // The records are read here on first need and kept with the image.
  std::shared_ptr<TEnrMDEXIF> spEXIF;
  std::shared_ptr<TEnrMDIPTC> spIPTC;
  if (g && n >= 1 && n <= 2)
    g->LitMD(kMDEXIF, true, 0, 0, spEXIF, spIPTC);
  else if (g && n >= 3)
    g->LitMD(kMDIPTC, true, 0, 0, spEXIF, spIPTC);

  Ui::TfmMainLV& u = *ui_;
  QTextEdit* mm = u.mmMetaDonnees;
  const QString cTitre = u.tsMetaDonnees->tabText(n);
  QString cHint;
  mm->clear();
  std::vector<TItemMD> items;
  if (ItemsOngletMD(n, gen, spEXIF.get(), spIPTC.get(), items)) {
    // Each label and each value goes in with its own format, so a value
    // holding line breaks never moves the bold of the values after it.
    QTextCharFormat fmtLibelle;
    QTextCharFormat fmtValeur;
    fmtValeur.setFontWeight(QFont::Bold);
    fmtValeur.setForeground(VersQColor(CoulOngletMD(n), &mm->palette()));
    QTextCursor curseur(mm->document());
    for (size_t i = 0; i < items.size(); ++i) {
      const TItemMD& item = items[i];
      if (item.cValeur.isEmpty())
        continue;
      curseur.insertText(LibelleAffMD(item, i), fmtLibelle);
      curseur.insertText(LignesEnParagraphes(item.cValeur), fmtValeur);
      if (cHint.isEmpty())
        cHint = QStringLiteral("<PG>") + cTitre + QStringLiteral("</PG/>");
      cHint += QStringLiteral("\r\n") + LibelleTexteMD(item) + MarqueValeurHint(item.cValeur);
    }
  }
  if (cHint.isEmpty())
    cHint = QStringLiteral("<PG>") + cTitre + QStringLiteral("</PG/>\r\n(vide)");
  mm->setToolTip(cHint);
  mm->moveCursor(QTextCursor::Start);
  mm->verticalScrollBar()->setValue(mm->verticalScrollBar()->minimum());
}

void TfmMainLV::spMetaDonneesMoved()
{
  TExpColPanel* pn = ui_->pnMetaDonnees;
  if (pn->_PanelState() == psCollapsed) {
    pn->FixeTaille(TExpColPanel::kTailleBande);
    return;
  }
  // The height the panel comes back to after a collapse.
  pn->Set_LargHautRef(pn->minimumHeight());
  DisposeBoutonsMD();
}

void TfmMainLV::DisposeBoutonsMD()
{
  // The two buttons share the commands' height; the layout gives it to the
  // commands once the panel's new height is in place.
  Ui::TfmMainLV& u = *ui_;
  const int h = u.pnMDCommandes->height();
  const int hCopier = qMax(0, (h - 4) / 2);
  u.btMDCopierPP->resize(u.btMDCopierPP->width(), hCopier);
  u.btTableauMD->resize(u.btTableauMD->width(), qMax(0, h - 4 - hCopier));
  u.btTableauMD->move(u.btTableauMD->x(), u.btMDCopierPP->y() + hCopier);
}

} // namespace lv
