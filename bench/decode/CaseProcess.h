#pragma once
// Each decode case runs in a child process of the bench (the same program, asked for that one
// case), so that what a record-heavy case holds is given back when it ends, one case never
// carries another's pages, and its peak resident size can be read back and printed.
// JX_BENCH_IN_PROCESS=1 runs the cases in the bench's own process, as a run under valgrind does
// by itself (callgrind then sees the decode).

#include <benchmark/benchmark.h>

#include <string>

// True in the child that runs one case for its parent.
bool InCaseChild();
// True when the bench hands each case to a child process.
bool CasesInChildren();

// Peak resident size of this process, MiB.
double PeakResidentMiB();

// Runs the case `name` in a child and gives its counters and label to `state` (one iteration
// timed at the child's fastest decode); an error when the child fails.
void RunCaseInChild(benchmark::State &state, const std::string &name);
