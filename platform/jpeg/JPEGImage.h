#pragma once
// The JPEG image class, on libjpeg's own API. Loading reads only the header
// (size, greyscale, progressive); the pixels are decoded when the picture is
// first drawn or asked for, at the scale in force then, and cached. Copies
// share the compressed data (and the decoded bitmap, until either changes).
//
// libjpeg's fatal errors come back as a false result; its warnings (truncated
// or slightly damaged data) still give a picture. Nothing here throws.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

class QIODevice;
class QPainter;

namespace lv {

namespace jpeg {
struct TEnTete;
}
class TBudgetDecodage;
class TLecteurOctets;
class TPicture;

// Decoding scale: libjpeg's output scaling 1/1, 1/2, 1/4, 1/8.
enum TJPEGScale { jsFullSize = 0, jsHalf = 1, jsQuarter = 2, jsEighth = 3 };

class TJPEGImage {
public:
  // A header that claims more pixels than this is refused before anything
  // is allocated for it.
  static constexpr uint64_t kPixelsMax = 100'000'000;
  // Cap on libjpeg's own working memory, derived from kPixelsMax so that
  // every picture whose header is accepted can be decoded: a progressive
  // picture keeps every coefficient of the whole image (2 bytes each) for
  // each of its components, at most four (CMYK) at full resolution; the rest
  // (padding to whole blocks and MCUs, row buffers, tables) stays within
  // the 64 MB added. A file whose layout needs more fails to decode, cleanly.
  static constexpr long kMemoireMax = long(kPixelsMax * 4 * 2 + 64ull * 1024 * 1024);
  // Compressed data beyond this size are refused before they are read: even
  // a 100-Mpixel photograph at the best quality is far smaller.
  static constexpr uint64_t kOctetsMax = 512ull * 1024 * 1024;
  // Quality of every JPEG this class writes (baseline).
  static constexpr int kQualite = 90;

  TJPEGImage() = default;
  // Copies share the compressed data; nothing is decoded by a copy.
  TJPEGImage(const TJPEGImage&) = default;
  TJPEGImage& operator=(const TJPEGImage&) = default;

  // Loading: takes the compressed data and reads the header only. False
  // (and the image left as it was) when the data cannot be had or the
  // header cannot be read.
  bool LoadFromFile(const QString& cChemin);
  // Exactly nTaille bytes from the current position; false when fewer remain.
  bool LoadFromStream(QIODevice& flux, qint64 nTaille);
  // The JPEG in the next nTaille bytes of the reader (false when fewer
  // remain). Its start and its header are checked before the rest is
  // read, and the data stop at its end-of-image marker: a file that is no
  // JPEG costs a few bytes, and what trails the picture is never read.
  bool LoadFromReader(TLecteurOctets& f, uint64_t nTaille);
  bool LoadFromData(const QByteArray& octets);
  // LoadFromReader and Decode at full size in one: data of a few dozen
  // kilobytes (an embedded thumbnail) are read in one step and decoded as
  // they are taken, their header read once. False when either fails (the
  // image is then of no use); DecodageIncomplet as after Decode. The image
  // says so after (DecodeeAuChargement), until it takes other data.
  bool LoadFromReaderDecoded(TLecteurOctets& f, uint64_t nTaille);
  bool DecodeeAuChargement() const { return lDecodeeAuChargement_; }
  // Like LoadFromFile, but a file of more than kOctetsDifferes bytes keeps
  // its data there: only its header is read now, and the data are read in
  // small steps each time the picture is decoded, from the file as it was
  // at this load (one changed or replaced since fails to decode). Data()
  // reads them whole when asked. Smaller files are loaded at once.
  bool LoadFromFileDeferred(const QString& cChemin);
  static constexpr uint64_t kOctetsDifferes = 1024 * 1024;
  // Like LoadFromFile, for a picture decoded at once (the viewer's): once
  // its header is read, the file is read whole in one step into a buffer of
  // the large pictures' memory, and decoded from there. What follows its
  // end-of-image marker is kept in that buffer, though never used.
  bool LoadFromFileWhole(const QString& cChemin);
  // The same from a reader opened on the file, of the size it had then: a
  // file cut short since, or a read error, fails to load.
  bool LoadFromReaderWhole(TLecteurOctets& f);

  // Takes a bitmap: encodes it (baseline, quality kQualite) and keeps the
  // bitmap as the full-size decoded picture. False for a null bitmap or when
  // encoding fails.
  bool Assign(const QImage& bitmap);

  // Writes the compressed data as they are (for an assigned bitmap, its
  // encoding). False when empty or when the file cannot be written.
  bool SaveToFile(const QString& cChemin) const;
  bool SaveToStream(QIODevice& flux) const;
  // The compressed data (read from the file first when they were left
  // there; empty when that fails).
  const QByteArray& Data() const;

  bool Empty() const { return donnees_.isEmpty() && !fichier_; }
  void Clear();

  TJPEGScale Scale() const { return echelle_; }
  void SetScale(TJPEGScale echelle);
  // Size at the current scale (what decoding gives: ceil(size / divisor)).
  int Width() const;
  int Height() const;
  // Size of the full picture, as its header gives it.
  int ImageWidth() const { return nLarg_; }
  int ImageHeight() const { return nHaut_; }
  bool Grayscale() const { return lGris_; }
  bool ProgressiveEncoding() const { return lProgressif_; }

  // Decodes at the current scale unless already decoded there. False when
  // empty or when libjpeg gives up; a failed decoding is not retried until
  // the data or the scale change.
  bool Decode() const;
  // After a decoding that succeeded: libjpeg met missing data before the
  // last row (the file was cut inside its picture, a scan ended short), so
  // part of the picture is grey. False for an assigned bitmap.
  bool DecodageIncomplet() const { return lIncomplet_; }

  // The memory budget the decoding takes its memory from (none: taken
  // freely); copies take it along.
  void SetBudget(TBudgetDecodage* budget) { budget_ = budget; }
  TBudgetDecodage* Budget() const { return budget_; }
  // With it set, a decoding stops, and fails, soon after *arret is set
  // (from any thread): its picture is no longer wanted. The flag outlives
  // every decoding of this image and its copies, which take it along.
  void SetArret(const std::atomic<bool>* arret) { arret_ = arret; }
  // The decoded picture (Format_RGB32), decoding first when needed; a null
  // image when decoding fails.
  QImage Bitmap() const;

  // The part r of the full-size picture decoded alone, whatever the scale:
  // the pixels a whole decode has there, for a fraction of its work when
  // the part is small. Nothing is kept; a null image when r holds none of
  // the picture or decoding fails.
  QImage Zone(const QRect& r) const;

  // Draw at (x, y) at the current scale's size, or stretched over r
  // (smoothly). False, and nothing drawn, when decoding fails.
  bool Draw(QPainter& p, int x, int y) const;
  bool StretchDraw(QPainter& p, const QRect& r) const;

  // The loader of this class for the picture registry, which holds "jpg"
  // and "jpeg" from its first use: the file's data become a JPEG image in
  // dest (dest unchanged on failure).
  static bool ChargePicture(const QString& cChemin, TPicture& dest);

private:
  // Data whose header has been read (as e).
  void PrendDonnees(const QByteArray& octets, const jpeg::TEnTete& e);
  struct TFichierDonnees;
  // A reader on the file of data left there, positioned at their start;
  // null when the file is gone or no longer the one loaded.
  std::unique_ptr<TLecteurOctets> OuvreDonnees() const;

  // The data, or, when they were left in their file, where they are.
  mutable QByteArray donnees_;
  // The buffer whose bytes donnees_ shows without holding them (a file
  // read whole), shared by the copies; none once they hold their own.
  mutable std::shared_ptr<const uint8_t> tampon_;
  std::shared_ptr<const TFichierDonnees> fichier_;
  int nLarg_ = 0;
  int nHaut_ = 0;
  bool lGris_ = false;
  bool lProgressif_ = false;
  TJPEGScale echelle_ = jsFullSize;

  mutable QImage bitmap_;
  mutable TJPEGScale echelleBitmap_ = jsFullSize;
  mutable bool lEchec_ = false;
  mutable bool lIncomplet_ = false;
  bool lDecodeeAuChargement_ = false;
  TBudgetDecodage* budget_ = nullptr;
  const std::atomic<bool>* arret_ = nullptr;
};

} // namespace lv
