#pragma once
// When a process started, as the kernel counts it: clock ticks since boot, field 22 of
// /proc/<pid>/stat. Together with the process id it tells a process apart from a later one that
// was given the same id.

#include <cstdint>

// 0 when the process does not exist or its record cannot be read.
uint64_t ProcessStartTime(int64_t pid);

// The start time field of a /proc/<pid>/stat text; 0 when the text has no such field. The
// command name in parentheses may itself hold blanks and parentheses: the fields after it are
// counted from its last closing parenthesis.
uint64_t ProcessStartTimeFromStat(const char *text, int64_t length);
