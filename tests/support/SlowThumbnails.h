#pragma once
// Thumbnail makers that make a reading last: each image made as the program
// makes it after a pause, and at one image (counted over every worker) an
// action of the test's run first on the worker's thread, while the
// user-interface thread is inside the reading.
#include <atomic>
#include <functional>

namespace lv::test {

class TFabriquesLentes {
public:
  // In force for the object's life, with a single worker, so that the
  // images come in file order.
  TFabriquesLentes(int nPauseMs, int nImage, std::function<void()> action);
  ~TFabriquesLentes();
  TFabriquesLentes(const TFabriquesLentes&) = delete;
  TFabriquesLentes& operator=(const TFabriquesLentes&) = delete;
  // Images begun so far.
  int Commencees() const { return nCommencees_; }
  bool ActionFaite() const { return lFaite_; }

private:
  class TFabrique;
  int nPauseMs_;
  int nImage_;
  std::function<void()> action_;
  std::atomic<int> nCommencees_{0};
  std::atomic<bool> lFaite_{false};
};

} // namespace lv::test
