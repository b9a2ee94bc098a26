#include "app/APropos_fm.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "app/ParamLV.h"
#include "platform/appearance/HintFont.h"
#include "ui_APropos_fm.h"

namespace lv {

namespace {

// The project's contact details, kept complemented byte by byte so that
// they do not read in clear in the executable.
// "Contact LV"
const unsigned char kAuteur[] = {0xBC, 0x90, 0x91, 0x8B, 0x9E, 0x9C, 0x8B, 0xDF, 0xB3, 0xA9};
// "contact@lorvane.example"
const unsigned char kMailAuteur[] = {0x9C, 0x90, 0x91, 0x8B, 0x9E, 0x9C, 0x8B, 0xBF, 0x93, 0x90, 0x8D, 0x89, 0x9E,
    0x91, 0x9A, 0xD1, 0x9A, 0x87, 0x9E, 0x92, 0x8F, 0x93, 0x9A};
// "https://www.lorvane.example/dernieres-infos/"
const unsigned char kSiteWEB[] = {0x97, 0x8B, 0x8B, 0x8F, 0x8C, 0xC5, 0xD0, 0xD0, 0x88, 0x88, 0x88, 0xD1, 0x93, 0x90,
    0x8D, 0x89, 0x9E, 0x91, 0x9A, 0xD1, 0x9A, 0x87, 0x9E, 0x92, 0x8F, 0x93, 0x9A, 0xD0, 0x9B, 0x9A, 0x8D, 0x91, 0x96,
    0x9A, 0x8D, 0x9A, 0x8C, 0xD2, 0x96, 0x91, 0x99, 0x90, 0x8C, 0xD0};

template <size_t N>
QByteArray Stocke(const unsigned char (&t)[N])
{
  return QByteArray(reinterpret_cast<const char*>(t), qsizetype(N));
}

TOuvreLien g_ouvreLien;

// A colour of the form's design; through the palette, since a style sheet
// would stop the form's font from reaching the labels.
void Colore(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

} // namespace

QString Decode(const QByteArray& cTexte)
{
  QString s;
  s.reserve(cTexte.size());
  for (const char c : cTexte)
    s.append(QChar(char16_t(255 - static_cast<unsigned char>(c))));
  return s;
}

QString TexteLienMail(const QString& cAdresse)
{
  const QString cSujet = QStringLiteral("%1 %2").arg(QLatin1String(kNomProduit), QLatin1String(kVersionLV));
  return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(cAdresse, "@"))
      + QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(cSujet));
}

void DefinitOuvreLien(TOuvreLien ouvre) { g_ouvreLien = std::move(ouvre); }

TfmAPropos::TfmAPropos(QWidget* parent) : QDialog(parent), ui_(new Ui::TfmAPropos)
{
  // The form is laid out for Tahoma; a face with its metrics is registered
  // when the system has none.
  AssurePoliceTahoma();
  ui_->setupUi(this);
  // A tool window whose title bar holds only the close button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(432, 122);
  Colore(ui_->pnAPropos, QPalette::Window, Qt::white);
  Colore(ui_->stAuteur, QPalette::WindowText, Qt::blue);
  Colore(ui_->stVSiteWEB, QPalette::WindowText, Qt::blue);
  ui_->stAuteur->installEventFilter(this);
  ui_->stVSiteWEB->installEventFilter(this);
  connect(ui_->btQuitter, &QToolButton::clicked, this, &TfmAPropos::btQuitterClick);
  FormCreate();

  // Centred on the screen, not over the owner.
  const QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (ecran) {
    const QRect r = ecran->geometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
}

TfmAPropos::~TfmAPropos() { delete ui_; }

void TfmAPropos::FormCreate()
{
  setWindowTitle(QStringLiteral("A propos de %1").arg(QLatin1String(kNomProduit)));
  ui_->stNomVersion->setText(QStringLiteral("%1 version :").arg(QLatin1String(kNomProduit)));
  ui_->stVersion->setText(QLatin1String(kVersionLV));
  ui_->stAuteur->setText(Decode(Stocke(kAuteur)));
  ui_->stAuteur->setToolTip(Decode(Stocke(kMailAuteur)));
  ui_->stVSiteWEB->setToolTip(Decode(Stocke(kSiteWEB)));
  // The labels fit their texts, as the form's labels sized themselves.
  for (QLabel* l : {ui_->stNomVersion, ui_->stVersion, ui_->stAuteur, ui_->stSiteWEB, ui_->stVSiteWEB})
    l->adjustSize();
  // The link goes on the text's line after a blank, moved right only when
  // the face in use is wider than the one the form was laid out for.
  const int xLien = ui_->stSiteWEB->x() + ui_->stSiteWEB->width()
      + QFontMetrics(ui_->stSiteWEB->font()).horizontalAdvance(QLatin1Char(' '));
  if (ui_->stVSiteWEB->x() < xLien)
    ui_->stVSiteWEB->move(xLien, ui_->stVSiteWEB->y());
  // The program's own icon; without it the image stays empty.
  const QIcon icone(QStringLiteral(":/ICONE_LV"));
  if (!icone.isNull())
    ui_->imIcone->setPixmap(icone.pixmap(ui_->imIcone->size()));
}

void TfmAPropos::OuvreLien(const QString& cLien)
{
  const QUrl url(cLien);
  if (g_ouvreLien)
    g_ouvreLien(url);
  else
    QDesktopServices::openUrl(url);
}

void TfmAPropos::stAuteurClick() { OuvreLien(TexteLienMail(ui_->stAuteur->toolTip())); }

void TfmAPropos::stVSiteWEBClick() { OuvreLien(ui_->stVSiteWEB->toolTip()); }

void TfmAPropos::btQuitterClick() { close(); }

void TfmAPropos::keyPressEvent(QKeyEvent* e)
{
  // Escape and Enter close the box from anywhere in it.
  switch (e->key()) {
  case Qt::Key_Escape:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    e->accept();
    close();
    return;
  default:
    QDialog::keyPressEvent(e);
  }
}

bool TfmAPropos::eventFilter(QObject* o, QEvent* e)
{
  // A label is clicked when the left button is released over it (it
  // received the press too, as the mouse stays with the pressed widget).
  if (e->type() == QEvent::MouseButtonRelease && (o == ui_->stAuteur || o == ui_->stVSiteWEB)) {
    const auto* m = static_cast<QMouseEvent*>(e);
    auto* w = static_cast<QWidget*>(o);
    if (m->button() == Qt::LeftButton && w->rect().contains(m->position().toPoint())) {
      if (o == ui_->stAuteur)
        stAuteurClick();
      else
        stVSiteWEBClick();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

} // namespace lv
