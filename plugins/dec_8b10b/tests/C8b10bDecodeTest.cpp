// The 8b/10b plug-in as a host loads it: what its exports describe, the decoder's cases as one
// table (comma hunt, disparity marks, codes not in the table, no sync symbol, "LSB", a run of
// six, refused rates), random streams of the Python model of the code recovered symbol by symbol
// at several rates with and without jitter, the labels, and the report through testing/report's
// reader. No sigrok-cli decoder has 8b/10b.
#include "plugins/dec_8b10b/tests/Line8b10b.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <functional>
#include <string>

using Line8b10b::BitsOf;
using Line8b10b::Encode;
using Line8b10b::ToLine;

namespace {

// The record kinds are written out again here instead of taken from Vo8b10b.h, so a change of the
// record layout there fails these tests.
constexpr uint32_t kControl = 0x10000000u, kData = 0x20000000u, kNotInTable = 0xE0000000u;
// Samples per second: at 10 samples a bit the line runs at 10 Mbit/s.
constexpr uint64_t kRate = 100000000;

// Put in as pfnDataCheck: the non-zero answer is the refusal after which the decoder must come
// back with a count of 0.
uint32_t refuse(void *, void *, long) { return 1; }

// The records of symbols (code-0 records left out).
std::vector<Record> symbolsOf(const std::vector<Record> &records)
{
    // The decoder also publishes records for bits that belong to no symbol, such as those passed
    // while hunting. Their number is not what the cases are about, so they are dropped before
    // comparing.
    std::vector<Record> out;
    for (const Record &r : records)
        if (r.first != 0)
            out.push_back(r);
    return out;
}

// rd is taken by value, so the disparity Encode leaves behind is lost: each call gives the code of
// one column, -1 or +1, whatever was asked before.
uint16_t code(bool control, uint8_t value, int rd)
{
    return Encode(control, value, &rd);
}

// The two characters by which a report cell names its colour pair: pair 9 takes digits 20 and 21,
// "KL", and pair 12 takes "QR". The digits end at pair 15.
QString pairCode(int pair)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
    return QString(QChar(digits[2 * pair + 2])) + QChar(digits[2 * pair + 3]);
}

} // namespace

// Adds to the host fixture the shorthands for the settings words and a way to read all records.
// DefaultSettings rewrites those words, so manual and syncOnly have to come after it and before
// the decode.
class C8b10bDecodeTest : public PluginHostFixture
{
protected:
    C8b10bDecodeTest() : PluginHostFixture("dec_8b10b", kRate) {}

    // Manual rate: `spb` samples a bit at kRate.
    void manual(double spb)
    {
        // Bit 0x400 asks for the measured rate and has to go, or the entered one would not count.
        // Word 3 holds whole bits per second: 23.7 samples a bit gives 4219409, the fraction cut
        // off.
        host.Cfg().dwSettings[0] &= ~0x400u;
        host.Cfg().dwSettings[3] = uint32_t(double(kRate) / spb);
    }
    // The symbols' bits start at bit 1, in the order of the control symbols: k = 5 gives 0x40,
    // K28.5 alone.
    void syncOnly(int k) { host.Cfg().dwSettings[2] = 1u << (k + 1); }

    // Every record published: Analysis tells the host one less than it publishes.
    std::vector<Record> DecodeAll(const Capture &capture, uint64_t rate = kRate)
    {
        // The loop runs up to and including told: a result of 3 means four records, at 0 to 3. A
        // result of 0 gives an empty list, even where a single record was published.
        const int told = Run(capture, rate);
        std::vector<Record> records;
        if (told > 0)
            for (int i = 0; i <= told; ++i)
                records.emplace_back(host.Cfg().pCodes[i], int64_t(host.Cfg().pPositions[i]));
        return records;
    }
};

// What a host reads before any decode: the plug-in's description, its entry points, the names it
// shows and the settings it starts from.
TEST_F(C8b10bDecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "8b10b");
    // The field carries an address here: that of a list of 32-bit numbers closed by a 0.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 5), (std::vector<int32_t>{70, 100, 70, 100, 0}));
    EXPECT_EQ(host.DisplayName(), "8b10b decoding");
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    ASSERT_NE(host.Bind().DrawItQ, nullptr);
    // The drawing calls get null arguments, so they must answer 1 without using them.
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, nullptr, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), nullptr, nullptr, 0, 0), 1);
    EXPECT_EQ(host.Bind().DeleteNotify(&host.Cfg()), 1);
    // The name is built from the mapped channel number, so the map is set to something other than
    // its default first. There is one input, hence no name for index 1.
    host.Cfg().iChannelMap[0] = 6;
    EXPECT_EQ(host.ChannelName(0), "6 DATA");
    EXPECT_EQ(host.ChannelName(1), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,Character,Symbol,Data(hex),Error");

    // Every word is filled with 7 beforehand, so a default that is not written shows up as a 7.
    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = host.Cfg().dwSettings[3] = 7;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().dwFlags = 0x8000;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 1u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().dwSettings[0], 1024u);
    // One colour pair in each of the top two hex digits: 2 for control symbols, 4 for data
    // symbols.
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x24000000u);
    // Bits 0 to 12: the twelve sync symbols in bits 1 to 12, and bit 0 besides.
    EXPECT_EQ(host.Cfg().dwSettings[2], 8191u);
    EXPECT_EQ(host.Cfg().dwSettings[3], 400000000u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
    EXPECT_EQ(host.Cfg().dwFlags, 0x8000u) << "the defaults leave the display flags alone";
}

// Each row is a line written as bits, a change of the settings and the symbol records that must
// come out, run once with the rate measured and once with it entered.
TEST_F(C8b10bDecodeTest, DecoderCases)
{
    // K28.5 from either column, 0011111010 and 1100000101. Both are checked at once because nearly
    // every row's line is built on them.
    const uint16_t k285m = code(true, 0xBC, -1), k285p = code(true, 0xBC, +1);
    ASSERT_EQ(k285m, 0x0FA);
    ASSERT_EQ(k285p, 0x305);
    // Twelve equal bits put the decoder into the hunt. K28.5 at RD- starts with two more zeros, so
    // the first edge comes at bit 14 though the symbol begins at bit 12: its position has to be
    // found inside a run.
    const std::string idle0(12, '0');
    struct Row {
        const char *name;
        std::string bits;
        // Runs after the defaults and after manual(), so a row can override both. The row with
        // rate 0 does so, and is therefore an entered rate in both passes.
        std::function<void()> settings;
        // The symbol records expected: code and the index of the symbol's first bit.
        std::vector<std::pair<uint32_t, int>> expected;
        int result = -1; // the count Analysis returns (-1: records less one)
    };
    // The symbols begin at bits 12, 22 and 32. 0x2AA is D21.5 (B5h) and 0x155 is D10.2 (4Ah), both
    // the same in either column, so their records carry no disparity mark.
    const std::string stream = idle0 + BitsOf(k285m) + BitsOf(0x2AA) + BitsOf(0x155);
    // A code that is no 8b/10b code: 0x0F0 (001111 0000) sends no run over five either.
    const std::string notInTable = idle0 + BitsOf(k285m) + BitsOf(0x0F1) + BitsOf(0x2AA);
    // A control record holds the symbol's index, not its byte: 5 is K28.5, with 0x20000 for the
    // RD- code and 0x40000 for the RD+ code. In the row with a run of six, D21.5 ends at bit 31, a
    // 1 and six zeros fill bits 32 to 38, and the next comma begins at bit 39.
    std::vector<Row> rows = {
        {"K28.5 D21.5 D10.2, hunting on K28.5", stream, [&] { syncOnly(5); },
         {{kControl | 0x20000 | 5, 12}, {kData | 0xB5, 22}, {kData | 0x4A, 32}}},
        {"every symbol enabled finds the same", stream, [] {},
         {{kControl | 0x20000 | 5, 12}, {kData | 0xB5, 22}, {kData | 0x4A, 32}}},
        {"K28.5 at RD+ marks the other way", idle0 + "1" + BitsOf(k285p) + BitsOf(0x2AA), [&] { syncOnly(5); },
         {{kControl | 0x40000 | 5, 13}, {kData | 0xB5, 23}}},
        {"a code not in the table", notInTable, [] {},
         {{kControl | 0x20000 | 5, 12}, {kNotInTable | 0xF1, 22}, {kData | 0xB5, 32}}},
        {"a data symbol of the RD- column only", idle0 + BitsOf(k285m) + BitsOf(code(false, 0x00, +1)) +
                                                       BitsOf(code(false, 0x00, -1)),
         [] {}, {{kControl | 0x20000 | 5, 12}, {kData | 0x00, 22}, {kData | 0x20000 | 0x00, 32}}},
        {"no sync symbol: from the first ten bits", BitsOf(0x2AA) + BitsOf(0x155) + BitsOf(k285m),
         [&] { host.Cfg().dwSettings[2] = 0; }, {{kData | 0xB5, 0}, {kData | 0x4A, 10}, {kControl | 0x20000 | 5, 20}}},
        {"the wanted sync symbol is not sent", stream, [&] { syncOnly(0); }, {}},
        {"a run of six hunts again", idle0 + BitsOf(k285m) + BitsOf(0x2AA) + "1000000" + BitsOf(k285m) + BitsOf(0x155),
         [] {}, {{kControl | 0x20000 | 5, 12}, {kData | 0xB5, 22}, {kControl | 0x20000 | 5, 39}, {kData | 0x4A, 49}}},
        {"LSB: bit 0 first", idle0 + BitsOf(k285m, true) + BitsOf(0x2AA, true) + BitsOf(code(false, 0x03, +1), true),
         [&] { host.Cfg().dwSettings[0] |= 0x100; },
         {{kControl | 0x20000 | 5, 12}, {kData | 0xB5, 22}, {kData | 0x03, 32}}},
        {"Invert is not read", stream, [&] { host.Cfg().dwSettings[0] |= 0x200; },
         {{kControl | 0x20000 | 5, 12}, {kData | 0xB5, 22}, {kData | 0x4A, 32}}},
        {"manual rate 0 decodes nothing", stream, [&] { manual(10); host.Cfg().dwSettings[3] = 0; }, {}, 0},
        {"a line without edges measures no period", std::string(40, '1'), [] {}, {}, 0},
        {"the host refuses the data", stream, [&] { host.Cfg().pfnDataCheck = &refuse; }, {}, 0},
    };
    for (const Row &row : rows) {
        // The measured and the entered rate must lead to the same records, as both describe 10
        // samples a bit.
        for (const bool automatic : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (automatic ? " (measured rate)" : " (entered rate)"));
            ASSERT_TRUE(host.DefaultSettings());
            host.Cfg().pfnDataCheck = nullptr;
            const double spb = 10;
            if (!automatic)
                manual(spb);
            // Has to stay behind DefaultSettings and manual(), which would otherwise undo the
            // row's change.
            row.settings();
            const Line8b10b::Line line = ToLine(row.bits, spb);
            const auto records = DecodeAll(line.capture);
            std::vector<Record> expected;
            // Bit indexes become sample positions through the line itself: bit 22 at 10 samples a
            // bit is sample 220.
            for (const auto &e : row.expected)
                expected.emplace_back(e.first, line.bitStart[size_t(e.second)]);
            EXPECT_EQ(symbolsOf(records), expected);
            // An empty list of symbols would also fit a hunt that finds nothing, so the rows that
            // must not decode at all check the count as well.
            if (row.result >= 0) {
                EXPECT_EQ(host.RawCount(), row.result);
            }
            // The order is checked over all records, those of no symbol included. Equal positions
            // are allowed.
            for (size_t i = 1; i < records.size(); ++i)
                EXPECT_LE(records[i - 1].second, records[i].second) << i;
        }
    }
}

// The line is a good one, so only the sample rate of 0 can stop the decode. It must do so with the
// rate measured and with it entered.
TEST_F(C8b10bDecodeTest, ASampleRateOfZeroDecodesNothing)
{
    const Line8b10b::Line line = ToLine(std::string(12, '0') + BitsOf(0x0FA) + BitsOf(0x2AA), 10);
    EXPECT_EQ(Run(line.capture, 0), 0);
    manual(10);
    EXPECT_EQ(Run(line.capture, 0), 0);
}

TEST_F(C8b10bDecodeTest, AnalysisReturnsOneLessThanItPublishes)
{
    // The comma and two data symbols after hunting bits: the count the host is told is one less.
    const Line8b10b::Line line = ToLine(std::string(12, '0') + BitsOf(0x0FA) + BitsOf(0x2AA) + BitsOf(0x155), 10);
    // The host is given the address of the capture, so it is kept in the fixture and not in a
    // temporary.
    m_capture = line.capture;
    host.SetCapture(&m_capture, kRate);
    const int told = host.Analysis();
    ASSERT_GT(told, 2);
    // Index told lies one past the records the host counts, yet it must hold the last symbol,
    // D10.2.
    EXPECT_EQ(host.Cfg().pCodes[told] & 0xF0000000u, kData) << "the last record is past the count told";
    EXPECT_EQ(host.Cfg().pCodes[told] & 0xFF, 0x4Au);
}

// The model prints the symbols it sent and the bits of the line. The bits are turned into a
// capture, decoded, and compared with the symbols one by one.
TEST_F(C8b10bDecodeTest, RandomStreamsOfThePythonModel)
{
    // The rows with jitter all enter the rate. With seed 8 an edge moves by up to 8 samples, so a
    // run is off by up to 16, under the 20 samples of half a bit, and still rounds to the right
    // number of bits.
    struct Case {
        uint32_t seed;
        double spb;
        double jitter;
        bool lsb;
        bool automatic;
    };
    // Each edge moves by up to the jitter, rounded to a sample: a run is then off by up to twice
    // that, which stays below half a bit in every case.
    const std::vector<Case> cases = {{1, 10, 0, false, true},   {2, 4, 0, false, true},    {3, 7.3, 0, false, true},
                                     {4, 50, 0, true, true},    {5, 23.7, 0, true, false}, {6, 5, 0.6, false, false},
                                     {7, 12.5, 2, true, false}, {8, 40, 8, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " samples a bit " + std::to_string(c.spb));
        QStringList args{"stream", QString::number(c.seed), "600"};
        if (c.lsb)
            args << "lsb";
        const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_8b10b/tests/model_8b10b.py", args);
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        // One line for each symbol, "kind value first-bit", and a last line "bits " with the whole
        // stream.
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        ASSERT_TRUE(lines.last().startsWith("bits "));
        const std::string bits = lines.last().mid(5).toStdString();
        ASSERT_TRUE(host.DefaultSettings());
        if (c.lsb)
            host.Cfg().dwSettings[0] |= 0x100;
        if (!c.automatic)
            manual(c.spb);
        const Line8b10b::Line line = ToLine(bits, c.spb, c.jitter, c.seed);
        const std::vector<Record> got = symbolsOf(DecodeAll(line.capture));
        // Does not stop the test: the symbols both sides have are still compared, which shows
        // where the decode went astray.
        EXPECT_EQ(got.size(), size_t(lines.size() - 1));
        int corrupted = 0;
        // The first bound leaves out the closing "bits" line, the second keeps within the records
        // when fewer were decoded than sent.
        for (int i = 0; i + 1 < lines.size() && size_t(i) < got.size(); ++i) {
            const QList<QByteArray> f = lines[i].split(' ');
            const char kind = f[0][0];
            const uint32_t value = f[1].toUInt();
            const int64_t at = line.bitStart[size_t(f[2].toInt())];
            const uint32_t gotKind = got[size_t(i)].first & 0xF0000000u;
            SCOPED_TRACE("symbol " + std::to_string(i));
            // X is a symbol the model spoiled. The decoder must report it as not in the table,
            // with its ten bits unchanged, and carry on aligned to the next one.
            if (kind == 'X') {
                ++corrupted;
                EXPECT_EQ(gotKind, kNotInTable);
                EXPECT_EQ(got[size_t(i)].first & 0x3FF, value);
            } else if (kind == 'K') {
                EXPECT_EQ(gotKind, kControl);
                // The record holds an index and the model prints the byte, so the index is
                // translated here: 5 is 0xBC. The bound is asserted first, as a wrong index would
                // read past the array.
                static const uint32_t controls[12] = {0x1C, 0x3C, 0x5C, 0x7C, 0x9C, 0xBC,
                                                      0xDC, 0xFC, 0xF7, 0xFB, 0xFD, 0xFE};
                const uint32_t index = got[size_t(i)].first & 0xFF;
                ASSERT_LT(index, 12u);
                EXPECT_EQ(controls[index], value);
            } else {
                EXPECT_EQ(gotKind, kData);
                EXPECT_EQ(got[size_t(i)].first & 0xFF, value);
            }
            // Where the symbol's first bit begins, within the jitter and the rounding of a run
            // cut into bits.
            EXPECT_NEAR(double(got[size_t(i)].second), double(at), c.spb / 2 + c.jitter + 1);
        }
        // Without a spoiled symbol the X branch would never run and the test would pass without
        // having tried it.
        EXPECT_GT(corrupted, 0) << "the stream should hold corrupted symbols";
    }
}

// Label texts and colours for hand-made codes, with no decode before them.
TEST_F(C8b10bDecodeTest, Labels)
{
    struct Row {
        uint32_t code;
        bool valueOnly;
        const char *text;
        int colour; // -1: no label
    };
    host.Cfg().dwSettings[1] = 0x9C000000u; // control 9, data 12
    // Control index 12 is past the twelve symbols (0 to 11) and gets no label, nor do code 0 and
    // the unused kind 3. Codes not in the table and unknown ones are expected in pairs 14 and 1,
    // which word 1 does not name.
    const std::vector<Row> rows = {
        {kControl | 0x20000 | 5, false, "K28.5-", 9},       {kControl | 0x40000 | 5, false, "K28.5+", 9},
        {kControl | 0x30000 | 11, false, "K30.7+", 9},      {kData | 0xB5, false, "D21.5+(B5h)", 12},
        {kData | 0x20000 | 0x4A, false, "D10.2-(4Ah)", 12}, {kData | 0x10000 | 0xFF, false, "D31.7-(FFh)", 12},
        {kNotInTable | 0x0F1, false, "Not In Table Error(0F1h)", 14},
        {kNotInTable | 0x3FF, true, "3FFh", 14},            {0xF0000000u, false, "Unknown", 1},
        {0, false, "", -1},                                 {0x30000000u, false, "", -1},
        {kControl | 12, false, "", -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        // Flag 0x400 asks for the value alone: "3FFh" in place of the text with the value in
        // brackets.
        host.Cfg().dwFlags = r.valueOnly ? 0x400 : 0;
        const DecodeLabel label = host.Label(r.code);
        EXPECT_EQ(label.has, r.colour >= 0);
        EXPECT_EQ(label.text, r.text);
        if (r.colour >= 0) {
            EXPECT_EQ(label.fillColor, CColorPicker::GetColor(r.colour));
            EXPECT_EQ(label.textColor, CColorPicker::GetTextColor(r.colour));
        }
    }
}

// One symbol of each sort: a comma at bit 12, a data symbol at 22, a code not in the table at 32
// and D0.0 at 42.
TEST_F(C8b10bDecodeTest, Report)
{
    const uint16_t d00m = code(false, 0x00, -1);
    const std::string bits = std::string(12, '0') + BitsOf(0x0FA) + BitsOf(0x2AA) + BitsOf(0x0F1) + BitsOf(d00m);
    const Line8b10b::Line line = ToLine(bits, 10);
    host.Cfg().dwSettings[1] = 0x9C000000u;
    DecodeAll(line.capture);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // "Clock" heads the exported columns too, but the reader hands it over as the row's clock and
    // not as a cell.
    EXPECT_EQ(t.columns, (QStringList{"Character", "Symbol", "Data(hex)", "Error"}));
    ASSERT_EQ(t.rows.size(), 4u) << "no line for the bits of no symbol";
    // The data column shows the symbol's byte, BC, although the record holds the index 5.
    EXPECT_EQ(t.rows[0].cells, (QStringList{"K28.5-", "0011111010", "BC", ""}));
    EXPECT_EQ(t.rows[0].clock, line.bitStart[12]);
    EXPECT_EQ(t.rows[1].cells, (QStringList{"D21.5+", "1010101010", "B5", ""}));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"", "0011110001", "", "Not In Table"}));
    // Only the name is compared: the sign behind it is left open after a code that is not in the
    // table.
    EXPECT_EQ(t.rows[3].cells[0].left(4), "D0.0");
    // Every cell of a row carries the colour pair of its kind: control 9 and data 12 from word 1,
    // and 14 for a code not in the table.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(t.rows[0].Code(c), pairCode(9)) << c;
        EXPECT_EQ(t.rows[1].Code(c), pairCode(12)) << c;
        EXPECT_EQ(t.rows[2].Code(c), pairCode(14)) << c;
    }
    EXPECT_EQ(t.rows[3].clock, line.bitStart[42]);
}
