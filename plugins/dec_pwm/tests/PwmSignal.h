#pragma once
// PWM test signals: periods of given length and high time on one channel (each period starts
// with its high part), as a Capture for the decode host and as raw bytes for sigrok-cli.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace PwmGen {

struct Period {
    int64_t length; // samples
    int64_t high;   // samples at the high level, from the period's start
};

struct Line {
    int32_t channel = 0;
    int64_t start = 1000; // sample of the first rising edge
    std::vector<Period> periods;
};

// Rising edges at each period start, falling edges after its high time; a last rising edge
// closes the last period. Returns the level changes.
std::vector<LevelChange> Changes(const Line &line);
Capture Build(const std::vector<Line> &lines, int64_t end);
// n equal periods.
Line Square(int64_t length, int64_t high, int n, int32_t channel = 0, int64_t start = 1000);
// The rising edges of a line (the period starts and the closing edge).
std::vector<int64_t> Rises(const Line &line);

} // namespace PwmGen
