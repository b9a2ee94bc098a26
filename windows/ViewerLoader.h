#pragma once
// The full-screen viewer's reading of pictures: one thread of its own reads
// and decodes the asked picture at full size while the window stays
// responsive. A request replaces the one still waiting, and only the result
// of the last request is delivered (those it overtook are dropped), so
// going through a folder faster than its pictures decode never queues
// decodes: at most the one under way and the last one asked.
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Picture.h"

namespace lv {

struct TDemandeImage {
  QString cNomFic;
  bool lJPEG = true;   // the whole file; otherwise the picture loader's preview
  bool lGrand = true;  // the large preview (the loader's own choice otherwise)
};

struct TImageLue {
  bool lOK = false;
  TPicture picture;    // as loaded, decoded
  QImage image;        // the decoded picture, 32 bits per pixel
};

class TChargeurPleinEcran : public QObject {
public:
  // fin runs on this object's thread, once per delivered result.
  explicit TChargeurPleinEcran(std::function<void(TImageLue&)> fin, QObject* parent = nullptr);
  // Waits for a decode under way; nothing is delivered afterwards.
  ~TChargeurPleinEcran() override;

  void Demande(const TDemandeImage& d);
  // A request not yet delivered.
  bool EnCours() const { return nDemandee_ != nLivree_; }
  // Pictures the thread has begun to read since it started.
  int NbLectures() const { return nLectures_.load(); }

  // What the thread does with a request; also for callers that need the
  // same reading at once.
  static TImageLue Lit(const TDemandeImage& d);

private:
  void Boucle();
  void Livre(uint64_t nNumero, TImageLue& r);

  std::function<void(TImageLue&)> fin_;
  std::mutex m_;
  std::condition_variable cv_;
  std::optional<TDemandeImage> attente_;
  uint64_t nNumeroAttente_ = 0;
  bool lFin_ = false;
  uint64_t nDemandee_ = 0;   // on this object's thread only
  uint64_t nLivree_ = 0;
  std::atomic<int> nLectures_{0};
  std::thread fil_;
};

} // namespace lv
