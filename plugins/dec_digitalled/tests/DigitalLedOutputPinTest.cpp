// Today's output, pinned: generated ISELED lines (packets of every format, bursts too short or too
// long, runs off by a fraction of a bit, back-to-back packets after a CRC, long gaps) at several
// sample rates and ranges, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_digitalled/tests/IseledLine.h"

#include "testing/decodehost/OutputDigests.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace DigitalLedPin {

struct PinRow {
    const char *name;
    uint64_t rate;
    bool odd;      // runs off by fractions of a bit, bursts of any length
    bool midRange; // cursor A to cursor B
    uint64_t seed;
    uint64_t records;
    uint64_t report;
};

void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

const PinRow kRows[] = {
    {"clean 100 MS/s", 100000000, false, false, 1, 0x127910ce0ec98366ull, 0xaa8006f15d61c0fcull},
    {"odd 20 MS/s", 20000000, true, false, 2, 0x415810800b4897beull, 0x0949164286d33302ull},
    {"odd 2 MS/s mid range", 2000000, true, true, 3, 0x0a0688f908856df9ull, 0x715486adfe8881cdull},
    {"clean 5 GS/s mid range", 5000000000ull, false, true, 4, 0x057c5d78dd7df010ull, 0xd038388611640adbull},
};

struct Random {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

IseledLine line(const PinRow &row)
{
    IseledLine l(row.rate);
    Random random{row.seed};
    l.Gap(40);
    for (int k = 0; k < 40; ++k) {
        switch (random.Below(row.odd ? 6 : 4)) {
        case 0: l.Bits(UpstreamBits(random.Below(0x8000), 0x4000 | random.Below(0x4000))); break;
        case 1: l.Bits(UpstreamBits(random.Below(0x8000), random.Below(0x8000), 5, 0x10 | random.Below(16))); break;
        case 2: l.Bits(DownstreamBits(random.Below(32), random.Below(0x8000), random.Next() & 0x3FFFFFFF, 0, 0) + "1"); break;
        case 3:
            l.Bits(DownstreamBits(random.Below(32), random.Below(0x8000), random.Next() & 0x3FFFFFFF, 10,
                                  0x200 | random.Below(0x200)));
            break;
        default: {
            std::string bits = "1";
            for (uint32_t n = random.Below(100); n > 0; --n)
                bits += random.Below(2) ? '1' : '0';
            l.Bits(bits);
            break;
        }
        }
        if (row.odd && random.Below(3) == 0)
            l.Run(random.Below(2) != 0, l.BitSamples() * int64_t(1 + random.Below(4)) + int64_t(random.Below(3)));
        // Gaps of 31-90 bits; a CRC packet's longer gap is followed back to back by the next.
        l.Gap(31 + int(random.Below(60)));
    }
    l.Bits("1");
    return l;
}

class DigitalLedOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    DigitalLedOutputPinTest() : PluginHostFixture("dec_digitalled", 100000000) {}
};

TEST_P(DigitalLedOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = line(row).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    if (row.midRange) {
        cfg.i64Marks[2] = m_capture.End() / 5 + 333;
        cfg.i64Marks[3] = m_capture.End() / 5 * 4 + 777;
        cfg.dwSettings[0] = 2u << 8 | 3u << 12;
    }
    host.SetCapture(&m_capture, row.rate);
    const int n = host.Analysis();
    // The capture-end separator past the count is hashed too.
    auto [records, report] = DigestsOf(host, n);
    const int64_t end = host.Cfg().pPositions[n];
    records = Fnv1a(records, &end, sizeof end);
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

std::string rowName(const ::testing::TestParamInfo<PinRow> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, DigitalLedOutputPinTest, ::testing::ValuesIn(kRows), rowName);

} // namespace DigitalLedPin
