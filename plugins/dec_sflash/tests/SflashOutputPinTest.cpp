// Today's output, pinned: the Python model's traffic (single-lane commands, dual and quad reads,
// double-rate transfers, frames cut inside a byte, octal reads with a strobe, continuous reads
// and the report's traffic), under the settings each case is decoded with and in more than one
// radix, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_sflash/tests/SflashHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace SflashPin {

struct PinRow {
    const char *name;
    const char *traffic; // the model's case
    uint32_t radix;
    uint64_t records;
    uint64_t report;
};

void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

const PinRow kRows[] = {
    {"x1", "x1", kRadixHex, 0x1441ee940e369cd0ull, 0xb87f3bc9aec96058ull},
    {"x1 decimal", "x1", kRadixDec, 0x1441ee940e369cd0ull, 0x3dbee93d2ddc6ed1ull},
    {"dual and quad", "dual_quad", kRadixHex, 0x04130c65683ccf06ull, 0x47502b6dc5bf5e1full},
    {"double rate", "dtr", kRadixHex, 0x3e5118db2e07ce38ull, 0x70c20c21d0e002ecull},
    {"limits", "limits", kRadixHex, 0x49edfcd11ca6a20cull, 0xa50a4d5c62d4b330ull},
    {"octal with strobe", "octal_dqs", kRadixHex, 0x5e9dd87f2d6a7aaaull, 0x9884aced55e65d6cull},
    {"continuous", "continuous", kRadixHex, 0x185757dc314c026cull, 0x8f48581f2923822aull},
    {"report", "report", kRadixHex, 0xa070a11362425207ull, 0x6efaf21a860f5079ull},
    {"report decimal", "report", kRadixDec, 0xa070a11362425207ull, 0x440a2d874f820b66ull},
};

class SflashOutputPinTest : public SflashHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SflashOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    const QString name = QString::fromLatin1(row.traffic);
    const SflashTrafficCase c = SflashTraffic(name);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    _PLUGINCFG &cfg = host.Cfg();
    if (name == QLatin1String("dtr"))
        cfg.dwSettings[1] |= 1u << 8; // "Startup in DTR mode"
    if (name == QLatin1String("octal_dqs"))
        cfg.dwSettings[1] |= 0x1 | 0x4; // "Startup in Octal mode" at DTR, "DQS"
    if (name == QLatin1String("continuous"))
        cfg.wDecoderFlags |= 1 << 5; // "Startup in PEM mode"
    cfg.dwRadix = row.radix;
    const int n = Run(c.capture, kSflashRate);
    EXPECT_GE(n, 2);
    ExpectPinned(row.name, host, n, row.records, row.report);
}

INSTANTIATE_TEST_SUITE_P(Rows, SflashOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SflashPin
