#pragma once
// The program block: one copy of the program shows a window; a later start
// hands its folder to that copy and ends.
#include <QStringList>

namespace lv {

class TInstanceUnique;
class TfmMainLV;

// Runs the program; the result is the process's exit code.
int BlocPrincipal(int argc, char** argv);

// True when no running copy was found, or the one found ended before it
// answered: this process goes on to make its window. False when one was
// found: it has been asked to come to the front and given the folder
// argument (if any), and this process ends.
bool PremiereInstance(TInstanceUnique& instance, const QStringList& cArguments);

// The first copy's answer to each later start: its window comes to the front
// and explores the folder handed over; in the middle of a reading, once it
// is over.
void RepondAuxDemarrages(TInstanceUnique& instance, TfmMainLV* fm);

} // namespace lv
