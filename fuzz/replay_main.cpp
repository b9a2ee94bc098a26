// Replays files through a fuzz target without libFuzzer: every regular file
// under each folder or file named on the command line is fed once.
// Folders that are absent are skipped, so the shared test data may be missing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    fs::path racine(argv[i]);
    if (fs::is_regular_file(racine, ec)) { rejoue(racine, n); continue; }
    if (!fs::is_directory(racine, ec)) { std::printf("skipped (absent): %s\n", argv[i]); continue; }
    for (auto it = fs::recursive_directory_iterator(racine, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec)) rejoue(it->path(), n);
  }
  std::printf("replayed %d files\n", n);
  return 0;
}
