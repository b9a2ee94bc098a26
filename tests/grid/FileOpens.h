#pragma once
// Counts the opens of one file as the kernel reports them (inotify), so a
// test sees how often a reader really went to the file, without any hook
// in the program.
#include <QString>

namespace lv::test {

class TOuverturesFichier {
public:
  // Watches cChemin (a path as the program holds it) from now on.
  explicit TOuverturesFichier(const QString& cChemin);
  ~TOuverturesFichier();
  TOuverturesFichier(const TOuverturesFichier&) = delete;
  TOuverturesFichier& operator=(const TOuverturesFichier&) = delete;

  bool Valide() const { return wd_ >= 0; }
  // The opens since the watch began or since the last call.
  int Prend();

private:
  int fd_ = -1;
  int wd_ = -1;
};

} // namespace lv::test
