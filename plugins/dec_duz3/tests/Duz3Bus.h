#pragma once
// A DUZ3 bus writer for the tests and the benchmarks: SVC as a free-running clock, SVD and SVT
// changed at its falling edges and sampled at its rising ones, with the frame formats of both
// lines built bit by bit and the 3-bit CRC computed by polynomial division (not the decoder's
// shift register).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace Duz3Bus {

using Bits = std::vector<int>;

// The remainder of bits * x^3 divided by x^3 + x + 1, most significant bit first.
Bits Crc3(const Bits &bits);
// A number's n bits, most significant first.
Bits Field(uint32_t value, int n);
Bits Join(std::initializer_list<Bits> parts);

// SVD frames: the start bits 0, 1, the fields, the CRC when asked, the end bits 1, 0.
Bits SvdFrame(const Bits &payload, bool crc);
Bits VidFrame(uint32_t address, uint32_t vid, bool crc);         // VIDSEL 1
Bits AddressFrame(uint32_t address, bool crc);                   // VIDSEL 0, ADRSEL 1
Bits PowerStateFrame(uint32_t psi, bool crc);                    // command 1
Bits RegisterWrite(uint32_t offset, uint32_t data, bool crc);    // command 2
Bits RegisterRead(uint32_t offset, bool crc);                    // command 3
Bits RegisterReset(uint32_t type, bool crc);                     // command 4
Bits GlobalCommand(uint32_t value, bool crc);                    // command 7
// SVT packets.
Bits AckPacket(uint32_t ack);                                    // 0, 0, two ACK bits
Bits Header(uint32_t address);                                   // type 3, six address bits
Bits Telemetry(uint32_t index, uint32_t data);                   // type 2, expansion 0
Bits ReadBack(uint32_t offset, uint32_t data);                   // type 2, expansion 1, type 3

class Writer
{
public:
    // rate in samples per second; a clock cycle of `period` samples, high for `high` of them.
    Writer(uint64_t rate, int64_t period, int64_t high);

    // One clock cycle: the data lines take their bits at the falling edge before it.
    void Cycle(int svd, int svt);
    // Idle cycles (both data lines high).
    void Idle(int cycles) { for (int i = 0; i < cycles; ++i) Cycle(1, 1); }
    // The two bit runs side by side (the shorter one padded with idle 1s).
    void Bits2(const Bits &svd, const Bits &svt);
    void Svd(const Bits &bits) { Bits2(bits, {}); }
    void Svt(const Bits &bits) { Bits2({}, bits); }
    // SVC held low for `samples` (the clock stops), the data lines at the given levels.
    void Pause(int64_t samples, int svd = 1, int svt = 1);
    // SVC held high (an interface-disable timeout).
    void HighPause(int64_t samples);

    Capture Finish(int64_t tail = 1000);
    uint64_t Rate() const { return m_rate; }
    int64_t Now() const { return m_t; }
    // The sample of every rising SVC edge, in order.
    const std::vector<int64_t> &Rises() const { return m_rises; }
    int64_t LastRise() const { return m_rises.empty() ? -1 : m_rises.back(); }

private:
    void set(int channel, bool level);

    uint64_t m_rate;
    int64_t m_period, m_high;
    int64_t m_t = 0;
    bool m_level[3] = {false, true, true};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_rises;
};

} // namespace Duz3Bus
