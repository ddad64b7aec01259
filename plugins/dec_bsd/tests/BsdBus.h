#pragma once
// BSD traffic written in time units: every pulse a low phase and a high phase of whole units,
// sync pulses of one unit low, 0 and 1 bits of four and five units low, frames of direction,
// slave address, read/write, register, P1, data, P2 and acknowledge, invalid pulses, and the
// records a decoder of the bus must give for what was written.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace bsdtest {

using Record = std::pair<uint32_t, int64_t>;

constexpr uint32_t kMarker = 0x7F000000;

struct Frame {
    bool slave = false;
    int address = 0; // 3 bits
    bool write = false;
    int reg = 0;     // 3 bits
    uint8_t data = 0;
    int ack = 0;
    int p1 = 0, p2 = 0; // sent as given: the decoder checks no parity
};

class BsdBus
{
public:
    // unit: samples of one time unit; the line idles high for `lead` units first.
    explicit BsdBus(int64_t unit, int64_t lead = 40);

    // A pulse: low for `low` units, then high for `high` units.
    BsdBus &Pulse(int low, int high);
    BsdBus &Syncs(int n) { for (int i = 0; i < n; ++i) Pulse(1, 9); return *this; }
    BsdBus &Bit(int bit) { return Pulse(bit ? 5 : 4, bit ? 5 : 6); }
    // The line held high after the last pulse's high phase.
    BsdBus &Idle(int units);
    // Three sync pulses (or `syncs`) and the frame's 19 bits.
    BsdBus &Send(const Frame &f, int syncs = 3);
    // A falling edge after an idle line, ending the last frame's acknowledge; the line then stays
    // low to the capture's end.
    BsdBus &Close();

    Capture ToCapture(int64_t tail = 100) const;
    QByteArray ToRaw(int64_t tail = 100) const;
    int64_t Now() const { return m_at; }
    // Falling edges and low widths of every pulse, in samples.
    const std::vector<int64_t> &Falls() const { return m_falls; }
    const std::vector<int64_t> &Lows() const { return m_lows; }

    // The records of the frames sent: the marker at 0, then per frame the sync at its first
    // pulse and a record at the start of each field; a frame followed by an idle line ends with a
    // marker at its acknowledge's rising edge.
    std::vector<Record> Expected() const { return m_expected; }

private:
    int64_t m_unit;
    int64_t m_at;
    bool m_low = false;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_falls, m_lows;
    std::vector<Record> m_expected;
    int64_t m_pendingAckRise = -1; // the last frame's acknowledge rise, until it is known to end in idle
};

} // namespace bsdtest
