// Today's output, pinned: generated segment lines (the sixteen shapes, patterns that match none,
// points, short and long holds) on common cathode and common anode displays, with and without
// the point line, over the whole capture and between the cursors, each decoded by the plug-in as
// the host loads it. The records and the report's bytes are hashed and compared with the digests
// of the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "plugins/dec_7segment/tests/SegmentLines.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace SevenSegPin {

constexpr uint64_t kRate = 1000000;

struct PinParams {
    bool anode;
    bool point;
    bool midRange; // cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"cathode", {false, false, false}, 1, 0xf2d1c17676cb1b0dull, 0x9763bc66ab60e5c4ull},
    {"cathode with point", {false, true, false}, 2, 0xfa557ce2acef368dull, 0xccb1cf9140f53414ull},
    {"anode with point mid range", {true, true, true}, 3, 0x1a9f6450f6532c4eull, 0x1e590aa392143fd3ull},
    {"anode mid range", {true, false, true}, 4, 0x72b75699a4860523ull, 0x677ae32d20eb3763ull},
};

Capture lines(PinRandom &random, bool anode)
{
    static const uint8_t kShapes[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                      0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
    SegmentLines::Digits d;
    d.Hold(SegmentLines::Lines(0, anode), 10);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the lines must be the same whichever compiler builds the test.
    for (int k = 0; k < 600; ++k) {
        const uint32_t kind = random.Below(8);
        const uint32_t pattern = random.Below(128);
        const uint32_t shape = random.Below(16);
        const uint32_t point = random.Below(3);
        uint8_t lit = kind == 0 ? uint8_t(pattern) : kind == 1 ? 0 : kShapes[shape];
        if (point == 0)
            lit |= 0x80;
        const uint32_t longHold = random.Below(10);
        const uint32_t hold = longHold == 0 ? 20 + random.Below(500) : 1 + random.Below(6);
        d.Hold(SegmentLines::Lines(lit, anode), int64_t(hold));
    }
    return d.ToCapture();
}

class SevenSegOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    SevenSegOutputPinTest() : PluginHostFixture("dec_7segment", kRate) {}
};

void configureRow(const PinRow &row, DecodeHost &host, Capture &capture)
{
    PinRandom random{row.seed};
    capture = lines(random, row.params.anode);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = row.params.anode ? 1 : 0;
    cfg.wDecoderFlags = uint16_t(row.params.point ? 3 : 1);
    cfg.dwInputCount = row.params.point ? 8 : 7;
    for (int k = 0; k < 8; ++k)
        cfg.iChannelMap[k] = k;
    if (row.params.midRange) {
        cfg.i64Marks[2] = capture.End() / 5 + 333;
        cfg.i64Marks[3] = capture.End() / 5 * 4 + 777;
        cfg.dwSettings[1] = 2u | 3u << 4;
    }
    host.SetCapture(&capture, kRate);
}

TEST_P(SevenSegOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    configureRow(row, host, m_capture);
    ExpectAnalysisPinned(row, host);
}

// A host that keeps only the digests, or only the sizes, of what the plug-in hands it (as the
// benchmarks do) sees the same records and report as one that keeps them whole.
TEST_P(SevenSegOutputPinTest, AHostKeepingOnlyDigestsSeesTheSameOutput)
{
    const PinRow &row = GetParam();
    configureRow(row, host, m_capture);
    host.SetRecordsKept(DecodeHost::Kept::Digest);
    host.SetReportKept(DecodeHost::Kept::Digest);
    const int n = host.Analysis();
    EXPECT_TRUE(host.Codes().empty());
    EXPECT_EQ(host.RecordCount(), uint64_t(n));
    ExpectPinned(row, host, n);
    const uint64_t length = host.ReportLength();
    EXPECT_GT(length, 0u);

    host.SetRecordsKept(DecodeHost::Kept::Size);
    host.SetReportKept(DecodeHost::Kept::Size);
    EXPECT_EQ(host.Analysis(), n);
    EXPECT_EQ(host.RecordCount(), uint64_t(n));
    EXPECT_EQ(host.ReportLength(), length);
    EXPECT_TRUE(host.Report().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SevenSegOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SevenSegPin
