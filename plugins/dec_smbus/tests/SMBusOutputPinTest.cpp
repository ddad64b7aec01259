// Today's output, pinned: generated traffic under a table of settings that takes every road of the
// bus layer and the transfer hook (each transfer format, byte counts and PEC bytes right and
// wrong, repeated STARTs, NACKs, Quick Command, START-STOP pairs, 10-bit addresses, 8-bit
// addressing, stretched clocks, glitches with the filter on and off, the 5 ms clock-high reset,
// the clock-low measurement and Timeout Check, a range inside the capture), each decoded by the
// plug-in as the host loads it. The records the host reads are hashed and compared with the
// digest of the decoder as it was; a change is a change of behaviour. A row without a digest
// prints it. In the rows with START-STOP pairs the STOP cancels the START it follows, and the
// transfer after each pair is kept. A second table pins the reports the interpreters' settings give: the Smart Battery
// report alone, with PEC and 8-bit addressing, and the transaction report with the battery
// interpreter's lines.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace SMBusPin {

enum Road : unsigned {
    kGlitches = 1,   // one-sample pulses on both lines while SMBCLK is low
    kStretch = 2,    // clock low phases held long by the slave
    kLongHigh = 4,   // SMBCLK high 6 ms inside a transfer
    kMidRange = 8,   // decode from cursor A to cursor B, both inside transfers
    kTenBit = 16,    // 10-bit addresses
    kPairs = 32,     // START directly followed by STOP
};

struct PinRow {
    const char *name;
    uint16_t options;    // word 404
    bool eightBit;
    bool ignoreGlitch;
    unsigned roads;
    uint32_t seed;
    uint64_t records;    // digest of the records
};

void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

constexpr uint16_t kPec = 0x0004, kClockLow = 0x0008, kTimeout = 0x0002;

const PinRow kRows[] = {
    {"plain", 0, false, false, 0, 1, 0xa594396f3081820cull},
    {"PEC", kPec, false, false, 0, 2, 0x3f8bd0573e8af993ull},
    {"PEC glitches filtered", kPec, false, true, kGlitches, 3, 0xaf9500627d4c284eull},
    {"glitches unfiltered", 0, false, false, kGlitches, 4, 0x28777b3a1686dcf8ull},
    {"eight-bit addresses", 0, true, false, kStretch, 5, 0xa19534e4d2e75dbeull},
    {"PEC stretched ten-bit", kPec, false, false, kStretch | kTenBit, 6, 0xeaa3df9a8ac52fdeull},
    {"clock high reset pairs", 0, false, false, kLongHigh | kPairs, 7, 0xcd998392926ac9f0ull},
    {"mid range", kPec, false, false, kMidRange, 8, 0x2b5b318bbcb5a3ffull},
    {"clock-low measurement", kClockLow, false, false, kStretch, 9, 0xd900b2762628dd79ull},
    {"Timeout Check glitches filtered", kTimeout, false, true, kStretch | kGlitches, 10, 0x25f4fe820535b079ull},
    {"eight-bit PEC mid range pairs", kPec, true, false, kMidRange | kPairs | kTenBit, 11, 0x834e0a4a61073362ull},
};

struct ReportPinRow {
    PinRow bus;
    uint64_t report; // digest of the report text
};

void PrintTo(const ReportPinRow &row, std::ostream *out)
{
    *out << row.bus.name;
}

constexpr uint16_t kSbs = 0x0020, kSpd = 0x0040;

const ReportPinRow kReportRows[] = {
    {{"Smart Battery report", kSbs, false, false, kStretch, 12, 0}, 0x4e1f922a4a38d9d9ull},
    {{"Smart Battery report PEC eight-bit", kSbs | kPec, true, false, kPairs, 13, 0}, 0xfe08d5eb0052aa2full},
    {{"transaction report with battery lines", kSbs | kSpd | kPec, false, false, kLongHigh, 14, 0},
     0x54c1d731e7e86285ull},
};

class SMBusOutputPinTest : public SMBusHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

class SMBusReportPinTest : public SMBusHostFixture, public ::testing::WithParamInterface<ReportPinRow>
{
};

uint32_t nextRandom(uint32_t &state)
{
    state = state * 1103515245u + 12345u;
    return state >> 8;
}

Capture traffic(const PinRow &row, int64_t *midA, int64_t *midB)
{
    I2cBusGenerator g(0, 1, 5, 40); // 10 samples a bit at 1 MS/s
    uint32_t random = row.seed;
    uint8_t value = uint8_t(row.seed * 17);
    auto byte = [&](bool ack = true) {
        if ((row.roads & kGlitches) && nextRandom(random) % 5 == 0)
            g.Glitch(int32_t(nextRandom(random) & 1), 2, 1);
        if ((row.roads & kStretch) && nextRandom(random) % 4 == 0)
            g.StretchNext(int64_t(nextRandom(random) % 60));
        g.Byte(value, ack);
        value = uint8_t(value * 29 + 7);
    };
    for (int t = 0; t < 60; ++t) {
        if (t == 20)
            *midA = g.Now() + 37;
        if (t == 45)
            *midB = g.Now() + 53;
        const uint32_t kind = nextRandom(random) % 10;
        g.Start();
        if ((row.roads & kTenBit) && nextRandom(random) % 4 == 0)
            g.Address10(uint16_t(0x2A5 + t), kind == 3);
        else
            g.Address7(uint8_t(0x0B + (t % 3)), kind == 3);
        switch (kind) {
        case 0: break; // Quick Command
        case 1: byte(); break; // Send Byte
        case 2: byte(); byte(); break; // Write Byte
        case 3: byte(); byte(false); break; // a read of two bytes, the last not acknowledged
        case 4: byte(); byte(); byte(); break; // Write Word
        case 5: // Read Word: command, repeated START, two bytes and a PEC
            byte();
            g.RepeatedStart();
            g.Address7(0x0B, true);
            byte();
            byte();
            byte(false);
            break;
        case 6: { // Block Write with its count (now and then a wrong one) and a PEC
            byte();
            const int n = int(nextRandom(random) % 6) + 1;
            value = uint8_t(nextRandom(random) % 3 == 0 ? n + 1 : n);
            byte();
            for (int i = 0; i < n; ++i)
                byte();
            byte();
            break;
        }
        case 7: // Block Read after a repeated START
            byte();
            g.RepeatedStart(3);
            g.Address7(0x0B, true);
            value = 3;
            byte();
            byte();
            byte();
            byte();
            byte(false);
            break;
        case 8: // a NACKed address byte
            byte(false);
            break;
        default: // a long transfer
            for (int i = 0; i < 12; ++i)
                byte(i < 11);
            break;
        }
        if ((row.roads & kLongHigh) && t % 13 == 5) {
            g.ClockBit(true, 6000);
            byte();
        }
        g.Stop();
        if ((row.roads & kPairs) && t % 7 == 3)
            g.StartStop();
        g.Idle(int64_t(nextRandom(random) % 200) + 5);
    }
    return g.Build(300);
}

TEST_P(SMBusOutputPinTest, RecordsAsTheyWere)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = row.options;
    EightBit(row.eightBit);
    IgnoreGlitch(row.ignoreGlitch);
    if (row.options & kTimeout) {
        cfg.dwSettings[3] = 25; // 25.5 us
        cfg.dwSettings[4] = 5;
        cfg.dwSettings[5] = 1;
    }
    int64_t midA = 0, midB = 0;
    m_capture = traffic(row, &midA, &midB);
    if (row.roads & kMidRange) {
        cfg.i64Marks[2] = midA;
        cfg.i64Marks[3] = midB;
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2 | (3 << 4);
    }
    host.SetCapture(&m_capture, 1000000);
    const int n = host.Analysis();
    const OutputDigests d = DigestsOf(host, n);
    EXPECT_GE(n, 2);
    if (row.records == 0) {
        std::printf("PIN %s: 0x%016llxull (%d records)\n", row.name, (unsigned long long)d.records, n);
        ADD_FAILURE() << "no digest for this row yet";
        return;
    }
    EXPECT_EQ(d.records, row.records) << n << " records";
}

INSTANTIATE_TEST_SUITE_P(Rows, SMBusOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

TEST_P(SMBusReportPinTest, ReportAsItWas)
{
    const ReportPinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = row.bus.options;
    EightBit(row.bus.eightBit);
    IgnoreGlitch(row.bus.ignoreGlitch);
    int64_t midA = 0, midB = 0;
    m_capture = traffic(row.bus, &midA, &midB);
    host.SetCapture(&m_capture, 1000000);
    const int n = host.Analysis();
    const OutputDigests d = DigestsOf(host, n);
    EXPECT_FALSE(host.Report().isEmpty());
    if (row.report == 0) {
        std::printf("PIN %s: 0x%016llxull (%d report bytes)\n", row.bus.name, (unsigned long long)d.report,
                    int(host.Report().size()));
        ADD_FAILURE() << "no digest for this row yet";
        return;
    }
    EXPECT_EQ(d.report, row.report) << host.Report().size() << " report bytes";
}

std::string reportRowName(const ::testing::TestParamInfo<ReportPinRow> &info)
{
    ::testing::TestParamInfo<PinRow> bus(info.param.bus, info.index);
    return PinRowName<PinRow>(bus);
}

INSTANTIATE_TEST_SUITE_P(Rows, SMBusReportPinTest, ::testing::ValuesIn(kReportRows), reportRowName);

} // namespace SMBusPin
