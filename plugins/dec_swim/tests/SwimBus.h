#pragma once
// A SWIM line writer for the tests and the benchmarks, from the interface's public description:
// the line (channel 0) idles high, the reset line (channel 1) stays high. The entry sequence is a
// low pulse, four pulses at 1 kHz and four at 2 kHz, then the target's 16 µs low
// synchronisation pulse. A bit is 22 periods of the 8 MHz SWIM clock at low speed (a 0 is 20
// low and 2 high, a 1 is 2 low and 20 high) and 10 at high speed (8 low and 2 high, or 2 and 8).
// A command frame is the header bit (0 from the host), three command bits (SRST 000, ROTF 001,
// WOTF 010) and the even parity bit; a byte frame the header bit, eight data bits and the parity
// bit; the receiver answers each frame with its acknowledge bit (1 ACK, 0 NACK).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SwimBus {

class Writer
{
public:
    explicit Writer(uint64_t rate, bool highSpeed = false);
    void SetHighSpeed(bool on) { m_highSpeed = on; }
    // The line high (or low) for a while.
    void High(double us);
    void Low(double us);
    // The entry pulses of `count` periods at `hz`, low half first.
    void Pulses(int count, double hz);
    // The whole entry sequence with the target's synchronisation pulse.
    void Entry();
    void Bit(int b);
    // A command or byte frame: header, bits, parity (wrong when asked); the acknowledge bit
    // follows after `ackGapUs` of high line (0: at once, as part of the frame; < 0: none).
    void Command(int command, int ack = 1, double ackGapUs = 6, bool wrongParity = false, int header = 0);
    void Byte(uint8_t value, int ack = 1, double ackGapUs = 6, bool wrongParity = false, int header = 0);
    // The whole ROTF/WOTF exchange: command, length, three address bytes, the data bytes.
    void Access(int command, uint32_t address, const std::vector<uint8_t> &data, double frameGapUs = 6);
    Capture Finish(double idleUs = 200);

    int64_t Now() const { return sample(m_ps); }
    // The sample of every bit's falling edge, in order.
    const std::vector<int64_t> &Starts() const { return m_starts; }

private:
    int64_t sample(uint64_t ps) const { return int64_t((unsigned __int128)ps * m_rate / 1000000000000ull); }
    void level(bool high);
    void frame(const std::vector<int> &bits, int ack, double ackGapUs);

    uint64_t m_rate;
    bool m_highSpeed;
    uint64_t m_ps = 0;
    bool m_level = true;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};

} // namespace SwimBus
