// Generated frames decoded by the plug-in as a host loads it, and the same frames through
// sigrok-cli's ir_rc6: the windows at 1 MS/s, the record sequence, broken frames, 16-bit fields,
// the carrier method, the report and the exports.
#include "plugins/dec_rc6/tests/Rc6HostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/RequireOrSkip.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr uint32_t kUnknown = 0x80000000, kIdle = 0x40000000, kLeader = 0x10000000;

// Idle, the frames 100 ms apart, and a last burst that closes the last frame's final bit.
PulseTrain frames(const std::vector<Rc6Frame> &list, bool idle = true, uint64_t carrierHz = 0,
                  const Rc6Timing &timing = {})
{
    // Times are given in nanoseconds at 1 MS/s, so the 20 ms of idle below put the first leader at
    // sample 20000.
    PulseTrain train(1000000, idle);
    train.Carrier(carrierHz, 0.25);
    train.Space(20000000);
    for (const Rc6Frame &f : list) {
        AppendRc6Frame(train, f, timing);
        train.Space(100000000);
    }
    // A last bit of 1 has no change at its end; the decoder completes it only at the next change,
    // which this burst supplies.
    train.Mark(2 * kRc6TNs).Space(20000000);
    return train;
}

} // namespace

TEST_F(Rc6HostTest, WellFormedFrameRecords)
{
    const std::vector<Record> records = Records(frames({{0, 1, 0x41, 0x42}}).ToCapture(0));
    // 0x42 ends in a 0 bit, whose closing change completes the information field on time. The
    // final idle record then runs up to the burst, whose 2 T mark is no leader and leads to no
    // record.
    const std::vector<uint32_t> expected = {kIdle, kLeader, 0x08000001, 0x04000000, 0x02000001, 0x01000041,
                                            0x00800042, kIdle};
    ASSERT_GE(records.size(), expected.size());
    EXPECT_EQ(CodesOf(records).size(), expected.size()); // the closing burst forms no record
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(records[i].first, expected[i]) << i;
    EXPECT_EQ(records[0].second, 20000) << "idle up to the leader";
    // A record's second member is its end position: idle ends where the leader mark starts, and
    // the leader 8 T later.
    EXPECT_EQ(records[1].second, 20000 + 3555) << "the leader up to the start bit";
    const int n = int(records.size());
    // The closing code lies just past the counted records, since PublishRecords leaves it out of
    // the count.
    EXPECT_EQ(host.Cfg().pCodes[n], kUnknown) << "the closing code without a position";
}

TEST_F(Rc6HostTest, LeaderWindowsAtOneMegasample)
{
    struct Case {
        uint64_t markUs, spaceUs;
        bool decodes;
    };
    // W6 2399..2932, W2 711..1066 (bounds excluded).
    const Case cases[] = {{2666, 889, true},  {2400, 889, true},  {2930, 889, true}, {2390, 889, false},
                          {2940, 889, false}, {2666, 720, true},  {2666, 1060, true}, {2666, 705, false},
                          {2666, 1070, false}};
    for (const Case &c : cases) {
        // The cases are in microseconds, the timing in nanoseconds.
        const Rc6Timing timing{c.markUs * 1000, c.spaceUs * 1000};
        const std::vector<Decoded> decoded =
            Frames(Records(frames({{1, 0, 0x12, 0x34}}, true, 0, timing).ToCapture(0)), host.Cfg());
        // A failed leader puts the decoder in its reset state for the rest of the frame, so the
        // count is 0 and not a partly read frame.
        EXPECT_EQ(decoded.size(), c.decodes ? 1u : 0u) << c.markUs << " " << c.spaceUs;
    }
}

TEST_F(Rc6HostTest, LastInformationBitOneNeedsTheNextChange)
{
    PulseTrain train(1000000, true);
    train.Space(20000000);
    // 0x21 ends in a 1 bit, a mark followed by a space that merges with the silence after it.
    AppendRc6Frame(train, {0, 0, 0x10, 0x21});
    train.Space(20000000);
    std::vector<Record> records = Records(train.ToCapture(0));
    // With no change after the silence, the last bit stays open and no information record is made.
    EXPECT_TRUE(Frames(records, host.Cfg()).empty());
    EXPECT_EQ(records.back().first, 0x01000010u) << "the frame ends with its control field";
    // A change after the silence completes it, two T after the cell start.
    train.Mark(2 * kRc6TNs).Space(20000000);
    records = Records(train.ToCapture(0));
    const std::vector<Decoded> decoded = Frames(records, host.Cfg());
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].information, 0x21u);
}

TEST_F(Rc6HostTest, BrokenFrameThenACleanOne)
{
    PulseTrain train(1000000, true);
    train.Space(20000000).Mark(6 * kRc6TNs).Space(2 * kRc6TNs);
    AppendRc6Bits(train, 0x9, 4); // start bit and two mode bits
    // Three changes that fit no cell of the last mode bit.
    train.Mark(150000).Space(150000).Mark(150000).Space(150000);
    // The pulses of 150 µs are below W1's lower edge of 355 samples, so onChange's pulse check
    // also sends the decoder to the reset state. This silence exceeds 2932 samples and brings it
    // out again at the next leader's first change.
    train.Space(100000000);
    AppendRc6Frame(train, {6, 1, 0xA5, 0x5A});
    train.Space(100000000).Mark(2 * kRc6TNs).Space(20000000);
    const std::vector<Record> records = Records(train.ToCapture(0));
    bool unknown = false;
    // The unknown record is made only on leaving the reset state, so it shows that the decoder
    // both gave the frame up and recovered.
    for (const Record &r : records)
        unknown = unknown || r.first == kUnknown;
    EXPECT_TRUE(unknown);
    const std::vector<Decoded> decoded = Frames(records, host.Cfg());
    // One frame means that the broken start was not reported as a frame and did not spoil the one
    // behind it.
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].mode, 6u);
    EXPECT_EQ(decoded[0].control, 0xA5u);
    EXPECT_EQ(decoded[0].information, 0x5Au);
}

TEST_F(Rc6HostTest, SixteenBitFieldsAndTheCarrierMethod)
{
    const std::vector<Rc6Frame> list = {{0, 0, 0x4142, 0x4344, 16}, {6, 1, 0x800F, 0xFFFE, 16}};
    _PLUGINCFG &cfg = host.Cfg();
    // The low nibble holds the width choice and bits 8 to 11 the method, so 1 means 16-bit fields
    // with method 0.
    cfg.dwSettings[2] = 1; // 16-bit fields, Manchester
    const std::vector<Decoded> manchester = Frames(Records(frames(list).ToCapture(0)), cfg);
    ASSERT_EQ(manchester.size(), 2u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(manchester[i].mode, list[i].mode);
        EXPECT_EQ(manchester[i].toggle, list[i].toggle);
        EXPECT_EQ(manchester[i].control, list[i].control);
        EXPECT_EQ(manchester[i].information, list[i].information);
    }
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_GE(table.rows.size(), 1u);
    // The ASCII cell takes each field's low byte first, hence "BADC" for 4142 and 4344.
    EXPECT_EQ(table.rows[0].cells, QStringList({"RC-6 Frame", "0", "0", "4142", "4344", "BADC"}));

    struct Case {
        const char *what;
        uint16_t flags;
        uint32_t method;
        bool invert;
    };
    // Flags 0x07 include the current method numbering, in which 1 is the carrier method; 0x03
    // lacks that flag, and there the carrier method is 2. The inverted line is there for
    // carrierPass's second run, with the other pulse level.
    for (const Case &c : {Case{"carrier", 0x07, 1, false}, Case{"inverted line", 0x07, 1, true},
                          Case{"older numbering", 0x03, 2, false}}) {
        cfg.wDecoderFlags = c.flags;
        cfg.dwSettings[2] = 1 | c.method << 8;
        PulseTrain raw = frames(list, false, 36000);
        raw.Invert(c.invert);
        const std::vector<Decoded> decoded = Frames(Records(raw.ToCapture(0)), cfg);
        ASSERT_EQ(decoded.size(), manchester.size()) << c.what;
        for (size_t i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded[i].control, manchester[i].control) << c.what;
            EXPECT_EQ(decoded[i].information, manchester[i].information) << c.what;
            // One period of the 36 kHz carrier is about 28 samples at 1 MS/s, which bounds how far
            // a mark's edge may lie from that of the plain signal.
            EXPECT_LE(std::llabs(decoded[i].start - manchester[i].start), 28) << c.what;
        }
    }
    // The older numbering's method 1 is the Manchester method.
    cfg.wDecoderFlags = 0x03;
    cfg.dwSettings[2] = 1 | 1u << 8;
    EXPECT_EQ(Frames(Records(frames(list).ToCapture(0)), cfg).size(), 2u);
    // Widths the dialog never writes decode nothing.
    cfg.dwSettings[2] = 5;
    EXPECT_EQ(Run(frames(list).ToCapture(0), 1000000), 0);
}

TEST_F(Rc6HostTest, EightBitFramesAgreeWithSigrok)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    // The last frame's 0x81 ends in a 1 bit and relies on the closing burst; 0xFF ends in one too
    // and is completed by the next frame's leader.
    const std::vector<Rc6Frame> list = {{0, 1, 0x41, 0x42}, {0, 0, 0x00, 0xFF}, {0, 1, 0xA5, 0x5A},
                                        {0, 0, 0x7E, 0x81}};
    // Both idle levels must give the same frames, because the Manchester method looks only at the
    // times of changes.
    for (bool idle : {true, false}) {
        const PulseTrain train = frames(list, idle);
        const std::vector<Decoded> ours = Frames(Records(train.ToCapture(0)), host.Cfg());
        QTemporaryDir dir;
        QFile raw(dir.filePath("ir.bin"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(train.ToRaw(0));
        // Closed before sigrok-cli opens the file, so that all the samples are on disk.
        raw.close();
        const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8), "ir_rc6", "");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        std::vector<Decoded> theirs;
        // Group 1 is the kind of annotation and group 3 its hexadecimal value, which is absent for
        // a synchronisation.
        const QRegularExpression re("^(Synchronisation|Toggle|Address|Data)(: ([0-9A-Fa-f]+))?$");
        for (const SigrokAnnotation &a : result.annotations) {
            const QRegularExpressionMatch m = re.match(a.text);
            if (!m.hasMatch())
                continue;
            if (m.captured(1) == "Synchronisation") {
                // ir_rc6 repeats the annotation of every frame after the first.
                if (theirs.empty() || theirs.back().start != a.start)
                    theirs.push_back({0, 0, 0, 0, a.start});
                continue;
            }
            // Fields ahead of the first synchronisation belong to no frame, and back() needs a
            // non-empty list.
            if (theirs.empty())
                continue;
            const uint32_t v = m.captured(3).toUInt(nullptr, 16);
            if (m.captured(1) == "Toggle")
                theirs.back().toggle = v;
            else if (m.captured(1) == "Address")
                theirs.back().control = v;
            else
                theirs.back().information = v;
        }
        ASSERT_EQ(ours.size(), list.size()) << idle;
        // Both lists must have the same length before the loop indexes them in parallel.
        ASSERT_EQ(theirs.size(), ours.size()) << idle;
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].control, theirs[i].control) << i;
            EXPECT_EQ(ours[i].information, theirs[i].information) << i;
            EXPECT_EQ(ours[i].toggle, theirs[i].toggle) << i;
            // The two decoders may place a frame's start up to one T apart, 444 samples at this
            // rate. The mode is not compared, as the expression above does not pick it up.
            EXPECT_LE(std::llabs(ours[i].start - theirs[i].start), 444) << i;
        }
    }
}

TEST_F(Rc6HostTest, ReportAsciiIdleOptionAndShortDecodes)
{
    _PLUGINCFG &cfg = host.Cfg();
    Records(frames({{0, 1, 0x41, 0x42}, {3, 0, 0x22, 0x5C}}).ToCapture(0));
    ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.columns, QStringList({"Status", "Mode", "Toggle", "Control", "Information", "ASCII"}));
    ASSERT_EQ(table.rows.size(), 2u) << "the default leaves idle lines out";
    // The frame's line is clocked at the start of its leader, after 20 ms of idle.
    EXPECT_EQ(table.rows[0].clock, 20000);
    EXPECT_EQ(table.rows[0].cells, QStringList({"RC-6 Frame", "0", "1", "41", "42", "AB"}));
    EXPECT_EQ(table.rows[1].cells[1], "3");
    // 0x22 is the quote and 0x5C the backslash in ASCII, the characters a quoted text cell would
    // be most likely to alter.
    EXPECT_EQ(table.rows[1].cells[5], "\"\\") << "the quote and the backslash as they are";
    // Without bit 1, the no-idle flag, the stored and numbering flags remain.
    cfg.wDecoderFlags = 0x05; // idle lines shown
    Records(frames({{0, 1, 0x41, 0x42}}).ToCapture(0));
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    EXPECT_EQ(table.rows.front().cells[0], "Idle");
    // Idle before the frame, the frame itself, and idle up to the closing burst.
    EXPECT_GE(table.rows.size(), 3u);
    // A lone burst after idle: one record, the header and at most one line.
    PulseTrain lone(1000000, true);
    // A mark of 5000 samples is too long for W6, so only the idle record before it remains; no
    // later change ends the reset state.
    lone.Space(20000000).Mark(5000000).Space(20000000);
    Run(lone.ToCapture(0), 1000000);
    table = ReadReport(host.Report(), ReportCells::Trimmed);
    EXPECT_TRUE(table.ok);
    EXPECT_LE(table.rows.size(), 1u);
    // Nothing at all: the closing code alone, no report.
    PulseTrain silent(1000000, true);
    silent.Space(20000000);
    // Without a single change the store holds just the closing code, the count is 0 and
    // WantsReport declines the report.
    EXPECT_EQ(Run(silent.ToCapture(0), 1000000), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(Rc6HostTest, ExportsDefaultsAndRefusals)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "RC-6");
    // u64Identity carries the address of the column widths, one int32_t for each report column.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    const int32_t expectedWidths[] = {85, 40, 55, 65, 90, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(widths[i], expectedWidths[i]) << i;
    _PLUGINCFG &cfg = host.Cfg();
    // 7 is stored, no idle lines and current numbering together, the flag defaults of the settings
    // table.
    EXPECT_EQ(cfg.wDecoderFlags, 7);
    EXPECT_EQ(cfg.dwSettings[0], 0x654321u);
    EXPECT_EQ(cfg.dwSettings[2], 0u);
    cfg.iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), "3 RC-6");
    EXPECT_EQ(host.ReportColumns(), "Clock,Status,Mode,Toggle,Control,Information,ASCII");
    cfg.iChannelMap[0] = 0;
    EXPECT_EQ(host.Label(0x04000005).text, "Mode:5");
    EXPECT_EQ(host.Label(0x02000001).text, "T:1");
    EXPECT_EQ(host.Label(0x01000041).text, "Control:41");
    const DecodeLabel info42 = host.Label(0x00800042);
    EXPECT_EQ(info42.text, "Information:42");
    // The information field is the sixth colour slot, whose default palette index is 6.
    EXPECT_EQ(info42.fillColor, CColorPicker::GetColor(6));
    // Idle has a text, but dataConv returns 0 for it, unlike a code without a kind, which gets an
    // empty label that counts as one.
    EXPECT_FALSE(host.Label(kIdle).has);
    EXPECT_EQ(host.Label(0x00000003).text, "");
    EXPECT_TRUE(host.Label(0x00000003).has);

    const Capture capture = frames({{0, 1, 0x41, 0x42}}).ToCapture(0);
    // A good run comes first, so that the refusals below can be put down to the one setting each
    // of them changes.
    ASSERT_GT(Run(capture, 1000000), 0);
    const auto check = cfg.pfnDataCheck;
    // A data check that returns 1 makes RunDecode refuse before it reads the capture. The stores
    // stay empty and the count becomes 0 - 1.
    cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.pfnDataCheck = check;
    // At rate 0 every window is empty, which the check of W1's lower edge refuses; channel 200
    // below fails the channel check instead.
    Run(capture, 0);
    EXPECT_EQ(host.RawCount(), -1);
    cfg.iChannelMap[0] = 200;
    Run(capture, 1000000);
    EXPECT_EQ(host.RawCount(), -1);
}

TEST_F(Rc6HostTest, OtherSampleRatesDecodeTheSameFrames)
{
    const std::vector<Rc6Frame> list = {{0, 1, 0x41, 0x42}, {5, 0, 0x80, 0x01}};
    // The windows follow the rate: T is about 44 samples at 100 kHz, where rounding weighs most,
    // and 88800 at 200 MHz.
    for (uint64_t rate : {uint64_t(100000), uint64_t(250000), uint64_t(10000000), uint64_t(200000000)}) {
        PulseTrain train(rate, true);
        train.Space(20000000);
        for (const Rc6Frame &f : list) {
            AppendRc6Frame(train, f);
            train.Space(100000000);
        }
        // 0x01 ends in a 1 bit, so the second frame needs this change to be completed.
        train.Mark(2 * kRc6TNs).Space(20000000);
        // The rate goes to the decoder as well as to the train; the two must agree for the windows
        // to fit.
        const std::vector<Decoded> decoded = Frames(Records(train.ToCapture(0), rate), host.Cfg());
        ASSERT_EQ(decoded.size(), list.size()) << rate;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(decoded[i].mode, list[i].mode) << rate;
            EXPECT_EQ(decoded[i].control, list[i].control) << rate;
            EXPECT_EQ(decoded[i].information, list[i].information) << rate;
        }
    }
}
