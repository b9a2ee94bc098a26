#include "windows/Options_fm.h"

#include <QColorDialog>
#include <QDate>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTabBar>

#include "components/HintText.h"
#include "grid/PenLines.h"
#include "platform/appearance/HintFont.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_Options_fm.h"
#include "windows/DropDownLists.h"
#include "windows/FileManagerVerb.h"
#include "windows/OwnerDrawnLists.h"
#include "windows/Product.h"
#include "windows/ThumbnailPurge.h"

namespace lv {

namespace {

// Items of the owner-drawn lists are 16 pixels high.
constexpr int nHautItem = 16;
// Width of the font lists' dropped part.
constexpr int nLargListePolices = 300;

const char* const kTextesCouleurs[kNbCouleurs] = {
    "nom des images JPEG",
    "nom des images TIF",
    "nom des images DNG",
    "nom des images PSD",
    "nom des images autres (CR2, NEF, ...)",
    "dossiers standards",
    "dossiers lus",
    "dossiers lus comportant des images",
    "traits dans les colonnes impaires",
    "traits dans les colonnes paires",
    "signets",
    "fond pour l'affichage en plein ecran",
    "données Générales : texte",
    "données Générales : fond (tableau)",
    "données EXIF : texte",
    "données EXIF : fond (tableau)",
    "données IPTC : texte",
    "données IPTC  : fond (tableau)",
    "sélection d'une image : fond (tableau)",
};

// The grid's eleven colours and the seven metadata colours, in record order:
// colour rows 0 to 10 and 12 to 18.
constexpr TColor TEnrParamGrille::* kCouleursGrille[11] = {
    &TEnrParamGrille::nCoulNomTypeJPEG, &TEnrParamGrille::nCoulNomTypeTIF, &TEnrParamGrille::nCoulNomTypeDNG,
    &TEnrParamGrille::nCoulNomTypePSD, &TEnrParamGrille::nCoulNomTypeAutre, &TEnrParamGrille::nCoulRepStd,
    &TEnrParamGrille::nCoulRepLu, &TEnrParamGrille::nCoulRepLuAvImg, &TEnrParamGrille::nCoulTraitColImpaire,
    &TEnrParamGrille::nCoulTraitColPaire, &TEnrParamGrille::nCoulSignets};
constexpr TColor TEnrParamMD::* kCouleursMD[7] = {&TEnrParamMD::nCoulMDGeneTxt, &TEnrParamMD::nCoulMDGeneFon,
    &TEnrParamMD::nCoulMDEXIFTxt, &TEnrParamMD::nCoulMDEXIFFon, &TEnrParamMD::nCoulMDIPTCTxt,
    &TEnrParamMD::nCoulMDIPTCFon, &TEnrParamMD::nCoulMDFonChoixVig};

// Font sizes offered: the grid's 6 to 16, the metadata table's 6 to 11.
QStringList Tailles(const TBornes& b)
{
  QStringList l;
  for (int n = b.nMin; n <= b.nMax; ++n)
    l.append(QString::number(n));
  return l;
}

// The item index of a stored value, -1 (no selection) when the list does
// not offer it.
int IndexDans(int nValeur, int nNbItems) { return nValeur >= 0 && nValeur < nNbItems ? nValeur : -1; }

// Selects the font name equal to cNom whatever the case, as the system's
// lists found their items; no selection when the system lacks it.
void SelectionnePolice(QComboBox& cb, const QString& cNom)
{
  cb.setCurrentIndex(cNom.isEmpty() ? -1 : cb.findText(cNom, Qt::MatchFixedString));
}

void SelectionneTaille(QComboBox& cb, int nTaille)
{
  cb.setCurrentIndex(cb.findText(QString::number(nTaille), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// A number typed and not yet taken (Enter accepts from the field itself)
// is brought into the range first; a text that is no number gives the
// minimum.
int ValeurSpin(QSpinBox& ed)
{
  ed.interpretText();
  return ed.value();
}

QString DossierDe(const QString& cChemin) { return cChemin.left(cChemin.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace

TfmOptions::TfmOptions(QWidget* owner, const TOptionsLV& options, const QString& cRepCacheVig)
  : QDialog(owner), ui_(new Ui::TfmOptions), options_(options), cRepCacheVig_(cRepCacheVig)
{
  // The form is laid out for Tahoma; a face with its metrics is registered
  // when the system has none.
  AssurePoliceTahoma();
  ui_->setupUi(this);
  // A fixed border whose title bar holds only the close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(376, 566);
  Ui::TfmOptions& u = *ui_;
  u.pcOptions->tabBar()->setFocusPolicy(Qt::NoFocus);
  u.pcLorv->tabBar()->setFocusPolicy(Qt::NoFocus);
  // The ranges the reading of the settings file keeps the values in.
  u.edDimVig->setRange(kBornesOptions.nDimVig.nMin, kBornesOptions.nDimVig.nMax);
  u.edNbMaxImgPrLig->setRange(kBornesOptions.nNbMaxImgPrLig.nMin, kBornesOptions.nNbMaxImgPrLig.nMax);
  // The font lists drop 20 names below their field, whatever the style.
  DeroulantSousLeChamp(*u.cbNomPolice);
  DeroulantSousLeChamp(*u.cbNomPolMD);
  u.dtSupprVigAnt->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  for (int i = 0; i < kNbCouleurs; ++i)
    (i < kPremiereCoulMD ? u.lbCouleurs : u.lbCoulMD)->addItem(QString::fromUtf8(kTextesCouleurs[i]));
  DessinsListes();
  ConnecteControles();
  // Every key is seen here first, as by a form that previews the keys:
  // Enter accepts and Esc cancels from any control.
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);

  // Centred on the screen, not over the owner.
  const QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (ecran) {
    const QRect r = ecran->geometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
}

TfmOptions::~TfmOptions() { delete ui_; }

void TfmOptions::DessinsListes()
{
  Ui::TfmOptions& u = *ui_;
  // Each font name in its own face, at the list's size.
  TComboDessine* cbNom = u.cbNomPolice;
  cbNom->FixeDessin(
      [cbNom](QPainter& p, const QRect& r, int i, bool lSel) {
        p.setPen(DebutDessinItem(p, r, lSel, cbNom->palette()));
        QFont f = cbNom->font();
        f.setFamily(cbNom->itemText(i));
        p.setFont(f);
        p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, cbNom->itemText(i));
      },
      nHautItem);
  // The row's text beside a swatch of its colour in a black frame.
  auto couleurs = [this](QListWidget* lb, int nPremier) {
    lb->setItemDelegate(new TDelegueDessine(
        [this, lb, nPremier](QPainter& p, const QRect& r, int i, bool lSel) {
          p.setPen(DebutDessinItem(p, r, lSel, lb->palette()));
          p.setFont(lb->font());
          p.drawText(r.adjusted(20, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, lb->item(i)->text());
          const QRect carre(r.left() + 2, r.top() + 2, nHautItem - 4, nHautItem - 4);
          p.fillRect(carre, Qt::black);
          p.fillRect(carre.adjusted(1, 1, -1, -1), VersQColor(tCouleurs[size_t(nPremier + i)], &lb->palette()));
        },
        nHautItem, lb));
  };
  couleurs(u.lbCouleurs, 0);
  couleurs(u.lbCoulMD, kPremiereCoulMD);
  // A sample of each pen in the text colour, then its name.
  TComboDessine* cbStyle = u.cbStyleStyloTraits;
  cbStyle->FixeDessin(
      [cbStyle](QPainter& p, const QRect& r, int i, bool lSel) {
        const QColor c = DebutDessinItem(p, r, lSel, cbStyle->palette());
        TraceLigne(p, c, TPenStyle(i), r.left() + 2, r.top() + 8, r.left() + 92, r.top() + 8);
        p.setPen(c);
        p.setFont(cbStyle->font());
        p.drawText(r.adjusted(96, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, cbStyle->itemText(i));
      },
      nHautItem);
}

void TfmOptions::ConnecteControles()
{
  Ui::TfmOptions& u = *ui_;
  connect(u.btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(u.btAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(u.btValDef, &QPushButton::clicked, this, &TfmOptions::btValDefClick);
  connect(u.btAPropos, &QPushButton::clicked, this, &TfmOptions::btAProposClick);
  for (QRadioButton* rb : {u.rbOIOuvAvecAppliAssoc, u.rbOIOuvAvecAppliChoisie, u.rbOINeRienFaire, u.rbOIOuvPleinEcran})
    connect(rb, &QRadioButton::toggled, this, [this](bool lCoche) {
      if (lCoche)
        rbOIClick();
    });
  connect(u.btOIOuvAvecAppliChoisie, &QToolButton::clicked, this, &TfmOptions::btOIOuvAvecAppliChoisieClick);
  connect(u.lbCouleurs, &QListWidget::currentRowChanged, this, &TfmOptions::lbCouleursClick);
  connect(u.lbCouleurs, &QListWidget::itemDoubleClicked, this, &TfmOptions::btChangeCouleurClick);
  connect(u.btChangeCouleur, &QToolButton::clicked, this, &TfmOptions::btChangeCouleurClick);
  connect(u.lbCoulMD, &QListWidget::currentRowChanged, this, &TfmOptions::lbCoulMDClick);
  connect(u.lbCoulMD, &QListWidget::itemDoubleClicked, this, &TfmOptions::btChangeCoulMDClick);
  connect(u.btChangeCoulMD, &QToolButton::clicked, this, &TfmOptions::btChangeCoulMDClick);
  connect(u.btSupprVigAnt, &QToolButton::clicked, this, &TfmOptions::btSupprVigAntClick);
}

void TfmOptions::showEvent(QShowEvent* e)
{
  if (!lMontre_) {
    lMontre_ = true;
    FormShow();
  }
  QDialog::showEvent(e);
}

void TfmOptions::FormShow()
{
  Ui::TfmOptions& u = *ui_;
  u.pcLorv->setCurrentWidget(u.tsLVApparence);
  u.pcOptions->setCurrentWidget(u.tsLorv);

  const QStringList polices = QFontDatabase::families();
  for (QComboBox* cb : std::initializer_list<QComboBox*>{u.cbNomPolice, u.cbNomPolMD}) {
    cb->clear();
    cb->addItems(polices);
    cb->view()->setMinimumWidth(nLargListePolices);
  }
  u.cbTaillePolice->clear();
  u.cbTaillePolice->addItems(Tailles(kBornesOptions.nTaillePolice));
  u.cbTaiPolMD->clear();
  u.cbTaiPolMD->addItems(Tailles(kBornesOptions.nTaiPolMD));
  u.cbRechCarPCarCyclique->setText(
      QStringLiteral("Recherche &caractère par caractère :\nrecommencer du haut en cas d'échec"));
  u.lbCouleurs->setCurrentRow(0);
  u.lbCoulMD->setCurrentRow(0);
  rbOIClick();
  ChargeControles(options_, true);
  u.dtSupprVigAnt->setDate(QDate::currentDate());

  bool lVerbe = false;
  try {
    lVerbe = OptDansExplWIN(true, false, QLatin1String(kNomProduit));
  } catch (...) {
    // The verb's state is only shown; a failure to read it shows it absent.
  }
  u.cbOptDansExplWIN->setChecked(lVerbe);

  u.edDimVig->setFocus();
}

void TfmOptions::ChargeControles(const TOptionsLV& o, bool lHintAppli)
{
  Ui::TfmOptions& u = *ui_;
  const TEnrParamGrille& g = o.eParamGrille;
  const TEnrParamMD& m = o.eParamMD;

  u.edDimVig->setValue(g.nDimVig);
  u.edNbMaxImgPrLig->setValue(g.nNbMaxImgPrLig);
  u.cbLitImgRAW->setChecked(g.lLitImgRAW);
  SelectionnePolice(*u.cbNomPolice, g.cNomPolice);
  SelectionneTaille(*u.cbTaillePolice, g.nTaillePolice);

  for (size_t i = 0; i < 11; ++i)
    tCouleurs[i] = g.*kCouleursGrille[i];
  tCouleurs[11] = o.nOIOuvPleinEcranCoulFond;
  u.lbCouleurs->viewport()->update();
  lbCouleursClick();

  u.cbStyleStyloTraits->setCurrentIndex(IndexDans(g.nStyleStyloTraits, u.cbStyleStyloTraits->count()));
  u.cbAdaptLargCol->setChecked(g.lAdaptLargCol);

  // Checking a button runs rbOIClick.
  u.rbOIOuvAvecAppliAssoc->setChecked(o.nValOuvrImg == nOuvrImgAppliAssociee);
  u.rbOIOuvAvecAppliChoisie->setChecked(o.nValOuvrImg == nOuvrImgAppliChoisie);
  u.edOIOuvAvecAppliChoisie->setText(o.cValOIAppliChoisie);
  if (lHintAppli)
    u.edOIOuvAvecAppliChoisie->setToolTip(TexteHintSur(o.cValOIAppliChoisie));
  u.rbOINeRienFaire->setChecked(o.nValOuvrImg == nOuvrImgRien);
  u.rbOIOuvPleinEcran->setChecked(o.nValOuvrImg == nOuvrImgPleinEcran);
  u.cbOIOuvPleinEcranAffImgRAW->setCurrentIndex(
      IndexDans(o.nOIOuvPleinEcranAffImgRAW, u.cbOIOuvPleinEcranAffImgRAW->count()));

  u.cbSauveSignets->setChecked(o.lSauveSignets);
  u.cbRechCarPCarCyclique->setChecked(g.lRechCarPCarCyclique);
  u.cbSauveVig->setChecked(o.lSauveVig);
  u.cbMsgConfQuitAppli->setChecked(o.lMsgConfQuitAppli);
  u.cbMsgConfSupprOnglet->setChecked(o.lMsgConfSupprOnglet);
  u.cbDblClickTVRepsExplore->setChecked(o.lDblClickTVRepsExplore);
  u.cbOngletsMultiLignes->setChecked(o.lOngletsMultiLignes);
  u.cbSauveOnglets->setChecked(o.lSauveOnglets);

  for (size_t i = 0; i < 7; ++i)
    tCouleurs[kPremiereCoulMD + i] = m.*kCouleursMD[i];
  u.lbCoulMD->viewport()->update();
  lbCoulMDClick();
  SelectionnePolice(*u.cbNomPolMD, m.cNomPolMD);
  SelectionneTaille(*u.cbTaiPolMD, m.nTaiPolMD);
}

void TfmOptions::AppliqueOptions(TOptionsLV& options) noexcept
{
  lModifGrilles = lModifPolice = lModifCoulMD = false;
  bool lVerbe = false;
  try {
    Ui::TfmOptions& u = *ui_;
    const TEnrParamGrille& ancien = options.eParamGrille;
    TOptionsLV o = options;
    TEnrParamGrille& g = o.eParamGrille;
    TEnrParamMD& m = o.eParamMD;

    bool lGrilles = false;
    for (size_t i = 0; i < 11; ++i)
      lGrilles = lGrilles || tCouleurs[i] != ancien.*kCouleursGrille[i];
    const int iStyle = u.cbStyleStyloTraits->currentIndex();
    lGrilles = lGrilles || (iStyle >= 0 && static_cast<uint8_t>(iStyle) != ancien.nStyleStyloTraits);
    lGrilles = lGrilles || u.cbAdaptLargCol->isChecked() != ancien.lAdaptLargCol;
    lGrilles = lGrilles || u.cbRechCarPCarCyclique->isChecked() != ancien.lRechCarPCarCyclique;

    const int iNom = u.cbNomPolice->currentIndex();
    const int iTaille = u.cbTaillePolice->currentIndex();
    const bool lPolice = (iNom >= 0 && u.cbNomPolice->itemText(iNom) != ancien.cNomPolice) ||
                         (iTaille >= 0 && u.cbTaillePolice->itemText(iTaille).toInt() != ancien.nTaillePolice);

    const TEnrParamMD& ancienMD = options.eParamMD;
    const bool lCoulMD = tCouleurs[kPremiereCoulMD] != ancienMD.nCoulMDGeneTxt ||
                         tCouleurs[kPremiereCoulMD + 2] != ancienMD.nCoulMDEXIFTxt ||
                         tCouleurs[kPremiereCoulMD + 4] != ancienMD.nCoulMDIPTCTxt;

    g.nDimVig = ValeurSpin(*u.edDimVig);
    g.nNbMaxImgPrLig = ValeurSpin(*u.edNbMaxImgPrLig);
    g.lLitImgRAW = u.cbLitImgRAW->isChecked();
    if (iNom >= 0)
      g.cNomPolice = u.cbNomPolice->itemText(iNom);
    if (iTaille >= 0)
      g.nTaillePolice = u.cbTaillePolice->itemText(iTaille).toInt();
    for (size_t i = 0; i < 11; ++i)
      g.*kCouleursGrille[i] = tCouleurs[i];
    o.nOIOuvPleinEcranCoulFond = tCouleurs[11];
    if (iStyle >= 0)
      g.nStyleStyloTraits = static_cast<uint8_t>(iStyle);
    g.lAdaptLargCol = u.cbAdaptLargCol->isChecked();

    // No button checked (a stored choice outside the four) is the last
    // one's: the full-screen viewer.
    if (u.rbOIOuvAvecAppliAssoc->isChecked())
      o.nValOuvrImg = nOuvrImgAppliAssociee;
    else if (u.rbOIOuvAvecAppliChoisie->isChecked())
      o.nValOuvrImg = nOuvrImgAppliChoisie;
    else if (u.rbOINeRienFaire->isChecked())
      o.nValOuvrImg = nOuvrImgRien;
    else
      o.nValOuvrImg = nOuvrImgPleinEcran;
    o.cValOIAppliChoisie = u.edOIOuvAvecAppliChoisie->text();
    if (u.cbOIOuvPleinEcranAffImgRAW->currentIndex() >= 0)
      o.nOIOuvPleinEcranAffImgRAW = u.cbOIOuvPleinEcranAffImgRAW->currentIndex();
    o.lSauveSignets = u.cbSauveSignets->isChecked();
    g.lRechCarPCarCyclique = u.cbRechCarPCarCyclique->isChecked();
    o.lSauveVig = u.cbSauveVig->isChecked();
    lVerbe = u.cbOptDansExplWIN->isChecked();
    o.lMsgConfQuitAppli = u.cbMsgConfQuitAppli->isChecked();
    o.lMsgConfSupprOnglet = u.cbMsgConfSupprOnglet->isChecked();
    o.lDblClickTVRepsExplore = u.cbDblClickTVRepsExplore->isChecked();
    o.lOngletsMultiLignes = u.cbOngletsMultiLignes->isChecked();
    o.lSauveOnglets = u.cbSauveOnglets->isChecked();

    for (size_t i = 0; i < 7; ++i)
      m.*kCouleursMD[i] = tCouleurs[kPremiereCoulMD + i];
    if (u.cbNomPolMD->currentIndex() >= 0)
      m.cNomPolMD = u.cbNomPolMD->currentText();
    if (u.cbTaiPolMD->currentIndex() >= 0)
      m.nTaiPolMD = u.cbTaiPolMD->currentText().toInt();

    // Everything is known: the settings change in one step, which cannot
    // fail half-way.
    options = std::move(o);
    lModifGrilles = lGrilles;
    lModifPolice = lPolice;
    lModifCoulMD = lCoulMD;
  } catch (...) {
    // Out of memory while the choices were gathered: the settings stay as
    // they were, every flag down, and the verb is left alone.
    return;
  }
  try {
    QString cRefus;
    OptDansExplWIN(false, lVerbe, QLatin1String(kNomProduit), &cRefus);
    // Its failures are silent but for a verb that would have taken over
    // what opens folders: the user asked for it and is told why not.
    if (!cRefus.isEmpty())
      BoitesMessage().Erreur(parentWidget(), cRefus);
  } catch (...) {
    // The box shows the verb as it is at the dialog's next showing.
  }
}

void TfmOptions::rbOIClick()
{
  Ui::TfmOptions& u = *ui_;
  const bool lChoisie = u.rbOIOuvAvecAppliChoisie->isChecked();
  u.edOIOuvAvecAppliChoisie->setEnabled(lChoisie);
  u.btOIOuvAvecAppliChoisie->setEnabled(lChoisie);
  // Only while its page is shown: a choice loaded with the dialog leaves
  // the focus for the first field.
  if (lChoisie && u.edOIOuvAvecAppliChoisie->isVisible())
    u.edOIOuvAvecAppliChoisie->setFocus();
  const bool lPleinEcran = u.rbOIOuvPleinEcran->isChecked();
  u.stOIOuvPleinEcranAffImgRAW->setEnabled(lPleinEcran);
  u.cbOIOuvPleinEcranAffImgRAW->setEnabled(lPleinEcran);
}

void TfmOptions::btOIOuvAvecAppliChoisieClick()
{
  QLineEdit* ed = ui_->edOIOuvAvecAppliChoisie;
  QFileDialog dlg(this, QStringLiteral("Choix de l'application servant à ouvrir les images"),
      DossierDe(ed->text()));
  // Programs carry no extension here: any existing file may be chosen.
  dlg.setNameFilter(QStringLiteral("Applications (*)"));
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  if (!ed->text().isEmpty())
    dlg.selectFile(ed->text());
  if (ExecDialogue(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return;
  const QString cFichier = dlg.selectedFiles().constFirst();
  ed->setText(cFichier);
  ed->setToolTip(TexteHintSur(cFichier));
}

void TfmOptions::MajGlypheCouleur(QToolButton* bt, TColor nCouleur)
{
  QPixmap pm(16, 16);
  pm.fill(Qt::black);
  {
    QPainter p(&pm);
    p.fillRect(1, 1, 14, 14, VersQColor(nCouleur, &bt->palette()));
  }
  bt->setIconSize(pm.size());
  bt->setIcon(QIcon(pm));
}

void TfmOptions::lbCouleursClick()
{
  const int i = ui_->lbCouleurs->currentRow();
  if (i >= 0)
    MajGlypheCouleur(ui_->btChangeCouleur, tCouleurs[size_t(i)]);
}

void TfmOptions::lbCoulMDClick()
{
  const int i = ui_->lbCoulMD->currentRow();
  if (i >= 0)
    MajGlypheCouleur(ui_->btChangeCoulMD, tCouleurs[size_t(kPremiereCoulMD + i)]);
}

void TfmOptions::btChangeCouleurClick() { ChoisitCouleur(0, ui_->btChangeCouleur, ui_->lbCouleurs); }

void TfmOptions::btChangeCoulMDClick() { ChoisitCouleur(kPremiereCoulMD, ui_->btChangeCoulMD, ui_->lbCoulMD); }

void TfmOptions::ChoisitCouleur(int nPremier, QToolButton* bt, QListWidget* lb)
{
  const int i = lb->currentRow();
  if (i < 0)
    return;
  TColor& c = tCouleurs[size_t(nPremier + i)];
  QColorDialog dlg(VersQColor(c, &lb->palette()), this);
  // The row named is that of the page shown.
  Ui::TfmOptions& u = *ui_;
  QListWidget* lbTitre = u.pcOptions->currentWidget() == u.tsLorv ? u.lbCouleurs : u.lbCoulMD;
  const QString cLigne = lbTitre->currentItem() ? lbTitre->currentItem()->text() : QString();
  dlg.setWindowTitle(QStringLiteral("Couleur de \"%1\"").arg(cLigne));
  if (ExecDialogue(dlg) != QDialog::Accepted)
    return;
  c = DepuisQColor(dlg.currentColor());
  lb->viewport()->update();
  MajGlypheCouleur(bt, c);
}

int TfmOptions::ExecDialogue(QDialog& dlg) { return dlg.exec(); }

void TfmOptions::btValDefClick()
{
  // Every control from the defaults table, the metadata rows shown at
  // once as the grid's are; nothing is applied before OK. The associated
  // program is chosen whatever the table says, and the program's hint
  // stays.
  TOptionsLV d = OptionsParDefaut();
  d.nValOuvrImg = nOuvrImgAppliAssociee;
  ChargeControles(d, false);
  ui_->cbOptDansExplWIN->setChecked(kParamDefaut.lVerbeGestionnaireFichiers);
}

void TfmOptions::btAProposClick()
{
  if (MontreAPropos)
    MontreAPropos(this);
}

void TfmOptions::btSupprVigAntClick() { SupprVigAnt(this, cRepCacheVig_, ui_->dtSupprVigAnt->date()); }

bool TfmOptions::eventFilter(QObject* o, QEvent* e)
{
  // Keys of the dialog's own controls only: an open drop-down list or
  // calendar is a window of its own and keeps its Enter and Esc.
  if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget*>(o)->window() == this) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Escape:
      reject();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();
      return true;
    default:
      break;
    }
  }
  return QDialog::eventFilter(o, e);
}

} // namespace lv
