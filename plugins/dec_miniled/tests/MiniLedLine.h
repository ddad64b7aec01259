#pragma once
// Writes the three lines of a Mini/Micro LED driver bus (DCLK, LE, Data on capture channels 0, 1
// and 2) as level changes, in whole samples: commands as LE pulses with a known number of DCLK
// periods inside, and data as bits clocked by DCLK, one or more a period, each data level held
// over the instant the decoder is to sample it.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class MiniLedLine
{
public:
    // period: DCLK period in samples (even, at least 4 x the bits a period).
    explicit MiniLedLine(int64_t period = 40);

    // DCLK low for `samples` (from where it is).
    MiniLedLine &Idle(int64_t samples);
    // An LE pulse holding `clocks` DCLK periods (each low then high, rising edges inside).
    MiniLedLine &Command(int clocks);
    // Words of `size` bits, first bit most significant, `perPeriod` bits a DCLK period (1, 2, 4,
    // 8 or 16): bit j of a period is at sub-slot j of the period's H = perPeriod sub-slots (of the
    // rising-edge interval for j < H/2, of the falling-edge interval after) as the decoder cuts
    // them, in the rising data-edge mode.
    MiniLedLine &Words(const std::vector<uint32_t> &words, int size, int perPeriod = 1);

    // An LE pulse of `length` samples from `at`, whatever DCLK does meanwhile.
    MiniLedLine &Latch(int64_t at, int64_t length);

    int64_t Now() const { return m_now; }
    Capture ToCapture(int64_t tail = 200) const;
    std::vector<uint8_t> RawBytes(int64_t tail = 200) const;

private:
    void set(int channel, bool level, int64_t at);

    int64_t m_period;
    int64_t m_now = 0;
    bool m_levels[3] = {false, false, false};
    std::vector<LevelChange> m_changes;
};
