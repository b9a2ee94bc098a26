#include "FileOpens.h"

#include "platform/files/FileNames.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace lv::test {

TOuverturesFichier::TOuverturesFichier(const QString& cChemin)
{
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0)
    // The closes too: the kernel merges an event with the one before it when
    // both are alike and unread, and a close stands between two opens.
    wd_ = inotify_add_watch(fd_, OctetsDuNom(cChemin).constData(), IN_OPEN | IN_CLOSE);
}

TOuverturesFichier::~TOuverturesFichier()
{
  if (fd_ >= 0)
    ::close(fd_);
}

int TOuverturesFichier::Prend()
{
  // The kernel queues an open's event before open() returns: whatever the
  // reader did is there to be read now.
  int n = 0;
  alignas(inotify_event) char tampon[4096];
  for (;;) {
    const ssize_t lu = ::read(fd_, tampon, sizeof tampon);
    if (lu <= 0)
      return n;
    for (ssize_t p = 0; p < lu;) {
      const auto* e = reinterpret_cast<const inotify_event*>(tampon + p);
      if (e->wd == wd_ && (e->mask & IN_OPEN))
        ++n;
      p += ssize_t(sizeof(inotify_event) + e->len);
    }
  }
}

} // namespace lv::test
