#pragma once
// The picture and the image holder of the class library, as plain classes
// (no widgets). A picture holds either a JPEG image (its compressed data
// shared with the copies) or a bitmap. Loading by file name picks the picture
// class by the file's extension through a registry of picture types.

#include "platform/jpeg/JPEGImage.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace lv {

class TPicture {
public:
  // A picture-type loader: reads the file into dest; false (dest unchanged)
  // when the file is not readable as that type.
  using TChargeur = bool (*)(const QString& cChemin, TPicture& dest);

  TPicture() = default;
  // Copies share a JPEG's compressed data and a bitmap's pixels (copy on
  // write); the scale of a copied JPEG is the copy's own.
  TPicture(const TPicture&) = default;
  TPicture& operator=(const TPicture&) = default;

  // Loading by file name: the loader registered for the extension (what
  // follows the last '.' of the file name, in any case). False, and the
  // picture unchanged, for an unregistered extension or a failed load.
  bool LoadFromFile(const QString& cChemin);
  // With it set, a large JPEG loaded by file name keeps its data in the file
  // and reads them each time it is decoded (TJPEGImage::LoadFromFileDeferred),
  // so a picture that is decoded once, at a reduced scale, never holds the
  // whole compressed photograph. Off by default; copies take it along.
  void SetLectureDifferee(bool l) { lLectureDifferee_ = l; }
  bool LectureDifferee() const { return lLectureDifferee_; }
  // With it set, every JPEG image this picture takes (loaded by file name or
  // assigned) decodes within that memory budget. None by default; copies
  // take it along.
  void SetBudget(TBudgetDecodage* budget);
  TBudgetDecodage* Budget() const { return budget_; }

  void Assign(const TJPEGImage& jpeg);
  void Assign(const QImage& bitmap);
  void Clear();

  bool Empty() const;
  bool EstJPEG() const { return jpeg_.has_value(); }
  // The JPEG image, or null when the picture is a bitmap or empty; through
  // it a caller sets the decoding scale.
  TJPEGImage* JPEG() { return jpeg_ ? &*jpeg_ : nullptr; }
  const TJPEGImage* JPEG() const { return jpeg_ ? &*jpeg_ : nullptr; }
  // The bitmap (null when the picture is a JPEG image or empty).
  const QImage& Bitmap() const { return bitmap_; }
  // What the picture shows, decoded: the bitmap, or the JPEG decoded at its
  // scale (null when decoding fails or the picture is empty).
  QImage Image() const;

  // Size of what is drawn: a JPEG's follows its scale.
  int Width() const;
  int Height() const;

  // False, and nothing drawn, when the picture is empty or cannot be decoded.
  bool Draw(QPainter& p, int x, int y) const;
  bool StretchDraw(QPainter& p, const QRect& r) const;

  // The registry of picture types (extensions without the dot, any case).
  // "jpg" and "jpeg" belong to the JPEG image class from the start; other
  // types are added by the program's start-up steps. It is changed only
  // while no folder is being read (the start-up steps, tests): the loading
  // by file name reads it on every worker at once.
  static void RegisterFileFormat(const QString& cExtension, const QString& cDescription, TChargeur chargeur);
  static void UnregisterFileFormat(const QString& cExtension);
  static bool FileFormatRegistered(const QString& cExtension);
  static QString FileFormatDescription(const QString& cExtension);

private:
  std::optional<TJPEGImage> jpeg_;
  QImage bitmap_;
  bool lLectureDifferee_ = false;
  TBudgetDecodage* budget_ = nullptr;
};

// An image holder: a picture with automatic sizing. With AutoSize (the
// default) its size is its picture's; an empty picture leaves the size last
// set.
class TImage {
public:
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }

  bool AutoSize() const { return lAutoSize_; }
  void SetAutoSize(bool l) { lAutoSize_ = l; }

  int Width() const;
  int Height() const;
  void SetSize(int nLarg, int nHaut);

  // Draws the picture at its own size with its top-left corner at (x, y).
  bool Draw(QPainter& p, int x, int y) const { return picture_.Draw(p, x, y); }

private:
  TPicture picture_;
  bool lAutoSize_ = true;
  int nLarg_ = 0;
  int nHaut_ = 0;
};

// Extension of a path as picture types are registered: what follows the last
// '.' of the part after the last '/', in lower case; empty when none.
QString ExtensionPicture(const QString& cChemin);

} // namespace lv
