#pragma once
// The pack's scroll bars and painting brought up to date at once when a
// reading ends, on every way out, an exception included, as the end of a
// suspension of its painting does.
#include "platform/widgets/TsGrid.h"

namespace lv {

class TPackAJourALaFin {
public:
  explicit TPackAJourALaFin(TtsGrid& g) : g_(g) {}
  ~TPackAJourALaFin()
  {
    g_.SuspendPainting();
    g_.ResumePainting();
  }
  TPackAJourALaFin(const TPackAJourALaFin&) = delete;
  TPackAJourALaFin& operator=(const TPackAJourALaFin&) = delete;

private:
  TtsGrid& g_;
};

} // namespace lv
