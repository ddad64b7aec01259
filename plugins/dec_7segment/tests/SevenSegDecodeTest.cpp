// The seven-segment plug-in as a host loads it: what its exports describe, the decoder's cases as
// one table, the digits and points against sigrok-cli's seven_segment decoder on the same lines,
// labels, the report through testing/report's reader, and the outside-host entries on StreamHost.
#include "plugins/dec_7segment/tests/SegmentLines.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using SegmentLines::Digits;

namespace {

// The sixteen shapes as the segments A..G lit, written out as a display's data sheet gives them.
const char *const kShapes[16] = {"1111110", "0110000", "1101101", "1111001", "0110011", "1011011",
                                 "1011111", "1110000", "1111111", "1111011", "1110111", "0011111",
                                 "1001110", "0111101", "1001111", "1000111"};
const char kCharacters[] = "0123456789ABCDEF";

// Turns a string of seven characters into a lit mask: character k, when '1', sets bit k, so
// "0110000" (B and C) gives 0x06. With the point bit 7 is added, which makes it 0x86.
uint8_t lit(const char *segments, bool point = false)
{
    uint8_t v = 0;
    for (int k = 0; k < 7; ++k)
        if (segments[k] == '1')
            v = uint8_t(v | 1u << k);
    return uint8_t(v | (point ? 0x80 : 0));
}
uint8_t shape(int i, bool point = false) { return lit(kShapes[i], point); }

// Gathers the report text that collect is handed. It is global because the callback gets only
// bytes and a count, and it has to be cleared before a new report, since collect only appends.
QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

// A data check that always refuses: RunDecode then returns false before it touches the stores.
uint32_t refuse(void *, void *, long) { return 1; }

} // namespace

class SevenSegDecodeTest : public PluginHostFixture
{
protected:
    SevenSegDecodeTest() : PluginHostFixture("dec_7segment", 1000000) {}

    // Writes the block's words directly, without the dialog or the plug-in's defaults. Flags 1 is
    // the written flag alone, and 3 adds the point in bit 1. All eight channel words are set, also
    // with the point off; the colour and range words stay as they are.
    void Configure(bool anode, bool point)
    {
        host.Cfg().dwSettings[0] = anode ? 1 : 0;
        host.Cfg().wDecoderFlags = uint16_t(point ? 3 : 1);
        host.Cfg().dwInputCount = point ? 8 : 7;
        for (int k = 0; k < 8; ++k)
            host.Cfg().iChannelMap[k] = k;
    }
};

TEST_F(SevenSegDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 8u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "7-Segment");
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    // Channels 12 and 9 differ from their input numbers, so the names show that the number comes
    // from the channel map and the letter from the input: "12 D", "9 DP".
    host.Cfg().iChannelMap[3] = 12;
    const char *const names[] = {"0 A", "1 B", "2 C", "12 D", "4 E", "5 F", "6 G", "9 DP"};
    host.Cfg().iChannelMap[7] = 9;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(host.ChannelName(i), names[i]) << i;
    EXPECT_EQ(host.ChannelName(8), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,A,B,C,D,E,F,G,DP,Value");

    // These words are first set to something other than their defaults, so one that the defaults
    // leave alone shows up below. Flags 0x12 have the point's bit set and the written flag clear,
    // and must become 1.
    for (int k = 0; k < 8; ++k)
        host.Cfg().iChannelMap[k] = 20 + k;
    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = 0x55;
    host.Cfg().dwSettings[2] = 9;
    host.Cfg().wDecoderFlags = 0x12;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 7u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(host.Cfg().iChannelMap[k], k);
    EXPECT_EQ(host.Cfg().iChannelMap[7], 27); // not a default
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 1u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(SevenSegDecodeTest, DecoderCases)
{
    struct Step {
        uint8_t lit; // bit k segment A + k lit, bit 7 the point lit
        int64_t samples;
    };
    // codes and at run in parallel: record i has codes[i] and starts where step at[i] starts. Step
    // 0 is never in at, because the stretch before the first change is not decoded.
    struct Row {
        const char *name;
        bool anode, point;
        std::vector<Step> steps;
        std::vector<uint32_t> codes; // expected, each at the start of its stretch
        std::vector<int> at;         // the step where each record begins
    };
    const uint32_t none = 0x80000000u;
    // In the first row the steps start at samples 0, 10 and 30. The change at 30 ends the stretch
    // 10-30, which gives code 0 at 10; the closing record takes 30. The 0x7F step would be an 8,
    // but no change ends it, so it is not looked up.
    const Row rows[] = {
        {"A-F lit, G dark is 0", false, false, {{0, 10}, {shape(0), 20}, {0x7F, 30}}, {0, none}, {1, 2}},
        {"with the point lit: 16, then a digit without a no-digit record", false, true,
         {{0, 10}, {shape(0, true), 20}, {shape(3), 20}, {0, 10}}, {16, 3, none}, {1, 2, 3}},
        {"common anode", true, false, {{0, 10}, {shape(0), 20}, {0, 10}}, {0, none}, {1, 2}},
        {"B, C, D, E, G lit is 13", false, false, {{0, 10}, {lit("0111101"), 20}, {0, 10}}, {13, none}, {1, 2}},
        {"A, D, E, F lit is C", false, false, {{0, 10}, {lit("1001110"), 20}, {0, 10}}, {12, none}, {1, 2}},
        {"C, D, E, F lit match nothing", false, false, {{0, 10}, {lit("0011110"), 20}, {shape(1), 20}, {0, 5}},
         {none, 1, none}, {1, 2, 3}},
        {"the point alone changes between equal digits", false, true,
         {{0, 10}, {shape(5), 20}, {shape(5, true), 20}, {shape(5), 20}, {0, 5}}, {5, 21, 5, none}, {1, 2, 3, 4}},
        {"with the point off a point change ends nothing", false, false,
         {{0, 10}, {shape(5), 20}, {shape(5, true), 20}, {0, 5}}, {5, none}, {1, 3}},
        {"two unmatched stretches between 3 and 4", false, false,
         {{0, 10}, {shape(3), 20}, {lit("1000001"), 20}, {lit("1100001"), 20}, {shape(4), 20}, {0, 5}},
         {3, none, 4, none}, {1, 2, 4, 5}},
        {"one change: the closing record alone", false, false, {{0, 10}, {shape(8), 30}}, {none}, {1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Configure(row.anode, row.point);
        Digits d;
        for (const Step &s : row.steps)
            d.Hold(SegmentLines::Lines(s.lit, row.anode), s.samples);
        const auto records = Decode(d.ToCapture());
        // Stops here on a difference, because the loop below uses the record's index in row.at,
        // which has one entry for each expected code.
        ASSERT_EQ(CodesOf(records), row.codes);
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].second, d.Start(size_t(row.at[i]))) << i;
    }
    // Each of the sixteen glyphs, lit as a display's data sheet draws it, is its own digit, on
    // both kinds of display.
    for (bool anode : {false, true}) {
        SCOPED_TRACE(anode ? "glyphs, common anode" : "glyphs, common cathode");
        Configure(anode, false);
        Digits d;
        d.Hold(SegmentLines::Lines(0, anode), 10);
        std::vector<uint32_t> codes;
        // Each glyph, then dark lines (no digit).
        for (uint32_t i = 0; i < 16; ++i) {
            d.Hold(SegmentLines::Lines(shape(int(i)), anode), 20).Hold(SegmentLines::Lines(0, anode), 5);
            codes.push_back(i);
            codes.push_back(none);
        }
        // No change ends this 8, so it adds no code. The last expected no-digit code is the
        // closing record, which starts with the dark stretch after F.
        d.Hold(SegmentLines::Lines(shape(8), anode), 5);
        const auto records = Decode(d.ToCapture());
        // A no-digit code has an empty label, so joining all the labels leaves just the sixteen
        // characters.
        std::string labels;
        for (const auto &r : records)
            labels += host.Label(r.first).text.toStdString();
        EXPECT_EQ(labels, kCharacters);
        EXPECT_EQ(CodesOf(records), codes);
    }
    // The report of the single closing record has no line.
    Configure(false, false);
    Digits one;
    one.Hold(0, 10).Hold(shape(8), 30);
    Decode(one.ToCapture());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_TRUE(t.rows.empty());
    // No change in the range: nothing.
    Digits still;
    still.Hold(shape(2), 100);
    // Decode returns before it appends anything, so not even a closing record is counted.
    EXPECT_EQ(Run(still.ToCapture(), 1000000), 0);
}

// With the point off its channel word is nobody's: a value there is never read. With the point on
// a channel outside the capture is refused.
TEST_F(SevenSegDecodeTest, ThePointsWordIsReadOnlyWithThePoint)
{
    Digits d;
    d.Hold(0, 10).Hold(shape(7), 20).Hold(0, 10);
    Configure(false, false);
    host.Cfg().iChannelMap[7] = 250;
    EXPECT_EQ(CodesOf(Decode(d.ToCapture())), (std::vector<uint32_t>{7, 0x80000000u}));
    Configure(false, true);
    // Configure has put 7 back into this word, so the value is set again. Now eight inputs are
    // checked, and RunDecode gives up before it calls Decode.
    host.Cfg().iChannelMap[7] = 250;
    EXPECT_EQ(Run(d.ToCapture(), 1000000), 0);
}

TEST_F(SevenSegDecodeTest, ARefusedDataCheckAfterADecodePublishesNothing)
{
    Digits d;
    d.Hold(0, 10).Hold(shape(7), 20).Hold(0, 10);
    ASSERT_EQ(Run(d.ToCapture(), 1000000), 2);
    host.Cfg().pfnDataCheck = &refuse;
    // The data check is asked before the stores are reset, so codes of an earlier run may still be
    // in them; the count is 0 because PublishRecords does not look at them after a failed decode.
    EXPECT_EQ(host.Analysis(), 0);
}

TEST_F(SevenSegDecodeTest, DigitsAndPointsEqualSigrok)
{
    // Without the tool the comparison is skipped, but where the CI variable is set its absence is
    // a failure, so the test cannot drop out there unnoticed.
    if (!SigrokCliAvailable()) {
        if (std::getenv("CI"))
            FAIL() << "sigrok-cli is missing";
        GTEST_SKIP() << "sigrok-cli is missing";
    }
    // Every shape, each with and without the point, then unlit lines, mixed patterns that match
    // nothing, and point-only changes.
    std::vector<uint8_t> lits;
    // Without the point each pair shows the same seven segments and forms a single stretch; with
    // it a pair is two stretches, such as codes 3 and 19.
    for (int i = 0; i < 16; ++i) {
        lits.push_back(shape(i));
        lits.push_back(shape(i, true));
    }
    // The run of 2, 2 with the point and 2 is three records when the point is decoded and one when
    // it is not. The final 9 ends the stretch before it but is not ended itself, so it gives no
    // record.
    for (uint8_t v : {uint8_t(0), lit("1100110"), uint8_t(0x80), lit("1100001"), shape(2), shape(2, true), shape(2),
                      lit("0000001", true), shape(9)})
        lits.push_back(v);
    for (bool anode : {false, true})
        for (bool point : {false, true}) {
            SCOPED_TRACE(testing::Message() << "anode " << anode << " point " << point);
            Configure(anode, point);
            Digits d;
            // Hold lengths follow a fixed rule that starts from 7 and gives 11, 12, 8 and so on,
            // always 5 to 21 samples. Each length is computed from the one before, so the same
            // start gives the same change positions.
            int64_t length = 7;
            for (uint8_t v : lits)
                d.Hold(SegmentLines::Lines(v, anode), length = 5 + (length * 13) % 17);
            const Capture capture = d.ToCapture();
            const int n = Run(capture, 1000000);
            // Our digits as sigrok writes them: start, end, character and point.
            QStringList ours;
            // A digit's end is the start of the next record. Reading position i + 1 stays within
            // the n records because the last one is the closing no-digit record, which the test on
            // c leaves out.
            for (int i = 0; i < n; ++i) {
                const uint32_t c = host.Cfg().pCodes[i];
                if (c <= 31)
                    ours << QString("%1-%2 %3%4")
                                .arg(host.Cfg().pPositions[i])
                                .arg(host.Cfg().pPositions[i + 1])
                                .arg(kCharacters[c % 16])
                                .arg(c >= 16 ? "." : "");
            }
            // sigrok's decoder stops at the first digit of a common anode without the point (it
            // reads the point of its seven inverted lines): it reads that case's shapes as the
            // common cathode lines that show them.
            const bool asCathode = anode && !point;
            Digits lines;
            // Starts from 7 again so that these lines change at the same samples as the plug-in's
            // capture; otherwise the start and end numbers could not be compared.
            length = 7;
            for (uint8_t v : lits)
                lines.Hold(SegmentLines::Lines(v, anode && !asCathode), length = 5 + (length * 13) % 17);
            QTemporaryDir dir;
            QFile raw(dir.filePath("digits.bin"));
            ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
            raw.write(lines.ToRaw());
            // Closing writes out what QFile still buffers, before sigrok-cli opens the file by
            // name.
            raw.close();
            QString pd = "seven_segment:a=0:b=1:c=2:d=3:e=4:f=5:g=6";
            if (point)
                pd += ":dp=7";
            pd += anode && !asCathode ? ":polarity=common-anode" : ":polarity=common-cathode";
            const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), 1000000, 8), pd, "");
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            QStringList theirs;
            for (const SigrokAnnotation &a : result.annotations) {
                // sigrok's stretch before the first change, and its blank digit for unlit lines,
                // are no records of ours.
                if (a.start == 0 || a.text.trimmed().isEmpty() || a.text.trimmed() == ".")
                    continue;
                theirs << QString("%1-%2 %3").arg(a.start).arg(a.end).arg(a.text);
            }
            EXPECT_EQ(ours.join('\n').toStdString(), theirs.join('\n').toStdString());
            // Two empty lists would be equal too, so a least number is required. The first step
            // lies before the first change and gives no record: without the point the pair for 0
            // is lost and 15 shapes remain, plus the later 2; with it 31 remain, plus the three
            // stretches of 2, which makes 34.
            EXPECT_GE(ours.size(), point ? 32 : 15);
        }
}

TEST_F(SevenSegDecodeTest, Labels)
{
    host.Cfg().dwSettings[2] = 5;
    struct Row {
        uint32_t code;
        const char *text;
    };
    for (const Row &row : {Row{0, "0"}, Row{16, "0."}, Row{13, "D"}, Row{10, "A"}, Row{31, "F."}, Row{12, "C"}}) {
        const DecodeLabel l = host.Label(row.code);
        EXPECT_TRUE(l.has) << row.code;
        EXPECT_EQ(l.text, row.text);
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(5));
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(5));
    }
    // 32 is the first number after the last digit code, 31, and the other is the no-digit code;
    // neither gets a label.
    for (uint32_t code : {32u, 0x80000000u}) {
        const DecodeLabel l = host.Label(code);
        EXPECT_FALSE(l.has);
        EXPECT_EQ(l.text, "");
        EXPECT_EQ(l.style, 0u);
    }
}

TEST_F(SevenSegDecodeTest, ReportAndTheOutsideHostEntries)
{
    for (bool point : {false, true}) {
        SCOPED_TRACE(point);
        Configure(false, point);
        Digits d;
        // The steps start at 0, 10, 30, 50, 70 and 90. Without the point the two 0 steps are one
        // stretch from 10 to 50; with it they are two records. The step at 50 matches nothing and
        // has no report line.
        d.Hold(0, 10).Hold(shape(0), 20).Hold(shape(0, true), 20).Hold(lit("0011110"), 20).Hold(shape(13), 20).Hold(0, 10);
        const Capture capture = d.ToCapture();
        const auto records = Decode(capture);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns, (QStringList{"A", "B", "C", "D", "E", "F", "G", "DP", "Value"}));
        const QString dp0 = point ? "0" : "", dp1 = point ? "1" : "";
        std::vector<QStringList> expected = {{"1", "1", "1", "1", "1", "1", "0", dp0, "0"}};
        if (point)
            expected.push_back({"1", "1", "1", "1", "1", "1", "0", dp1, "0."});
        expected.push_back({"0", "1", "1", "1", "1", "0", "1", dp0, "D"});
        ASSERT_EQ(t.rows.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(t.rows[i].cells, expected[i]) << i;
        EXPECT_EQ(t.rows[0].clock, d.Start(1));
        EXPECT_EQ(t.rows.back().clock, d.Start(4));

        // pfnSample takes a plain function, and a lambda converts to one only when it captures
        // nothing, so the capture is reached through a static pointer. It is set anew in each pass
        // because capture lives only for that pass.
        static const Capture *served = nullptr;
        served = &capture;
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        host.Cfg().pfnDataCheck = nullptr;
        StreamHost streams;
        EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        ASSERT_EQ(streams.Codes().size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
            EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
        }
        // Text from the pass before would otherwise stay in front of this report.
        g_lines.clear();
        host.Cfg().pfnReportLine = &collect;
        EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
        host.Cfg().pfnReportLine = nullptr;
        const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
        ASSERT_TRUE(viaStreams.ok);
        ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
        for (size_t i = 0; i < t.rows.size(); ++i)
            EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
    }
}
