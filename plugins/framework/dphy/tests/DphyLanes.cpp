/*
 * Synthesises D-PHY line activity and turns decoder records back into text that can be compared. A
 * Lanes object keeps the current sample and the level of its channels; the burst and escape calls
 * append level changes at that sample, so they must be made in link order, with Finish last to
 * build the capture. The packet builders supply the bytes, with an ECC and CRC computed apart from
 * the decoder's. PacketLines prints decoded records and ModelLines runs a Python model over the
 * link bytes, so a test can compare the two strings.
 */
#include "plugins/framework/dphy/tests/DphyLanes.h"

#include <algorithm>

namespace dphytest {

// Each parity is the XOR of the header bits it lists and becomes one of result bits 0 to 5; bits 6
// and 7 stay zero. Header 0x000001 sets only d(0), which is in p0, p1 and p2, so the result is
// 0x07.
uint8_t Ecc(uint32_t h)
{
    auto d = [h](int i) { return (h >> i) & 1; };
    const uint32_t p0 = d(0) ^ d(1) ^ d(2) ^ d(4) ^ d(5) ^ d(7) ^ d(10) ^ d(11) ^ d(13) ^ d(16) ^ d(20) ^ d(21) ^ d(22) ^ d(23);
    const uint32_t p1 = d(0) ^ d(1) ^ d(3) ^ d(4) ^ d(6) ^ d(8) ^ d(10) ^ d(12) ^ d(14) ^ d(17) ^ d(20) ^ d(21) ^ d(22) ^ d(23);
    const uint32_t p2 = d(0) ^ d(2) ^ d(3) ^ d(5) ^ d(6) ^ d(9) ^ d(11) ^ d(12) ^ d(15) ^ d(18) ^ d(20) ^ d(21) ^ d(22);
    const uint32_t p3 = d(1) ^ d(2) ^ d(3) ^ d(7) ^ d(8) ^ d(9) ^ d(13) ^ d(14) ^ d(15) ^ d(19) ^ d(20) ^ d(21) ^ d(23);
    const uint32_t p4 = d(4) ^ d(5) ^ d(6) ^ d(7) ^ d(8) ^ d(9) ^ d(16) ^ d(17) ^ d(18) ^ d(19) ^ d(20) ^ d(22) ^ d(23);
    const uint32_t p5 = d(10) ^ d(11) ^ d(12) ^ d(13) ^ d(14) ^ d(15) ^ d(16) ^ d(17) ^ d(18) ^ d(19) ^ d(21) ^ d(22) ^ d(23);
    return uint8_t(p0 | p1 << 1 | p2 << 2 | p3 << 3 | p4 << 4 | p5 << 5);
}

uint16_t Crc(const std::vector<uint8_t> &payload)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : payload)
        for (int i = 0; i < 8; ++i) {
            // The top bit has to be taken before the shift below discards it. Payload bits enter
            // lowest first, as the link sends them.
            const uint16_t in = uint16_t(((byte >> i) & 1) ^ (crc >> 15));
            crc = uint16_t(crc << 1);
            if (in)
                crc ^= 0x1021;
        }
    // The register shifted the other way round: reflect it to the bytes' order on the link.
    uint16_t r = 0;
    // Bit i moves to bit 15 - i. An empty payload leaves 0xFFFF, which reads the same both ways.
    for (int i = 0; i < 16; ++i)
        if (crc & (1 << i))
            r |= uint16_t(0x8000 >> i);
    return r;
}

std::vector<uint8_t> ShortPacket(uint8_t di, uint8_t b1, uint8_t b2)
{
    return {di, b1, b2, Ecc(uint32_t(di) | uint32_t(b1) << 8 | uint32_t(b2) << 16)};
}

std::vector<uint8_t> LongPacket(uint8_t di, const std::vector<uint8_t> &payload)
{
    const uint32_t wc = uint32_t(payload.size());
    // The word count goes low byte first: 300 payload bytes give 0x2C, 0x01. The ECC covers the DI
    // and both count bytes, and the CRC after the payload is low byte first too.
    std::vector<uint8_t> out{di, uint8_t(wc), uint8_t(wc >> 8), Ecc(di | (wc & 0xFFFF) << 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    const uint16_t crc = Crc(payload);
    out.push_back(uint8_t(crc));
    out.push_back(uint8_t(crc >> 8));
    return out;
}

Lanes::Lanes(int lanes, int lp, int bit) : m_lanes(lanes), m_lp(lp), m_bit(bit)
{
    // Leaves an idle stretch before the first activity.
    hold(5 * m_lp);
}

void Lanes::set(int channel, bool level)
{
    // Only real changes are recorded, stamped with the current sample. Time moves in hold alone,
    // so levels set without a hold between them change on the same sample.
    if (m_level[channel] != level) {
        m_level[channel] = level;
        m_changes.push_back({m_now, channel, level});
    }
}

void Lanes::hold(int samples)
{
    m_now += samples;
}

// Bit 1 of state drives Dp and bit 0 drives Dn, so 2 is LP-10 and 1 is LP-01. A length of 0 means
// the usual m_lp samples.
void Lanes::Lp(int state, int samples)
{
    set(kDp, state & 2);
    set(kDn, state & 1);
    hold(samples ? samples : m_lp);
}

void Lanes::EscapeEntry()
{
    // LP-11, 10, 00, 01, 00: the sequence that opens escape mode.
    for (int s : {3, 2, 0, 1, 0})
        Lp(s);
}

void Lanes::EscapeByte(uint8_t byte, bool msbFirst)
{
    for (int i = 0; i < 8; ++i) {
        // Commands are written in received order and go out highest bit first; data bytes go
        // lowest first.
        const bool bit = msbFirst ? (byte >> (7 - i)) & 1 : (byte >> i) & 1;
        // A one is LP-10 and a zero LP-01. The LP-00 after each separates the bits, so two equal
        // ones in a row can be told apart without a clock.
        Lp(bit ? 2 : 1);
        Lp(0);
    }
}

void Lanes::LpdtBytes(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes)
        EscapeByte(b, false);
}

void Lanes::EscapeExit()
{
    Lp(2);
    Stop(3 * m_lp);
}

void Lanes::Turnaround(bool answered)
{
    // Differs from the escape entry in the fourth state, LP-10 instead of LP-01.
    for (int s : {3, 2, 0, 2, 0})
        Lp(s);
    Lp(0, 2 * m_lp); // the other side drives LP-00
    // Without an answer the lines go from LP-00 straight to stop, with no LP-10 between.
    if (answered)
        Lp(2);
    Stop(3 * m_lp);
}

void Lanes::HsBurst(const std::vector<uint8_t> &bytes, bool withSync, int request)
{
    Stop();
    Lp(request);
    Lp(0);
    std::vector<std::vector<int>> bits(static_cast<size_t>(m_lanes));
    const int zeros = 8;
    for (int j = 0; j < m_lanes; ++j) {
        bits[size_t(j)].assign(zeros, 0);
        // The sync pattern is pushed highest bit first: 1 0 1 1 1 0 0 0 on each lane.
        if (withSync)
            for (int i = 0; i < 8; ++i)
                bits[size_t(j)].push_back((0xB8 >> i) & 1);
    }
    // Bytes are dealt round the lanes, lowest bit first. Five bytes on three lanes put 0 and 3 on
    // lane 0, 1 and 4 on lane 1 and byte 2 on lane 2, so that lane runs out early.
    for (size_t k = 0; k < bytes.size(); ++k)
        for (int i = 0; i < 8; ++i)
            bits[k % size_t(m_lanes)].push_back((bytes[k] >> i) & 1);
    size_t longest = 0;
    for (const auto &b : bits)
        longest = std::max(longest, b.size());
    bool clock = false;
    for (size_t n = 0; n < longest; ++n) {
        for (int j = 0; j < m_lanes; ++j) {
            // back() always has a bit to return, since each lane begins with its zeros even when
            // it gets no bytes.
            const auto &b = bits[size_t(j)];
            // A lane out of bytes holds its trail, the inverse of its last bit.
            set(kLane0 + j, n < b.size() ? b[n] != 0 : b.back() == 0);
        }
        // The data settles for half a bit before the clock edge. Taking the rest as m_bit - m_bit
        // / 2 keeps odd lengths whole: 5 is 2 + 3.
        hold(m_bit / 2);
        clock = !clock; // a DDR edge in the middle of every bit, the first one rising
        set(kClock, clock);
        hold(m_bit - m_bit / 2);
    }
    // The trail of all lanes comes with no further clock edges. Lane lengths are multiples of 8
    // bits, so the clock has already returned to low for the next burst.
    for (int j = 0; j < m_lanes; ++j)
        set(kLane0 + j, bits[size_t(j)].back() == 0);
    hold(4 * m_bit);
    Stop(3 * m_lp);
}

void Lanes::SingleLineBurst(const std::vector<uint8_t> &bytes, int preambleBits)
{
    Stop();
    Lp(1);
    set(kDp, false);
    set(kDn, false);
    std::vector<int> bits;
    // The preamble alternates from a one. Only lane 0 moves in this burst and no clock is driven,
    // so m_bit samples a bit is the sole timing.
    for (int i = 0; i < preambleBits; ++i)
        bits.push_back(i % 2 == 0);
    for (int i = 0; i < 8; ++i)
        bits.push_back((0xB8 >> i) & 1);
    for (uint8_t b : bytes)
        for (int i = 0; i < 8; ++i)
            bits.push_back((b >> i) & 1);
    for (int b : bits) {
        set(kLane0, b != 0);
        hold(m_bit);
    }
    set(kLane0, false);
    Stop(3 * m_lp);
}

void Lanes::Glitch(int channel, int64_t at)
{
    // Only noted here; Finish works out the level to disturb once the changes are complete.
    m_glitches.push_back({channel, at});
}

Capture Lanes::Finish(bool inverted)
{
    Stop(5 * m_lp);
    uint8_t initial[16] = {};
    initial[0] = 0x03; // LP-11
    if (m_glitches.empty() && !inverted)
        return Capture::FromLevels(m_changes, m_now, initial); // no copy of a long list
    std::vector<LevelChange> changes = m_changes;
    // The levels each channel has sample by sample, to put glitches on.
    for (const auto &g : m_glitches) {
        // Starts from the idle level, high on the LP pair and low elsewhere. The changes are in
        // time order, so the last one at or before the glitch decides the level; the glitch is its
        // inverse for one sample.
        bool level = g.first == kDp || g.first == kDn;
        for (const LevelChange &c : m_changes)
            if (c.channel == g.first && c.index <= g.second)
                level = c.level;
        changes.push_back({g.second, g.first, !level});
        changes.push_back({g.second + 1, g.first, level});
    }
    // Stability keeps a glitch behind a recorded change on the same sample, as it was appended
    // later.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const LevelChange &a, const LevelChange &b) { return a.index < b.index; });
    if (inverted) {
        for (LevelChange &c : changes)
            c.level = !c.level;
        // The complement of 0x03 over the seven channels, so the starting levels are inverted
        // along with the changes.
        initial[0] = 0x7C;
    }
    return Capture::FromLevels(changes, m_now, initial);
}

} // namespace dphytest

#include "testing/python/RunPython.h"

#include <QStringList>

#include <cstdio>

namespace dphytest {

// Prints a line per packet; records before the first DI add none. With verdicts an LP check prints
// ok or bad, otherwise the received and expected values. HS checks print a verdict either way, as
// their records hold no expected value.
std::string PacketLines(const std::vector<uint32_t> &codes, int lanes, bool verdicts)
{
    std::string out, line, data, raw;
    bool open = false, haveWc = false, rawMode = false;
    uint32_t wc = 0;
    int wcBytes = 0, crcBytes = 0;
    uint32_t crc = 0;
    char t[64];
    auto close = [&] {
        if (!open)
            return;
        if (rawMode) {
            out += line + " RAW=" + raw + "\n";
        } else {
            // A packet without a word count record prints WC=2. The first five characters are
            // "DI=XX"; count and data are slipped in behind them, ahead of the ECC and CRC text
            // gathered meanwhile.
            std::snprintf(t, sizeof t, " WC=%u DATA=", haveWc ? wc : 2u);
            out += line.substr(0, 5) + t + data + line.substr(5) + "\n";
        }
        open = haveWc = rawMode = false;
        line.clear();
        data.clear();
        raw.clear();
    };
    for (size_t r = 0; r + 1 < codes.size(); r += 2) {
        const uint32_t kw = codes[r], v = codes[r + 1];
        const bool hs = kw & (1u << 22);
        for (int j = 0; j < (hs ? lanes : 1); ++j) {
            const uint32_t kind = (kw >> (5 * j)) & 0x1F;
            const uint32_t byte = hs ? (v >> (8 * j)) & 0xFF : v & 0xFF;
            switch (kind) {
            case 1:
                close();
                std::snprintf(t, sizeof t, "DI=%02X", byte);
                line = t;
                open = true;
                wcBytes = crcBytes = 0;
                wc = crc = 0;
                break;
            case 2:
                haveWc = true;
                if (hs)
                    wc |= byte << (8 * wcBytes++);
                else
                    wc = v & 0xFFFF;
                break;
            case 3:
            // A DCS byte is printed as part of the data.
            case 23:
                std::snprintf(t, sizeof t, "%02x", byte);
                data += t;
                break;
            case 17:
                // A raw byte inside a packet turns its whole line into the RAW form; outside one
                // it is dropped.
                if (open) {
                    rawMode = true;
                    std::snprintf(t, sizeof t, "%02x", byte);
                    raw += t;
                }
                break;
            case 4:
            case 21:
                if (verdicts || hs)
                    std::snprintf(t, sizeof t, " ECC=%02X/%s", byte, kind == 4 ? "ok" : "bad");
                else
                    std::snprintf(t, sizeof t, " ECC=%02X/%02X", byte, kind == 4 ? byte : (v >> 8) & 0xFF);
                line += t;
                break;
            case 5:
            case 22:
                if (hs) {
                    // HS brings the CRC in two bytes, low one first. Nothing is printed until the
                    // second, whose kind gives the verdict.
                    crc |= byte << (8 * crcBytes++);
                    if (crcBytes < 2)
                        break;
                    std::snprintf(t, sizeof t, " CRC=%04X/%s", crc, kind == 5 ? "ok" : "bad");
                } else if (verdicts) {
                    std::snprintf(t, sizeof t, " CRC=%04X/%s", v & 0xFFFF, kind == 5 ? "ok" : "bad");
                } else {
                    std::snprintf(t, sizeof t, " CRC=%04X/%04X", v & 0xFFFF, kind == 5 ? v & 0xFFFF : v >> 16);
                }
                line += t;
                break;
            default:
                break;
            }
        }
    }
    // No further DI follows the last packet to close it.
    close();
    return out;
}

std::string ModelLines(const char *link, const std::vector<uint8_t> &bytes, bool verdicts)
{
    QStringList args;
    if (verdicts)
        args << QStringLiteral("--verdicts");
    args << QString::fromLatin1(link);
    QByteArray hex;
    for (uint8_t b : bytes)
        hex += QByteArray::number(b, 16).rightJustified(2, '0');
    args << QString::fromLatin1(hex.isEmpty() ? QByteArray("") : hex);
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("plugins/framework/dphy/tests/dphy_packets.py"), args);
    // The error comes back as the text, so a comparison fails and shows why.
    if (!run.ok())
        return "model failed: " + run.err.toStdString();
    return run.out.toStdString();
}

Capture LpdtCapture(const std::vector<uint8_t> &bytes)
{
    Lanes w;
    w.EscapeEntry();
    // The LPDT command, sent highest bit first, unlike the data bytes after it.
    w.EscapeByte(0xE1, true);
    w.LpdtBytes(bytes);
    w.EscapeExit();
    return w.Finish();
}

std::vector<uint32_t> Kinds(const std::vector<uint32_t> &codes)
{
    // One kind a record; for an HS record that is lane 0's.
    std::vector<uint32_t> kinds;
    for (size_t r = 0; r + 1 < codes.size(); r += 2)
        kinds.push_back(codes[r] & 0x1F);
    return kinds;
}

} // namespace dphytest
