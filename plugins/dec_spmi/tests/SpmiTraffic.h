#pragma once
// A generator of MIPI SPMI bus traffic on two capture channels (SCLK, SDATA): SDATA driven at the
// SCLK rising edge and sampled at the falling edge (the clock the decoder places its records
// at), the sequence start condition (an SDATA pulse with SCLK low), idle gaps.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

class SpmiBus
{
public:
    SpmiBus(int sclk = 0, int sdata = 1, int64_t half = 5);

    int64_t Now() const { return m_t; }
    int64_t Half() const { return m_half; }
    void Idle(int64_t samples) { m_t += samples; }
    // SDATA high for two half periods with SCLK low, then low one half period: the SDATA rise.
    int64_t Ssc();
    // One clock: SCLK rises with SDATA at `b`, falls `half` later, stays low `half`: the fall.
    int64_t Bit(int b);
    // Clocks for '0'/'1', an SSC for 'S', an idle gap of 20 half periods for '_'; the falls.
    std::vector<int64_t> Clock(const std::string &bits);
    static std::string BitsOf(uint32_t value, int count);
    // A field byte and its odd parity bit.
    static std::string Byte(uint32_t value, bool badParity = false);
    // SSC, slave address or master ID, command byte and parity.
    static std::string Command(uint32_t address, uint32_t command);

    void SetSclk(int level);
    void SetSdata(int level);
    Capture Build(int64_t tail = 64) const;

private:
    int m_sclkCh, m_sdataCh;
    int64_t m_half;
    int64_t m_t;
    int m_sclk = 0, m_sdata = 0;
    std::vector<LevelChange> m_changes;
};
