/*
 * TJPEGImage holds a JPEG's compressed bytes and its header facts, decodes them at a chosen scale
 * when asked, and keeps the last bitmap together with the scale it was made at. Its data come from
 * one of three sources: bytes copied into donnees_, a view into a whole-file buffer kept alive by
 * tampon_, or the file itself, recorded in fichier_ and reopened when needed. PrendDonnees and
 * Assign reset all three sources and the cached state together. A failed decode is remembered in
 * lEchec_ until the scale changes, so repeated draws do not retry it.
 */
#include "platform/jpeg/JPEGImage.h"

#include "platform/files/ByteReader.h"
#include "platform/files/FileSystem.h"
#include "platform/jpeg/JpegCodec.h"
#include "platform/jpeg/JpegStream.h"
#include "platform/jpeg/LargeImages.h"
#include "platform/jpeg/Picture.h"

#include <QIODevice>
#include <QPainter>

namespace lv {

namespace {

int Diviseur(TJPEGScale e)
{
  // The scale's enum value is the power of two: a value of 3 gives a divisor of 8.
  return 1 << static_cast<int>(e);
}

// libjpeg's output size at 1/d: rounded up.
int Reduit(int n, TJPEGScale e)
{
  const int d = Diviseur(e);
  // Rounds up: a width of 1001 at divisor 8 gives (1001 + 7) / 8 = 126. The 64-bit sum keeps a
  // width near INT_MAX from overflowing.
  return static_cast<int>((int64_t(n) + d - 1) / d);
}

} // namespace

// Data left in their file: the file, which file it was, and the bytes from
// the start of the data to the end of the file.
struct TJPEGImage::TFichierDonnees {
  QString cChemin;
  TLecteurOctets::TIdentite identite;
  uint64_t nDebut = 0;
  uint64_t nTaille = 0;
};

void TJPEGImage::PrendDonnees(const QByteArray& octets, const jpeg::TEnTete& e)
{
  donnees_ = octets;
  tampon_.reset();
  fichier_.reset();
  nLarg_ = e.nLarg;
  nHaut_ = e.nHaut;
  // A single colour component means a grey picture.
  lGris_ = e.nComposantes == 1;
  lProgressif_ = e.lProgressif;
  bitmap_ = QImage();
  lEchec_ = false;
  lIncomplet_ = false;
  lDecodeeAuChargement_ = false;
}

bool TJPEGImage::LoadFromFile(const QString& cChemin)
{
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(cChemin);
  return f && LoadFromReader(*f, f->Taille());
}

bool TJPEGImage::LoadFromFileWhole(const QString& cChemin)
{
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(cChemin);
  return f && LoadFromReaderWhole(*f);
}

bool TJPEGImage::LoadFromReaderWhole(TLecteurOctets& f)
{
  const uint64_t nTaille = f.Taille();
  jpeg::TEnTete e;
  // A file that is no JPEG gets no buffer of its size.
  if (nTaille > kOctetsMax || !f.Place(0) || !jpeg::LitEnTeteSeul(f, nTaille, kPixelsMax, e))
    return false;
  // A file cut short since it was opened, or a read error: what the
  // buffer would hold past them was never read.
  std::shared_ptr<uint8_t> tampon = NouveauTampon(size_t(nTaille));
  // Reading the header alone first means that only a file with a valid header gets a buffer as
  // large as the file.
  if (!tampon || !f.Lit(tampon.get(), nTaille))
    return false;
  const char* p = reinterpret_cast<const char*>(tampon.get());
  uint64_t nLong = 0;
  if (!jpeg::LitDonneesTenues(QByteArray::fromRawData(p, qsizetype(nTaille)), kPixelsMax, nLong, e))
    return false;
  // The data are only a raw view of the first nLong bytes of the buffer. tampon_ is set after
  // PrendDonnees, which clears it, so that it keeps those bytes alive.
  PrendDonnees(QByteArray::fromRawData(p, qsizetype(nLong)), e);
  tampon_ = std::move(tampon);
  return true;
}

bool TJPEGImage::LoadFromFileDeferred(const QString& cChemin)
{
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(cChemin);
  if (!f)
    return false;
  // Small files are read whole at once; only larger ones are left in their file.
  if (f->Taille() <= kOctetsDifferes)
    return LoadFromReader(*f, f->Taille());
  jpeg::TEnTete e;
  // The header is checked now, so a bad file fails at load and not later at decode.
  if (f->Taille() > kOctetsMax || !jpeg::LitEnTeteSeul(*f, f->Taille(), kPixelsMax, e))
    return false;
  auto fichier = std::make_shared<TFichierDonnees>();
  fichier->cChemin = cChemin;
  fichier->identite = f->Identite();
  fichier->nTaille = f->Taille();
  // Empty donnees_ together with a set fichier_ is what marks the data as deferred.
  PrendDonnees(QByteArray(), e);
  fichier_ = std::move(fichier);
  return true;
}

std::unique_ptr<TLecteurOctets> TJPEGImage::OuvreDonnees() const
{
  if (!fichier_)
    return nullptr;
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(fichier_->cChemin);
  // The reopened file is accepted only when its identity matches the one recorded at load, so a
  // file replaced since then is not decoded as this picture.
  if (!f || !(f->Identite() == fichier_->identite) || !f->Place(fichier_->nDebut))
    return nullptr;
  return f;
}

const QByteArray& TJPEGImage::Data() const
{
  // Handed out, the data must hold their own bytes.
  if (tampon_) {
    // Detaching copies the bytes out of the shared buffer, so the array handed out stays valid
    // after tampon_ is released.
    donnees_.detach();
    tampon_.reset();
  }
  // Deferred data are read on the first call and kept. A failed read leaves donnees_ empty, so the
  // next call tries again.
  if (donnees_.isEmpty() && fichier_) {
    jpeg::TEnTete e;
    QByteArray octets;
    if (std::unique_ptr<TLecteurOctets> f = OuvreDonnees())
      if (jpeg::LitDonnees(*f, fichier_->nTaille, kPixelsMax, octets, e))
        donnees_ = octets;
  }
  return donnees_;
}

bool TJPEGImage::LoadFromStream(QIODevice& flux, qint64 nTaille)
{
  if (nTaille < 0 || uint64_t(nTaille) > kOctetsMax || !flux.isReadable())
    return false;
  // Never allocate more than the stream can give.
  if (!flux.isSequential() && nTaille > flux.size() - flux.pos())
    return false;
  const QByteArray octets = flux.read(nTaille);
  // A short read is rejected instead of parsing a truncated picture.
  return octets.size() == nTaille && LoadFromData(octets);
}

bool TJPEGImage::LoadFromReader(TLecteurOctets& f, uint64_t nTaille)
{
  QByteArray octets;
  jpeg::TEnTete e;
  if (nTaille > kOctetsMax || !jpeg::LitDonnees(f, nTaille, kPixelsMax, octets, e))
    return false;
  PrendDonnees(octets, e);
  return true;
}

bool TJPEGImage::LoadFromReaderDecoded(TLecteurOctets& f, uint64_t nTaille)
{
  // Above kDecodeTenuMax, the data are loaded and then decoded in a separate step. Smaller data
  // are read and decoded in one pass with the budget.
  if (nTaille > jpeg::kDecodeTenuMax) {
    if (!LoadFromReader(f, nTaille))
      return false;
    SetScale(jsFullSize);
    if (!Decode())
      return false;
  } else {
    QByteArray octets;
    jpeg::TEnTete e;
    QImage img;
    bool lIncomplet = false;
    if (!jpeg::LitEtDecode(f, nTaille, kPixelsMax, kMemoireMax, 1, budget_, octets, e, img, &lIncomplet))
      return false;
    PrendDonnees(octets, e);
    echelle_ = jsFullSize;
    bitmap_ = img;
    echelleBitmap_ = jsFullSize;
    lIncomplet_ = lIncomplet;
  }
  // Set in both branches after PrendDonnees has cleared the flag.
  lDecodeeAuChargement_ = true;
  return true;
}

bool TJPEGImage::LoadFromData(const QByteArray& octets)
{
  std::unique_ptr<TLecteurOctets> f = TLecteurOctets::DeMemoire(octets);
  return LoadFromReader(*f, f->Taille());
}

bool TJPEGImage::Assign(const QImage& bitmap)
{
  QByteArray octets;
  if (!jpeg::Encode(bitmap, kQualite, octets))
    return false;
  donnees_ = octets;
  tampon_.reset();
  fichier_.reset();
  nLarg_ = bitmap.width();
  nHaut_ = bitmap.height();
  lGris_ = false;
  lProgressif_ = false;
  echelle_ = jsFullSize;
  // The kept bitmap is always RGB32, whatever format the given image had.
  bitmap_ = bitmap.convertToFormat(QImage::Format_RGB32);
  echelleBitmap_ = jsFullSize;
  lEchec_ = false;
  lIncomplet_ = false;
  lDecodeeAuChargement_ = false;
  return true;
}

bool TJPEGImage::SaveToFile(const QString& cChemin) const
{
  // Written aside and renamed, so a failed write leaves no half file.
  return !Data().isEmpty() && EcritFichierEntier(cChemin, donnees_, ".lv-jpeg-");
}

bool TJPEGImage::SaveToStream(QIODevice& flux) const
{
  // Data() is called first so that buffered or deferred bytes are in donnees_ before they are
  // written; the save succeeds only when every byte is written.
  return !Data().isEmpty() && flux.write(donnees_) == donnees_.size();
}

void TJPEGImage::Clear()
{
  *this = TJPEGImage();
}

void TJPEGImage::SetScale(TJPEGScale echelle)
{
  // A scale outside jsFullSize to jsEighth becomes full size.
  if (echelle < jsFullSize || echelle > jsEighth)
    echelle = jsFullSize;
  if (echelle != echelle_) {
    echelle_ = echelle;
    // A new scale clears the remembered failure, so a smaller scale that may fit in memory is
    // tried.
    lEchec_ = false;
  }
}

int TJPEGImage::Width() const
{
  return Reduit(nLarg_, echelle_);
}

int TJPEGImage::Height() const
{
  return Reduit(nHaut_, echelle_);
}

bool TJPEGImage::Decode() const
{
  if (Empty())
    return false;
  // The cached bitmap is reused only when it was made at the current scale.
  if (!bitmap_.isNull() && echelleBitmap_ == echelle_)
    return true;
  if (lEchec_)
    return false;
  QImage img;
  bool lOK;
  bool lIncomplet = false;
  if (!donnees_.isEmpty()) {
    lOK = jpeg::Decode(donnees_, Diviseur(echelle_), kPixelsMax, kMemoireMax, img, budget_, &lIncomplet, arret_);
  } else {
    // Deferred data are decoded straight from the reopened file; donnees_ is not filled for this.
    std::unique_ptr<TLecteurOctets> f = OuvreDonnees();
    lOK = f && jpeg::Decode(*f, fichier_->nTaille, Diviseur(echelle_), kPixelsMax, kMemoireMax, img, budget_,
                            &lIncomplet, arret_);
  }
  if (!lOK) {
    lEchec_ = true;
    return false;
  }
  bitmap_ = img;
  echelleBitmap_ = echelle_;
  lIncomplet_ = lIncomplet;
  return true;
}

QImage TJPEGImage::Zone(const QRect& r) const
{
  QImage img;
  // A region is always decoded from bytes in memory, so deferred data are first loaded through
  // Data().
  if (Empty() || !jpeg::DecodeZone(donnees_.isEmpty() ? Data() : donnees_, r, kPixelsMax, kMemoireMax, img, arret_))
    return QImage();
  return img;
}

QImage TJPEGImage::Bitmap() const
{
  return Decode() ? bitmap_ : QImage();
}

bool TJPEGImage::Draw(QPainter& p, int x, int y) const
{
  if (!Decode())
    return false;
  p.drawImage(QPoint(x, y), bitmap_);
  return true;
}

bool TJPEGImage::StretchDraw(QPainter& p, const QRect& r) const
{
  if (!Decode())
    return false;
  const bool lLisse = p.testRenderHint(QPainter::SmoothPixmapTransform);
  // Smoothing is forced on for the stretched draw, and the painter's earlier setting is restored
  // afterwards.
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(r, bitmap_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, lLisse);
  return true;
}

bool TJPEGImage::ChargePicture(const QString& cChemin, TPicture& dest)
{
  TJPEGImage jpeg;
  // The picture's LectureDifferee setting decides whether the data stay in their file or are read
  // now.
  if (!(dest.LectureDifferee() ? jpeg.LoadFromFileDeferred(cChemin) : jpeg.LoadFromFile(cChemin)))
    return false;
  dest.Assign(jpeg);
  return true;
}

} // namespace lv
