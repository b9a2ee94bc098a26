// Replays files through a fuzz target without libFuzzer: every regular file
// under each folder or file named on the command line is fed once. A
// folder given as "--optional=DIR" may be absent (the shared test data);
// any other that is absent or holds no file fails the replay, as does a
// replay of no file at all: it would otherwise pass having checked
// nothing (a corpus moved or renamed).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static void rejoue(const std::filesystem::path& p, int& n)
{
  std::ifstream in(p, std::ios::binary);
  std::vector<char> octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
  ++n;
}

int main(int argc, char** argv)
{
  namespace fs = std::filesystem;
  constexpr const char* kFacultatif = "--optional=";
  int n = 0;
  bool lManque = false;
  for (int i = 1; i < argc; ++i) {
    const bool lFacultatif = std::strncmp(argv[i], kFacultatif, std::strlen(kFacultatif)) == 0;
    const std::string nom = lFacultatif ? argv[i] + std::strlen(kFacultatif) : argv[i];
    std::error_code ec;
    fs::path racine(nom);
    const int avant = n;
    if (fs::is_regular_file(racine, ec)) {
      rejoue(racine, n);
    } else if (fs::is_directory(racine, ec)) {
      for (auto it = fs::recursive_directory_iterator(racine, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) rejoue(it->path(), n);
    }
    if (n > avant)
      continue;
    if (lFacultatif) {
      std::printf("skipped (absent or empty): %s\n", nom.c_str());
    } else {
      std::fprintf(stderr, "no file to replay in %s\n", nom.c_str());
      lManque = true;
    }
  }
  std::printf("replayed %d files\n", n);
  if (n == 0)
    std::fprintf(stderr, "no file replayed at all\n");
  return lManque || n == 0 ? 1 : 0;
}
