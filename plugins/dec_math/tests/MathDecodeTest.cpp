// The math plug-in loaded as a host loads it: generated captures with two 8-bit buses and single
// channels, the host's label table sent with message 8 and JxMath.txt in the data folder; the
// records and the report (testing/report's reader) against the Python model of the expression
// on the same levels; labels, the legacy layout, a refusing data check and a stop.
#include "plugins/dec_math/MathSettings.h"

#include "plugins/framework/export/HostGroupList.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A and B are eight-line buses on channels 0-7 and 8-15, while C and D are single lines. The noise
// channel appears in no label table here, so an expression can't name it.
constexpr int kA = 0, kB = 8, kC = 16, kD = 17, kNoise = 20;

// Fills 18 rows, one per channel, and leaves the rest of the fixed-size table zeroed. The returned
// QByteArray copies the bytes, so the local vector may go away. With hideB set, all eight B rows
// carry the hidden flag.
QByteArray labelTable(bool hideB = false)
{
    std::vector<HostChannelEntry> entries(kHostChannelEntries, HostChannelEntry{});
    int e = 0;
    auto group = [&](const char *name, int first, int n, uint32_t flags) {
        for (int k = 0; k < n; ++k) {
            HostChannelEntry &entry = entries[size_t(e++)];
            entry.channel = uint8_t(first + k);
            std::snprintf(entry.name, sizeof entry.name, "%s", name);
            // The width test has to come first: a one-line group also has k == 0 and would
            // otherwise be marked as the start of a bus. For n = 8, k = 0 is the first, k = 7 the
            // last, and 1 to 6 get kind 3.
            entry.kind = n == 1 ? kHostGroupSingle : k == 0 ? kHostGroupFirst : k == n - 1 ? kHostGroupLast : 3;
            entry.flags = flags;
        }
    };
    group("A", kA, 8, 0);
    group("B", kB, 8, hideB ? kHostChannelHidden : 0);
    group("C", kC, 1, 0);
    group("D", kD, 1, 0);
    return QByteArray(reinterpret_cast<const char *>(entries.data()), int(entries.size() * sizeof entries[0]));
}

// The operand values that hold from this position until the next entry; c and d are 0 or 1.
struct Levels {
    int64_t position;
    int a, b, c, d;
};

class MathHost : public PluginHostFixture
{
protected:
    MathHost() : PluginHostFixture("dec_math") {}

    // The table goes in after the base set-up, and a test may replace it before its own Run().
    void SetUp() override
    {
        PluginHostFixture::SetUp();
        host.SetLabelTable(labelTable());
    }

    void writeItems(const std::vector<std::string> &items)
    {
        // The current layout, written here on its own: one configure "test" with no operands.
        QByteArray text = "-2147483648\n536870913\n268435457\n134217728\n" +
                          QByteArray::number(int(items.size()) + 3) + "\n#test\n" + QByteArray::number(int(items.size())) + "\n";
        for (const std::string &item : items)
            text += QByteArray::fromStdString(item) + "\n";
        text += "0\n67108864\n1073741824\n";
        // Closed by its destructor when the helper returns, so the text is on disk before a test
        // calls Run().
        QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Rewrites the decoder flags and all five setting words used here, but not dwFlags or the
    // report name, so those carry over between two runs of one test.
    void choose(uint32_t item, uint32_t mode = 1, uint32_t condition = 0, int64_t constant = 0)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.wDecoderFlags = MathCfg::kPresent | MathCfg::kFromList | MathCfg::kDecimal;
        cfg.dwSettings[0] = condition << 12;
        // Result colour in bits 0-3, condition colour in bits 4-7, item index from bit 8. Item 1
        // gives 4 + 96 + 256 = 356.
        cfg.dwSettings[1] = 4 | 6 << 4 | item << 8;
        // The shift mode takes the low bits and the configure index starts at bit 4, so a plain
        // mode of 0 to 3 also selects configure 0, the only one writeItems() stores.
        cfg.dwSettings[2] = mode;
        // The signed constant is split into a high and a low word. -60 becomes 0xFFFFFFFF and
        // 0xFFFFFFC4, so the sign survives only if both are written.
        cfg.dwSettings[3] = uint32_t(uint64_t(constant) >> 32);
        cfg.dwSettings[4] = uint32_t(uint64_t(constant));
    }

    // Random levels of A, B, C and D with a noise channel between their changes.
    static std::vector<Levels> randomLevels(int steps, unsigned seed)
    {
        std::mt19937 rng(seed);
        std::vector<Levels> out;
        // Starting at 10 leaves a stretch from sample 0 with all operands low, which yields a
        // first result of its own.
        int64_t at = 10;
        Levels l{0, 0, 0, 0, 0};
        for (int i = 0; i < steps; ++i) {
            const unsigned pick = rng() % 5;
            // Drawn even when the pick doesn't use it, so a step takes exactly three draws. Making
            // this conditional would change the whole walk for a given seed.
            const int value = int(rng() % 256);
            if (pick == 0)
                l.a = value;
            else if (pick == 1)
                l.b = value;
            else if (pick == 2)
                l.c ^= 1;
            else if (pick == 3)
                l.d ^= 1;
            // pick 4: only the noise channel changes
            l.position = at;
            // Stored also when no operand changed, so there are steps at which the decoder must
            // not add a record.
            out.push_back(l);
            // At least 1, so positions strictly increase and no two steps share a sample.
            const int64_t gap = 1 + int64_t(rng() % 40);
            at += gap;
        }
        return out;
    }

    // Turns each step into 19 channel levels at one position, repeating those that did not change.
    static Capture captureOf(const std::vector<Levels> &levels, int64_t end)
    {
        std::vector<LevelChange> changes;
        bool noise = false;
        for (const Levels &l : levels) {
            for (int k = 0; k < 8; ++k) {
                changes.push_back({l.position, kA + k, bool(l.a >> k & 1)});
                changes.push_back({l.position, kB + k, bool(l.b >> k & 1)});
            }
            changes.push_back({l.position, kC, bool(l.c)});
            changes.push_back({l.position, kD, bool(l.d)});
            // Toggled once per step, so the capture has a real edge at each step even if A to D
            // all hold.
            noise = !noise;
            changes.push_back({l.position, kNoise, noise});
        }
        return Capture::FromLevels(changes, end);
    }

    // The model's records: position status high low, and the end record.
    std::vector<std::vector<int64_t>> model(const std::string &item, const std::vector<Levels> &levels, int64_t end,
                                            uint32_t mode, uint32_t condition, int64_t constant)
    {
        // The header line holds the settings and comes before the levels; the item text goes last.
        QByteArray walk = QByteArray::number(mode) + "|0|" + QByteArray::number(condition) + '|' +
                          QByteArray::number(qlonglong(constant)) + '|' + QByteArray::fromStdString(item) + '\n';
        // One level line carries each operand's value and width, such as "10 A=255:8 B=255:8 C=0:1
        // D=0:1".
        auto line = [&](int64_t at, const Levels &l) {
            walk += QByteArray::number(qlonglong(at)) + " A=" + QByteArray::number(l.a) + ":8 B=" +
                    QByteArray::number(l.b) + ":8 C=" + QByteArray::number(l.c) + ":1 D=" +
                    QByteArray::number(l.d) + ":1\n";
        };
        // The captures are low before their first change at sample 10, so the model needs this
        // line to produce the result at sample 0.
        line(0, Levels{0, 0, 0, 0, 0});
        for (const Levels &l : levels)
            line(l.position, l);
        walk += "end " + QByteArray::number(qlonglong(end)) + '\n';
        const QString path = QDir(host.DataFolder()).filePath("walk.txt");
        QFile f(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns a vector.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(walk);
        // The script opens the file by path in another process, so the buffered text must be
        // written out first.
        f.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_math/tests/math_model.py", {"records", path});
        EXPECT_TRUE(run.ok()) << run;
        std::vector<std::vector<int64_t>> out;
        for (const QByteArray &l : run.out.trimmed().split('\n')) {
            std::vector<int64_t> fields;
            for (const QByteArray &f : l.split(' '))
                fields.push_back(f.toLongLong());
            out.push_back(fields);
        }
        return out;
    }
};

} // namespace

TEST_F(MathHost, RecordsAndReportEqualThePythonModel)
{
    // Between them the items use each position of the brackets: none, left, right, both sides and
    // nested.
    const std::vector<std::string> items = {"A + B", "(A + B) x C", "A - (B + C)", "(A AND B) XOR (C OR D)",
                                            "((A x B) - C) / D", "A << (B >> C)", "A - B"};
    writeItems(items);
    const std::vector<Levels> levels = randomLevels(400, 7);
    const int64_t end = levels.back().position + 50;
    const Capture capture = captureOf(levels, end);
    for (uint32_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        // The two cycles have different lengths, so modes and conditions pair up differently: item
        // 4 runs mode 0 with condition 4, item 5 mode 1 with condition 0. The constants run from
        // -60 to 180, on both sides of zero.
        const uint32_t mode = i % 4, condition = i % 5;
        const int64_t constant = int64_t(i) * 40 - 60;
        choose(i, mode, condition, constant);
        host.Cfg().szReportName[0] = 0;
        std::snprintf(host.Cfg().szReportName, sizeof host.Cfg().szReportName, "jx_math_%d", int(i));
        const int n = Run(capture, 1000000);
        const auto expected = model(items[i], levels, end, mode, condition, constant);
        // A result takes three codes (status, high word, low word) and the end record one: four
        // results give 13.
        ASSERT_EQ(size_t(n), 3 * (expected.size() - 1) + 1);
        for (size_t r = 0; r + 1 < expected.size(); ++r) {
            EXPECT_EQ(host.Positions()[3 * r], expected[r][0]) << r;
            EXPECT_EQ(host.Codes()[3 * r], uint32_t(expected[r][1])) << r;
            EXPECT_EQ(host.Codes()[3 * r + 1], uint32_t(expected[r][2])) << r;
            EXPECT_EQ(host.Codes()[3 * r + 2], uint32_t(expected[r][3])) << r;
        }
        EXPECT_EQ(host.Codes()[size_t(n - 1)], MathCfg::kEnd);
        // Only the position of the end record is taken from the model; its code is checked against
        // the plug-in's own constant.
        EXPECT_EQ(host.Positions()[size_t(n - 1)], expected.back()[0]);

        const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(table.ok);
        ASSERT_EQ(table.columns.size(), 1);
        EXPECT_EQ(table.columns[0].toStdString(), items[i]);
        // The end record gets no report row.
        ASSERT_EQ(table.rows.size(), expected.size() - 1);
        for (size_t r = 0; r + 1 < expected.size(); ++r) {
            const uint32_t status = uint32_t(expected[r][1]);
            // Joined as unsigned and only then read as signed: two words of 0xFFFFFFFF give -1.
            const int64_t value = int64_t(uint64_t(expected[r][2]) << 32 | uint64_t(expected[r][3]));
            EXPECT_EQ(table.rows[r].clock, expected[r][0]);
            // Compared as whole words. A normal status also carries the width and perhaps the
            // condition bit, so it matches none of these three and falls to the number.
            if (status == MathCfg::kDivByZero)
                EXPECT_EQ(table.rows[r].cells[0], "Error: Divided by 0.");
            else if (status == MathCfg::kOverflow)
                EXPECT_EQ(table.rows[r].cells[0], "Warning: Overflow.");
            else if (status == MathCfg::kUnderflow)
                EXPECT_EQ(table.rows[r].cells[0], "Warning: Underflow.");
            else
                EXPECT_EQ(table.rows[r].cells[0].toStdString(), std::to_string(value)) << r;
        }
    }
}

TEST_F(MathHost, LabelsOfResultsAndTheEndRecord)
{
    writeItems({"A + B", "A / C"});
    // 0xFF + 0xFF is 0x1FE at sample 10. For A / C, C stays 0 until sample 20, so the results at 0
    // and 10 both divide by zero.
    const std::vector<Levels> levels = {{10, 0xFF, 0xFF, 0, 0}, {20, 5, 1, 1, 0}};
    choose(0);
    host.Cfg().wDecoderFlags = MathCfg::kPresent | MathCfg::kFromList | MathCfg::kHex;
    const int n = Run(captureOf(levels, 40), 1000000);
    // Results at samples 0, 10 and 20, three codes each, plus the end record.
    ASSERT_EQ(n, 10);
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    ASSERT_GE(labels.size(), 4u);
    // Label 0 belongs to the result at sample 0, so index 1 is the one at sample 10 and index 3
    // the end record.
    EXPECT_EQ(labels[1].text, "0x1FEh");
    EXPECT_EQ(labels[3].text, "Idle");

    // Also puts the number format back to decimal, since the flags word is written whole.
    choose(1);
    host.Cfg().dwFlags |= kCfgValueOnly;
    ASSERT_EQ(Run(captureOf(levels, 40), 1000000), 10) << "A changed at 10: a record, though again of a zero C";
    const std::vector<DecodeLabel> brief = host.GroupedLabels();
    EXPECT_EQ(brief[0].text, "Err") << "division by a zero C";
    EXPECT_EQ(brief[0].fillColor, 0x3333E1u) << "colour 14";
    EXPECT_EQ(host.Codes()[0], MathCfg::kDivByZero);
}

TEST_F(MathHost, ChangesOutsideTheOperandsAndHiddenLabels)
{
    writeItems({"C + D", "A + B"});
    // Only A moves at 10 and 20; C rises at 30. C + D thus has results at 0 and 30 only, and 2 x 3
    // + 1 is 7.
    std::vector<Levels> levels = {{10, 1, 0, 0, 0}, {20, 2, 0, 0, 0}, {30, 3, 0, 1, 0}};
    choose(0);
    ASSERT_EQ(Run(captureOf(levels, 40), 1000000), 7) << "A's changes add no record to C + D";
    EXPECT_EQ(host.Positions()[3], 30);
    // A hidden label is no operand: B reads as a zero operand of width 0.
    host.SetLabelTable(labelTable(true));
    choose(1);
    // A moves at all three steps, so with the result at 0 there are four results and the end
    // record.
    ASSERT_EQ(Run(captureOf(levels, 40), 1000000), 13);
    EXPECT_EQ(host.Codes()[3 * 3], MathCfg::kNormal | MathCfg::kConditionHolds | 9) << "width max(8, 0) + 1";
}

TEST_F(MathHost, NoExpressionRefusalsAndStop)
{
    writeItems({"A + B"});
    // 200 steps of at most 40 samples end by 7970, well inside 9000.
    const Capture capture = captureOf(randomLevels(200, 3), 9000);
    choose(1); // no item 1
    EXPECT_EQ(Run(capture, 1000000), 0);
    // Item 0 exists, so clearing word 1 leaves the configure index as the one thing out of range.
    host.Cfg().dwSettings[2] = 1 | 1 << 4; // no configure 1
    host.Cfg().dwSettings[1] = 0;
    EXPECT_EQ(Run(capture, 1000000), 0);
    host.Cfg().wDecoderFlags = 0;
    EXPECT_EQ(Run(capture, 1000000), 0) << "neither settings bit";
    // Restores valid flags and words; the next empty result can then come only from the stop.
    choose(0);
    host.StopAfterSamples(5);
    EXPECT_EQ(Run(capture, 1000000), 0) << "a stopped walk gives no result";
    // Lifted again so that the last case fails for want of the file and not because of the stop.
    // The file is removed last because the cases above need it.
    host.StopAfterSamples(0);
    QFile::remove(QDir(host.DataFolder()).filePath("JxMath.txt"));
    EXPECT_EQ(Run(capture, 1000000), 0) << "no configure file";
}

TEST_F(MathHost, LegacySettingsReadTheLegacyLayout)
{
    // Items, two label records (A on 0-7, B on 8-15) and the settings text: range 0..0, the
    // condition ">" 5, item 0.
    std::string items = "A + B\r\n";
    std::string body = items + ",2,";
    std::string text;
    // The leading number counts its own digits, its line end and the body, so its length must be
    // found first. The body has 10 characters: one digit would give 13, which has two; two digits
    // give 14, which fits.
    for (int digits = 1; digits < 6; ++digits) {
        const std::string n = std::to_string(digits + 2 + int(body.size()));
        if (int(n.size()) == digits) {
            text = n + "\r\n" + body;
            break;
        }
    }
    // One 128-byte slot per record, zero-filled, so whatever a record does not cover stays 0.
    std::string records(256, '\0');
    for (int r = 0; r < 2; ++r) {
        ChannelGroupRecord g{};
        g.complete = 128;
        g.name[0] = char('A' + r);
        g.type = 1;
        // Unused channel slots must hold 0xFF, since 0 is a real channel; the loop then fills the
        // first eight, 8 to 15 for B.
        std::memset(g.channels, 0xFF, sizeof g.channels);
        for (int k = 0; k < 8; ++k)
            g.channels[k] = uint8_t(8 * r + k);
        std::memcpy(&records[size_t(128 * r)], &g, sizeof g);
    }
    const std::string settings = "S\r\n4\r\n0\r\n0\r\n6\r\n5\r\n>\r\n0\r\n;";
    QFile file(QDir(host.DataFolder()).filePath("JxMath.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string all = text + records + settings;
    // Written with an explicit length because the records contain zero bytes, at which a C string
    // would end.
    file.write(all.data(), qint64(all.size()));
    file.close();
    // Without kFromList the plug-in reads the file in the legacy layout, and the item and
    // condition come from the file's text instead of the setting words.
    host.Cfg().wDecoderFlags = MathCfg::kPresent;
    host.SetLabelTable(QByteArray()); // the legacy records stand in for the host's labels
    const std::vector<Levels> levels = {{10, 1, 2, 0, 0}, {20, 3, 4, 0, 0}};
    const int n = Run(captureOf(levels, 40), 1000000);
    // The three results fill all nine; the same walk in the current layout returns ten, with the
    // end record.
    ASSERT_EQ(n, 9) << "positions minus one";
    // 1 + 2 is 3, not above 5, so the condition bit is absent; at sample 20, 3 + 4 is 7 and sets
    // it.
    EXPECT_EQ(host.Codes()[3], MathCfg::kNormal | 9);
    EXPECT_EQ(host.Codes()[5], 3u);
    EXPECT_EQ(host.Codes()[6], MathCfg::kNormal | MathCfg::kConditionHolds | 9);
}

TEST_F(MathHost, TheNoReportFlagKeepsTheResults)
{
    writeItems({"A + B"});
    const std::vector<Levels> levels = {{10, 1, 2, 0, 0}, {20, 3, 4, 0, 0}};
    choose(0);
    // A report name is given, so an empty report can only be due to the flag.
    std::snprintf(host.Cfg().szReportName, sizeof host.Cfg().szReportName, "jx_math_norep");
    host.Cfg().dwFlags |= kCfgNoReport;
    EXPECT_EQ(Run(captureOf(levels, 40), 1000000), 10);
    EXPECT_TRUE(host.Report().isEmpty());
}

TEST_F(MathHost, AnOverflowIsOneWarningLineBeforeTheResults)
{
    // W: a 64-channel bus (0-63), V: a single line (64). W = INT64_MAX from sample 10, V high at 20.
    std::vector<HostChannelEntry> entries(kHostChannelEntries, HostChannelEntry{});
    // Built by hand because labelTable() has no bus of 64 lines; one row per channel, all with the
    // same name.
    for (int k = 0; k < 64; ++k) {
        entries[size_t(k)].channel = uint8_t(k);
        std::snprintf(entries[size_t(k)].name, sizeof entries[size_t(k)].name, "W");
        entries[size_t(k)].kind = k == 0 ? kHostGroupFirst : k == 63 ? kHostGroupLast : 3;
    }
    entries[64].channel = 64;
    std::snprintf(entries[64].name, sizeof entries[64].name, "V");
    entries[64].kind = kHostGroupSingle;
    host.SetLabelTable(QByteArray(reinterpret_cast<const char *>(entries.data()), int(entries.size() * sizeof entries[0])));
    writeItems({"W + V"});
    choose(0);
    std::snprintf(host.Cfg().szReportName, sizeof host.Cfg().szReportName, "jx_math_overflow");
    std::vector<LevelChange> changes;
    // Channels 0 to 62 only. Raising 63 as well would set the sign bit and make W equal -1 instead
    // of the largest value.
    for (int k = 0; k < 63; ++k)
        changes.push_back({10, k, true});
    changes.push_back({20, 64, true});
    changes.push_back({30, 64, false});
    // With V low again and bit 0 cleared, W + V is INT64_MAX - 1. This shows that the decoder goes
    // on with normal results after an overflow.
    changes.push_back({30, 0, false});
    // Results at 0, 10, 20 and 30, so codes 6 to 8 belong to the overflow at sample 20.
    ASSERT_EQ(Run(Capture::FromLevels(changes, 40), 1000000), 13);
    EXPECT_EQ(host.Codes()[6], MathCfg::kOverflow) << "exactly the overflow word: no width, no condition";
    EXPECT_EQ(host.Codes()[7], 0u);
    EXPECT_EQ(host.Codes()[8], 0u);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].cells[0], "0");
    EXPECT_EQ(table.rows[1].cells[0], "9223372036854775807");
    EXPECT_EQ(table.rows[2].cells[0], "Warning: Overflow.");
    EXPECT_EQ(table.rows[3].cells[0], "9223372036854775806");
    EXPECT_EQ(table.rows[2].clock, 20);
}
