/*
 * Installs, for the object's life, a thumbnail maker that delays each image and runs the test's
 * action once, at the image numbered nImage_. Counters and settings live in the owning
 * TFabriquesLentes, which every maker it creates refers to. The destructor passes nullptr and 0,
 * in reverse order of the constructor.
 */
#include "SlowThumbnails.h"

#include <chrono>
#include <thread>

#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"

namespace lv::test {

class TFabriquesLentes::TFabrique : public TFabriqueVignettes {
public:
  explicit TFabrique(TFabriquesLentes& f) : f_(f) {}
  std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
      const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate) override
  {
    // The atomic post-increment lets only one call see nImage_, counting from 0, so the action
    // runs once, before that image's pause.
    if (f_.nCommencees_++ == f_.nImage_ && f_.action_) {
      f_.action_();
      f_.lFaite_ = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(f_.nPauseMs_));
    return TFabriqueVignettes::Fabrique(p, volume, cChemin, cNomFic, nTaille, nDate);
  }

private:
  TFabriquesLentes& f_;
};

TFabriquesLentes::TFabriquesLentes(int nPauseMs, int nImage, std::function<void()> action)
  : nPauseMs_(nPauseMs), nImage_(nImage), action_(std::move(action))
{
  // The single worker is set before the factory goes in.
  FixeNbOuvriersVignettes(1);
  RemplaceCreateurFabriques([this] { return std::make_unique<TFabrique>(*this); });
}

TFabriquesLentes::~TFabriquesLentes()
{
  RemplaceCreateurFabriques(nullptr);
  FixeNbOuvriersVignettes(0);
}

} // namespace lv::test
