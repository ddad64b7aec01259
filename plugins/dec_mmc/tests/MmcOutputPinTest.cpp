// Today's output, pinned: one generated eMMC session (reset, identification, the bus switch,
// EXT_CSD, a read, a write with its CRC status and BUSY, a tuning block, a status poll) on each
// bus width in SDR and DDR, with a line sampled late, with the data strobe, in command mode and
// with the advanced report, and with DAT0's read block long after the other lines' (the lanes
// that began wait for it), each decoded by the plug-in as the host loads it. The records and
// the report's bytes are hashed and compared with the digests of the decoder as it was; a change
// of either is a change of behaviour. A row without digests prints them.
#include "MmcHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

namespace mmctest {
namespace {

struct PinRow {
    const char *name;
    int width;
    bool ddr;
    bool data;         // data-bus mode (else command mode)
    uint32_t options;  // beyond the fixture's
    uint32_t lateLines;
    bool strobe;       // DS strobes during reads and the CRC status
    uint64_t rate;
    uint64_t records;
    uint64_t report;
    int64_t dat0Lag; // clocks DAT0's read block comes after the other lines' (a long wait for it)
};

void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

const PinRow kRows[] = {
    {"command mode", 1, false, false, kOptAdv, 0, false, 1000000000, 0xee0e7e974c756c3bull, 0x6b527eba1e1d2541ull, 0},
    {"1-bit", 1, false, true, 0, 0, false, 1000000000, 0xf0329fa2cafe4031ull, 0xf1e87a88be237211ull, 0},
    {"4-bit SDR late DAT2", 4, false, true, kOptAuto | kOptAdv, 1u << 2, false, 8000000000ull, 0x07527ea460d90009ull, 0xb3bc47f90cf58e4eull, 0},
    {"4-bit DDR", 4, true, true, kOptAdv, 0, false, 1000000000, 0x1cd9fb40a301dcc1ull, 0x7e0caf6922f4d02cull, 0},
    {"8-bit SDR without blocks", 8, false, true, kOptAdv, 0, false, 1000000000, 0x1969a2bfca478004ull, 0x13a71092ccb41b7eull, 0},
    {"8-bit DDR with DS", 8, true, true, kOptDs | kOptAdv, 0, true, 1000000000, 0xfdd2ac49f9fa09d1ull, 0x844642b0723fbf43ull, 0},
    {"8-bit DDR late DAT5 at 100 MS/s", 8, true, true, kOptAuto, 1u << 5, false, 100000000, 0x932b55888cb669c8ull, 0x91b41e90c060d9f6ull, 0},
    {"4-bit SDR with DAT0 far behind", 4, false, true, kOptAdv, 0, false, 1000000000, 0x858a71bf2e1f81e5ull, 0xe2135857588aefb2ull, 13000},
};

std::vector<uint8_t> bytesOf(int n, int seed)
{
    std::vector<uint8_t> b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        b[size_t(i)] = uint8_t((i * 29 + seed * 13 + (i >> 4)) & 0xFF);
    return b;
}

Capture session(const PinRow &row)
{
    MmcTraffic t(row.rate == 100000000 ? 4 : 40);
    BlockShape one, bus;
    bus.width = row.width;
    bus.ddr = row.ddr;
    bus.lateLines = row.lateLines;
    const auto strobed = [&](const std::vector<uint8_t> &data, const BlockShape &shape) {
        const int64_t from = t.Clock() + 2;
        t.Block(data, shape);
        if (row.strobe)
            t.Strobe(from, t.Clock() - from, t.Period() / 4);
    };
    t.Idle(10);
    t.Command(0, 0);
    t.Idle(8);
    t.Command(1, 0x40FF8080);
    t.R3(0xC0FF8080);
    t.Idle(4);
    t.Command(2, 0);
    const uint8_t cid[16] = {0x15, 0x01, 0x00, 0x38, 0x47, 0x31, 0x30, 0x31, 0x34, 0x02, 0x12, 0x34, 0x56, 0x78, 0x7A, 0x01};
    t.R2(cid);
    t.Idle(4);
    t.Command(3, 0x00010000);
    t.R1(3, 0x00000500);
    t.Idle(4);
    t.Command(7, 0x00010000);
    t.R1(7, 0x00000700);
    t.Idle(4);
    const uint32_t widthValue = row.width == 8 ? (row.ddr ? 6 : 2) : row.width == 4 ? (row.ddr ? 5 : 1) : 0;
    t.Command(6, 0x03B70000 | widthValue << 8);
    t.R1(6, 0x00000800);
    t.Busy(12);
    t.Idle(4);
    t.Command(8, 0);
    t.R1(8, 0x00000900);
    std::vector<uint8_t> extCsd = bytesOf(512, 1);
    extCsd[177] = 0x06;
    strobed(extCsd, bus);
    t.Idle(6);
    t.Command(17, 0x00000040);
    t.R1(17, 0x00000900);
    BlockShape read = bus;
    read.dat0Lag = row.dat0Lag;
    strobed(bytesOf(512, 2), read);
    t.Idle(6);
    t.Command(25, 0x00000080);
    t.R1(25, 0x00000900);
    t.Block(bytesOf(512, 3), bus);
    const int64_t status = t.Clock() + 2;
    t.CrcStatus(2, 40);
    if (row.strobe)
        t.Strobe(status, 5, t.Period() / 4);
    t.Idle(6);
    t.Command(12, 0x00010000);
    t.R1(12, 0x00000B00);
    t.Busy(20);
    t.Idle(6);
    t.Command(21, 0);
    t.R1(21, 0x00000900);
    const int tuning = row.width == 8 && row.ddr ? 512 : row.width == 4 && !row.ddr ? 64 : row.width == 1 ? 512 : 128;
    strobed(bytesOf(tuning, 4), bus);
    t.Idle(6);
    t.Command(13, 0x00010000);
    t.R1(13, 0x00000900);
    t.Idle(6);
    t.Command(17, 0x00000041, true); // a command with a broken CRC7
    t.Idle(30);
    return t.Finish();
}

class MmcOutputPinTest : public MmcHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(MmcOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    if (row.data)
        DataMode(kModeW1, row.options, std::string(row.name).find("without blocks") == std::string::npos);
    else
        CommandMode(row.options);
    host.Cfg().iChannelMap[10] = kDs;
    const Capture capture = session(row);
    const int n = Run(capture, row.rate);
    EXPECT_GE(n, 2);
    ExpectPinned(row.name, host, n, row.records, row.report);
}

INSTANTIATE_TEST_SUITE_P(Rows, MmcOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

// A busy session drawn from a seed: bus switches, reset and boot commands, reads and writes on
// every width with late lines, CRC errors, DAT0 held back and stop commands laid over blocks,
// short blocks and noise on the data lines, decoded under settings drawn from the same seed (the
// lanes then start apart, wait long for each other and see the layout change under them).
struct MixedRow {
    const char *name;
    uint32_t seed;
    uint64_t records;
    uint64_t report;
};

void PrintTo(const MixedRow &row, std::ostream *out)
{
    *out << row.name;
}

const MixedRow kMixed[] = {
    {"seed 4", 4, 0xebaf53e65b2bcde2ull, 0xf118954ceca50da8ull},
    {"seed 133", 133, 0x6e2643ef1551faedull, 0x1764e022643b14a0ull},
};

struct MixedSession {
    Capture capture;
    uint16_t width = kModeW1;
    uint32_t options = 0;
    uint64_t rate = 1000000000;
};

MixedSession mixedSession(uint32_t seed)
{
    std::mt19937 rng{seed};
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const int period = 4 * (1 + pick(10));
    MmcTraffic t(period);
    t.Idle(10);
    const int widths[3] = {1, 4, 8};
    for (int k = 0; k < 6; ++k) {
        const int what = pick(8);
        if (what == 0) {
            const int w = widths[pick(3)];
            const bool ddr = pick(2);
            const uint32_t v = w == 8 ? (ddr ? 6 : 2) : w == 4 ? (ddr ? 5 : 1) : 0;
            t.Command(6, 0x03B70000 | v << 8);
            t.R1(6, 0x800);
            t.Busy(12);
        } else if (what == 1) {
            t.Command(0, pick(2) ? 0xFFFFFFFA : 0);
            t.Idle(4);
        } else if (what == 2) {
            t.Command(25, 0);
            t.R1(25, 0x900);
            BlockShape s;
            s.width = widths[pick(3)];
            s.ddr = pick(2);
            t.Block(bytesOf(512, int(seed) + k), s);
            t.CrcStatus(2, pick(40));
        } else {
            const int cmd = pick(4) == 0 ? (pick(2) ? 21 : 8) : 17;
            t.Command(cmd, 0x40);
            t.R1(cmd, 0x900);
            BlockShape s;
            s.width = widths[pick(3)];
            s.ddr = pick(2);
            s.lateLines = pick(3) == 0 ? uint32_t(rng() & 0xFF) : 0;
            s.crcError = pick(4) == 0;
            s.dat0Lag = pick(5) == 0 ? pick(3) * (pick(2) ? 7000 : 3) : 0;
            const int64_t from = t.Clock();
            t.Block(bytesOf(pick(3) == 0 ? 64 + pick(500) : 512, int(seed) * 7 + k), s);
            if (pick(4) == 0) {
                const int64_t end = t.Clock();
                t.SetClock(from + 3 + pick(200));
                t.Command(12, 0);
                t.R1(12, 0xB00);
                t.SetClock(std::max(end, t.Clock()));
            }
        }
        t.Idle(2 + pick(20));
    }
    MixedSession m;
    QByteArray raw = t.Finish().ToRaw(2);
    // Runs of samples with one data line inverted.
    const int flips = pick(3) == 0 ? pick(200) : 0;
    for (int f = 0; f < flips && raw.size() > 4; ++f) {
        const int at = 2 * pick(int(raw.size()) / 2 - 1);
        const int length = 1 + pick(period * 3);
        const int bit = 2 + pick(8);
        for (int i = at; i < at + 2 * length && i + 1 < raw.size(); i += 2) {
            const uint16_t v = uint16_t((uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8) ^ (1u << bit));
            raw[i] = char(v & 0xFF);
            raw[i + 1] = char(v >> 8);
        }
    }
    m.capture = Capture::FromRaw(raw, 2);
    m.width = uint16_t(pick(3) == 0 ? kModeW1 : pick(2) ? kModeW4 : kModeW8);
    m.options = 0x62 | kOptLayout;
    if (pick(2))
        m.options |= kOptData;
    if (pick(2))
        m.options |= kOptAuto;
    if (pick(3) == 0)
        m.options |= kOptDdr;
    if (pick(2))
        m.options |= kOptNoBootAck;
    if (pick(3) == 0)
        m.options |= kOptAdv;
    if (pick(6) == 0)
        m.options |= kOptDs;
    if (pick(8) == 0)
        m.options |= 1u << 16; // three pins
    const uint64_t rates[3] = {1000000000ull, 100000000ull, 8000000000ull};
    m.rate = rates[pick(3)];
    return m;
}

class MmcMixedPinTest : public MmcHostFixture, public ::testing::WithParamInterface<MixedRow>
{
};

TEST_P(MmcMixedPinTest, RecordsAndReportAreToday)
{
    const MixedRow &row = GetParam();
    MixedSession m = mixedSession(row.seed);
    host.Cfg().wDecoderFlags = uint16_t(0x2001 | kModeData | m.width);
    host.Cfg().dwSettings[0] = m.options;
    host.Cfg().iChannelMap[10] = kDs;
    const int n = Run(m.capture, m.rate);
    EXPECT_GE(n, 2);
    ExpectPinned(row.name, host, n, row.records, row.report);
}

INSTANTIATE_TEST_SUITE_P(Mixed, MmcMixedPinTest, ::testing::ValuesIn(kMixed), PinRowName<MixedRow>);

} // namespace
} // namespace mmctest
