#pragma once
// A wait on the GUI thread for work that runs elsewhere (an autoset, a compensation), during which
// the window keeps answering (its Run/Stop aborts the work): a local event loop that asks `done`
// once every `checkMs` milliseconds and sleeps between, where a loop of processEvents calls would
// return at once with nothing queued and keep a processor busy for as long as the work takes.
#include <functional>

void RunEventsUntil(const std::function<bool()> &done, int checkMs = 20);
