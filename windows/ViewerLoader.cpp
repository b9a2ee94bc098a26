#include "windows/ViewerLoader.h"

#include <system_error>

#include "grid/FolderImageGrid.h"
#include "platform/JPEGImage.h"

namespace lv {

TChargeurPleinEcran::TChargeurPleinEcran(std::function<void(TImageLue&)> fin, QObject* parent)
  : QObject(parent), fin_(std::move(fin))
{
  // The registry of picture types is built on its first use: on this
  // thread, before the reading thread may look into it.
  TPicture::FileFormatRegistered(QStringLiteral("jpg"));
  try {
    fil_ = std::thread(&TChargeurPleinEcran::Boucle, this);
  } catch (const std::system_error&) {
    // No thread to be had: pictures are read at the request.
  }
}

TChargeurPleinEcran::~TChargeurPleinEcran()
{
  {
    std::lock_guard<std::mutex> v(m_);
    lFin_ = true;
    attente_.reset();
  }
  cv_.notify_one();
  if (fil_.joinable())
    fil_.join();
}

void TChargeurPleinEcran::Demande(const TDemandeImage& d)
{
  {
    std::lock_guard<std::mutex> v(m_);
    attente_ = d;
    nNumeroAttente_ = ++nDemandee_;
  }
  if (fil_.joinable()) {
    cv_.notify_one();
    return;
  }
  const uint64_t nNumero = nDemandee_;
  attente_.reset();
  ++nLectures_;
  TImageLue r = Lit(d);
  QMetaObject::invokeMethod(
      this, [this, nNumero, r = std::move(r)]() mutable { Livre(nNumero, r); }, Qt::QueuedConnection);
}

TImageLue TChargeurPleinEcran::Lit(const TDemandeImage& d)
{
  TImageLue r;
  try {
    TImage im;
    bool lOK = false;
    if (d.lJPEG) {
      TJPEGImage jpeg;
      lOK = jpeg.LoadFromFile(d.cNomFic);
      if (lOK)
        im.Picture().Assign(jpeg);
    } else {
      bool lSauve = false;
      int32_t nType = 0;
      lOK = TFolderImageGrid::LitImage(im, d.lGrand, d.cNomFic, {}, lSauve, false, nType);
    }
    if (!lOK)
      return r;
    // Decoded here, once, at full size: a picture that cannot be decoded,
    // or whose pixels cannot be had, is a failure. Only the pixels are
    // kept: the compressed data go at once, before another file is read.
    QImage img = im.Picture().Image();
    im.Picture().Clear();
    if (img.isNull())
      return r;
    const QImage::Format f = img.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied)
      img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (img.isNull())
      return r;
    r.picture.Assign(img);
    r.image = img;
    r.lOK = true;
  } catch (...) {
    // Out of memory above all; nothing may leave the reading thread.
    r = TImageLue();
  }
  return r;
}

void TChargeurPleinEcran::Boucle()
{
  for (;;) {
    TDemandeImage d;
    uint64_t nNumero = 0;
    {
      std::unique_lock<std::mutex> v(m_);
      cv_.wait(v, [this] { return lFin_ || attente_.has_value(); });
      if (lFin_)
        return;
      d = std::move(*attente_);
      attente_.reset();
      nNumero = nNumeroAttente_;
    }
    ++nLectures_;
    TImageLue r = Lit(d);
    // Handed to this object's thread; dropped there when a later request
    // was made meanwhile, and never run once this object is gone.
    QMetaObject::invokeMethod(
        this, [this, nNumero, r = std::move(r)]() mutable { Livre(nNumero, r); }, Qt::QueuedConnection);
  }
}

void TChargeurPleinEcran::Livre(uint64_t nNumero, TImageLue& r)
{
  if (nNumero != nDemandee_)
    return;
  nLivree_ = nNumero;
  if (fin_)
    fin_(r);
}

} // namespace lv
