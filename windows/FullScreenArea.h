#pragma once
// The full-screen viewer's scroll box and the picture it shows. The picture
// is drawn by the box itself in screen pixels (device pixels), so that at
// 100 % one pixel of the picture is one pixel of the screen whatever the
// screen's scale. A zoom step other than 100 % is drawn from the full-size
// picture only where the screen shows it, and kept while it still covers
// what is shown. A step is drawn from the smallest decode that gives its
// own pixels: a first look that covers it, else the whole picture.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

#include "platform/appearance/Colours.h"

namespace lv {

// The shown picture: its source at full size (or the placeholder), a first
// look at it while the source is still being decoded, and the size and
// top-left corner of its step on the screen.
struct TImagePleinEcran {
  // Null while the whole picture is decoded behind its first look.
  QImage source;
  // The first look: the part rApercu of the whole picture scaled to the
  // image's size (the whole reduced, or at 100 % the part on the screen).
  QImage apercu;
  QRect rApercu;
  // The whole picture's size.
  QSize taille;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  QRect Rect() const { return QRect(Left, Top, Width, Height); }
};

class TZonePleinEcran : public QWidget {
  Q_OBJECT
public:
  // X and Y in screen pixels: from the picture's corner for the picture's
  // events, from the box's corner for the box's.
  using TSourisEvent = std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
  using TMouvementEvent = std::function<void(Qt::KeyboardModifiers Shift, int X, int Y)>;

  explicit TZonePleinEcran(QWidget* parent = nullptr);

  TImagePleinEcran& Image() { return image_; }
  const TImagePleinEcran& Image() const { return image_; }
  void FixeCouleur(TColor c);

  // The picture or its step changed: what the screen shows of it is drawn
  // now (false when its pixels could not be had) and shown.
  bool Rend();
  // The whole picture, behind its first look: a part of it at full size
  // goes (the whole has its very pixels), a reduced one stays for the steps
  // it covers. What the screen shows is drawn again only when the first
  // look did not give the step's own pixels there (false when they could
  // not be had).
  bool PrendEntiere(const QImage& source);
  // The picture moved; shown at the next paint.
  void Deplace(int dx, int dy);
  void Place(int nLeft, int nTop);

  // The screen's pixels per pixel of the window.
  qreal Echelle() const;
  // The box's size in screen pixels.
  QSize TailleEcran() const;
  // A point of the window system in screen pixels from the box's corner.
  QPoint VersPixels(const QPointF& p) const;

  // The pointer pressed on the picture keeps its events until every button
  // is released, as those pressed outside it keep the box's.
  TSourisEvent OnImageMouseDown;
  TMouvementEvent OnImageMouseMove;
  TSourisEvent OnImageMouseUp;
  TSourisEvent OnMouseDown;
  TSourisEvent OnMouseUp;

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  // What a paint of the screen's part expose draws of the picture: the
  // screen's rectangle it covers (empty for none), from img at depuis.
  QRect Dessin(const QRect& expose, const QImage*& img, QPoint& depuis);
  // The part of the step (in the step's own pixels) that the screen shows.
  QRect PartieVisible() const;
  // Draws the part of the step (grown by nMarge on each side within the
  // step) into the kept part; false when it could not be drawn.
  bool RendPartie(const QRect& partie, int nMarge);
  // At 100 %, one pixel of the picture per pixel of the screen.
  bool PleineTaille() const;
  // The first look is the part of the whole at full size.
  bool ApercuEstPartie() const;
  // What the screen shows of the step is the step's own pixels drawn from
  // the first look.
  bool DessinDepuisApercu() const;
  // The image a step below 100 % (or 100 % from a reduced first look) is
  // drawn from; null when there is none.
  const QImage& Origine() const;

  TImagePleinEcran image_;
  // The drawn part of the step: its pixels, where it lies in the step, and
  // what it was drawn from.
  QImage partie_;
  QRect rPartie_;
  qint64 nCleSource_ = 0;
  QSize taillePartie_;
  enum class TCible { Aucune, Image, Boite } cible_ = TCible::Aucune;
};

} // namespace lv
