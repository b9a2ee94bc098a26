#pragma once
// The figures each benchmark leaves for the summary printed at the end.
#include <map>
#include <string>

namespace lv::bench {

struct TResultat {
  double msParFichier = 0;   // for the folder reading: ms per folder
  double octetsParFichier = 0;
  double picMo = 0;          // peak resident size of the whole process
  double croissanceMo = 0;   // how far that peak rose above the size before the work
  double koParVignette = 0;
};

inline std::map<std::string, TResultat>& Resultats()
{
  static std::map<std::string, TResultat> r;
  return r;
}

} // namespace lv::bench
