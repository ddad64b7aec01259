/*
 * Builds an MMC bus waveform as a list of level changes and turns it into a capture. Commands,
 * responses, blocks and busy phases start at the running position m_clock, pass their bits to
 * drive and move m_clock past them, so the order of calls is the order on the bus. Strobe differs:
 * it takes its clocks from the caller and leaves m_clock alone. The clock channel is added only in
 * Finish, when the length is known.
 */
#include "MmcTraffic.h"

#include "common/crc/CrcSdBus.h"

#include <algorithm>

namespace mmctest {

MmcTraffic::MmcTraffic(int64_t period, int64_t lead) : m_period(period), m_origin(lead)
{
    // The lines other than the clock idle high, and that level is also recorded at sample 0.
    // m_level must start out the same, because drive leaves out a bit that matches it.
    for (int c = 1; c < 16; ++c) {
        m_level[c] = true;
        m_changes.push_back({0, c, true});
    }
    m_level[0] = false;
}

// Records only real changes. m_level lasts from call to call, so a first bit is compared with the
// level the previous sender left. The bits of one call must be in time order. Across channels the
// list is not sorted: Block adds one whole line after another.
void MmcTraffic::drive(int channel, const std::vector<Bit> &bits)
{
    for (const Bit &b : bits) {
        if (b.level == m_level[channel])
            continue;
        m_changes.push_back({b.at, channel, b.level});
        m_level[channel] = b.level;
    }
}

std::vector<uint8_t> MmcTraffic::CommandBytes(int index, uint32_t a)
{
    // The start bit 0 and the host's sender bit 1 make 0x40, so CMD17 starts with 0x51. CMD0 with
    // argument 0 gives 40 00 00 00 00 95.
    std::vector<uint8_t> b = {uint8_t(0x40 | index), uint8_t(a >> 24), uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a)};
    b.push_back(CrcSdBus::Crc7EndByte(b.data(), 5));
    return b;
}

std::vector<uint8_t> MmcTraffic::ResponseBytes(int index, uint32_t s)
{
    // The sender bit is 0 for the device, so the first byte is the bare index: 0x11 for an answer
    // to CMD17.
    std::vector<uint8_t> b = {uint8_t(index & 0x3F), uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s)};
    b.push_back(CrcSdBus::Crc7EndByte(b.data(), 5));
    return b;
}

int64_t MmcTraffic::Token(const std::vector<uint8_t> &bytes, int lateSamples)
{
    std::vector<Bit> bits;
    const int n = int(bytes.size()) * 8;
    // Bits change half a period before the rising edge that samples them. With lateSamples above 0
    // the first bit is moved one sample less than the others: for 3 it comes 2 late and the rest 3
    // late.
    const int64_t first = Rise(m_clock) - m_period / 2 + (lateSamples > 0 ? lateSamples - 1 : 0);
    bits.push_back({first, bool(bytes[0] >> 7)});
    for (int b = 1; b < n; ++b)
        bits.push_back({Rise(m_clock + b) - m_period / 2 + lateSamples, bool((bytes[size_t(b / 8)] >> (7 - b % 8)) & 1)});
    bits.push_back({Rise(m_clock + n) - m_period / 2 + lateSamples, true});
    drive(kCmd, bits);
    // One clock beyond the bits, during which the line is high again: a 48-bit token moves the
    // position by 49.
    m_clock += n + 1;
    return first;
}

int64_t MmcTraffic::Command(int index, uint32_t argument, bool badCrc)
{
    std::vector<uint8_t> b = CommandBytes(index, argument);
    // Flips one bit of the CRC7 and leaves the end bit at 1, so the token is still well formed.
    if (badCrc)
        b[5] ^= 0x04;
    return Token(b);
}

int64_t MmcTraffic::R1(int index, uint32_t status)
{
    Idle(2);
    return Token(ResponseBytes(index, status));
}

int64_t MmcTraffic::R2(const uint8_t reg[16])
{
    // 136 bits in all: the head byte, 15 register bytes and the CRC byte. The CRC covers the
    // register bytes without the head, and it is sent in place of reg[15], which is never read.
    std::vector<uint8_t> b = {0x3F};
    b.insert(b.end(), reg, reg + 15);
    b.push_back(CrcSdBus::Crc7EndByte(reg, 15));
    Idle(2);
    return Token(b);
}

int64_t MmcTraffic::R3(uint32_t ocr)
{
    Idle(2);
    // An R3 answer has no CRC: the head's index bits and the last byte are all ones.
    return Token({0x3F, uint8_t(ocr >> 24), uint8_t(ocr >> 16), uint8_t(ocr >> 8), uint8_t(ocr), 0xFF});
}

int64_t MmcTraffic::Block(const std::vector<uint8_t> &bytes, const BlockShape &s)
{
    Idle(2);
    const int lanes = s.width;
    // A single line has no double data rate here, so ddr is ignored at width 1.
    const bool ddr = s.ddr && lanes != 1;
    // Per line the bits of the rising edges and, in DDR, of the falling edges.
    std::vector<std::vector<uint8_t>> rise(static_cast<size_t>(lanes)), fall(static_cast<size_t>(lanes));
    auto bitOf = [](uint8_t v, int k) { return uint8_t((v >> k) & 1); };
    const size_t nb = bytes.size();
    if (lanes == 8 && !ddr) {
        for (size_t j = 0; j < nb; ++j)
            for (int i = 0; i < 8; ++i)
                rise[size_t(i)].push_back(bitOf(bytes[j], i));
    } else if (lanes == 8) {
        for (size_t j = 0; j + 1 < nb + 1; j += 2)
            for (int i = 0; i < 8; ++i) {
                rise[size_t(i)].push_back(bitOf(bytes[j], i));
                // Two bytes share a clock, the even one on the rising edge. With an odd number of
                // bytes the last falling edge is filled with ones.
                fall[size_t(i)].push_back(j + 1 < nb ? bitOf(bytes[j + 1], i) : 1);
            }
    } else if (lanes == 4 && !ddr) {
        for (size_t j = 0; j < nb; ++j)
            for (int half = 0; half < 2; ++half)
                for (int i = 0; i < 4; ++i)
                    rise[size_t(i)].push_back(bitOf(bytes[j], (half ? 0 : 4) + i));
    } else if (lanes == 4) {
        for (size_t j = 0; j < nb; ++j)
            for (int i = 0; i < 4; ++i) {
                // Both nibbles fit in one clock: the high one on the rising edge, the low one on
                // the falling edge.
                rise[size_t(i)].push_back(bitOf(bytes[j], 4 + i));
                fall[size_t(i)].push_back(bitOf(bytes[j], i));
            }
    } else {
        for (size_t j = 0; j < nb; ++j)
            for (int k = 7; k >= 0; --k)
                rise[0].push_back(bitOf(bytes[j], k));
    }
    const size_t clocks = rise[0].size();
    for (int i = 0; i < lanes; ++i) {
        const int64_t startClock = m_clock + (i == 0 ? s.dat0Lag : 0);
        // Each line has its own CRC16, and in DDR the rising and falling bits have one each.
        // crcError flips a single bit, on DAT0 only, so the other lines still check.
        auto crcBits = [&](const std::vector<uint8_t> &data) {
            uint16_t crc = CrcSdBus::CcittBits(data.data(), data.size());
            if (s.crcError && i == 0)
                crc ^= 0x0100;
            std::vector<uint8_t> c;
            for (int k = 15; k >= 0; --k)
                c.push_back(uint8_t((crc >> k) & 1));
            return c;
        };
        std::vector<uint8_t> r = rise[size_t(i)], f = fall[size_t(i)];
        const std::vector<uint8_t> rc = crcBits(r);
        r.insert(r.end(), rc.begin(), rc.end());
        if (ddr) {
            const std::vector<uint8_t> fc = crcBits(f);
            f.insert(f.end(), fc.begin(), fc.end());
        }
        const bool late = (s.lateLines >> i) & 1;
        std::vector<Bit> bits;
        // Start bit, launched on the falling edge before its rising edge (a late line: on the
        // rising edge before).
        const int64_t half = m_period / 2, quarter = m_period / 4;
        auto launch = [&](int64_t edge, int64_t early) { return late ? edge - m_period : edge - early; };
        bits.push_back({launch(Rise(startClock), half), false});
        for (size_t k = 0; k < r.size(); ++k) {
            const int64_t edge = Rise(startClock + 1 + int64_t(k));
            if (ddr) {
                // In DDR each bit changes a quarter period before its clock edge and holds for
                // half a period, so the edge falls in its middle.
                bits.push_back({late ? edge - half : edge - quarter, r[k] != 0});
                bits.push_back({late ? edge : edge + quarter, f[k] != 0});
            } else {
                bits.push_back({launch(edge, half), r[k] != 0});
            }
        }
        bits.push_back({launch(Rise(startClock + 1 + int64_t(r.size())), ddr ? quarter : half), true});
        drive(kDat0 + i, bits);
    }
    const int64_t startClock = m_clock;
    // Start bit, data, 16 CRC clocks and end bit, plus any lag of DAT0, so the next sender starts
    // after the slowest line. The result is the start bit's rising edge on the lines without lag.
    m_clock = startClock + std::max<int64_t>(s.dat0Lag, 0) + 1 + int64_t(clocks) + 16 + 1;
    return Rise(startClock);
}

void MmcTraffic::CrcStatus(int status, int busyClocks)
{
    Idle(2);
    std::vector<Bit> bits;
    // Start bit, three status bits, end bit: status 2 gives 0 0 1 0 1. Busy begins straight after
    // the end bit, and without busy clocks drive drops the final release because the line is
    // already high.
    const int v[5] = {0, (status >> 2) & 1, (status >> 1) & 1, status & 1, 1};
    for (int k = 0; k < 5; ++k)
        bits.push_back({Rise(m_clock + k) - m_period / 2, v[k] != 0});
    m_clock += 5;
    if (busyClocks > 0) {
        bits.push_back({Rise(m_clock) - m_period / 2, false});
        m_clock += busyClocks;
    }
    bits.push_back({Rise(m_clock) - m_period / 2, true});
    drive(kDat0, bits);
    m_clock += 1;
}

void MmcTraffic::Busy(int clocks)
{
    Idle(2);
    drive(kDat0, {{Rise(m_clock) - m_period / 2, false}, {Rise(m_clock + clocks) - m_period / 2, true}});
    m_clock += clocks + 1;
}

void MmcTraffic::BootAck()
{
    Idle(2);
    std::vector<Bit> bits;
    // The pattern ends high, so the line needs no release; the position still moves one clock
    // beyond the five bits.
    const int v[5] = {0, 0, 1, 0, 1};
    for (int k = 0; k < 5; ++k)
        bits.push_back({Rise(m_clock + k) - m_period / 2, v[k] != 0});
    drive(kDat0, bits);
    m_clock += 6;
}

void MmcTraffic::Strobe(int64_t from, int64_t clocks, int64_t delay)
{
    // The line idles high, so it is pulled low one period ahead; without that, drive would drop
    // the first rising edge as no change.
    std::vector<Bit> bits{{Rise(from) - m_period + delay, false}};
    for (int64_t k = 0; k < clocks; ++k) {
        bits.push_back({Rise(from + k) + delay, true});
        bits.push_back({Rise(from + k) + delay + m_period / 2, false});
    }
    drive(kDs, bits);
}

Capture MmcTraffic::Finish(int tailClocks)
{
    const int64_t end = Rise(m_clock + tailClocks);
    // Works on a copy, so the clock edges never enter m_changes and the traffic can be extended
    // and finished again.
    std::vector<LevelChange> all = m_changes;
    for (int64_t k = 0; Rise(k) < end; ++k) {
        all.push_back({Rise(k), kClk, true});
        all.push_back({Rise(k) + m_period / 2, kClk, false});
    }
    return Capture::FromLevels(all, end);
}

} // namespace mmctest
