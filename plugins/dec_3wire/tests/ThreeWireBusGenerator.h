#pragma once
// Builds captures of a 3-Wire bus: CS on channel 0, WR (SK) on 1, DATA (DI) on 2, RD (DO) on 3.
// Each clock period is 10 samples: the data lines change at its start, the clock rises 5 samples
// later and falls at its end.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class ThreeWireBusGenerator
{
public:
    static constexpr int32_t CS = 0, WR = 1, DATA = 2, RD = 3;
    static constexpr int64_t kPeriod = 10;

    explicit ThreeWireBusGenerator(bool csActiveLow = true);

    void Select();
    void Release();
    void Gap(int64_t samples) { m_t += samples; }
    // n bits of value, most significant first, on DATA clocked by WR.
    void Bits(uint32_t value, int n);
    // A nibble as the driver chips send it: least significant bit first, on DATA clocked by WR.
    void Nibble(uint32_t value);
    // n bits on DATA clocked by RD (the chip's read clock), most significant first.
    void ReadBits(uint32_t value, int n);
    // n bits on RD (DO of an EEPROM) clocked by WR (SK), most significant first.
    void DoBits(uint32_t value, int n);

    int64_t Now() const { return m_t; }
    Capture Build() const;
    QByteArray RawSamples() const;

private:
    void set(int32_t channel, bool level);
    void clock(int32_t channel);

    bool m_low;
    int64_t m_t = 20;
    bool m_levels[4] = {false, false, false, false};
    std::vector<LevelChange> m_changes;
};
