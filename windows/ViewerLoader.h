#pragma once
// The full-screen viewer's reading of pictures: one thread of its own reads
// and decodes the asked picture while the window stays responsive. A large
// JPEG is first decoded as little as the screen needs (reduced, or at 100 %
// only the part the screen shows), handed over, then decoded whole and
// handed over again. A request replaces the one still waiting, and only the
// results of the last request are delivered (those it overtook are
// dropped, and their whole picture is not decoded once its first look is
// overtaken), so going through a folder faster than its pictures decode
// never queues decodes: at most the one under way and the last one asked.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/jpeg/Picture.h"
#include "windows/ViewerSteps.h"

namespace lv {

struct TDemandeImage {
  QString cNomFic;
  bool lJPEG = true;   // the whole file; otherwise the picture loader's preview
  bool lGrand = true;  // the large preview (the loader's own choice otherwise)
  // The screen (in its pixels) and the zoom step selected, for a first look
  // at a large JPEG; none without a screen.
  QSize ecran;
  int nTaille = kDerniereTaille;

  bool operator==(const TDemandeImage&) const = default;
};

struct TImageLue {
  bool lOK = false;
  // A first look: the whole picture follows (or its failure).
  bool lApercu = false;
  // It follows the first look delivered for the same request.
  bool lSuite = false;
  QSize taille;        // the whole picture's
  TPicture picture;    // the whole picture, as loaded, decoded
  // The whole picture decoded (32 bits per pixel), or the first look's
  // pixels: the part rApercu of the whole, scaled to the image's size.
  QImage image;
  QRect rApercu;
};

class TChargeurPleinEcran : public QObject {
public:
  // fin runs on this object's thread, once per delivered result; without it
  // the results wait until it is given.
  explicit TChargeurPleinEcran(std::function<void(TImageLue&)> fin = {}, QObject* parent = nullptr);
  // Stops a decode under way and waits for it to end (a row of its work);
  // nothing is delivered afterwards.
  ~TChargeurPleinEcran() override;

  void FixeFin(std::function<void(TImageLue&)> fin);
  // A request equal to the one still on its way changes nothing.
  void Demande(const TDemandeImage& d);
  // The last request's whole picture (or its failure) not yet delivered.
  bool EnCours() const { return nDemandee_ != nLivree_; }
  // The last request's first result not yet delivered.
  bool PremiereEnCours() const { return nDemandee_ != nPremiereLivree_; }
  // Delivers here, as they come, the last request's results until the first
  // (lToutes false) or the last of them has been delivered, for at most nMs
  // ms (no limit when negative); false when the time ran out first. Only
  // once the function to deliver to is given.
  bool Attend(bool lToutes, int nMs = -1);
  // Pictures the thread has begun to read since it started.
  int NbLectures() const { return nLectures_.load(); }

  // The whole picture as the thread reads it, at once; a JPEG's decode
  // stops, failing, once *arret is set.
  static TImageLue Lit(const TDemandeImage& d, const std::atomic<bool>* arret = nullptr);

private:
  void Boucle();
  // Reads the request's results and hands them over one by one.
  void LitEtRemet(const TDemandeImage& d, uint64_t nNumero);
  // Hands a result over to this object's thread; for a first look, true
  // once it has been delivered there, false when a later request or the end
  // came first.
  bool Remet(uint64_t nNumero, TImageLue&& r);
  void Livre();

  std::function<void(TImageLue&)> fin_;
  std::mutex m_;
  std::condition_variable cv_;      // requests and the hand-over, for the thread
  std::condition_variable cvPret_;  // results, for this object's thread
  std::optional<TDemandeImage> attente_;
  uint64_t nNumeroAttente_ = 0;
  bool lFin_ = false;
  // A result handed over and not yet delivered, and its request's number.
  std::optional<TImageLue> pret_;
  uint64_t nNumeroPret_ = 0;
  uint64_t nRemis_ = 0;     // results handed over
  uint64_t nTraites_ = 0;   // of those, delivered or dropped
  // On this object's thread only.
  TDemandeImage derniere_;
  uint64_t nDemandee_ = 0;
  uint64_t nLivree_ = 0;
  uint64_t nPremiereLivree_ = 0;
  std::atomic<int> nLectures_{0};
  // Set as this object goes: the decode under way stops.
  std::atomic<bool> lAbandon_{false};
  std::thread fil_;
};

} // namespace lv
