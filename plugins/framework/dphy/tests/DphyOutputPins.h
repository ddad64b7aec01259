#pragma once
// The output pins both D-PHY plug-ins take: generated lanes under a table of rows that takes
// every road of the shared decoder and its reports (escape entry, LPDT packets and bytes,
// escape commands, turnarounds with and without an answer, HS bursts on one to four lanes with
// good and broken header ECC and checksums, EoTp, bursts without the sync byte, a one-sample
// clock glitch, always-HS, inverted probes, the single-line mode, LP glitches at a rate that
// skips them and one that takes them), each decoded by the plug-in as the host loads it. The
// records the host reads and the report's bytes are hashed and compared with the digests of the
// decoder as it was; a change of either is a change of behaviour. A row without digests prints
// them.
#include "plugins/framework/dphy/tests/DphyLanes.h"
#include "testing/decodehost/OutputDigests.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace dphypin {

struct PinRow {
    const char *name;
    uint32_t mode;    // settings word 0: packet mode, DCS, direction, lanes, always HS, invert
    bool hs;          // "HS Mode Channel" confirmed: the clock and lanes are decoded
    int lanes;        // lanes the bursts are written on
    bool inverted;    // the capture's levels inverted
    uint64_t rate;
    uint64_t records; // digest of the records
    uint64_t report;  // digest of the report
};

inline void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

inline std::vector<uint8_t> ramp(int n, uint8_t seed)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(seed = uint8_t(seed * 37 + 11));
    return out;
}

inline Capture PinTraffic(const PinRow &row)
{
    using namespace dphytest;
    Lanes w(row.lanes, 20, 4);
    const bool singleLine = ((row.mode >> 4) & 0xF) == 15;
    // Low power: LPDT packets (one with a broken checksum, one with a broken header), a bare
    // byte, escape commands, turnarounds.
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    std::vector<uint8_t> broken = LongPacket(0x39, ramp(6, 3));
    broken[6] ^= 0x40;
    std::vector<uint8_t> badHeader = ShortPacket(0x05, 0x11, 0x00);
    badHeader[1] ^= 0x02;
    w.LpdtBytes(LongPacket(0x29, ramp(5, 1)) + ShortPacket(0x15, 0x36, 0x08) + broken + badHeader);
    w.EscapeExit();
    const int64_t glitchAt = w.Now() + 20 + 10;
    w.EscapeEntry();
    w.EscapeByte(0x1E, true); // ultra-low power state
    w.EscapeExit();
    w.Glitch(kDp, glitchAt);
    w.EscapeEntry();
    w.EscapeByte(0x9F, true); // an undefined command
    w.EscapeExit();
    w.Turnaround(false);
    w.Turnaround(true);
    w.EscapeEntry();
    w.EscapeByte(0xE1, true);
    w.LpdtBytes({0x5A});
    w.EscapeExit();
    // High speed.
    for (int burst = 0; burst < 6; ++burst) {
        if (singleLine) {
            w.SingleLineBurst(ShortPacket(0x05, uint8_t(burst), 0) + ramp(3, uint8_t(burst)));
            continue;
        }
        std::vector<uint8_t> bytes = LongPacket(0x3E, ramp(10 + 3 * burst, uint8_t(burst)));
        if (burst == 2)
            bytes[9] ^= 0x01; // a checksum error
        if (burst == 3)
            bytes[0] ^= 0x04; // a header ECC error
        if (burst % 2 == 1)
            bytes = bytes + ShortPacket(0x08, 0x0F, 0x0F); // EoTp
        const int64_t start = w.Now();
        w.HsBurst(bytes, burst != 4, burst == 5 ? 2 : 1);
        if (burst == 1)
            w.Glitch(kClock, start + 400);
    }
    w.Stop(200);
    return w.Finish(row.inverted);
}

class DphyOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    explicit DphyOutputPinTest(const char *plugin) : PluginHostFixture(plugin, 200000000) {}

    void Check(const PinRow &row)
    {
        _PLUGINCFG &cfg = host.Cfg();
        if (row.hs) {
            cfg.wDecoderFlags = 0x197;
            for (int i = 0; i < 7; ++i)
                cfg.iChannelMap[i] = i;
            cfg.dwInputCount = 7;
        }
        cfg.dwSettings[0] = row.mode;
        if (((row.mode >> 4) & 0xF) == 15)
            cfg.iChannelMap[2] = dphytest::kLane0;
        m_capture = PinTraffic(row);
        host.SetCapture(&m_capture, row.rate);
        const int n = host.Analysis();
        const auto [records, report] = DigestsOf(host, n);
        EXPECT_GE(n, 2);
        if (row.records == 0 && row.report == 0) {
            std::printf("PIN %s: 0x%016llxull, 0x%016llxull (%d records, %d report bytes)\n", row.name,
                        (unsigned long long)records, (unsigned long long)report, n, int(host.Report().size()));
            ADD_FAILURE() << "no digests for this row yet";
            return;
        }
        EXPECT_EQ(records, row.records) << n << " records";
        EXPECT_EQ(report, row.report) << host.Report().size() << " report bytes";
    }
};

inline std::string RowName(const ::testing::TestParamInfo<PinRow> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The rows both plug-ins take; each test file keeps its own digests beside them.
#define DPHY_PIN_ROWS(D)                                                                                \
    {"LP packets", 0x1, false, 1, false, 200000000, D(0)},                                              \
    {"LP bytes", 0x0, false, 1, false, 200000000, D(1)},                                                \
    {"LP bytes at 50 MS/s", 0x0, false, 1, false, 50000000, D(2)},                                      \
    {"HS one lane packets", 0x1, true, 1, false, 200000000, D(3)},                                      \
    {"HS two lanes packets DCS direction", 0x1 | 0x2 | 0x4 | 1u << 4, true, 2, false, 200000000, D(4)}, \
    {"HS three lanes bytes", 0x0 | 2u << 4, true, 3, false, 200000000, D(5)},                           \
    {"HS four lanes packets", 0x1 | 3u << 4, true, 4, false, 200000000, D(6)},                          \
    {"HS four lanes inverted", 0x1 | 3u << 4 | 0x200, true, 4, true, 200000000, D(7)},                  \
    {"always HS one lane", 0x101, true, 1, false, 200000000, D(8)},                                     \
    {"single line bytes", 0xF0, true, 1, false, 200000000, D(9)},                                       \
    {"bursts only marked", 0x1, false, 4, false, 200000000, D(10)}

// The rows with a plug-in's digests, one {records, report} pair a row in the rows' order.
inline std::vector<PinRow> RowsWithDigests(const uint64_t (&digests)[11][2])
{
#define DPHY_NO_DIGESTS(k) 0, 0
    std::vector<PinRow> rows = {DPHY_PIN_ROWS(DPHY_NO_DIGESTS)};
#undef DPHY_NO_DIGESTS
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].records = digests[k][0];
        rows[k].report = digests[k][1];
    }
    return rows;
}

} // namespace dphypin

// A plug-in's suite over the rows: Rows/<Suite>.RecordsAndReportAsTheyWere/<row>, each row
// decoded by `plugin` as the host loads it and held to its pair in `digests`.
#define DPHY_OUTPUT_PIN_SUITE(Suite, plugin, digests)                                                     \
    class Suite : public dphypin::DphyOutputPinTest                                                       \
    {                                                                                                     \
    protected:                                                                                            \
        Suite() : DphyOutputPinTest(plugin) {}                                                            \
    };                                                                                                    \
    TEST_P(Suite, RecordsAndReportAsTheyWere)                                                             \
    {                                                                                                     \
        Check(GetParam());                                                                                \
    }                                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::ValuesIn(dphypin::RowsWithDigests(digests)),          \
                             dphypin::RowName)
