/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop: the handler writes one byte into
 * one end of a socket pair, and a socket notifier on the other end reads it and calls cbFin. A
 * second call, or a failed socketpair, leaves things as they were.
 */
#include "platform/process/SessionEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lv {

namespace {

// Index 0 is written by the signal handler, index 1 is watched by the notifier; both stay -1 until
// set up.
int g_paire[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the pipe; the rest runs
// in the event loop.
void SurSignal(int)
{
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_paire[0], &c, 1);
}

} // namespace

void SurFinDeSession(std::function<void()> cbFin)
{
  if (g_paire[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_paire) != 0)
    return;
  ::fcntl(g_paire[0], F_SETFL, O_NONBLOCK);
  auto* n = new QSocketNotifier(g_paire[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(n, &QSocketNotifier::activated, n, [cbFin = std::move(cbFin)] {
    char tampon[16];
    // Drains up to 16 pending bytes per activation, so signals that arrive close together may
    // bring a single call.
    [[maybe_unused]] const ssize_t lu = ::read(g_paire[1], tampon, sizeof tampon);
    cbFin();
  });
  struct sigaction sa {};
  sa.sa_handler = SurSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART lets system calls that the signal interrupts resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  for (const int nSignal : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(nSignal, &sa, nullptr);
}

} // namespace lv
