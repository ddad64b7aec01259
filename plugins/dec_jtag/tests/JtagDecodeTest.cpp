// The JTAG plug-in on TAP sequences from the generator: the records of the TAP's own cases, the
// state sequence and shifted bits of long random sequences, TRST, the cJTAG twins, the labels,
// the report as the Python reader reads it, the defaults and the names.
#include "plugins/dec_jtag/tests/JtagHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstring>
#include <functional>

namespace {

// Mirrors the word, bit 0 to bit 31: 0x12345678 becomes 0x1E6A2C48. It gives the expected words
// when the first shifted bit is the least significant.
uint32_t rev32(uint32_t x)
{
    uint32_t r = 0;
    for (int i = 0; i < 32; ++i)
        r |= ((x >> i) & 1u) << (31 - i);
    return r;
}

// bits(0x5, 4) gives "0101". n may be at most 64, the width of value.
std::string bits(uint64_t value, int n) // first shifted bit = bit n-1 of value
{
    std::string s;
    for (int i = n - 1; i >= 0; --i)
        s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

// Drops positions and data words, for tests that compare only the path through the TAP.
std::vector<uint32_t> statesOf(const std::vector<JtagRecord> &records)
{
    std::vector<uint32_t> s;
    for (const JtagRecord &r : records)
        s.push_back(r.state);
    return s;
}

} // namespace

// The TAP's own cases, each from Run-Test/Idle after one idle cycle; the records after the
// initial one are compared whole, positions as the generator's edges.
TEST_F(JtagHostTest, TapCasesGiveTheirRecords)
{
    struct Case {
        const char *what;
        uint16_t flags;
        std::function<void(JtagSignal &)> drive;
        // Expected records after the initial one, from the generator's entered states and edges.
        std::function<std::vector<JtagRecord>(const JtagSignal &)> expect;
    };
    // Entry k is the k-th state entered after the initial Run-Test/Idle, so at(g, 0) is the edge
    // into Select-DR.
    auto at = [](const JtagSignal &g, size_t k) { return g.States()[k].position; };
    const uint64_t a64 = 0x89ABCDEF01234567ull;
    // In the expected records the DR path has the even numbers: 2 Select, 4 Capture, 6 Shift, 8
    // Exit1, 10 Pause, 12 Exit2, 14 Update. The IR path goes from 2 through 3, 5, 7 and 9 to 15. 0
    // is Test-Logic-Reset and 1 is Run-Test/Idle.
    const Case cases[] = {
        {"Capture-DR straight to Exit1-DR", kMsb, [](JtagSignal &g) { g.Scan(false, ""); },
         [&](const JtagSignal &g) {
             // An empty scan goes from Capture to Exit1, so there is no state 6 record at all.
             return std::vector<JtagRecord>{{2, at(g, 0), {}}, {4, at(g, 1), {}}, {8, at(g, 2), {}},
                                            {14, at(g, 3), {}}, {1, at(g, 4), {}}};
         }},
        {"one-bit shift", kMsb, [](JtagSignal &g) { g.Scan(false, "1"); },
         [&](const JtagSignal &g) {
             // The Shift record holds {value, bit count}, here one bit of value 1. Its position is
             // the edge that entered Shift, not the edge of the bit.
             return std::vector<JtagRecord>{{2, at(g, 0), {}},     {4, at(g, 1), {}},  {6, at(g, 2), {1, 1}},
                                            {8, at(g, 3), {}},     {14, at(g, 4), {}}, {1, at(g, 5), {}}};
         }},
        {"100-bit shift split at the 64th bit", kMsb,
         [&](JtagSignal &g) { g.Scan(false, bits(a64, 64) + bits(0xF0F0F0F5ull, 36)); },
         [&](const JtagSignal &g) {
             // The 64th bit is shifted on the 64th edge after the one that entered Shift.
             const int64_t split = at(g, 2) + 64 * 8;
             // The last 36 bits are 0x0F0F0F0F5, so the second record holds 0x0F0F0F0F over 32
             // bits and 0x5 over the remaining 4.
             return std::vector<JtagRecord>{{2, at(g, 0), {}},
                                            {4, at(g, 1), {}},
                                            {6, at(g, 2), {0x89ABCDEF, 0x01234567, 32, 32}},
                                            {6, split, {0x0F0F0F0F, 0x5, 32, 4}},
                                            {8, at(g, 3), {}},
                                            {14, at(g, 4), {}},
                                            {1, at(g, 5), {}}};
         }},
        {"LSB first, 40 bits", 0, [&](JtagSignal &g) { g.Scan(true, bits(0x12345678ull, 32) + bits(0xA5, 8)); },
         [&](const JtagSignal &g) {
             // The first 32 bits shifted form the low word, 0x1E6A2C48 after mirroring. The last 8
             // form the high word, which the record puts first, hence the counts 8 and 32. 0xA5
             // reads the same in both directions.
             const uint32_t b8 = rev32(0xA5) >> 24;
             return std::vector<JtagRecord>{{2, at(g, 0), {}},  {3, at(g, 1), {}},
                                            {5, at(g, 2), {}},  {7, at(g, 3), {b8, rev32(0x12345678), 8, 32}},
                                            {9, at(g, 4), {}},  {15, at(g, 5), {}},
                                            {1, at(g, 6), {}}};
         }},
        {"Exit2 re-entry starts a record that shifts nothing on its first edge", kMsb,
         [](JtagSignal &g) { g.Scan(false, "1011", "", 2); },
         [&](const JtagSignal &g) {
             // The four bits 1011 are split after two: binary 10 gives {2, 2} and binary 11 gives
             // {3, 2}. Had the edge from Exit2 into Shift counted as a bit, the second count would
             // be 3.
             return std::vector<JtagRecord>{{2, at(g, 0), {}},      {4, at(g, 1), {}},  {6, at(g, 2), {2, 2}},
                                            {8, at(g, 3), {}},      {10, at(g, 4), {}}, {12, at(g, 5), {}},
                                            {6, at(g, 6), {3, 2}},  {8, at(g, 7), {}},  {14, at(g, 8), {}},
                                            {1, at(g, 9), {}}};
         }},
        {"TRST in the middle of Shift-DR", kMsb | kTrst,
         [](JtagSignal &g) {
             // ShiftOnly leaves the TAP in Shift-DR, so the reset arrives before any Exit1 ends
             // the shift.
             g.ShiftOnly(false, "1101", "");
             g.PulseTrst();
             g.Idle(1);
         },
         [&](const JtagSignal &g) {
             // The interrupted shift keeps its state record but has no words: the four bits are
             // dropped. Reset goes to state 0 directly, without Exit1 or Update.
             return std::vector<JtagRecord>{{2, at(g, 0), {}}, {4, at(g, 1), {}}, {6, at(g, 2), {}},
                                            {0, at(g, 3), {}}, {1, at(g, 4), {}}};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetFlags(c.flags);
        JtagSignal g;
        g.Idle(1);
        c.drive(g);
        g.Idle(2);
        std::vector<JtagRecord> got = Records(g.ToCapture());
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front().state, 1u);
        // The initial Run-Test/Idle record is not among the generator's entered states, so it goes
        // before the comparison.
        got.erase(got.begin());
        EXPECT_EQ(got, c.expect(g));
    }
}

// The reset state is the start only when the TRST flag is set and the line is low at the first
// sample. With the flag off a low line is ignored and the decoder starts in Run-Test/Idle.
TEST_F(JtagHostTest, TrstAtTheFirstSampleStartsInTestLogicReset)
{
    struct Case {
        uint16_t flags;
        bool lowAtStart;
        uint32_t first;
    } cases[] = {{kTrst, true, 0}, {kTrst, false, 1}, {0, true, 1}};
    for (const Case &c : cases) {
        SetFlags(c.flags);
        JtagSignal g(4, c.lowAtStart);
        g.Idle(2);
        g.SetTrst(false);
        g.Idle(2);
        const std::vector<JtagRecord> got = Records(g.ToCapture());
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front().state, c.first) << c.flags << " " << c.lowAtStart;
        EXPECT_EQ(got.front().position, 0);
    }
}

// Long random sequences: IR and DR scans of 1 to 100 bits, Pause and Exit2 re-entries, TRST
// mid-shift, five-TMS-high resets; every state the generator entered, at its edge, and the bits
// of every completed shift, both streams.
TEST_F(JtagHostTest, RandomSequencesFollowTheGeneratorsTap)
{
    // The fixed seed gives the same sequences on every run, so a failure can be repeated.
    QRandomGenerator rng(90);
    SetFlags(kMsb | kBoth | kTrst);
    for (int round = 0; round < 4; ++round) {
        JtagSignal g;
        g.Idle(1);
        for (int op = 0; op < 60; ++op) {
            // Lengths of 1 to 100 bits fall on both sides of the 32-bit word and of the 64-bit
            // record split.
            const int n = 1 + int(rng.bounded(100));
            std::string tdi, tdo;
            for (int i = 0; i < n; ++i) {
                tdi += rng.bounded(2) ? '1' : '0';
                tdo += rng.bounded(2) ? '1' : '0';
            }
            // Values 3 to 5 share the default, so about half of the operations are plain scans;
            // reset, TRST in mid-shift and the split scan get about a sixth each.
            switch (rng.bounded(6)) {
            case 0:
                g.Reset();
                break;
            case 1:
                g.ShiftOnly(rng.bounded(2), tdi, tdo);
                g.PulseTrst();
                g.Idle(1);
                break;
            case 2:
                g.Scan(rng.bounded(2), tdi, tdo, size_t(rng.bounded(uint32_t(n))));
                break;
            default:
                g.Scan(rng.bounded(2), tdi, tdo);
                break;
            }
            g.Idle(int(rng.bounded(3)));
        }
        const std::vector<JtagRecord> got = Records(g.ToCapture());
        std::vector<JtagRecord> states;
        // Starts at 1 because the generator does not list the initial state. A 100-bit shift gives
        // two records of state 6, and the first, at the entry edge, is the one kept.
        for (size_t i = 1; i < got.size(); ++i) {
            // The 64-bit splits are records of the Shift state kept.
            if (got[i].state == got[i - 1].state)
                continue;
            // The words are left out here; the shifted bits are compared on their own below,
            // joined across the splits.
            states.push_back({got[i].state, got[i].position, {}});
        }
        std::vector<JtagRecord> expected;
        for (const JtagStateEntry &e : g.States())
            expected.push_back({e.state, e.position, {}});
        EXPECT_EQ(states, expected);
        std::vector<std::string> tdiBits, tdoBits;
        for (const JtagShiftBits &s : g.Shifts()) {
            tdiBits.push_back(s.tdi);
            tdoBits.push_back(s.tdo);
        }
        // The last argument picks the stream, 0 for TDI and 1 for TDO. Comparing both catches a
        // mix-up of their words.
        EXPECT_EQ(ShiftBits(got, true, 0), tdiBits);
        EXPECT_EQ(ShiftBits(got, true, 1), tdoBits);
    }
}

// The two-wire twin of a four-wire sequence: the same states and data after activation. With
// the TDO stream the data words are equal; the nTDI slot carries TDI inverted, so its words are
// the four-wire TDI words' complement.
TEST_F(JtagHostTest, CJtagTwinsDecodeToTheSameTapRecords)
{
    struct Cycle {
        int tms, tdi, tdo;
    };
    std::vector<Cycle> cycles;
    JtagSignal four;
    QRandomGenerator rng(7);
    // Each cycle is stored as well as clocked, so the two-wire signal can replay the very same
    // random bits.
    auto record = [&](int tms, int tdi, int tdo) {
        cycles.push_back({tms, tdi, tdo});
        four.Clock(tms, tdi, tdo);
    };
    // From Run-Test/Idle, TMS 1, 0, 0 leads to Shift-DR; the extra 1 for IR goes by way of
    // Select-IR. TMS is high on the last data bit, which both shifts it and leaves for Exit1. The
    // closing 1 and 0 pass through Update back to Run-Test/Idle, where the next scan has to start.
    auto scan = [&](bool ir, int n) {
        record(1, 0, 0);
        if (ir)
            record(1, 0, 0);
        record(0, 0, 0);
        record(0, 0, 0);
        for (int i = 0; i < n; ++i)
            record(i + 1 == n, int(rng.bounded(2)), int(rng.bounded(2)));
        record(1, 0, 0);
        record(0, 0, 0);
    };
    record(0, 0, 0);
    scan(true, 5);
    scan(false, 32);
    scan(false, 100);
    scan(true, 1);
    // Five clocks with TMS high reach Test-Logic-Reset from any state, so the twins are compared
    // over a reset too.
    for (int i = 0; i < 5; ++i)
        record(1, 0, 0);
    record(0, 0, 0);

    CJtagSignal two;
    two.Activate();
    for (const Cycle &c : cycles)
        two.Cycle(c.tms, c.tdi, c.tdo);
    two.Bit(0);

    // First the TDO stream, then TDI, with the other flags equal for both signals.
    for (uint16_t stream : {uint16_t(kTdo), uint16_t(0)}) {
        SetFlags(uint16_t(kMsb | stream));
        std::vector<JtagRecord> fourRecords = Records(four.ToCapture());
        SetFlags(uint16_t(kMsb | stream | kCJtag));
        std::vector<JtagRecord> twoRecords = Records(two.ToCapture());
        // The activation: Run-Test/Idle, the reset escape's Test-Logic-Reset, Run-Test/Idle.
        ASSERT_GE(twoRecords.size(), 3u);
        EXPECT_EQ(statesOf({twoRecords.begin(), twoRecords.begin() + 3}), (std::vector<uint32_t>{1, 0, 1}));
        // Three activation records go on one side and the single initial record on the other, so
        // that equal indexes mean the same TAP step.
        twoRecords.erase(twoRecords.begin(), twoRecords.begin() + 3);
        fourRecords.erase(fourRecords.begin());
        ASSERT_EQ(twoRecords.size(), fourRecords.size());
        for (size_t i = 0; i < twoRecords.size(); ++i) {
            // Only state and words are compared. Positions differ, as the two-wire signal has its
            // activation in front and its own packet timing.
            EXPECT_EQ(twoRecords[i].state, fourRecords[i].state) << i;
            std::vector<uint32_t> want = fourRecords[i].words;
            if (!stream && !want.empty()) {
                // Invert the data words over their counts.
                const size_t words = want.size() / 2;
                // The first half of the words is data, the second half counts. 0x5 over 4 bits
                // becomes 0xA: the mask keeps the inverted bits above the count out. A count of 32
                // has its own mask because shifting a 32-bit value by 32 is undefined.
                for (size_t k = 0; k < words; ++k) {
                    const uint32_t n = want[words + k];
                    want[k] = ~want[k] & (n == 32 ? 0xFFFFFFFFu : ((1u << n) - 1));
                }
            }
            EXPECT_EQ(twoRecords[i].words, want) << i;
        }
    }
}

// Escapes of 5, 6 and 7 edges leave the TAP in its initial state. From 8 edges on the escape is a
// reset and adds Test-Logic-Reset; 11 shows that more edges count the same.
TEST_F(JtagHostTest, CJtagEscapesSelectAndReset)
{
    SetFlags(kCJtag);
    struct Case {
        int edges;
        std::vector<uint32_t> states;
    } cases[] = {{5, {1}}, {6, {1}}, {7, {1}}, {8, {1, 0}}, {11, {1, 0}}};
    for (const Case &c : cases) {
        CJtagSignal two;
        two.Bit(0);
        two.Escape(c.edges);
        two.Bit(0);
        EXPECT_EQ(statesOf(Records(two.ToCapture())), c.states) << c.edges;
    }
}

TEST_F(JtagHostTest, LabelsShowTheSelectedStream)
{
    struct Case {
        const char *what;
        uint16_t flags;
        uint32_t radix;
        // The words are laid out as in a record: state, data, counts. In the case {6, 1, 2, 3, 4,
        // 32, 8} the TDO words are 3 over 32 bits and 4 over 8, hence "00000003   04".
        std::vector<uint32_t> words;
        const char *label;
    } cases[] = {
        {"TDI, hex", 0, kRadixHex, {6, 0x5, 4}, "TDI: 5"},
        {"TDO", kTdo, kRadixHex, {7, 0x5, 4}, "TDO: 5"},
        {"cJTAG", kCJtag, kRadixHex, {6, 0x5, 4}, "nTDI: 5"},
        {"two words", 0, kRadixHex, {6, 0x12345678, 0x3, 32, 4}, "TDI: 12345678   3"},
        {"both, TDI shown", kBoth, kRadixHex, {6, 0xA, 0xB, 4}, "TDI: A"},
        {"both, TDO shown", kBoth | kTdo, kRadixHex, {6, 0xA, 0xB, 4}, "TDO: B"},
        {"both, two words, TDO", kBoth | kTdo, kRadixHex, {6, 1, 2, 3, 4, 32, 8}, "TDO: 00000003   04"},
        {"lost data", 0, kRadixHex, {6}, ""},
        {"a state", 0, kRadixHex, {15}, "Update-IR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetFlags(c.flags);
        host.Cfg().dwRadix = c.radix;
        // The list starts with its own length, which the label code uses to choose the layout.
        std::vector<int32_t> list{int32_t(c.words.size())};
        for (uint32_t w : c.words)
            list.push_back(int32_t(w));
        // The flag tells the layer that the value passed is the address of a record list. It is
        // cleared after the call so the settings are as before for the next case.
        host.Cfg().dwFlags |= kCfgRecordList;
        char text[128];
        ASSERT_EQ(host.Bind().DataConv(&host.Cfg(), reinterpret_cast<uint64_t>(list.data()), text, sizeof text), 1);
        host.Cfg().dwFlags &= ~kCfgRecordList;
        EXPECT_STREQ(text, c.label);
    }
}

TEST_F(JtagHostTest, SharedSlotsColourShiftIrAndUpdateIr)
{
    // Slot 6 colour 9, slot 13 colour 3.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~(0xFu << 24)) | (9u << 24);
    // Slot 13 is the nibble at bit 20 of word 2, as slots 8 to 15 fill that word from bit 0.
    host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & ~(0xFu << 20)) | (3u << 20);
    const DecodeLabel update = host.Label(15);
    const DecodeLabel updateDr = host.Label(14);
    EXPECT_EQ(update.fillColor, updateDr.fillColor);
    const DecodeLabel shiftDr = host.Label(6);
    const DecodeLabel shiftIr = host.Label(7);
    EXPECT_EQ(shiftDr.fillColor, shiftIr.fillColor);
    // Without this check, one colour for all four states would pass the two comparisons above.
    EXPECT_NE(shiftIr.fillColor, update.fillColor);
    // There is no state 16, so the label has to stay empty.
    EXPECT_FALSE(host.Label(16).text.size());
}

TEST_F(JtagHostTest, ReportLinesOfAHundredBitShift)
{
    SetFlags(kMsb);
    host.Cfg().dwRadix = kRadixHex;
    JtagSignal g;
    g.Idle(1);
    // The first scan splits into FFFFFFFF 00000000 and, from its last 36 bits, 00000000 5. The
    // second is a lone 4-bit value that shows whether the bit total starts again.
    g.Scan(false, bits(0xFFFFFFFF00000000ull, 64) + bits(0x5ull, 36));
    g.Scan(false, bits(0x5, 4));
    g.Idle(1);
    Records(g.ToCapture());
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, (QStringList{"TAP state", "Instruction reg", "TDI/TDO Data"}));
    QStringList shifts, exits;
    for (const ReportRow &row : table.rows) {
        if (row.cells.value(0) == "Shift-DR")
            shifts << row.cells.value(2);
        if (row.cells.value(0) == "Exit1-DR")
            exits << row.cells.value(2);
        // The instruction column has a heading but no text in any row.
        EXPECT_TRUE(row.cells.value(1).isEmpty());
    }
    EXPECT_EQ(shifts, (QStringList{"TDI:FFFFFFFF 00000000", "TDI:00000000 5", "TDI:5"}));
    EXPECT_EQ(exits, (QStringList{"Data Count = 100 bit(s)", "Data Count = 4 bit(s)"}));

    // Without the Shift-DR report bit the Exit1-DR line still counts the bits.
    host.Cfg().dwSettings[0] &= ~(1u << (16 + 6));
    Records(g.ToCapture());
    const ReportTable masked = ReadReport(host.Report(), ReportCells::Trimmed);
    QStringList states;
    for (const ReportRow &row : masked.rows)
        states << row.cells.value(0);
    EXPECT_FALSE(states.contains("Shift-DR"));
    // Three rows are gone: two for the split 100-bit shift and one for the 4-bit shift. Hidden
    // records leave no blank rows.
    EXPECT_EQ(masked.rows.size() + 3, table.rows.size());
    QStringList maskedExits;
    for (const ReportRow &row : masked.rows)
        if (row.cells.value(0) == "Exit1-DR")
            maskedExits << row.cells.value(2);
    EXPECT_EQ(maskedExits, exits);
}

TEST_F(JtagHostTest, ReportShowsBothStreamsAndTurnsWhiteOnBlack)
{
    SetFlags(kMsb | kBoth);
    host.Cfg().dwRadix = kRadixHex;
    // The palette index is looked up rather than written down, and the test stops if no entry is
    // white on black.
    int whiteOnBlack = -1;
    for (int i = 0; i < 16; ++i)
        if (CColorPicker::GetTextColor(i) == 0xFFFFFF && CColorPicker::GetColor(i) == 0)
            whiteOnBlack = i;
    ASSERT_GE(whiteOnBlack, 0);
    // Slot 6 (Shift-DR and Shift-IR) white on black.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~(0xFu << 24)) | (uint32_t(whiteOnBlack) << 24);
    JtagSignal g;
    g.Idle(1);
    g.Scan(false, "0101", "1100");
    g.Idle(1);
    Records(g.ToCapture());
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    QStringList data;
    for (const ReportRow &row : table.rows)
        if (row.cells.value(0) == "Shift-DR")
            data << row.cells.value(2);
    // 0101 is 5 on TDI and 1100 is C on TDO. Both come from one record with a shared count of 4.
    EXPECT_EQ(data, QStringList{"TDI:5 TDO:C"});
    // The label keeps white on black; the report's pair 6 is black text on white.
    const DecodeLabel label = host.Label(6);
    EXPECT_EQ(label.textColor, 0xFFFFFFu);
    EXPECT_EQ(label.fillColor, 0u);
    const QByteArray &report = host.Report();
    ASSERT_TRUE(report.startsWith("||"));
    // The colour pairs stand between the first two "||" marks, 12 hex digits each: six for the
    // text, then six for the fill.
    const QByteArray pairs = report.mid(2, report.indexOf("||", 2) - 2);
    // The writer's own pair comes first.
    ASSERT_GE(pairs.size(), 8 * 12);
    // With the writer's pair at index 0, slot 6 is at index 7, which starts at character 84.
    EXPECT_EQ(pairs.mid(7 * 12, 12), QByteArray("000000FFFFFF"));
}

TEST_F(JtagHostTest, DefaultsKeepTheUpperFlagBits)
{
    host.Cfg().wDecoderFlags = 0xFFFF;
    host.Cfg().dwSettings[0] = 0x12;
    ASSERT_TRUE(host.DefaultSettings());
    // All sixteen bits are replaced: 0x0013 is set up (bit 0), the TDO stream (bit 1) and TRST
    // (bit 4).
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x0013);
    // Bits 16 to 31 report all sixteen states, and the old 0x12 in the range selectors is back to
    // 0.
    EXPECT_EQ(host.Cfg().dwSettings[0], 0xFFFF0000u);
    EXPECT_EQ(host.Cfg().dwInputCount, 5u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(host.Cfg().iChannelMap[i], i);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwInputs, 5u);
    EXPECT_STREQ(info.szName, "JTAG");
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_EQ(host.DisplayName(), QString());
    // The host puts Clock in front of the three names the plug-in gives.
    EXPECT_EQ(host.ReportColumns(), "Clock,TAP state,Instruction reg,TDI/TDO Data");
}

// The limit is the smaller of the name table and the input count: five names for four wires, three
// for two.
TEST_F(JtagHostTest, ChannelNamesStopAtTheInputsInUse)
{
    EXPECT_EQ(host.ChannelName(0), "TCK");
    EXPECT_EQ(host.ChannelName(4), "TRST");
    EXPECT_EQ(host.ChannelName(5), "");
    EXPECT_EQ(host.ChannelName(-1), "");
    host.Cfg().dwInputCount = 4; // TRST not in use
    EXPECT_EQ(host.ChannelName(3), "TDO");
    EXPECT_EQ(host.ChannelName(4), "");
    SetFlags(kCJtag);
    host.Cfg().dwInputCount = 3;
    EXPECT_EQ(host.ChannelName(0), "TCKC");
    EXPECT_EQ(host.ChannelName(2), "TRST");
    EXPECT_EQ(host.ChannelName(3), "");
    // The buffer starts with a character in it, so the empty result shows that the call cleared
    // it.
    char text[16] = "x";
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 7, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(JtagHostTest, AnalysisMakesTheInstructionFileWhenTheHostAsks)
{
    const QString path = host.DataFolder() + "JtagInst.txt";
    // A file left by an earlier run would hide the difference between the two analyses.
    QFile::remove(path);
    JtagSignal g;
    g.Idle(2);
    Records(g.ToCapture());
    EXPECT_FALSE(QFile::exists(path));
    // The same capture is decoded again with only the host's switch changed, so the file can only
    // come from that.
    host.Cfg().u64Reserved168 = 1;
    Records(g.ToCapture());
    EXPECT_TRUE(QFile::exists(path));
}
