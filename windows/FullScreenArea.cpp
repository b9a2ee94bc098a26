#include "windows/FullScreenArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include <cmath>

#include "windows/SmoothScaling.h"

namespace lv {

namespace {

// Drawn beyond the screen's edges when the picture is panned past what was
// drawn, so that a drag draws again only every so many pixels.
constexpr int kMargePanoramique = 192;

} // namespace

TZonePleinEcran::TZonePleinEcran(QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  FixeCouleur(clBlack);
}

void TZonePleinEcran::FixeCouleur(TColor c)
{
  QPalette p = palette();
  p.setColor(QPalette::Window, VersQColor(c));
  setPalette(p);
  update();
}

qreal TZonePleinEcran::Echelle() const
{
  return devicePixelRatioF();
}

QSize TZonePleinEcran::TailleEcran() const
{
  const qreal e = Echelle();
  return QSize(int(std::lround(width() * e)), int(std::lround(height() * e)));
}

QPoint TZonePleinEcran::VersPixels(const QPointF& p) const
{
  const qreal e = Echelle();
  return QPoint(int(std::floor(p.x() * e)), int(std::floor(p.y() * e)));
}

QRect TZonePleinEcran::PartieVisible() const
{
  return image_.Rect().intersected(QRect(QPoint(0, 0), TailleEcran())).translated(-image_.Left, -image_.Top);
}

bool TZonePleinEcran::PleineTaille() const
{
  return QSize(image_.Width, image_.Height) == image_.taille;
}

bool TZonePleinEcran::ApercuEstPartie() const
{
  return !image_.apercu.isNull() && image_.apercu.size() == image_.rApercu.size() &&
         image_.rApercu != QRect(QPoint(0, 0), image_.taille);
}

bool TZonePleinEcran::DessinDepuisApercu() const
{
  if (image_.apercu.isNull())
    return false;
  if (ApercuEstPartie())
    return PleineTaille() && image_.rApercu.contains(PartieVisible());
  return !PleineTaille() && image_.apercu.width() >= image_.Width && image_.apercu.height() >= image_.Height;
}

bool TZonePleinEcran::PrendEntiere(const QImage& source)
{
  const bool lDepuisApercu = DessinDepuisApercu();
  image_.source = source;
  if (ApercuEstPartie()) {
    image_.apercu = QImage();
    image_.rApercu = QRect();
  }
  if (!lDepuisApercu)
    return Rend();
  update();
  return true;
}

const QImage& TZonePleinEcran::Origine() const
{
  if (DessinDepuisApercu() || (image_.source.isNull() && !ApercuEstPartie()))
    return image_.apercu;
  return image_.source;
}

bool TZonePleinEcran::RendPartie(const QRect& partie, int nMarge)
{
  const QRect etape(0, 0, image_.Width, image_.Height);
  const QRect r = partie.adjusted(-nMarge, -nMarge, nMarge, nMarge).intersected(etape);
  partie_ = QImage(); // its memory goes before the new part's is asked for
  rPartie_ = QRect();
  const QImage& origine = Origine();
  QImage img = PartieReduite(origine, etape.size(), r);
  if (img.isNull())
    return false;
  partie_ = img;
  rPartie_ = r;
  nCleSource_ = origine.cacheKey();
  taillePartie_ = etape.size();
  return true;
}

bool TZonePleinEcran::Rend()
{
  partie_ = QImage();
  rPartie_ = QRect();
  bool lOK = true;
  // At 100 % the picture (or the part of it at full size) is drawn as it is.
  const bool lTelQuel = PleineTaille() && (!image_.source.isNull() || ApercuEstPartie());
  const QRect visible = PartieVisible();
  if (!Origine().isNull() && !lTelQuel && !visible.isEmpty())
    lOK = RendPartie(visible, 0);
  update();
  return lOK;
}

void TZonePleinEcran::Deplace(int dx, int dy)
{
  Place(image_.Left + dx, image_.Top + dy);
}

void TZonePleinEcran::Place(int nLeft, int nTop)
{
  image_.Left = nLeft;
  image_.Top = nTop;
  update();
}

QRect TZonePleinEcran::Dessin(const QRect& expose, const QImage*& img, QPoint& depuis)
{
  img = nullptr;
  if ((image_.source.isNull() && image_.apercu.isNull()) || image_.Width < 1 || image_.Height < 1)
    return {};
  const QRect cible = image_.Rect().intersected(expose).intersected(QRect(QPoint(0, 0), TailleEcran()));
  if (cible.isEmpty())
    return {};
  const QRect dansEtape = cible.translated(-image_.Left, -image_.Top);
  if (PleineTaille() && !image_.source.isNull()) {
    img = &image_.source;
    depuis = dansEtape.topLeft();
    return cible;
  }
  if (PleineTaille() && ApercuEstPartie()) {
    // Beyond the part, the background until the whole picture comes.
    const QRect r = dansEtape.intersected(image_.rApercu);
    if (r.isEmpty())
      return {};
    img = &image_.apercu;
    depuis = r.topLeft() - image_.rApercu.topLeft();
    return r.translated(image_.Left, image_.Top);
  }
  const QImage& origine = Origine();
  if (origine.isNull())
    return {};
  const bool lAJour = !partie_.isNull() && nCleSource_ == origine.cacheKey() &&
                      taillePartie_ == QSize(image_.Width, image_.Height) && rPartie_.contains(dansEtape);
  if (!lAJour && !RendPartie(PartieVisible(), kMargePanoramique))
    return {};
  img = &partie_;
  depuis = dansEtape.topLeft() - rPartie_.topLeft();
  return cible;
}

void TZonePleinEcran::paintEvent(QPaintEvent* e)
{
  QPainter p(this);
  const qreal ech = Echelle();
  const QRect expose = QRectF(QPointF(e->rect().topLeft()) * ech, QSizeF(e->rect().size()) * ech).toAlignedRect();
  const QImage* img = nullptr;
  QPoint depuis;
  const QRect dessin = Dessin(expose, img, depuis);
  // The window's pixels that the picture covers whole get no background
  // first: each is written once.
  QRegion couvert;
  if (img) {
    const QPoint coin(int(std::ceil(dessin.left() / ech)), int(std::ceil(dessin.top() / ech)));
    const QPoint fin(int(std::floor((dessin.right() + 1) / ech)), int(std::floor((dessin.bottom() + 1) / ech)));
    if (fin.x() > coin.x() && fin.y() > coin.y())
      couvert = QRect(coin, fin - QPoint(1, 1));
  }
  // One rectangle of what is exposed at a time: under a clip of one
  // rectangle the painter copies the pixels as they are, where a clip of
  // several (the panels over the box cut it) takes a slower way, spread
  // over threads it starts on its first use.
  for (const QRect& r : e->region()) {
    p.setClipRect(r);
    for (const QRect& f : QRegion(r).subtracted(couvert))
      p.fillRect(f, palette().window());
    if (img) {
      // Screen pixels: one pixel drawn is one pixel shown.
      p.save();
      p.scale(1 / ech, 1 / ech);
      p.drawImage(dessin.topLeft(), *img, QRect(depuis, dessin.size()));
      p.restore();
    }
  }
}

void TZonePleinEcran::mousePressEvent(QMouseEvent* e)
{
  e->accept();
  const QPoint p = VersPixels(e->position());
  if (cible_ == TCible::Aucune)
    cible_ = image_.Rect().contains(p) ? TCible::Image : TCible::Boite;
  if (cible_ == TCible::Image) {
    if (OnImageMouseDown)
      OnImageMouseDown(e->button(), e->modifiers(), p.x() - image_.Left, p.y() - image_.Top);
  } else if (OnMouseDown) {
    OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
  }
}

void TZonePleinEcran::mouseMoveEvent(QMouseEvent* e)
{
  e->accept();
  if (cible_ == TCible::Image && OnImageMouseMove) {
    const QPoint p = VersPixels(e->position());
    OnImageMouseMove(e->modifiers(), p.x() - image_.Left, p.y() - image_.Top);
  }
}

void TZonePleinEcran::mouseReleaseEvent(QMouseEvent* e)
{
  e->accept();
  const QPoint p = VersPixels(e->position());
  const TCible c = cible_;
  if (e->buttons() == Qt::NoButton)
    cible_ = TCible::Aucune;
  if (c == TCible::Image) {
    if (OnImageMouseUp)
      OnImageMouseUp(e->button(), e->modifiers(), p.x() - image_.Left, p.y() - image_.Top);
  } else if (c == TCible::Boite && OnMouseUp) {
    OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
  }
}

} // namespace lv
