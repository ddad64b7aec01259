/*
 * Builds a synthetic two-channel capture by moving a picosecond cursor forward and noting each
 * level change of the SWIM line. Pulses, frames and whole exchanges all come down to level()
 * followed by a step of the cursor. Times turn into sample numbers only when they are noted, so
 * rounding does not add up: a low-speed bit at 50 MHz is 137.5 samples. Finish hands over the
 * collected changes and therefore comes last.
 */
#include "plugins/dec_swim/tests/SwimBus.h"

namespace SwimBus {

namespace {

constexpr uint64_t kClockPs = 125000; // the 8 MHz SWIM clock

} // namespace

Writer::Writer(uint64_t rate, bool highSpeed) : m_rate(rate), m_highSpeed(highSpeed)
{
    m_changes.push_back({0, 0, true});
    m_changes.push_back({0, 1, true});
    m_ps = 10000000; // 10 µs of idle line first
}

void Writer::level(bool high)
{
    // An unchanged level adds no edge, so a High after a High just makes one longer stretch.
    if (high != m_level)
        m_changes.push_back({sample(m_ps), 0, high});
    m_level = high;
}

void Writer::High(double us)
{
    level(true);
    m_ps += uint64_t(us * 1e6);
}

void Writer::Low(double us)
{
    level(false);
    m_ps += uint64_t(us * 1e6);
}

void Writer::Pulses(int count, double hz)
{
    const double halfUs = 500000.0 / hz;
    for (int i = 0; i < count; ++i) {
        Low(halfUs);
        High(halfUs);
    }
}

void Writer::Entry()
{
    High(50);
    Low(16);
    High(50);
    Pulses(4, 1000);
    Pulses(4, 2000);
    High(20);
    Low(16); // the target's synchronisation pulse: 128 clocks
    High(300);
}

void Writer::Bit(int b)
{
    const int clocks = m_highSpeed ? 10 : 22;
    // At low speed a 1 is low for 2 clocks (0.25 µs) and high for 20; a 0 swaps the two.
    const int low = b ? 2 : clocks - 2;
    m_starts.push_back(sample(m_ps));
    level(false);
    m_ps += uint64_t(low) * kClockPs;
    level(true);
    m_ps += uint64_t(clocks - low) * kClockPs;
}

void Writer::frame(const std::vector<int> &bits, int ack, double ackGapUs)
{
    for (int b : bits)
        Bit(b);
    if (ack < 0)
        return;
    if (ackGapUs > 0)
        High(ackGapUs);
    Bit(ack);
}

void Writer::Command(int command, int ack, double ackGapUs, bool wrongParity, int header)
{
    std::vector<int> bits{header, (command >> 2) & 1, (command >> 1) & 1, command & 1};
    const int parity = (bits[1] + bits[2] + bits[3]) & 1;
    bits.push_back(wrongParity ? !parity : parity);
    frame(bits, ack, ackGapUs);
}

void Writer::Byte(uint8_t value, int ack, double ackGapUs, bool wrongParity, int header)
{
    std::vector<int> bits{header};
    int parity = 0;
    for (int i = 7; i >= 0; --i) {
        bits.push_back((value >> i) & 1);
        parity ^= (value >> i) & 1;
    }
    bits.push_back(wrongParity ? !parity : parity);
    frame(bits, ack, ackGapUs);
}

void Writer::Access(int command, uint32_t address, const std::vector<uint8_t> &data, double frameGapUs)
{
    Command(command);
    High(frameGapUs);
    // The length frame holds eight bits, so data may have at most 255 bytes; 256 would be
    // announced as 0.
    Byte(uint8_t(data.size()));
    High(frameGapUs);
    for (int shift : {16, 8, 0}) {
        Byte(uint8_t(address >> shift));
        High(frameGapUs);
    }
    // Read data comes from the target: its header bit is 1.
    for (uint8_t b : data) {
        Byte(b, 1, 6, false, command == 1 ? 1 : 0);
        High(frameGapUs);
    }
}

Capture Writer::Finish(double idleUs)
{
    // Idle time after the last frame lets a decoder see that the frame has ended.
    High(idleUs);
    return Capture::FromLevels(m_changes, sample(m_ps));
}

} // namespace SwimBus
