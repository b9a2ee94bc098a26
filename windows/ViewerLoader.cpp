#include "windows/ViewerLoader.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "grid/FolderImageGrid.h"
#include "platform/jpeg/JPEGImage.h"

namespace lv {

namespace {

TJPEGScale Echelle(int nDiviseur)
{
  return nDiviseur >= 8 ? jsEighth : nDiviseur >= 4 ? jsQuarter : nDiviseur >= 2 ? jsHalf : jsFullSize;
}

// The loaded picture decoded, once, at full size: one that cannot be
// decoded, or whose pixels cannot be had, is a failure. Only the pixels are
// kept: the compressed data go at once, before another file is read.
TImageLue Entiere(TImage& im)
{
  TImageLue r;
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
  r.taille = img.size();
  r.lOK = true;
  return r;
}

} // namespace

TChargeurPleinEcran::TChargeurPleinEcran(std::function<void(TImageLue&)> fin, QObject* parent)
  : QObject(parent), fin_(std::move(fin))
{
  // The registry of picture types is built on its first use: on this
  // thread, before the reading thread may look into it.
  TPicture::FileFormatRegistered(QStringLiteral("jpg"));
  try {
    fil_ = std::thread(&TChargeurPleinEcran::Boucle, this);
  } catch (const std::system_error&) {
    // No thread to be had: pictures are read at the request, whole.
  }
}

TChargeurPleinEcran::~TChargeurPleinEcran()
{
  // A decode under way stops within a row of its work: a closed viewer
  // waits for no picture.
  lAbandon_.store(true, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> v(m_);
    lFin_ = true;
    attente_.reset();
  }
  cv_.notify_all();
  if (fil_.joinable())
    fil_.join();
}

void TChargeurPleinEcran::FixeFin(std::function<void(TImageLue&)> fin)
{
  fin_ = std::move(fin);
  QMetaObject::invokeMethod(this, [this] { Livre(); }, Qt::QueuedConnection);
}

void TChargeurPleinEcran::Demande(const TDemandeImage& d)
{
  if (EnCours() && d == derniere_)
    return;
  derniere_ = d;
  {
    std::lock_guard<std::mutex> v(m_);
    attente_ = d;
    nNumeroAttente_ = ++nDemandee_;
  }
  if (fil_.joinable()) {
    cv_.notify_all();
    return;
  }
  {
    std::lock_guard<std::mutex> v(m_);
    attente_.reset();
  }
  ++nLectures_;
  Remet(nDemandee_, Lit(d));
}

TImageLue TChargeurPleinEcran::Lit(const TDemandeImage& d, const std::atomic<bool>* arret)
{
  try {
    TImage im;
    bool lOK = false;
    if (d.lJPEG) {
      TJPEGImage jpeg;
      jpeg.SetArret(arret);
      lOK = jpeg.LoadFromFileWhole(d.cNomFic);
      if (lOK)
        im.Picture().Assign(jpeg);
    } else {
      bool lSauve = false;
      int32_t nType = 0;
      lOK = TFolderImageGrid::LitImage(im, d.lGrand, d.cNomFic, {}, lSauve, false, nType);
    }
    return lOK ? Entiere(im) : TImageLue();
  } catch (...) {
    // Out of memory above all; nothing may leave the reading thread.
    return TImageLue();
  }
}

void TChargeurPleinEcran::LitEtRemet(const TDemandeImage& d, uint64_t nNumero)
{
  if (!d.lJPEG || d.ecran.isEmpty()) {
    Remet(nNumero, Lit(d, &lAbandon_));
    return;
  }
  TImageLue r;
  try {
    TJPEGImage jpeg;
    jpeg.SetArret(&lAbandon_);
    if (jpeg.LoadFromFileWhole(d.cNomFic)) {
      const QSize taille(jpeg.ImageWidth(), jpeg.ImageHeight());
      const TPremierRegard p = PremierRegard(taille.width(), taille.height(), d.ecran, d.nTaille);
      if (!p.Vide()) {
        TImageLue a;
        if (p.zone.isEmpty()) {
          jpeg.SetScale(Echelle(p.nDiviseur));
          a.image = jpeg.Bitmap();
          a.rApercu = QRect(QPoint(0, 0), taille);
          jpeg.SetScale(jsFullSize);
        } else {
          a.image = jpeg.Zone(p.zone);
          a.rApercu = p.zone;
        }
        // A first look that fails leaves the whole picture to tell.
        if (!a.image.isNull()) {
          a.lOK = true;
          a.lApercu = true;
          a.taille = taille;
          if (!Remet(nNumero, std::move(a)))
            return;
        }
      }
      TImage im;
      im.Picture().Assign(jpeg);
      jpeg.Clear();
      r = Entiere(im);
    }
  } catch (...) {
    r = TImageLue();
  }
  Remet(nNumero, std::move(r));
}

bool TChargeurPleinEcran::Remet(uint64_t nNumero, TImageLue&& r)
{
  const bool lApercu = r.lApercu;
  uint64_t nRang = 0;
  {
    std::lock_guard<std::mutex> v(m_);
    // One still there belongs to an earlier request: it is dropped.
    if (pret_)
      ++nTraites_;
    pret_ = std::move(r);
    nNumeroPret_ = nNumero;
    nRang = ++nRemis_;
  }
  cvPret_.notify_all();
  // Delivered on this object's thread, never once this object is gone.
  QMetaObject::invokeMethod(this, [this] { Livre(); }, Qt::QueuedConnection);
  if (!lApercu || !fil_.joinable())
    return true;
  // The whole picture is decoded once the first look has been shown, so
  // that the picture it replaced has gone by then.
  std::unique_lock<std::mutex> v(m_);
  cv_.wait(v, [&] { return lFin_ || attente_.has_value() || nTraites_ >= nRang; });
  return !lFin_ && !attente_.has_value();
}

void TChargeurPleinEcran::Livre()
{
  if (!fin_)
    return;
  std::optional<TImageLue> r;
  uint64_t nNumero = 0;
  {
    std::lock_guard<std::mutex> v(m_);
    if (!pret_)
      return;
    r = std::move(pret_);
    pret_.reset();
    nNumero = nNumeroPret_;
  }
  if (nNumero == nDemandee_) {
    r->lSuite = nPremiereLivree_ == nNumero;
    nPremiereLivree_ = nNumero;
    if (!r->lApercu)
      nLivree_ = nNumero;
    // Nothing may leave for the event loop (the pixels of a step that
    // cannot be had are a null image, not an exception, all the same).
    try {
      fin_(*r);
    } catch (...) {
    }
  }
  // Its pixels go before the thread reads on.
  r.reset();
  {
    std::lock_guard<std::mutex> v(m_);
    ++nTraites_;
  }
  cv_.notify_all();
}

bool TChargeurPleinEcran::Attend(bool lToutes, int nMs)
{
  if (!fin_)
    return false;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, nMs));
  for (;;) {
    Livre();
    if (lToutes ? !EnCours() : !PremiereEnCours())
      return true;
    std::unique_lock<std::mutex> v(m_);
    const auto pret = [this] { return pret_.has_value() || lFin_; };
    if (nMs < 0)
      cvPret_.wait(v, pret);
    else if (!cvPret_.wait_until(v, fin, pret))
      return false;
    if (lFin_)
      return false;
  }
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
    LitEtRemet(d, nNumero);
  }
}

} // namespace lv
