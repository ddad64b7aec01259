// Generated frames decoded by the plug-in as a host loads it: the records, the windows at 1 MS/s,
// broken frames, extended labels, the report, the carrier method and refusals.
#include "plugins/dec_rc5/tests/Rc5HostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

namespace {

// A code holds its field's tag in the top byte and its value in the low bits, so 0x08000007 is
// address 7 and 0x04000005 is command 5. These two tags carry no value.
constexpr uint32_t kUnknown = 0x80000000, kIdle = 0x02000000;

// Durations are in nanoseconds: 20 ms of rest, then 100 ms after each frame, so at 1 MS/s the
// first S1 cell begins at sample 20,000. The rest before and after lets idle records form and lets
// a frame that ends on a 0 bit be closed.
PulseTrain frames(const std::vector<Rc5Frame> &list, bool idle = true, uint64_t rate = 1000000)
{
    PulseTrain train(rate, idle);
    train.Space(20000000);
    for (const Rc5Frame &f : list) {
        AppendRc5Frame(train, f);
        train.Space(100000000);
    }
    return train;
}

} // namespace

// One frame with S2 and toggle set gives six records in transmission order, led by the idle line.
// Both idle levels must give the same codes, since the marks are the active level on either line.
TEST_F(Rc5HostTest, CleanFrameRecordsAndTheClosingCode)
{
    for (bool idle : {true, false}) {
        // Capturing to channel 0 matches the channel the fresh settings decode.
        const std::vector<Record> records = Records(frames({{1, 1, 7, 5}}, idle).ToCapture(0));
        const std::vector<uint32_t> expected = {kIdle, 0x40000001, 0x20000001, 0x10000001, 0x08000007, 0x04000005};
        EXPECT_EQ(CodesOf(records), expected) << idle;
        ASSERT_EQ(records.size(), expected.size());
        // The S1 cell is placed a nominal 899 µs before its middle (at 20,888).
        EXPECT_EQ(records[0].second, 19989) << "idle up to the S1 cell";
        // The S1 cell ends 1,777.8 µs after sample 20,000, which falls to sample 21,777.
        EXPECT_EQ(records[1].second, 21777) << "S1 ends at the cell boundary";
        EXPECT_EQ(host.Cfg().pCodes[records.size()], kUnknown) << "the closing code without a position";
    }
}

// The half-bit length is moved across both ends of the accepted window. 760 µs fails below 764 and
// 1,040 µs fails above 1,033, while 800, 889 and 1,000 µs lie inside.
TEST_F(Rc5HostTest, CellWindowsAtOneMegasample)
{
    struct Case {
        uint64_t halfUs;
        bool decodes;
    };
    // h 899: lo 764, hi 1033; a single cell is 2h (1528..2066), a cell and a half 3h (2292..3099).
    for (const Case c : {Case{760, false}, Case{800, true}, Case{889, true}, Case{1000, true}, Case{1040, false}}) {
        PulseTrain train(1000000, true);
        train.Space(20000000);
        // Address 21 alternates its bits, which gives intervals of two half-bits, and the equal
        // neighbours elsewhere give single ones. At 760 µs both kinds are too short: 760 against
        // 764, and 1,520 against 1,528.
        AppendManchester(train, Rc5Bits({1, 0, 21, 13}), 14, c.halfUs * 1000);
        train.Space(100000000);
        const std::vector<Record> records = Records(train.ToCapture(0));
        EXPECT_EQ(Frames(records, host.Cfg()).size(), c.decodes ? 1u : 0u) << c.halfUs;
    }
}

// A cut frame must leave an unknown record and must not cost the decoder the whole frame that
// follows it.
TEST_F(Rc5HostTest, BrokenFrameGivesUnknownThenTheNextFrameDecodes)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendManchester(train, 0x3A, 7);        // S1 .. the first address bits
    // The cut piece ends on a 0 bit, whose second half is already a space, so the line rests for
    // about 4,089 µs. That is beyond the 3,099 µs upper limit of a cell and a half.
    train.Space(3200000);                    // a gap of no cell: the frame breaks
    // A lone half-bit pulse may start a frame but has no further cells, and the 100 ms of rest
    // separates it from the real frame.
    train.Mark(889000).Space(100000000);
    AppendRc5Frame(train, {1, 0, 11, 1});
    train.Space(100000000);
    const std::vector<Record> records = Records(train.ToCapture(0));
    bool unknown = false;
    for (const Record &r : records)
        unknown = unknown || r.first == kUnknown;
    EXPECT_TRUE(unknown);
    const auto decoded = Frames(records, host.Cfg());
    // The fixture counts a frame when a command record stands four places after an S1 record, so
    // the cut piece adds nothing here. The address then proves which frame was found.
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].address, 11u);
}

TEST_F(Rc5HostTest, LastCommandBitZeroCompletesAtTheEndOfItsCell)
{
    // A 0 ends at the idle level, so no change closes its cell: the idle line that follows does,
    // before the next frame and at the end of the capture alike.
    for (bool idle : {true, false}) {
        // Commands 4 and 2 end in a 0 bit and command 5 in a 1 bit, so both kinds of ending occur,
        // with the last 0 running into the end of the capture.
        const std::vector<Record> records = Records(frames({{1, 0, 3, 4}, {1, 0, 3, 5}, {1, 0, 3, 2}}, idle).ToCapture(0));
        const auto decoded = Frames(records, host.Cfg());
        ASSERT_EQ(decoded.size(), 3u) << idle;
        EXPECT_EQ(decoded[0].command, 4u);
        EXPECT_EQ(decoded[1].command, 5u);
        EXPECT_EQ(decoded[2].command, 2u);
        // An unknown record here would mean that the rest after a closing 0 bit broke the frame
        // instead of completing it. In the check below, record 0 is the idle line and record 5 the
        // first command, so their ends span the 14 cells, about 24,889 samples.
        for (const Record &r : records)
            EXPECT_NE(r.first, kUnknown) << idle;
        // The command record ends where the 14th cell does, 14 x 1,778 µs after the S1 cell begins.
        EXPECT_NEAR(double(records[5].second - records[0].second), 14 * 1777.8, 60) << idle;
    }
    // A frame a bit short is not completed by the idle line.
    PulseTrain train(1000000, true);
    train.Space(20000000);
    // Shifting out the last command bit leaves 13 cells, and the last one sent is a 0. The rest of
    // the line can close that cell but must not stand in for the missing 14th.
    AppendManchester(train, Rc5Bits({1, 0, 3, 5}) >> 1, 13);
    train.Space(100000000);
    EXPECT_TRUE(Frames(Records(train.ToCapture(0)), host.Cfg()).empty());
}

// With extended mode on, the inverse of S2 becomes bit 6 of the command, so the command record
// holds seven bits. The label and the report show the 6-bit value beside the 7-bit one.
TEST_F(Rc5HostTest, ExtendedCommandCarriesItsSeventhBit)
{
    _PLUGINCFG &cfg = host.Cfg();
    // Adds the extended flag to the defaults; the decimal radix below makes the expected texts
    // read 69 where hexadecimal would give 45.
    cfg.wDecoderFlags |= 0x02;
    cfg.dwRadix = kRadixDec;
    const std::vector<Record> records = Records(frames({{0, 0, 7, 5}, {1, 1, 11, 5}, {0, 0, 7, 63}}).ToCapture(0));
    std::vector<uint32_t> commands;
    for (const Record &r : records)
        if ((r.first & 0xFF000000) == 0x04000000)
            commands.push_back(r.first);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0], 0x04000045u); // S2 = 0 adds 64
    EXPECT_EQ(commands[1], 0x04000005u);
    const QString expected[3] = {"Command:5 (Ext:69)", "Command:5 (Ext:5)", "Command:63 (Ext:127)"};
    // In order, in reverse order and without any S2 label asked for: the same texts.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.Label(commands[size_t(i)]).text, expected[i]) << i;
    // Asking backwards would expose a label that takes S2 from the label drawn before it: command
    // 63 with S2 = 0 now precedes command 5 with S2 = 1. The seventh bit has to come from the code
    // itself.
    for (int i = 2; i >= 0; --i)
        EXPECT_EQ(host.Label(commands[size_t(i)]).text, expected[i]) << i;
    EXPECT_EQ(host.Label(0x20000000).text, "S2");
    EXPECT_EQ(host.Label(commands[1]).text, expected[1]);
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,S1,S2,Toggle,Address,Command,Command Ext");
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 3u);
    // The cells follow the columns after the clock: S2 is 0, so command 5 gains 64 and the last
    // cell reads 69. In the next row S2 is 1 and both command cells read 5.
    EXPECT_EQ(table.rows[0].cells,
              QStringList({"Extended RC-5", "1", "0", "0", "7 (Experimental)", "5", "69"}));
    EXPECT_EQ(table.rows[1].cells, QStringList({"Extended RC-5", "1", "1", "1", "11", "5", "5"}));
}

TEST_F(Rc5HostTest, ReportLinesIdleOptionAndShortDecodes)
{
    _PLUGINCFG &cfg = host.Cfg();
    // The records are not looked at, but the decode must run first because the report is made from
    // its results.
    Records(frames({{1, 0, 20, 1}, {1, 1, 31, 3}}).ToCapture(0));
    ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"Status", "S1", "S2", "Toggle", "Address", "Command"}));
    ASSERT_EQ(table.rows.size(), 2u); // the default leaves idle lines out
    EXPECT_EQ(table.rows[0].clock, 19989);
    // The default radix is hexadecimal, so address 20 appears as 14 and address 31 as 1F, each
    // with its system name.
    EXPECT_EQ(table.rows[0].cells, QStringList({"RC-5", "1", "1", "0", "14 (CD Player)", "01"}));
    EXPECT_EQ(table.rows[1].cells[4], "1F (Phone)");
    // Clears the no-idle flag. The flag is set by default, so the single frame below now gives two
    // lines, the idle line first.
    cfg.wDecoderFlags &= ~0x04;
    Records(frames({{1, 0, 20, 1}}).ToCapture(0));
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].cells[0], "Idle");
    // One record (activity that forms no frame): the header and at most one line.
    PulseTrain lone(1000000, true);
    // Pulses and gaps of 5 ms exceed the longest accepted interval, about 3.1 ms, so no frame can
    // form.
    lone.Space(20000000).Mark(5000000).Space(5000000).Mark(5000000).Space(20000000);
    EXPECT_EQ(Records(lone.ToCapture(0)).size(), 1u);
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_LE(table.rows.size(), 1u);
    // No record at all: no report.
    PulseTrain silent(1000000, true);
    silent.Space(20000000);
    // A line without changes decodes to a count of 0, which is distinct from the -1 of a refused
    // run.
    EXPECT_EQ(Run(silent.ToCapture(0), 1000000), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

// The same frames are decoded from a demodulated line and from a 36 kHz carrier line, and the
// fields must agree. The demodulated decode comes first, while the settings still select
// Manchester.
TEST_F(Rc5HostTest, CarrierMethodOnTheRawLineAndItsInverse)
{
    const std::vector<Rc5Frame> list = {{1, 0, 5, 9}, {0, 1, 18, 45}, {1, 1, 0, 63}};
    const std::vector<Decoded> demodulated = Frames(Records(frames(list).ToCapture(0)), host.Cfg());
    ASSERT_EQ(demodulated.size(), 3u);
    struct Case {
        const char *what;
        uint16_t numbering; // 0x08: current
        uint32_t method;
        bool invert;
    };
    // Carrier is method 1 in the current numbering and method 2 in the older one, so flag and word
    // are changed together. 0x05 keeps the stored and no-idle flags set.
    for (const Case &c : {Case{"current numbering", 0x08, 1, false}, Case{"inverted line", 0x08, 1, true},
                          Case{"older numbering", 0x00, 2, false}}) {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.wDecoderFlags = uint16_t(0x05 | c.numbering);
        cfg.dwSettings[2] = c.method;
        PulseTrain raw(1000000, false);
        raw.Carrier(36000, 0.25);
        raw.Space(20000000);
        for (const Rc5Frame &f : list) {
            AppendRc5Frame(raw, f);
            raw.Space(100000000);
        }
        // The inversion comes after the whole line is built, so rest and bursts swap levels
        // together.
        raw.Invert(c.invert);
        const std::vector<Decoded> decoded = Frames(Records(raw.ToCapture(0)), cfg);
        ASSERT_EQ(decoded.size(), demodulated.size()) << c.what;
        for (size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded[i].address, demodulated[i].address) << c.what;
            EXPECT_EQ(decoded[i].command, demodulated[i].command) << c.what;
            EXPECT_EQ(decoded[i].toggle, demodulated[i].toggle) << c.what;
            // One period of 36 kHz is 27.8 µs, so 28 samples allow the start to differ by about
            // one carrier period.
            EXPECT_LE(std::llabs(decoded[i].start - demodulated[i].start), 28) << c.what;
        }
    }
    // A burst one pulse short is no half-bit: the frame is not taken.
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = 0x0D;
    cfg.dwSettings[2] = 1;
    PulseTrain shortBurst(1000000, false);
    shortBurst.Carrier(36000, 0.25).Space(20000000);
    // S1 is built by hand as a space and a mark. The mark is shortened by 27,778 ns, one carrier
    // period, so it holds 31 periods in place of 32.
    shortBurst.Space(kRc5HalfBitNs).Mark(kRc5HalfBitNs - 27778); // S1 with 31 pulses
    // The mask drops S1, which was sent above, and the 13 remaining bits follow at full length.
    AppendManchester(shortBurst, Rc5Bits({1, 0, 5, 9}) & 0x1FFF, 13);
    shortBurst.Space(100000000);
    EXPECT_TRUE(Frames(Records(shortBurst.ToCapture(0)), cfg).empty());
}

TEST_F(Rc5HostTest, ExportsDefaultsAndRefusals)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "RC-5");
    // The identity field carries the address of the column widths, which are read here up to a
    // closing 0.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    const int32_t expectedWidths[] = {110, 30, 30, 60, 70, 70, 90, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(widths[i], expectedWidths[i]) << i;
    _PLUGINCFG &cfg = host.Cfg();
    // 0xD is stored (1), no idle lines (4) and current numbering (8), with extended mode (2) off.
    EXPECT_EQ(cfg.wDecoderFlags, 0xD);
    EXPECT_EQ(cfg.dwSettings[0], 0x654321u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    cfg.iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 RC-5");
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,S1,S2,Toggle,Address,Command");
    // The channel goes back to 0 because the capture decoded below is built on channel 0.
    cfg.iChannelMap[0] = 0;
    const DecodeLabel toggle = host.Label(0x10000001);
    EXPECT_EQ(toggle.text, "T1");
    // Toggle 1 takes palette index 4, the fourth hexadecimal digit from the right in 0x654321.
    EXPECT_EQ(toggle.fillColor, CColorPicker::GetColor(4));
    EXPECT_EQ(host.Label(0x08000007).text, "Address:07");
    EXPECT_EQ(host.Label(kUnknown).text, "Unknown");
    EXPECT_FALSE(host.Label(kIdle).has);
    // A code without a field tag still yields a label, but with empty text, unlike the idle code,
    // which yields none.
    const DecodeLabel none = host.Label(0x00000005);
    EXPECT_TRUE(none.has);
    EXPECT_EQ(none.text, "");

    const Capture capture = frames({{1, 0, 7, 5}}).ToCapture(0);
    ASSERT_GT(Run(capture, 1000000), 0);
    // The host's own callback is kept and put back afterwards, so that the zero sample rate is the
    // sole cause of the next refusal.
    const auto check = cfg.pfnDataCheck;
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.pfnDataCheck = check;
    Run(capture, 0);
    EXPECT_EQ(host.RawCount(), -1);
    // Method 5 is neither Manchester (0) nor carrier (1). The run ends with a count of 0 and not
    // with -1.
    cfg.dwSettings[2] = 5;
    EXPECT_EQ(Run(capture, 1000000), 0);
    EXPECT_EQ(host.RawCount(), 0);
}

TEST_F(Rc5HostTest, OtherSampleRatesDecodeTheSameFrames)
{
    const std::vector<Rc5Frame> list = {{1, 0, 7, 5}, {0, 1, 20, 33}};
    // A half-bit is about 89 samples at 100 kS/s and about 177,778 at 200 MS/s, so the windows
    // must scale with the rate. The generator and the decoder have to be given the same rate.
    for (uint64_t rate : {uint64_t(100000), uint64_t(250000), uint64_t(10000000), uint64_t(200000000)}) {
        const std::vector<Decoded> decoded = Frames(Records(frames(list, true, rate).ToCapture(0), rate), host.Cfg());
        ASSERT_EQ(decoded.size(), list.size()) << rate;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(decoded[i].address, list[i].address) << rate;
            EXPECT_EQ(decoded[i].command, list[i].command) << rate;
            EXPECT_EQ(decoded[i].s2, list[i].s2) << rate;
        }
    }
}
