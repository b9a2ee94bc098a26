#pragma once
// A long piece of work on the user-interface thread (a folder's reading):
// while it runs, the screen is kept up and the window keeps answering the
// window system, yet nothing the user does is taken and nothing of the
// program's own runs in its middle.
//
// The work calls EntretientEcran() from its loop. At most every few tenths
// of a second that handles the window system's events alone: exposures and
// paints, moves and sizes, the window manager's pings. Keys, clicks, the
// wheel and the pointer's moves are dropped; timers (the hints, the grid
// pack's) wait until the work is over. What must not run in the middle but
// must not be lost either (a close asked by the window manager, a folder
// handed over by a second start, whose request the socket may take
// meanwhile) is put off with ApresTravailLong.
#include <QObject>
#include <functional>

namespace lv {

// The work, from construction to destruction. Works may nest: the outermost
// one's end runs what was put off.
class TTravailLong {
public:
  TTravailLong();
  ~TTravailLong();
  TTravailLong(const TTravailLong&) = delete;
  TTravailLong& operator=(const TTravailLong&) = delete;
};

bool TravailLongEnCours();

// Keeps the screen up, when a work runs and the screen was last seen to
// longer ago than the interval: avant first (what the work brings up to
// date for the screen), then the window system's events. Never re-entered.
void EntretientEcran(const std::function<void()>& avant = {});

// Runs f at once when no work runs; else from the event loop once the work
// has ended, in the order asked, unless ctx is gone by then.
void ApresTravailLong(QObject* ctx, std::function<void()> f);

// How long a work runs before its first look at the screen, and between two.
inline constexpr int kIntervalleEcranMs = 100;

} // namespace lv
