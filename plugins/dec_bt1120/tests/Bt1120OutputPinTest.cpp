// Today's output, pinned: generated BT.1120 streams under a table of rows that takes every road
// of the decoder and its report (a capture starting inside active video, in blanking and exactly
// at a reference, luma and multiplexed colour differences, short and long lines, lines longer
// than the segment buffer, counters past the 12-bit field, idle gaps), each decoded by the
// plug-in as the host loads it. The records the host reads and the report's bytes are hashed and
// compared with the digests of the decoder as it was; a change of either is a change of
// behaviour. A row without digests prints them.
#include "plugins/dec_bt1120/tests/Bt1120HostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace Bt1120Pin {

using Bt1120Stream::Stream;

enum Start { kInActive, kInBlanking, kAtReference };

struct PinRow {
    const char *name;
    Start start;
    bool colourDifference;
    int active;      // active words a line
    int blanking;    // blanking words a line
    int lines;
    int idle;        // idle samples after each line
    int period;      // samples a word
    uint64_t records; // digest of the records
    uint64_t report;  // digest of the report
};

void PrintTo(const PinRow &row, std::ostream *out)
{
    *out << row.name;
}

const PinRow kRows[] = {
    {"luma inside active video", kInActive, false, 64, 24, 12, 0, 4, 0xaee1e681650512f5ull, 0xf82065b1576136f4ull},
    {"colour differences in blanking", kInBlanking, true, 60, 30, 10, 0, 4, 0x82b7288312855fbfull, 0x964c4717674411d1ull},
    {"at a reference with idle gaps", kAtReference, false, 40, 12, 14, 37, 6, 0x161c6b038316cba7ull, 0x2c2da7c61aedd2e4ull},
    {"colour differences at a reference", kAtReference, true, 33, 9, 9, 5, 4, 0x77edece2d0e5309cull, 0x16fc7502091eb0ffull},
    {"lines past the counter field", kInActive, false, 4200, 20, 3, 0, 2, 0x75ee7a930c5d5a96ull, 0x6e506153507e0873ull},
    {"segments past the buffer", kInBlanking, true, 3100, 3010, 2, 0, 2, 0x6ee769edc639b77eull, 0xb6fd6e03c83b9b86ull},
    {"odd lengths", kInActive, true, 7, 3, 20, 1, 3, 0xc726a07a4c264305ull, 0x15e0e3ca227134aaull},
};

Capture stream(const PinRow &row)
{
    Stream s(row.period);
    uint32_t seed = 0x35;
    if (row.start == kInActive)
        s.Active(row.active / 2 + 3, nullptr, seed++);
    else if (row.start == kInBlanking)
        s.Blanking(row.blanking / 2 + 1);
    for (int line = 0; line < row.lines; ++line) {
        s.Eav(uint32_t(line + 1), line % 5 == 4);
        s.Blanking(row.blanking + line % 3);
        s.Sav(line % 5 == 4);
        s.Active(row.active + (line % 2), nullptr, seed++);
        if (row.idle)
            s.Idle(row.idle + line);
    }
    s.Eav(uint32_t(row.lines + 1));
    s.Blanking(5);
    return s.ToCapture(16);
}

class Bt1120OutputPinTest : public Bt1120HostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(Bt1120OutputPinTest, RecordsAndReportAsTheyWere)
{
    const PinRow &row = GetParam();
    SetColourDifference(row.colourDifference);
    m_capture = stream(row);
    host.SetCapture(&m_capture, kRate);
    const int n = host.Analysis();
    ASSERT_GE(n, 2);
    auto [records, report] = DigestsOf(host, n);
    // The closing record too, which the count leaves out.
    const _PLUGINCFG &cfg = host.Cfg();
    records = Fnv1a(records, &cfg.pCodes[n], sizeof cfg.pCodes[n]);
    records = Fnv1a(records, &cfg.pPositions[n], sizeof cfg.pPositions[n]);
    ExpectDigestsPinned(row.name, host, n, records, report, row.records, row.report);
}

INSTANTIATE_TEST_SUITE_P(Rows, Bt1120OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Bt1120Pin
