// How often a wait for an acquisition asks the instruments for their status. An instrument
// cannot say when its trigger comes: a loop that asks it without pause holds a processor (and
// the instrument's pipe) for as long as no trigger comes, on an undriven input for ever. Every
// such wait (the oscilloscope program's loop, the automation library's thread, the SDK's
// segmented reader) reads once an interval, and a stop cuts the interval short.
#pragma once

constexpr int kAcqStatusPollMs = 10;
