// Work of the window's thread in steps: all at once, or each in a turn of
// the event loop of its own, so that the window answers between them (its
// timers tick, the system's events are read) where the whole would hold it
// longer than a frame.
#pragma once

#include <functional>
#include <vector>

class QObject;

using TSteps = std::vector<std::function<void()>>;

// Every step now, in order.
void RunSteps(const TSteps& steps);

// The first step now, and each next one in a later turn of the event loop,
// in order, as long as owner lives. A step is queued only once the step
// before it has returned, so a step that waits in a loop of its own (a
// message box) holds the rest back until it ends.
void RunStepsInTurns(TSteps steps, QObject* owner);
