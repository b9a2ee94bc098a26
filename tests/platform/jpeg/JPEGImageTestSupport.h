#pragma once
// What the JPEG image class's test files share: a picture whose every
// coefficient counts, the start of the coded data, the ways of loading a
// file, filler that makes a file large.
#include "platform/jpeg/JPEGImage.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

namespace lv::test {

inline QColor Centre(const QImage& img)
{
  return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Colours that change from pixel to pixel, so that every coefficient of
// every block counts, and the halved colour planes' smoothing differs
// wherever a pixel lacks its neighbours.
inline QImage ImageDetaillee(int nLarg, int nHaut)
{
  QImage src(nLarg, nHaut, QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      src.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * x / 5 + y) & 255, ((y * 5) ^ x) & 255));
  return src;
}

// Where the first scan's coded data begin: after its SOS segment.
inline qsizetype DebutDesDonnees(const QByteArray& jpeg)
{
  const qsizetype i = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  return i < 0 ? -1 : i + 2 + ((uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]));
}

// A way of loading a file.
struct TChargement {
  const char* nom;
  bool (TJPEGImage::*charge)(const QString&);
};

// The JPEG with segments of filler after its start-of-image marker, so that
// its file passes nOctets bytes however small the picture is.
inline QByteArray AvecRemplissage(const QByteArray& jpeg, qsizetype nOctets)
{
  QByteArray r = jpeg.left(2);
  for (int i = 0; r.size() < nOctets; ++i)
    r += QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFD, char('a' + i % 26));
  return r + jpeg.mid(2);
}

} // namespace lv::test
