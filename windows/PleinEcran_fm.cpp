// The full-screen viewer: its creation, the opening on a folder's images,
// the loading of a picture and the zoom steps.
#include "windows/PleinEcran_fm.h"

#include <QBackingStore>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyledItemDelegate>

#include <cmath>

#include "components/HintText.h"
#include "grid/FolderImageGrid.h"
#include "platform/files/FileNames.h"
#include "platform/appearance/HintFont.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/ThumbnailChooser.h"
#include "windows/ViewerLoader.h"

namespace lv {

namespace {

// The zoom list's items: a step not offered for the picture is drawn grey,
// selected or not.
class TDelegueTailles : public QStyledItemDelegate {
public:
  TDelegueTailles(const TTailles& tailles, QObject* parent) : QStyledItemDelegate(parent), tailles_(tailles) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const int i = index.row();
    const bool lDispo = i >= 0 && i < kNbTailles && tailles_[size_t(i)].lDispo;
    const bool lChoisi = option.state & QStyle::State_Selected;
    const TColor nFond = lChoisi ? clHighlight : clWindow;
    const TColor nTexte = !lDispo ? clGrayText : lChoisi ? clHighlightText : clWindowText;
    p->save();
    p->fillRect(option.rect, VersQColor(nFond));
    p->setPen(VersQColor(nTexte));
    p->setFont(option.font);
    p->drawText(option.rect.adjusted(4, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 16);
  }

private:
  const TTailles& tailles_;
};

// The folder of a path, with its trailing '/'.
QString DossierDe(const QString& cChemin)
{
  return cChemin.left(cChemin.lastIndexOf(QLatin1Char('/')) + 1);
}

// The reading of a picture for a screen of that size in its pixels, shown
// first at step nTaille (as selected).
TDemandeImage DemandePour(const QString& cNom, const TOptionsPleinEcran& options, QSize ecran, int nTaille)
{
  TDemandeImage d;
  d.cNomFic = cNom;
  d.lJPEG = TFolderImageGrid::EstJPEG(cNom);
  d.lGrand = options.nOIOuvPleinEcranAffImgRAW == 0;
  d.ecran = ecran;
  d.nTaille = nTaille;
  return d;
}

} // namespace

TfmPleinEcran::TfmPleinEcran(QWidget* owner, const TOptionsPleinEcran& options, const QString& cPremiere)
  : QDialog(owner), ui_(new Ui::TfmPleinEcran), options_(options)
{
  // The screen the owner is on, whole.
  const QScreen* ecran = owner ? owner->screen() : QGuiApplication::primaryScreen();
  // The first picture is read while the window is made: asked for as Ouvre
  // will ask for it, for the screen in its pixels at the first step, 100 %.
  chargeur_ = std::make_unique<TChargeurPleinEcran>();
  if (!cPremiere.isEmpty() && ecran) {
    const QSize taille = ecran->geometry().size();
    const qreal e = ecran->devicePixelRatio();
    chargeur_->Demande(DemandePour(cPremiere, options_,
        QSize(int(std::lround(taille.width() * e)), int(std::lround(taille.height() * e))), kDerniereTaille));
    sablier_.emplace(QCursor(Qt::WaitCursor));
  }
  // The form is laid out for Tahoma; a face with its metrics is registered
  // when the system has none.
  AssurePoliceTahoma();
  ui_->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  if (ecran)
    setGeometry(ecran->geometry());
  ui_->sbPleinEcran->setGeometry(rect());
  ui_->sbPleinEcran->FixeCouleur(options_.nOIOuvPleinEcranCoulFond);
  FormCreate();
}

TfmPleinEcran::~TfmPleinEcran()
{
  // The reading thread ends before anything it delivers to goes.
  chargeur_.reset();
  delete ui_;
}

void TfmPleinEcran::FormCreate()
{
  Ui::TfmPleinEcran& u = *ui_;
  lstTailles = TaillesInitiales();
  for (int i = 0; i < kNbTailles; ++i)
    u.cbTaille->addItem(TexteTaille(i));
  u.cbTaille->setItemDelegate(new TDelegueTailles(lstTailles, u.cbTaille));
  u.cbTaille->setCurrentIndex(kDerniereTaille);
  nIndTailleAnc = kDerniereTaille;

  // The chooser: no heading, no selection drawn, lines in the window
  // colour; it never takes the keys, which are the form's.
  TtsGrid& g = *u.grChoixVig;
  g.SetLineColor(clWindow);
  g.SetFixedLineColor(clSilver);
  g.SetThumbTracking(true);
  g.setFocusPolicy(Qt::NoFocus);
  g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g.viewport()->setMouseTracking(true);
  g.OnPaintCell = [this](TtsGrid*, QPainter& c, int col, int row, const TtsRect& r, TtsPaintCellState,
                      bool& lAnnule) { grChoixVigPaintCell(c, col, row, r, lAnnule); };
  g.OnClickCell = [this](TtsGrid*, int colBas, int ligBas, int, int, TtsClickPosition posBas, TtsClickPosition) {
    grChoixVigClickCell(colBas, ligBas, posBas);
  };
  g.OnMouseMove = [this](TtsGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
    grChoixVigMouseMove(x, y);
  };

  TZonePleinEcran& sb = *u.sbPleinEcran;
  sb.OnImageMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    imPleinEcranMouseDown(b, m, x, y);
  };
  sb.OnImageMouseMove = [this](Qt::KeyboardModifiers m, int x, int y) { imPleinEcranMouseMove(m, x, y); };
  sb.OnImageMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    imPleinEcranMouseUp(b, m, x, y);
  };
  sb.OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    sbPleinEcranMouseDown(b, m, x, y);
  };
  sb.OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { sbPleinEcranMouseUp(b, m, x, y); };
  u.imPosit->OnClick = [this](int x, int y) { imPositClick(x, y); };
  u.imPosit->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    imPositMouseUp(b, m, x, y);
  };

  connect(u.cbTaille, &QComboBox::activated, this, [this] {
    cbTailleClick();
    cbTailleChange();
  });
  const std::array<QToolButton*, 5> navig = {u.btNavigPrem, u.btNavigPrec, u.btNavigSuiv, u.btNavigDern,
      u.btNavigImgRef};
  for (size_t t = 0; t < navig.size(); ++t)
    connect(navig[t], &QToolButton::clicked, this, [this, t] { btNavigClick(int(t)); });
  connect(u.btQuitter, &QToolButton::clicked, this, &TfmPleinEcran::btQuitterClick);
  connect(u.btAffCacIMPosit, &QToolButton::clicked, this, &TfmPleinEcran::btAffCacIMPositClick);
  connect(u.btChoixVig, &QToolButton::clicked, this, &TfmPleinEcran::btChoixVigClick);

  // The window's own wheel handling comes before its controls' (the zoom
  // list would change its step, the chooser scroll where the picture is
  // meant): every control's wheel comes to the form.
  for (QWidget* w : findChildren<QWidget*>())
    w->installEventFilter(this);
}

TImagePleinEcran& TfmPleinEcran::ImPleinEcran() const
{
  return ui_->sbPleinEcran->Image();
}

QSize TfmPleinEcran::Ecran() const
{
  // The scroll box fills the window, which covers the screen.
  return ui_->sbPleinEcran->TailleEcran();
}

bool TfmPleinEcran::ChargementEnCours() const
{
  return chargeur_ && chargeur_->EnCours();
}

void TfmPleinEcran::PrepareFenetre()
{
  // The window's own pixels, as new memory, cost a page fault per page on
  // their first write: written once with the background beforehand, they
  // take the first picture in one copy.
  create();
  QBackingStore* b = backingStore();
  if (!b)
    return;
  b->resize(size());
  const QRect r = rect();
  b->beginPaint(r);
  if (QPaintDevice* pd = b->paintDevice()) {
    if (pd->devType() == QInternal::Image) {
      QImage& img = *static_cast<QImage*>(pd);
      DemandeGrandesPages(img.bits(), size_t(img.sizeInBytes()));
    }
    QPainter p(pd);
    p.fillRect(r, VersQColor(options_.nOIOuvPleinEcranCoulFond));
  }
  b->endPaint();
}

bool TfmPleinEcran::AttendPremiereImage(int nMs)
{
  return !lOuvert_ || chargeur_->Attend(false, nMs);
}

void TfmPleinEcran::Ouvre(TFolderImageGrid* grille, const TListesImages& listes, int nIndex)
{
  Ouvre(grille, listes.lstNoms, listes.lstPosit, nIndex);
}

void TfmPleinEcran::Ouvre(TFolderImageGrid* grille, const QStringList& noms, const std::vector<TEnrPositVig>& posit,
    int nIndex)
{
  grGrille = grille;
  // A window resized while hidden has not told its scroll box yet.
  ui_->sbPleinEcran->setGeometry(rect());
  lstNoms = noms;
  lstPosit = posit;
  lOuvert_ = true;
  chargeur_->FixeFin([this](TImageLue& r) { ImageChargee(r); });
  Ui::TfmPleinEcran& u = *ui_;
  if (lstNoms.size() < 2) {
    u.btChoixVig->setEnabled(false);
  } else {
    DimensionneChoix();
    u.btChoixVig->setToolTip(QStringLiteral("Choisir une autre image dans <SG>%1</SG/>")
                                 .arg(TexteHintSur(NomAffichable(DossierDe(lstNoms.front())))));
  }
  // The caller never opens on no image or past the last one; were it to,
  // the viewer shows the nearest one, or the placeholder alone.
  nIndDern = std::max<int>(0, int(lstNoms.size()) - 1);
  nIndRef = std::clamp(nIndex, 0, nIndDern);
  nIndCour = nIndRef;
  ChargeImg();
}

void TfmPleinEcran::DimensionneChoix()
{
  Ui::TfmPleinEcran& u = *ui_;
  const int nDimVig = grGrille ? grGrille->GetDimVig() : 100;
  u.pnChoixVig->move(nDimVig, u.pnChoixVig->y());
  DimensionneChoixVig(nDimVig, -1, width(), height(), *u.grChoixVig, *u.pnChoixVig, int(lstNoms.size()));
}

int TfmPleinEcran::NbColChoix() const
{
  return std::max(1, ui_->grChoixVig->Cols());
}

void TfmPleinEcran::ChargeImg()
{
  if (!lOuvert_)
    return;
  const QString cNom = nIndCour >= 0 && nIndCour < lstNoms.size() ? lstNoms[nIndCour] : QString();
  // A request equal to the one on its way (the first picture's) changes
  // nothing.
  chargeur_->Demande(DemandePour(cNom, options_, Ecran(), ui_->cbTaille->currentIndex()));
  if (chargeur_->PremiereEnCours() && !sablier_)
    sablier_.emplace(QCursor(Qt::WaitCursor));
}

void TfmPleinEcran::ImageChargee(TImageLue& r)
{
  if (r.lOK && r.lSuite) {
    ImageEntiereArrivee(r);
    return;
  }
  FinGlisse();
  imVigCour = nIndCour >= 0 && size_t(nIndCour) < lstPosit.size() ? lstPosit[size_t(nIndCour)].imVig : nullptr;
  TImagePleinEcran& im = ImPleinEcran();
  im.apercu = QImage();
  im.rApercu = QRect();
  if (r.lOK && r.lApercu) {
    // The picture before goes now, before the whole of this one is decoded.
    imPleineTaille.Picture().Clear();
    imPleineTaille.SetSize(r.taille.width(), r.taille.height());
    im.source = QImage();
    im.apercu = r.image;
    im.rApercu = r.rApercu;
    im.taille = r.taille;
  } else if (r.lOK) {
    imPleineTaille.Picture() = r.picture;
    im.source = r.image;
    im.taille = r.image.size();
  } else {
    // Nothing read is left in place of the picture: the hint then gives
    // the size of no picture rather than of the one before.
    imPleineTaille.Picture().Clear();
    imPleineTaille.SetSize(0, 0);
    TImage stop;
    TFolderImageGrid::DessineStop(200, options_.nOIOuvPleinEcranCoulFond, stop);
    im.source = stop.Picture().Image();
    im.taille = im.source.size();
  }
  CalculeTailles();
  MajHint();
  AfficheImgPosit(TailleCour().lDepasseEcran);
  AppliqueEtatPosit();
  lGlisse = false;
  nDernDX = 0;
  nDernDY = 0;
  sablier_.reset();
}

void TfmPleinEcran::ImageEntiereArrivee(TImageLue& r)
{
  imPleineTaille.Picture() = r.picture;
  ui_->sbPleinEcran->PrendEntiere(r.image);
}

void TfmPleinEcran::AttendImageEntiere()
{
  const TImagePleinEcran& im = ImPleinEcran();
  if (!im.source.isNull() || im.apercu.isNull() || !ChargementEnCours())
    return;
  TCurseurEcran sablier{QCursor(Qt::WaitCursor)};
  chargeur_->Attend(true);
}

void TfmPleinEcran::CalculeTailles()
{
  const TImagePleinEcran& im = ImPleinEcran();
  ecranCalcule_ = Ecran();
  lv::CalculeTailles(lstTailles, im.taille.width(), im.taille.height(), ecranCalcule_);
  AjusteTailleCour();
  // Every step is drawn, 100 % too: what was drawn of the picture before
  // is dropped.
  AfficheImgTaille();
}

void TfmPleinEcran::AjusteTailleCour()
{
  const int nSel = ui_->cbTaille->currentIndex();
  if (!lstTailles[size_t(std::clamp(nSel, 0, kDerniereTaille))].lDispo) {
    const int n = TailleOfferte(lstTailles, nSel);
    ui_->cbTaille->setCurrentIndex(n);
    nIndTailleAnc = n;
  }
  AppliqueTaille();
}

const TEnrTaille& TfmPleinEcran::TailleCour() const
{
  return lstTailles[size_t(std::clamp(ui_->cbTaille->currentIndex(), 0, kDerniereTaille))];
}

bool TfmPleinEcran::Depasse() const
{
  return TailleCour().lDepasseEcran;
}

void TfmPleinEcran::AppliqueTaille()
{
  const TEnrTaille& t = TailleCour();
  TImagePleinEcran& im = ImPleinEcran();
  im.Width = t.nWidth;
  im.Height = t.nHeight;
  ui_->sbPleinEcran->Place(t.nLeft, t.nTop);
}

void TfmPleinEcran::AfficheImgTaille()
{
  // 100 % shows the picture itself; any other step is drawn from it.
  std::optional<TCurseurEcran> sablier;
  if (ui_->cbTaille->currentIndex() != kDerniereTaille)
    sablier.emplace(QCursor(Qt::WaitCursor));
  ui_->sbPleinEcran->Rend();
}

void TfmPleinEcran::MajHint()
{
  const QString cNom = nIndCour >= 0 && nIndCour < lstNoms.size() ? lstNoms[nIndCour] : QString();
  // One pass over the pattern: a '%' in a file name is not a place holder.
  // A line break in the name would split its bold part and show the tags.
  const QString cLigne1 = QStringLiteral("[%1/%2] <SG>%3</SG/>")
                              .arg(QString::number(nIndCour + 1), QString::number(nIndDern + 1),
                                  TexteHintSur(NomAffichable(cNom)));
  const QString cLigne2 = QStringLiteral("(%1x%2) - %3 %")
                              .arg(QString::number(imPleineTaille.Width()), QString::number(imPleineTaille.Height()),
                                  QString::number(Arrondi(TailleCour().rFacteur * 100)));
  setToolTip(cLigne1 + QChar(13) + cLigne2);
}

void TfmPleinEcran::cbTailleChange()
{
  AttendImageEntiere();
  Ui::TfmPleinEcran& u = *ui_;
  const int nSel = std::clamp(u.cbTaille->currentIndex(), 0, kDerniereTaille);
  if (nSel == nIndTailleAnc)
    return;
  const TEnrTaille& nouv = lstTailles[size_t(nSel)];
  if (!nouv.lDispo) {
    u.cbTaille->setCurrentIndex(nIndTailleAnc);
    return;
  }
  const TEnrTaille& anc = lstTailles[size_t(nIndTailleAnc)];
  const long double r = anc.rFacteur > 0 ? nouv.rFacteur / anc.rFacteur : 1;
  if (anc.lDepasseEcran)
    DessineZonePosit();
  const TImagePleinEcran& im = ImPleinEcran();
  const QPoint p = PositionApresZoom(r, QPoint(im.Left, im.Top), nouv, Ecran());
  TEnrTaille& n = lstTailles[size_t(nSel)];
  n.nLeft = p.x();
  n.nTop = p.y();
  AppliqueTaille();
  AfficheImgTaille();
  MajHint();
  AppliqueEtatPosit();
  if (n.lDepasseEcran)
    DessineZonePosit();
  nIndTailleAnc = nSel;
}

void TfmPleinEcran::cbTailleClick()
{
  FermeChoixVig();
  AucunControleActif();
}

void TfmPleinEcran::AppliqueEtatPosit()
{
  Ui::TfmPleinEcran& u = *ui_;
  const bool lDepasse = Depasse();
  u.btAffCacIMPosit->setEnabled(lDepasse);
  u.pnImgPosit->setVisible(lDepasse && u.btAffCacIMPosit->isChecked());
}

void TfmPleinEcran::AucunControleActif()
{
  if (QWidget* w = focusWidget())
    w->clearFocus();
}

void TfmPleinEcran::FormActivate()
{
  AucunControleActif();
}

bool TfmPleinEcran::event(QEvent* e)
{
  if (e->type() == QEvent::WindowActivate)
    FormActivate();
  return QDialog::event(e);
}

void TfmPleinEcran::resizeEvent(QResizeEvent* e)
{
  QDialog::resizeEvent(e);
  ui_->sbPleinEcran->setGeometry(rect());
  EcranChange();
}

void TfmPleinEcran::EcranChange()
{
  // The window took another size than the screen's it was made for (a
  // window manager's full-screen place): the chooser and the steps follow;
  // a picture still on its way gets its steps for the new size on arrival.
  if (!lOuvert_)
    return;
  if (lstNoms.size() >= 2)
    DimensionneChoix();
  if (Ecran() == ecranCalcule_ || chargeur_->PremiereEnCours())
    return;
  if (Depasse())
    DessineZonePosit();
  CalculeTailles();
  MajHint();
  AfficheImgPosit(Depasse());
  AppliqueEtatPosit();
}

std::unique_ptr<TfmPleinEcran> PreparePleinEcran(QWidget* proprietaire, TFolderImageGrid* grGrille,
    const TListesImages& listes, int nIndex, const TOptionsPleinEcran& options)
{
  const int nDern = std::max<int>(0, int(listes.lstNoms.size()) - 1);
  auto fm = std::make_unique<TfmPleinEcran>(proprietaire, options, listes.lstNoms.value(std::clamp(nIndex, 0, nDern)));
  fm->Ouvre(grGrille, listes, nIndex);
  fm->PrepareFenetre();
  fm->AttendPremiereImage(kAttentePremiereImage);
  fm->setWindowState(fm->windowState() | Qt::WindowFullScreen);
  return fm;
}

void MontrePleinEcran(QWidget* proprietaire, TFolderImageGrid* grGrille, const TListesImages& listes, int nIndex,
    const TOptionsPleinEcran& options)
{
  PreparePleinEcran(proprietaire, grGrille, listes, nIndex, options)->exec();
}

} // namespace lv
