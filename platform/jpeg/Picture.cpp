/*
 * Maps file extensions to a loader and a description, in a table built on first use with "jpg" and
 * "jpeg" already in. A TPicture holds either a JPEG image or a plain QImage, and its size, drawing
 * and budget calls go to the JPEG when there is one, otherwise to the bitmap. LoadFromFile picks
 * the loader by the path's extension and replaces this picture only when the load gives a
 * non-empty one. TImage reports the picture's size while auto-sizing a non-empty picture,
 * otherwise the size it was given.
 */
#include "platform/jpeg/Picture.h"

#include <QHash>
#include <QPainter>

namespace lv {

namespace {

struct TTypePicture {
  QString cDescription;
  TPicture::TChargeur chargeur = nullptr;
};

// Built on first use (never by a static initialiser), with the JPEG image
// class's own types already in. Pictures are loaded by name on the workers
// of a folder reading, so the first use may come from any of them: the
// table is whole before any thread sees it.
QHash<QString, TTypePicture>& Registre()
{
  static QHash<QString, TTypePicture> registre = [] {
    QHash<QString, TTypePicture> r;
    const TTypePicture jpeg{QStringLiteral("JPEG Image File"), TJPEGImage::ChargePicture};
    r.insert(QStringLiteral("jpg"), jpeg);
    r.insert(QStringLiteral("jpeg"), jpeg);
    return r;
  }();
  return registre;
}

// Lower-cases and drops one leading dot, so ".JPG", "Jpg" and "jpg" all become the key "jpg"; ""
// or "." gives an empty key, which RegisterFileFormat refuses.
QString Cle(const QString& cExtension)
{
  QString c = cExtension.toLower();
  if (c.startsWith(QLatin1Char('.')))
    c.remove(0, 1);
  return c;
}

} // namespace

QString ExtensionPicture(const QString& cChemin)
{
  // A dot counts only after the last slash: "/a.b/c" has no extension, "x.tar.JPG" gives "jpg",
  // already in the table's key form.
  const qsizetype nBarre = cChemin.lastIndexOf(QLatin1Char('/'));
  const qsizetype nPoint = cChemin.lastIndexOf(QLatin1Char('.'));
  if (nPoint < 0 || nPoint < nBarre)
    return {};
  return cChemin.mid(nPoint + 1).toLower();
}

void TPicture::RegisterFileFormat(const QString& cExtension, const QString& cDescription, TChargeur chargeur)
{
  if (!chargeur || Cle(cExtension).isEmpty())
    return;
  Registre().insert(Cle(cExtension), TTypePicture{cDescription, chargeur});
}

void TPicture::UnregisterFileFormat(const QString& cExtension)
{
  Registre().remove(Cle(cExtension));
}

bool TPicture::FileFormatRegistered(const QString& cExtension)
{
  return Registre().contains(Cle(cExtension));
}

QString TPicture::FileFormatDescription(const QString& cExtension)
{
  // An unknown extension gives a default entry, so an empty description.
  return Registre().value(Cle(cExtension)).cDescription;
}

bool TPicture::LoadFromFile(const QString& cChemin)
{
  const QString cExt = ExtensionPicture(cChemin);
  if (cExt.isEmpty())
    return false;
  const auto it = Registre().constFind(cExt);
  if (it == Registre().constEnd())
    return false;
  // Loaded aside, so a failure leaves this picture as it was.
  TPicture nouvelle;
  // The new picture keeps this one's deferred-reading flag and budget, so the loader works under
  // the same settings.
  nouvelle.lLectureDifferee_ = lLectureDifferee_;
  nouvelle.budget_ = budget_;
  if (!it->chargeur(cChemin, nouvelle) || nouvelle.Empty())
    return false;
  *this = nouvelle;
  return true;
}

void TPicture::SetBudget(TBudgetDecodage* budget)
{
  budget_ = budget;
  if (jpeg_)
    jpeg_->SetBudget(budget);
}

void TPicture::Assign(const TJPEGImage& jpeg)
{
  // The bitmap is dropped so that only the JPEG answers from now on.
  bitmap_ = QImage();
  jpeg_ = jpeg;
  if (budget_)
    jpeg_->SetBudget(budget_);
}

void TPicture::Assign(const QImage& bitmap)
{
  jpeg_.reset();
  bitmap_ = bitmap;
}

void TPicture::Clear()
{
  jpeg_.reset();
  bitmap_ = QImage();
}

bool TPicture::Empty() const
{
  return jpeg_ ? jpeg_->Empty() : bitmap_.isNull();
}

QImage TPicture::Image() const
{
  return jpeg_ ? jpeg_->Bitmap() : bitmap_;
}

int TPicture::Width() const
{
  return jpeg_ ? jpeg_->Width() : bitmap_.width();
}

int TPicture::Height() const
{
  return jpeg_ ? jpeg_->Height() : bitmap_.height();
}

bool TPicture::Draw(QPainter& p, int x, int y) const
{
  if (jpeg_)
    return jpeg_->Draw(p, x, y);
  if (bitmap_.isNull())
    return false;
  p.drawImage(QPoint(x, y), bitmap_);
  return true;
}

bool TPicture::StretchDraw(QPainter& p, const QRect& r) const
{
  if (jpeg_)
    return jpeg_->StretchDraw(p, r);
  if (bitmap_.isNull())
    return false;
  // The caller's smoothing setting is put back after the draw.
  const bool lLisse = p.testRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(r, bitmap_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, lLisse);
  return true;
}

int TImage::Width() const
{
  return (lAutoSize_ && !picture_.Empty()) ? picture_.Width() : nLarg_;
}

int TImage::Height() const
{
  return (lAutoSize_ && !picture_.Empty()) ? picture_.Height() : nHaut_;
}

void TImage::SetSize(int nLarg, int nHaut)
{
  nLarg_ = nLarg;
  nHaut_ = nHaut;
}

} // namespace lv
