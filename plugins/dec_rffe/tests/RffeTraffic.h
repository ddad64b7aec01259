#pragma once
// A generator of MIPI RFFE bus traffic on two capture channels (SCLK, SDATA): the sequence start
// condition, bits clocked at a given half period (the master drives SDATA at the SCLK rising
// edge, the slave for the sRead option at the falling edge before), whole frames from the RFFE
// frame layout with their odd parity, bus park cycles and idle gaps. Each bit notes the rising
// edge that clocks it, where the decoder must place its record.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

class RffeBus
{
public:
    RffeBus(int sclk = 0, int sdata = 1, int64_t half = 10);

    int64_t Now() const { return m_t; }
    int64_t Half() const { return m_half; }
    void Idle(int64_t samples);
    // SDATA high for `width` samples with SCLK low (2 half periods when 0), then low until the
    // first SCLK rising edge `gap` samples later (one half period when 0); the SDATA rise.
    int64_t Ssc(int64_t width = 0, int64_t gap = 0);
    // One bit: SCLK low for `half` samples, then high for `half` (the generator's half period
    // when 0). Driven at the rising edge, or at the start of the low phase with `early`. The
    // rising edge's position.
    int64_t Bit(int b, int64_t half = 0, bool early = false);
    // Bits as '0'/'1' (master) or 'a'/'b' (slave: 0/1 at the slave's half period `slaveHalf`,
    // driven early with `early`); the rising edges.
    std::vector<int64_t> Bits(const std::string &bits, int64_t slaveHalf = 0, bool early = false);

    // Odd parity over the given bit string of '0'/'1' characters.
    static char ParityOf(const std::string &bits);
    static std::string BitsOf(uint32_t value, int count);
    // A frame from its command: SA, command byte and parity, then the fields given as bit
    // strings (each byte with its parity), then the bus park bit '0'.
    static std::string CommandFrame(uint32_t sa, uint32_t command, bool badParity = false);
    static std::string Field(uint32_t byte, bool badParity = false);

    // A whole frame: SSC, the bits, idle for `idle` samples; the positions of its bits.
    std::vector<int64_t> Frame(const std::string &bits, int64_t idle = 0, int64_t slaveHalf = 0, bool early = false);

    void SetSclk(int level);
    void SetSdata(int level);
    Capture Build(int64_t tail = 64) const;

private:
    int m_sclkCh, m_sdataCh;
    int64_t m_half;
    int64_t m_t = 0;
    int m_sclk = 0, m_sdata = 0;
    std::vector<LevelChange> m_changes;
};
