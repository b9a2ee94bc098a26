// The metadata table: its creation, its items and looks, the opening on a
// folder's images, its activation, placement keys, wheel and the click
// watch that closes the chooser.
#include "windows/TableauMD_fm.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "components/BigIniFiles.h"
#include "components/HintText.h"
#include "components/MarkupHint.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/files/FileNames.h"
#include "platform/appearance/HintFont.h"
#include "platform/widgets/ScreenPlacement.h"
#include "ui_TableauMD_fm.h"
#include "windows/OwnerDrawnLists.h"
#include "windows/TableauMDItems.h"

namespace lv {

namespace {

// One sort item in its group's text colour, on the highlight colour with
// the group's inverted colour while chosen (in the list) or focused (the
// closed box); grey while the box is disabled.
void DessineItemTri(QPainter& p, const QRect& r, int i, bool lChoisi, const std::array<TColor, 9>& couleurs,
    const QComboBox& cb)
{
  // An out-of-range index, such as -1 for an empty closed box, falls back to group 0.
  const int g = i >= 0 && i < kNbDonneesTableauMD ? GroupeMD(DonneesTableauMD[size_t(i)]) : 0;
  const TColor nFond = lChoisi ? clHighlight : clWindow;
  // Entries 3 to 5 are the group text colours and 6 to 8 their inverses, used on the highlight
  // background.
  TColor nTexte = couleurs[size_t((lChoisi ? 6 : 3) + g)];
  if (!cb.isEnabled())
    nTexte = clGrayText;
  p.fillRect(r, VersQColor(nFond));
  p.setPen(VersQColor(nTexte));
  p.setFont(cb.font());
  p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, cb.itemText(i));
}

// The 10 x 10 group pictures: a boxed minus, and a boxed plus.
QPixmap ImageMoinsPlus(bool lPlus)
{
  QImage im(10, 10, QImage::Format_ARGB32);
  im.fill(Qt::white);
  QPainter p(&im);
  p.setPen(QColor(0x80, 0x80, 0x80));
  // A grey border with a black bar across row 4; the plus adds a vertical bar at column 4.
  p.drawRect(0, 0, 9, 9);
  p.setPen(Qt::black);
  p.drawLine(2, 4, 7, 4);
  if (lPlus)
    p.drawLine(4, 2, 4, 7);
  p.end();
  return QPixmap::fromImage(im);
}

// A colour as it shows, for arithmetic on its components.
TColor CouleurRVB(TColor c)
{
  return DepuisQColor(VersQColor(c));
}

void MasqueLignes(TtsGrid& g, int nPremiere, int nDerniere)
{
  // Both bounds are included.
  for (int r = nPremiere; r <= nDerniere; ++r)
    g.SetRowVisible(r, false);
}

} // namespace

TfmTableauMD::TfmTableauMD(QWidget* owner, const TEnrParamMD& eParamMD, TBigIniFile* ini)
  : QDialog(owner), ui_(new Ui::TfmTableauMD), ini_(ini), eParamMD_(eParamMD)
{
  AssurePoliceTahoma();
  // setupUi comes before FormCreate, which reaches every widget through ui_.
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  FormCreate();
}

TfmTableauMD::~TfmTableauMD()
{
  // FormDestroy removes the application-wide event filter before ui_ is deleted, since a filtered
  // press or wheel reads ui_ widgets.
  FormDestroy();
  delete ui_;
}

int TfmTableauMD::EtatGroupe(int nLigne) const
{
  // tEtatGroupes holds one state per row 2 to 40: 0 for no picture, 1 for the minus and 2 for the
  // plus; other rows read 0.
  return nLigne >= 2 && nLigne <= kDerniereLigneMD ? tEtatGroupes[size_t(nLigne - 2)] : 0;
}

void TfmTableauMD::FormCreate()
{
  Ui::TfmTableauMD& u = *ui_;
  setMinimumSize(600, 400);
  // The whole application's left presses are watched: one outside the
  // chooser and its button closes the chooser.
  qApp->installEventFilter(this);

  const TEnrParamMD& p = eParamMD_;
  // The nine colours are: 0 to 2 the group backgrounds, 3 to 5 the group texts, and 6 to 8 the
  // inverses filled below. Example: a black text 0x000000 gives 0xFFFFFF.
  tCouleursMD = {p.nCoulMDGeneFon, p.nCoulMDEXIFFon, p.nCoulMDIPTCFon, p.nCoulMDGeneTxt, p.nCoulMDEXIFTxt,
      p.nCoulMDIPTCTxt, 0, 0, 0};
  // A system colour has no components of its own: the inverse is taken of
  // the colour it shows.
  for (size_t i = 0; i < 3; ++i)
    tCouleursMD[6 + i] = 0xFFFFFF - CouleurRVB(tCouleursMD[3 + i]);

  u.pnCommandes->SetAlign(alTop);
  u.pnCommandes->Set_ArrowsColor(clBlue);
  u.pnCommandes->Set_LargHautRef(121);
  u.pnCommandes->FixeTaille(121);

  // Items are added in DonneesTableauMD order, so the box index is the position Trie looks up.
  for (int id : DonneesTableauMD)
    u.cbTrier->addItem(LibelleMD(id));
  TComboDessine* cb = u.cbTrier;
  cb->FixeDessin([this, cb](QPainter& p, const QRect& r, int i, bool lChoisi) {
    DessineItemTri(p, r, i, lChoisi, tCouleursMD, *cb);
  }, 14);
  u.cbTrier->setCurrentIndex(0);

  // Filter rows.
  TtsGrid& f = *u.grFiltrer;
  f.SetDefaultRowHeight(14);
  f.SetHeadingOn(true);
  f.SetHeadingHeight(16);
  f.SetCols(4);
  f.SetRows(kNbDonneesTableauMD);
  lstFiltres.clear();
  // Filter row r holds lstFiltres[r - 1], the item DonneesTableauMD[r - 1], coloured by its
  // group's background.
  for (int id : DonneesTableauMD) {
    TEnrFiltre e;
    e.nIdDonnee = id;
    e.cLibelle = LibelleMD(id);
    lstFiltres.push_back(e);
    const int r = int(lstFiltres.size());
    f.SetRowColor(r, tCouleursMD[size_t(GroupeMD(id))]);
    AspectFiltre(r, false);
  }
  // The heading of column 1 shows the number of checked rows; its button clears them all.
  f.SetColHeading(1, QStringLiteral("0"));
  f.SetColHeadingAlignment(1, Qt::AlignCenter);
  f.SetColControlType(1, ctCheck);
  f.SetColHeadingButton(1, true);
  f.SetColWidth(1, 21);
  f.SetColHeading(2, QStringLiteral("Donnée"));
  f.SetColReadOnly(2, true);
  f.SetColWidth(2, 108);
  f.SetColHeading(3, QStringLiteral("Comp."));
  f.SetColButtonType(3, btCombo);
  f.SetColWidth(3, 36);
  f.SetColHeading(4, QStringLiteral("Valeur"));
  f.SetColWidth(4, 94);
  f.SetReadOnly(false);
  f.SetThumbTracking(true);
  f.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  f.viewport()->setMouseTracking(true);
  // The keys act from the first focus on, by the mnemonic of its label
  // too, without a click first.
  f.MoveCurrentCell(1, 1);
  nNbFiltresActifs = 0;

  tEtatGroupes.fill(0);
  // Only the three group rows start with a picture, the minus.
  for (int r : LignesGroupes)
    tEtatGroupes[size_t(r - 2)] = 1;
  bmMoins = ImageMoinsPlus(false);
  bmPlus = ImageMoinsPlus(true);

  // The table.
  TtsGrid& g = *u.grMD;
  g.SetDefaultRowHeight(14);
  g.SetCols(2);
  // Row 1 holds the thumbnails and rows 2 to 40 the items. Columns 1 (group pictures) and 2
  // (labels) are fixed, and Initialise adds the image columns.
  g.SetRows(kDerniereLigneMD);
  g.SetFixedRowCount(1);
  g.SetFixedColCount(2);
  g.SetFixedLineColor(clSilver);
  g.SetColControlType(1, ctPicture);
  g.SetThumbTracking(true);
  g.SetWordWrap(true);
  g.viewport()->setMouseTracking(true);
  // Row colours follow the same ranges as GroupeMD: 2 to 5 general, 6 to 18 EXIF, 19 to 40 IPTC.
  for (int r = 2; r <= 5; ++r)
    g.SetRowColor(r, tCouleursMD[0]);
  for (int r = 6; r <= 18; ++r)
    g.SetRowColor(r, tCouleursMD[1]);
  for (int r = 19; r <= kDerniereLigneMD; ++r)
    g.SetRowColor(r, tCouleursMD[2]);
  for (int r : LignesGroupes) {
    g.SetCellColor(1, r, clWindow);
    g.SetCellAlignment(1, r, Qt::AlignCenter);
  }
  // An empty configured font name keeps the dialog's family, and a size of 0 or less keeps its
  // size.
  QFont police(p.cNomPolMD.isEmpty() ? font().family() : p.cNomPolMD);
  if (p.nTaiPolMD > 0)
    police.setPointSize(p.nTaiPolMD);
  g.setFont(police);
  QFont gras = police;
  gras.setBold(true);
  QFont souligne = police;
  souligne.setUnderline(true);
  for (int r : LignesGroupes) {
    g.SetRowFont(r, gras);
    g.SetRowAlignment(r, Qt::AlignHCenter);
  }
  for (int r : LignesSousGroupes) {
    g.SetRowFont(r, souligne);
    g.SetRowAlignment(r, Qt::AlignHCenter);
  }
  for (int r : {27, 28}) {
    g.SetCellFont(2, r, souligne);
    g.SetCellAlignment(2, r, Qt::AlignHCenter);
  }

  // The chooser.
  TtsGrid& ch = *u.grChoixVig;
  ch.SetLineColor(clWindow);
  ch.SetColor(p.nCoulMDFonChoixVig);
  ch.SetThumbTracking(true);
  ch.setFocusPolicy(Qt::NoFocus);
  ch.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ch.viewport()->setMouseTracking(true);

  // The copy menu.
  pmCopierPP = new QMenu(this);
  miCopierPPMDMDCourImgCour = pmCopierPP->addAction(QString());
  miCopierPPMDMDCourTtesImg = pmCopierPP->addAction(QString());
  miCopierPPMDImgCour = pmCopierPP->addAction(QString());
  miCopierPPMDTtesImg = pmCopierPP->addAction(QString());

  // Events.
  g.OnCellLoaded = [this](TtsGrid*, int c, int r, QVariant& v) {
    // The thumbnail row has no cell value; OnPaintCell draws its image columns.
    if (r == kLigneVignettes)
      return;
    if (c == 1) {
      const int n = EtatGroupe(r);
      if (n == 1)
        v = bmMoins;
      else if (n == 2)
        v = bmPlus;
    } else if (c == 2) {
      v = NomLigneMD(r);
    } else {
      // Image columns go through the member TexteMD, which maps the column to its record and gives
      // an empty text for columns outside the list.
      v = TexteMD(c, r);
    }
  };
  g.OnPaintCell = [this](TtsGrid*, QPainter& cv, int c, int r, const TtsRect& rc, TtsPaintCellState, bool& lAnnule) {
    if (r == kLigneVignettes && c >= 3) {
      PeintVignette(cv, c, rc);
      // lAnnule tells the grid that this cell is already painted.
      lAnnule = true;
    }
  };
  g.OnClickCell = [this](TtsGrid*, int cb, int rb, int, int, TtsClickPosition pb, TtsClickPosition) {
    grMDClickCell(cb, rb, pb);
  };
  g.OnCellChanged = [this](TtsGrid*, int oc, int nc, int orow, int nr) { grMDCellChanged(oc, nc, orow, nr); };
  g.OnMouseMove = [this](TtsGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { grMDMouseMove(x, y); };

  f.OnCellLoaded = [this](TtsGrid*, int c, int r, QVariant& v) {
    if (r < 1 || r > int(lstFiltres.size()))
      return;
    const TEnrFiltre& e = lstFiltres[size_t(r - 1)];
    switch (c) {
    case 1: v = int(e.lActif ? cbChecked : cbUnchecked); break;
    case 2: v = e.cLibelle; break;
    case 3: v = e.cOperateur; break;
    case 4: v = e.cValeur; break;
    default: break;
    }
  };
  f.OnComboInit = [](TtsGrid*, TtsCombo& combo, int, int) {
    combo.Rows = int(OperateursFiltre().size());
    combo.DropDownRows = combo.Rows;
  };
  f.OnComboCellLoaded = [](TtsGrid*, const TtsCombo&, int nLig, QString& v) {
    // Combo rows count from 1 into OperateursFiltre.
    if (nLig >= 1 && nLig <= OperateursFiltre().size())
      v = OperateursFiltre()[nLig - 1];
  };
  f.OnCellEdit = [this](TtsGrid*, int c, int r, bool) { grFiltrerCellEdit(c, r); };
  f.OnComboRollUp = [this](TtsGrid*, const TtsCombo&, int, int r) { grFiltrerComboRollUp(r); };
  f.OnHeadingClick = [this](TtsGrid*, int) { grFiltrerHeadingClick(); };
  f.OnKeyDown = [this](TtsGrid*, int& nTouche, Qt::KeyboardModifiers) {
    // Return or Enter anywhere in the filter grid applies the filters, as the button does.
    if (nTouche == Qt::Key_Return || nTouche == Qt::Key_Enter)
      btFiltrerClick();
  };
  f.OnMouseMove = [this](TtsGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    grFiltrerMouseMove(x, y);
  };

  ch.OnPaintCell = [this](TtsGrid*, QPainter& cv, int c, int r, const TtsRect& rc, TtsPaintCellState, bool& lAnnule) {
    PeintChoixVig(cv, c, r, rc, lAnnule);
  };
  ch.OnClickCell = [this](TtsGrid*, int cb, int rb, int, int, TtsClickPosition pb, TtsClickPosition) {
    grChoixVigClickCell(cb, rb, pb);
  };
  ch.OnMouseMove = [this](TtsGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    grChoixVigMouseMove(x, y);
  };

  // Picking an item and toggling the descending button both sort again with the current choices.
  connect(u.cbTrier, &QComboBox::activated, this, [this] { Trie(); });
  connect(u.btTriDecr, &QToolButton::clicked, this, [this] { Trie(); });
  connect(u.btChoixVig, &QToolButton::clicked, this, &TfmTableauMD::btChoixVigClick);
  connect(u.btCopierPP, &QToolButton::clicked, this, &TfmTableauMD::btCopierPPClick);
  connect(u.btFiltrer, &QToolButton::clicked, this, &TfmTableauMD::btFiltrerClick);
  connect(u.btQuitter, &QToolButton::clicked, this, &TfmTableauMD::btQuitterClick);
  connect(pmCopierPP, &QMenu::aboutToShow, this, &TfmTableauMD::pmCopierPPPopup);
  connect(pmCopierPP, &QMenu::triggered, this, &TfmTableauMD::miCopierPPMDClick);
}

void TfmTableauMD::AspectFiltre(int nLigne, bool lActif)
{
  TtsGrid& f = *ui_->grFiltrer;
  // An active row gets the default colour back for its operator and value cells; an inactive row
  // shows them in the button face colour.
  for (int c : {3, 4}) {
    if (lActif)
      f.SetCellColor(c, nLigne, std::nullopt);
    else
      f.SetCellColor(c, nLigne, clBtnFace);
  }
}

void TfmTableauMD::Initialise(const QString& cRepImg, int nDim, int nIndex, std::vector<TEnrContCell>& lst)
{
  cRep = cRepImg;
  nDimVig = nDim;
  // lstImg points at the caller's vector, which Trie reorders in place; the vector must outlive
  // the dialog.
  lstImg = &lst;
  idImg_.resize(lst.size());
  std::iota(idImg_.begin(), idImg_.end(), 0);
  // Before any sort, ids and positions agree: idImg_ and posImg_ both start as 0, 1, 2 and so on.
  posImg_ = idImg_;
  // Example: an index of 5 with three images becomes 2; an empty list clamps to 0.
  nIndexInit = std::clamp(nIndex, 0, std::max(0, int(lst.size()) - 1));

  TtsGrid& g = *ui_->grMD;
  const int nLargCol = std::max(nDimVig + 3, 103);
  g.SetDefaultColWidth(nLargCol);
  g.SetColWidth(1, 12);
  g.SetColWidth(2, nLargCol);
  // The thumbnail is centred in its column: a size of 80 gives a width of 103 and an offset of
  // (103 - 83) / 2 = 10.
  nDecalVig = nDimVig + 3 < nLargCol ? (nLargCol - nDimVig - 3) / 2 : 0;
  // There are two fixed columns plus one per image, so image i sits in column i + 3.
  g.SetCols(int(lst.size()) + 2);
  g.SetRowReadOnly(kLigneVignettes, true);
  MajImgVisibles();
  MajTitre();
}

QString TfmTableauMD::TexteMD(int nCol, int nIdDonnee) const
{
  if (!lstImg || nCol < 3 || nCol - 3 >= int(lstImg->size()))
    return QString();
  return lv::TexteMD((*lstImg)[size_t(nCol - 3)], nIdDonnee);
}

int TfmTableauMD::ColonneImage(int nIdImg) const
{
  if (nIdImg < 0 || size_t(nIdImg) >= posImg_.size())
    return 0;
  // Unknown ids give 0, which callers treat as no image column.
  return posImg_[size_t(nIdImg)] + 3;
}

int TfmTableauMD::IdImageColonne(int nCol) const
{
  if (nCol < 3 || size_t(nCol - 3) >= idImg_.size())
    return -1;
  // Columns before 3 or past the last image give -1.
  return idImg_[size_t(nCol - 3)];
}

void TfmTableauMD::MajImgVisibles()
{
  const TtsGrid& g = *ui_->grMD;
  lstImgVisibles.clear();
  // Ids are collected in column order; Trie later restores visibility from these ids.
  for (int c = 3; c <= g.Cols(); ++c)
    if (g.ColVisible(c))
      lstImgVisibles.push_back(IdImageColonne(c));
  Ui::TfmTableauMD& u = *ui_;
  // Sorting and the chooser need two shown images; copying needs one.
  const bool lPlusieurs = lstImgVisibles.size() > 1;
  u.stTrier->setEnabled(lPlusieurs);
  u.cbTrier->setEnabled(lPlusieurs);
  u.btTriDecr->setEnabled(lPlusieurs);
  u.btChoixVig->setEnabled(lPlusieurs);
  u.btCopierPP->setEnabled(!lstImgVisibles.empty());
}

void TfmTableauMD::MajTitre()
{
  const int v = int(lstImgVisibles.size());
  const int t = lstImg ? int(lstImg->size()) : 0;
  const auto fin = [](int n) { return n > 1 ? QStringLiteral("s") : QString(); };
  const QString cDossier = NomAffichable(cRep);
  // Example: 3 of 10 shown gives "folder - 3 Images / 10"; a single image, all shown, gives
  // "folder - 1 Image".
  if (v < t)
    setWindowTitle(QStringLiteral("%1 - %2 Image%3 / %4").arg(cDossier).arg(v).arg(fin(v)).arg(t));
  else
    setWindowTitle(QStringLiteral("%1 - %2 Image%3").arg(cDossier).arg(t).arg(fin(t)));
}

void TfmTableauMD::showEvent(QShowEvent* e)
{
  // FormShow runs only at the first show; later shows keep the current geometry.
  if (!lShown_) {
    lShown_ = true;
    FormShow();
  }
  QDialog::showEvent(e);
}

void TfmTableauMD::FormShow()
{
  const QString s = QString::fromLatin1(kSecMD);
  const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
  // The screen height is the default window height; 794 applies when no screen is known.
  const int nHautEcran = ecran ? ecran->geometry().height() : 794;
  const auto lit = [this, &s](const char* cle, int nDefaut) {
    return ini_ ? ini_->ReadInteger(s, QString::fromLatin1(cle), nDefaut) : nDefaut;
  };
  const int nEtat = lit("nEtatFen_TabMD", 0);
  // Read in this order, then brought onto a screen: a hand-edited key
  // makes no window larger than the screen, nor one off it.
  const int nLeft = lit("nLeft_TabMD", 0);
  const int nTop = lit("nTop_TabMD", 0);
  const int nWidth = lit("nWidth_TabMD", 600);
  const int nHeight = lit("nHeight_TabMD", nHautEcran);
  // The saved bounds are applied before maximising, so the window restores to them.
  setGeometry(PlacementSurEcran(nLeft, nTop, nWidth, nHeight, minimumSize()));
  // A modal window shown minimised leaves nothing on screen to answer,
  // and the program looks hung: a saved minimised state opens normal.
  if (nEtat == 2)
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmTableauMD::FormDestroy()
{
  qApp->removeEventFilter(this);
  if (ini_) {
    const QString s = QString::fromLatin1(kSecMD);
    // These are the codes FormShow reads: 1 minimised, 2 maximised, 0 normal.
    const int nEtat = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    ini_->WriteInteger(s, QStringLiteral("nEtatFen_TabMD"), nEtat);
    // The restored bounds, also of a maximised window.
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    ini_->WriteInteger(s, QStringLiteral("nLeft_TabMD"), r.left());
    ini_->WriteInteger(s, QStringLiteral("nTop_TabMD"), r.top());
    ini_->WriteInteger(s, QStringLiteral("nWidth_TabMD"), r.width());
    ini_->WriteInteger(s, QStringLiteral("nHeight_TabMD"), r.height());
  }
}

bool TfmTableauMD::event(QEvent* e)
{
  // The activation's steps wait until the activation itself is over,
  // rather than handle pending input in the middle of them.
  if (e->type() == QEvent::WindowActivate && !lActivationPrevue_) {
    // The flag folds the activations that come before the timer fires into one FormActivate call.
    lActivationPrevue_ = true;
    QTimer::singleShot(0, this, [this] {
      lActivationPrevue_ = false;
      FormActivate();
    });
  }
  return QDialog::event(e);
}

int TfmTableauMD::LigneActivation() const
{
  const TtsGrid& g = *ui_->grMD;
  // The first shown row from 3 that is a sortable item, skipping headers and hidden rows; 3 when
  // no row qualifies.
  for (int r = kLigneImage; r <= g.Rows(); ++r)
    if (g.RowVisible(r) && std::find(DonneesTableauMD.begin(), DonneesTableauMD.end(), r) != DonneesTableauMD.end())
      return r;
  return kLigneImage;
}

void TfmTableauMD::FormActivate()
{
  if (!lstImg)
    return;
  Ui::TfmTableauMD& u = *ui_;
  TtsGrid& g = *u.grMD;
  // The suspension object stays in scope until the method returns, covering all row changes below.
  TSuspensionPeinture suspension(&g);
  const QFontMetrics fm(g.font());
  const int nHautDefaut = std::max(14, fm.height() + 1);
  g.SetDefaultRowHeight(nHautDefaut);
  // The thumbnail row is as tall as a thumbnail column is wide.
  g.SetRowHeight(kLigneVignettes, std::max(nDimVig + 3, 103));
  for (int r = 2; r <= g.Rows(); ++r) {
    const QFontMetrics fmLigne(g.EffectiveCellFont(3, r));
    int nLignes = 0;
    for (int c = 3; c <= g.Cols(); ++c) {
      const QString t = TexteMD(c, r);
      if (t.isEmpty())
        continue;
      // Rounded halves to the even neighbour, as every pixel rounding here.
      const long long w = static_cast<long long>(std::nearbyint(fmLigne.horizontalAdvance(t) * 1.04));
      const int nLarg = std::max(1, g.ColWidth(c));
      // The lines needed are the measured width, widened by 4 percent, divided by the column width
      // and rounded up: 250 pixels in a column of 103 need 3 lines.
      nLignes = int(std::max<long long>(nLignes, w / nLarg + (w % nLarg != 0 ? 1 : 0)));
    }
    // Heights only grow: a row keeps any larger height it already has, and never drops below one
    // line.
    g.SetRowHeight(r, std::max({g.RowHeight(r), nHautDefaut, nHautDefaut * nLignes}));
  }
  const bool lEXIF = std::any_of(lstImg->begin(), lstImg->end(), [](const TEnrContCell& i) { return bool(i.pEXIF); });
  const bool lIPTC = std::any_of(lstImg->begin(), lstImg->end(), [](const TEnrContCell& i) { return bool(i.pIPTC); });
  // A group's rows are hidden only when no image has that record at all.
  if (!lEXIF) {
    MasqueLignes(g, 6, 18);
    // Filter rows 4 to 15 hold ids 7 to 18, the EXIF items; rows 16 to 33 hold the IPTC ids 21 to
    // 40.
    MasqueLignes(*u.grFiltrer, 4, 15);
  }
  if (!lIPTC) {
    MasqueLignes(g, 19, kDerniereLigneMD);
    MasqueLignes(*u.grFiltrer, 16, kNbDonneesTableauMD);
  }
  u.btChoixVig->setToolTip(
      QStringLiteral("Choisir une autre image dans <SG>%1</SG/>").arg(TexteHintSur(NomAffichable(cRep))));
  // The chooser panel is placed just below its button.
  u.pnChoixVig->move(u.pnChoixVig->x(), u.btChoixVig->y() + u.btChoixVig->height());
  g.setFocus();
  // The current cell starts on the column of the image the caller chose and on the first shown
  // item row.
  const int nCol = ColonneImage(nIndexInit);
  const int nLig = LigneActivation();
  g.MoveCurrentCell(nCol, nLig);
  g.PutCellInView(nCol, nLig);
}

void TfmTableauMD::WMMouseWheel(int nDelta, const QPoint& posGlobale)
{
  Ui::TfmTableauMD& u = *ui_;
  const auto dedans = [&posGlobale](TtsGrid& g) {
    return g.viewport()->rect().contains(g.viewport()->mapFromGlobal(posGlobale));
  };
  // The open chooser wins when the pointer is over it, then the filter grid; otherwise the table
  // scrolls.
  TtsGrid* cible = u.grMD;
  if (u.btChoixVig->isChecked() && dedans(*u.grChoixVig))
    cible = u.grChoixVig;
  else if (dedans(*u.grFiltrer))
    cible = u.grFiltrer;
  // Each wheel event moves one row, downward for a negative delta.
  cible->ScrollRows(nDelta < 0 ? 1 : -1);
}

bool TfmTableauMD::eventFilter(QObject* o, QEvent* e)
{
  if (o->isWidgetType()) {
    if (e->type() == QEvent::MouseButtonPress) {
      // Presses are only watched, never consumed, so the event goes on to its widget.
      AppMessage(o, e);
    } else if (e->type() == QEvent::Wheel && static_cast<QWidget*>(o)->window() == this) {
      // One line per turn, whichever control has the focus: the window's
      // own handling comes before its controls'.
      auto* w = static_cast<QWheelEvent*>(e);
      const int nDelta = w->angleDelta().y();
      if (nDelta != 0)
        WMMouseWheel(nDelta, w->globalPosition().toPoint());
      // The wheel is consumed for every widget of this window, even with no vertical delta, so no
      // control scrolls on its own.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfmTableauMD::AppMessage(QObject* o, QEvent* e)
{
  auto* m = static_cast<QMouseEvent*>(e);
  if (m->button() != Qt::LeftButton)
    return;
  Ui::TfmTableauMD& u = *ui_;
  // A press in the chooser grid or any of its children leaves the chooser open.
  for (QObject* p = o; p; p = p->parent())
    if (p == u.grChoixVig)
      return;
  const QPoint pos = u.btChoixVig->mapFromGlobal(m->globalPosition().toPoint());
  // A press on the button itself is left to the button's own click, which toggles the chooser.
  if (!u.btChoixVig->rect().contains(pos))
    FermeChoixVig();
}

void TfmTableauMD::FermeChoixVig()
{
  Ui::TfmTableauMD& u = *ui_;
  if (!u.btChoixVig->isChecked())
    return;
  u.btChoixVig->setChecked(false);
  // setChecked does not emit clicked, so the click handler is called directly to run the closing
  // steps.
  btChoixVigClick();
}

void TfmTableauMD::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    // Escape is swallowed, so QDialog does not reject and close the window on it.
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TfmTableauMD::btQuitterClick()
{
  close();
}

void MontreTableauMD(QWidget* proprietaire, const TEnrParamMD& eParamMD, TBigIniFile* ini, const QString& cRep,
    int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg)
{
  // An empty list opens nothing, since the table needs at least one image column.
  if (lstImg.empty())
    return;
  TfmTableauMD fm(proprietaire, eParamMD, ini);
  fm.Initialise(cRep, nDimVig, nIndex, lstImg);
  // exec blocks until the dialog closes; lstImg is left in the order the last sort gave.
  fm.exec();
}

} // namespace lv
