/*
 * Synthesizes SoundWire bus traffic as clock and data level changes for tests to decode. Frame
 * walks the rows and columns, takes control bits from ControlBit and the rest from the payload
 * callback, and passes each to bit, which appends the edges. Levels and frame records accumulate
 * in the Writer, since a frame's parity also covers the end of the frame before. Frames must
 * therefore be written in bus order, with Finish last.
 */
#include "plugins/dec_soundwire/tests/SoundWireBus.h"

namespace SoundWireBus {

// A position outside 0-15 yields 0, the same as position 0.
uint32_t DynamicValue(int position)
{
    // The inverse of the sequence positions the bus gives each value.
    static const int index[16] = {0, 5, 6, 9, 7, 13, 10, 15, 4, 8, 12, 14, 3, 11, 2, 1};
    for (uint32_t v = 0; v < 16; ++v)
        if (index[v] == position)
            return v;
    return 0;
}

int ControlBit(const ControlWord &cw, int r, uint32_t dynamicValue, int par)
{
    // Most significant bit first: k = 0 picks the top bit of the field.
    auto field = [](uint32_t value, int width, int k) { return int((value >> (width - 1 - k)) & 1); };
    if (r == 0)
        return int(cw.preq & 1);
    if (r <= 3)
        return field(cw.opcode, 3, r - 1);
    if (r >= 24 && r <= 31)
        return field(cw.staticSync, 8, r - 24);
    if (r == 32)
        return int(cw.phy & 1);
    if (r >= 41 && r <= 44)
        return field(dynamicValue, 4, r - 41);
    if (r == 45)
        return par;
    if (r == 46)
        return int(cw.nak & 1);
    if (r == 47)
        return int(cw.ack & 1);
    // rows 4-23 and 33-40
    if (cw.opcode == 0) {
        if (r == 4)
            return int(cw.reservedBit & 1);
        if (r == 5)
            return int(cw.ssp & 1);
        if (r == 6)
            return int(cw.breq & 1);
        if (r == 7)
            return int(cw.brel & 1);
        // pairs (8,9)..(22,23): devices 11..4; (33,34)..(39,40): devices 3..0
        const bool low = r <= 23;
        // Row 10 gives k = 1 and second = 0, the upper status bit of device 10; row 40 gives k = 3
        // and second = 1, the lower bit of device 0.
        const int k = (r - (low ? 8 : 33)) / 2, second = (r - (low ? 8 : 33)) & 1;
        const int device = low ? 11 - k : 3 - k;
        return field(cw.status[device], 2, second);
    }
    if (cw.opcode == 2 || cw.opcode == 3) {
        if (r <= 7)
            return field(cw.devAddr, 4, r - 4);
        if (r <= 23)
            return field(cw.regAddr, 16, r - 8);
        return field(cw.regData, 8, r - 33);
    }
    if (r <= 23)
        return field(cw.reserved20, 20, r - 4);
    return field(cw.reserved8, 8, r - 33);
}

Writer::Writer(int halfPeriod, int dataLag, int64_t idle) : m_half(halfPeriod), m_lag(dataLag), m_at(idle)
{
    // One rising edge first: the first falling edge after it carries bit 0 of the first frame.
    m_clock = true;
    m_changes.push_back({m_at, kClock, true});
}

// One bit per clock edge, rising or falling. A 1 toggles the data line and a 0 leaves it, so
// m_levels holds line levels, not bit values. The changes stay in time order only while the lag
// does not exceed the half period.
void Writer::bit(int value)
{
    m_at += m_half;
    m_clock = !m_clock;
    m_changes.push_back({m_at, kClock, m_clock});
    m_edges.push_back(m_at);
    if (value) {
        m_level = !m_level;
        m_changes.push_back({m_at + m_lag, kData, m_level});
    }
    m_levels.push_back(m_level ? 1 : 0);
}

void Writer::Frame(int rows, int columns, const ControlWord &cw, const std::function<int(int, int)> &payload)
{
    FrameInfo info;
    info.rows = rows;
    info.columns = columns;
    info.firstBit = int64_t(m_edges.size());
    // A forced position also moves the sequence: the next frame continues from it, modulo 15.
    const int position = cw.dynamicPosition >= 0 ? cw.dynamicPosition : m_dynamic;
    m_dynamic = (position + 1) % 15;
    info.dynamicValue = DynamicValue(position);
    // The decoder's parity window ends with the bit of row 44, column 0, and begins after the
    // same bit of the frame before.
    int64_t windowStart = 0;
    if (!m_frames.empty()) {
        const FrameInfo &p = m_frames.back();
        windowStart = p.firstBit + 44 * p.columns + 1;
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int v = 0;
            if (c == 0 && r < 48) {
                if (r == 45) {
                    // Parity counts high line levels, not ones sent. Row 45 comes after the
                    // window's last bit, so the levels it needs are already recorded.
                    int sum = 0;
                    const int64_t windowEnd = info.firstBit + 44 * columns; // inclusive
                    for (int64_t b = windowStart; b <= windowEnd; ++b)
                        sum += m_levels[size_t(b)];
                    info.parity = sum & 1;
                    // A forced par goes on the wire while info.parity keeps the computed value, so
                    // a test can send a parity error.
                    info.par = cw.par >= 0 ? cw.par : info.parity;
                    v = info.par;
                } else {
                    v = ControlBit(cw, r, info.dynamicValue, 0);
                }
            } else if (payload) {
                // The callback also supplies column 0 from row 48 on.
                v = payload(r, c) & 1;
            }
            bit(v);
        }
    m_frames.push_back(info);
}

void Writer::SyncFrame(int rows, int columns)
{
    ControlWord cw;
    cw.ack = 0;
    Frame(rows, columns, cw);
}

Capture Writer::Finish(int64_t tail)
{
    m_end = m_at + tail;
    return Capture::FromLevels(m_changes, m_end);
}

} // namespace SoundWireBus
