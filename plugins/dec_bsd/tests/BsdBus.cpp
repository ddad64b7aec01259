/*
 * Writes a bus waveform and, beside it, the records expected from decoding it. All traffic goes
 * through Pulse, which moves the write position m_at on, so the calls must come in bus order. The
 * marker after an acknowledge depends on what follows the frame, so Send leaves its position
 * pending for Idle to add or the next Send to drop.
 */
#include "plugins/dec_bsd/tests/BsdBus.h"

namespace bsdtest {

BsdBus::BsdBus(int64_t unit, int64_t lead) : m_unit(unit), m_at(lead * unit)
{
    m_changes.push_back({0, 0, true});
    m_expected.push_back({kMarker, 0});
}

BsdBus &BsdBus::Pulse(int low, int high)
{
    m_falls.push_back(m_at);
    m_lows.push_back(low * m_unit);
    m_changes.push_back({m_at, 0, false});
    m_changes.push_back({m_at + low * m_unit, 0, true});
    m_at += (low + high) * m_unit;
    return *this;
}

BsdBus &BsdBus::Idle(int units)
{
    m_at += units * m_unit;
    if (m_pendingAckRise >= 0) {
        // A long high phase ends the acknowledge at its rising edge.
        m_expected.push_back({kMarker, m_pendingAckRise});
        m_pendingAckRise = -1;
    }
    return *this;
}

BsdBus &BsdBus::Send(const Frame &f, int syncs)
{
    m_pendingAckRise = -1; // back to back: the next sync takes the place of the marker
    m_expected.push_back({0x7E000000, m_at});
    Syncs(syncs);
    // Reads m_at at the moment of the call, so each field is noted before its first bit is sent.
    auto field = [&](uint32_t code) { m_expected.push_back({code, m_at}); };
    field(0x7D000000 | uint32_t(f.slave));
    Bit(f.slave);
    field(0x7C000000 | uint32_t(f.address & 7));
    // Highest bit first: address 6 goes out as 1, 1, 0.
    for (int k = 2; k >= 0; --k)
        Bit((f.address >> k) & 1);
    field(0x7B000000 | uint32_t(f.write));
    Bit(f.write);
    field(0x7A000000 | uint32_t(f.reg & 7));
    for (int k = 2; k >= 0; --k)
        Bit((f.reg >> k) & 1);
    field(0x78000000 | uint32_t(f.p1 & 1));
    Bit(f.p1 & 1);
    field(0x79000000 | f.data);
    for (int k = 7; k >= 0; --k)
        Bit((f.data >> k) & 1);
    field(0x77000000 | uint32_t(f.p2 & 1));
    Bit(f.p2 & 1);
    field(0x76000000 | uint32_t(f.ack & 1));
    // Worked out before Bit moves m_at; at 83 samples a unit, a 1 rises 415 samples after its
    // fall.
    m_pendingAckRise = m_at + (f.ack ? 5 : 4) * m_unit;
    Bit(f.ack & 1);
    return *this;
}

BsdBus &BsdBus::Close()
{
    // This fall has no low width, leaving m_falls one entry longer than m_lows.
    m_falls.push_back(m_at);
    m_changes.push_back({m_at, 0, false});
    m_at += 10 * m_unit;
    return *this;
}

Capture BsdBus::ToCapture(int64_t tail) const { return Capture::FromLevels(m_changes, m_at + tail); }

QByteArray BsdBus::ToRaw(int64_t tail) const { return ToCapture(tail).ToRaw(1); }

} // namespace bsdtest
