#pragma once
// An SVI2 bus writer for the tests and the benchmarks: SVC clocks both data lines; data change
// while SVC is low and are sampled at its rising edge; a start is a data line falling and a stop
// a data line rising while SVC is high (as on I2C).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace Svi2Bus {

using Bits = std::vector<int>;
Bits Field(uint32_t value, int n);

// The 27 SVD bits of an SVI2 command (the regulator's three acknowledges 0).
Bits SvdCommand(uint32_t vdd1, uint32_t vdd2, uint32_t psi0, uint32_t vid, uint32_t psi1, uint32_t tfn,
                uint32_t llTrim, uint32_t offsetTrim);
// The SVT bits of a telemetry frame: the header and the data fields.
Bits SvtFrame(uint32_t svt1, uint32_t svt0, const std::vector<uint32_t> &fields);
// The SVI1.x frame: address 110 + reserved + VDD1, VDD0, VDDNB, write, ACK, PSI_L + VID, ACK.
Bits Svi1Frame(uint32_t vdd1, uint32_t vdd0, uint32_t vddnb, uint32_t psi, uint32_t vid);

class Writer
{
public:
    // a clock cycle of 4 x quarter samples
    Writer(uint64_t rate, int64_t quarter);
    // Idle cycles: SVC keeps running with both data lines high.
    void Idle(int cycles);
    // A start on SVD and/or SVT, bit runs side by side, stops on both lines that started.
    void Frames(const Bits *svd, const Bits *svt, int svtDelay = 0);
    void Svd(const Bits &bits) { Frames(&bits, nullptr); }
    void Svt(const Bits &bits) { Frames(nullptr, &bits); }
    Capture Finish(int64_t tail = 400);
    uint64_t Rate() const { return m_rate; }
    const std::vector<int64_t> &Rises() const { return m_rises; }
    int64_t Now() const { return m_t; }

private:
    // One cycle: data at the falling edge, SVC rises; in its high phase a line may fall (start)
    // or rise (stop); then SVC falls.
    void cycle(int svd, int svt, int svdAfter, int svtAfter);
    void set(int channel, bool level);

    uint64_t m_rate;
    int64_t m_q;
    int64_t m_t = 0;
    bool m_level[3] = {false, true, true};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_rises;
};

} // namespace Svi2Bus
