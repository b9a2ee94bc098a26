#pragma once
// What the single start's tests share: waiting on the main thread's events,
// a later copy's outcome, a file's mode.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <chrono>
#include <future>
#include <sys/stat.h>
#include <utility>

namespace {

// Runs the main thread's events until fait() holds or 10 s have passed.
template <class F>
bool AttendsQue(F fait, int nMs = 10000)
{
  QElapsedTimer t;
  t.start();
  while (!fait() && t.elapsed() < nMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return fait();
}

// Whether a later copy handed its path over, and whether it is the first
// copy afterwards.
using TIssue = std::pair<bool, bool>;

inline bool Prete(const std::future<TIssue>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

inline mode_t Mode(const QString& c)
{
  struct stat st {};
  ::lstat(QFile::encodeName(c).constData(), &st);
  return st.st_mode;
}

} // namespace
