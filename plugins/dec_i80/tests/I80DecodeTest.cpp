// The i8080 plug-in as a host loads it: what its exports describe, the bus walk's cases as a
// table, generated cycles against a Python model of the 8080 bus and sigrok-cli's parallel
// decoder, labels through DataConv, channel names and the report through testing/report's reader.
#include "plugins/dec_i80/tests/I80HostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace {

// Flag bits of a record code, over the word in bits 0-23: a write of the data word 0x88 is W | D |
// 0x88 = 0x09000088.
constexpr uint32_t I = 0x40000000, W = 0x01000000, R = 0x02000000, C = 0x04000000, D = 0x08000000;

// Gives an empty path when the file can't be opened or is written short, which the callers assert
// on. The file is closed on return, before another process reads it, and it goes when `dir` does,
// so `dir` has to outlive that process.
QString writeTemp(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

class I80DecodeTest : public I80HostFixture
{
};

TEST_F(I80DecodeTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 11u);
    EXPECT_EQ(info.iSecondary, 64);
    EXPECT_STREQ(info.szName, "I80");
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    EXPECT_EQ(host.ReportColumns(), "Clock,Data/Command,Write/Read,Data,ASCII");
    // The identity field carries the address of an int32 array. Five values are read from it, as
    // many as there are report columns, and the null check has to stop the test before that read.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 5), (std::vector<int32_t>{100, 90, 100, 70, 0}));

    // The settings words, flags, input count and channel map get values unlike the defaults, so
    // the checks after the call pass only if DefaultSettings wrote them. The 11 inputs are three
    // control lines and eight data lines.
    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0;
    host.Cfg().dwInputCount = 0;
    for (int k = 0; k < 28; ++k)
        host.Cfg().iChannelMap[k] = 99;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 11u);
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(host.Cfg().iChannelMap[k], k);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x5320u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 1u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}

TEST_F(I80DecodeTest, ChannelNamesFollowTheDcLine)
{
    // The number in a name is the mapped channel and the text belongs to the slot: slot 3 moved to
    // channel 12 reads "12 D0".
    host.Cfg().iChannelMap[3] = 12;
    EXPECT_EQ(host.ChannelName(3), "12 D0");
    EXPECT_EQ(host.ChannelName(0), "0 WR");
    EXPECT_EQ(host.ChannelName(2), "2 CS");
    SetBus(1, false, true); // 8 bits with D/C: 12 channels
    EXPECT_EQ(host.ChannelName(11), "11 D/C");
    // Without D/C, slot 11 gets its data line name back, although an 8-bit bus ends at D7 in slot
    // 10.
    SetBus(1, false, false);
    EXPECT_EQ(host.ChannelName(11), "11 D8");
    // SetBus maps slot 27 to 3 + 8 = 11 even with D/C off, so the channel number shows and the
    // name after it is empty.
    EXPECT_EQ(host.ChannelName(27), "11 ");
}

// The walk's rules, one row a case: the bus driven and the records expected (codes at the
// rising edges they name by index, -1: the closing record at the last sample, -2: the range start).
TEST_F(I80DecodeTest, BusCases)
{
    struct Row {
        const char *what;
        int widthIndex;
        bool msb, dc;
        std::function<void(I80Bus &)> drive;
        std::vector<std::pair<uint32_t, int>> records;
    };
    // LSB first mirrors the word within the bus width: 0x11 (0001 0001) becomes 0x88, 0x3 on 4
    // bits becomes 0xC, and 0x000001 on 24 bits becomes 0x800000. Rows without a D/C line expect D
    // in their words, as there is no line to tell a command by.
    const std::vector<Row> rows = {
        {"three writes with CS held low", 1, false, false,
         [](I80Bus &b) { b.Select(); b.Write(0x11); b.Write(0x22); b.Write(0x33); },
         {{I, -2}, {W | D | 0x88, 0}, {W | D | 0x44, 1}, {W | D | 0xCC, 2}, {I, -1}}},
        {"LSB first: D0 is the top bit", 1, false, false, [](I80Bus &b) { b.Select(); b.Write(0x01); },
         {{I, -2}, {W | D | 0x80, 0}, {I, -1}}},
        {"MSB first: D0 is bit 0", 1, true, false, [](I80Bus &b) { b.Select(); b.Write(0x01); },
         {{I, -2}, {W | D | 0x01, 0}, {I, -1}}},
        {"D/C low is a command, high data", 1, true, true,
         [](I80Bus &b) { b.Select(); b.Write(0x2A, false); b.Write(0x3C, true); },
         {{I, -2}, {W | C | 0x2A, 0}, {W | D | 0x3C, 1}, {I, -1}}},
        {"a read", 1, true, true, [](I80Bus &b) { b.Select(); b.Read(0x5A, true); },
         {{I, -2}, {R | D | 0x5A, 0}, {I, -1}}},
        {"WR and RD rising together: only the write", 1, true, false,
         [](I80Bus &b) { b.Select(); b.WriteAndRead(0x77); }, {{I, -2}, {W | D | 0x77, 0}, {I, -1}}},
        {"CS rising with WR: an idle record, no write", 1, true, false,
         [](I80Bus &b) { b.Select(); b.WriteEndingWithDeselect(0x77); }, {{I, -2}, {I, 0}, {I, -1}}},
        {"strobes with CS high latch nothing", 1, true, false,
         [](I80Bus &b) { b.Write(0x12); b.Read(0x34); }, {{I, -2}, {I, -1}}},
        {"CS rising without a word still gives an idle record", 1, true, false,
         [](I80Bus &b) { b.Select(); b.Write(0x12); b.Deselect(); b.Select(); b.Deselect(); },
         {{I, -2}, {W | D | 0x12, 0}, {I, 100}, {I, 101}, {I, -1}}},
        {"24 bits fill bits 0-23", 7, true, false, [](I80Bus &b) { b.Select(); b.Write(0xFFFFFF); },
         {{I, -2}, {W | D | 0xFFFFFF, 0}, {I, -1}}},
        {"24 bits LSB first", 7, false, false, [](I80Bus &b) { b.Select(); b.Write(0x000001); },
         {{I, -2}, {W | D | 0x800000, 0}, {I, -1}}},
        {"9 bits with D/C on channel 12", 2, true, true, [](I80Bus &b) { b.Select(); b.Write(0x141, false); },
         {{I, -2}, {W | C | 0x141, 0}, {I, -1}}},
        {"4 bits LSB first", 0, false, false, [](I80Bus &b) { b.Select(); b.Write(0x3); },
         {{I, -2}, {W | D | 0xC, 0}, {I, -1}}},
        {"16 bits", 4, true, true, [](I80Bus &b) { b.Select(); b.Write(0x4142, true); },
         {{I, -2}, {W | D | 0x4142, 0}, {I, -1}}},
        {"no strobe: two idle records", 1, false, false, [](I80Bus &b) { b.Pause(200); }, {{I, -2}, {I, -1}}},
    };
    static const int kWidths[8] = {4, 8, 9, 12, 16, 18, 20, 24};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SetBus(row.widthIndex, row.msb, row.dc);
        // The generator needs the same width as SetBus: it places D/C on 3 + width, and a
        // different width would put the levels on other slots than the decoder reads.
        I80Bus bus(kWidths[row.widthIndex]);
        row.drive(bus);
        // Deselect positions (index 100, 101: the first and second CS rising edge) are found below.
        const Capture capture = bus.ToCapture();
        const auto got = All(capture);
        std::vector<Record> expected;
        int deselects = 0;
        // Turns each row's index into a sample: -2 is sample 0, -1 the last sample of the capture,
        // and a small index the matching strobe edge. From 100 on the position stays -1 for now,
        // because Edges() holds strobe edges and none of CS alone.
        for (const auto &r : row.records) {
            int64_t at;
            if (r.second == -2)
                at = 0;
            else if (r.second == -1)
                at = capture.End() - 1;
            else if (r.second >= 100)
                at = -1, ++deselects;
            else
                at = bus.Edges()[size_t(r.second)];
            expected.emplace_back(r.first, at);
        }
        // The sizes must be equal before the loop, which indexes `expected` by the positions of
        // `got`. Only entries still at -1 take the decoder's position, so in these rows too the
        // words and the first and last records are compared by sample.
        if (deselects) {
            // The idle records of CS rising edges sit where the decoder saw them; only their count
            // and codes are of the table.
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i)
                if (expected[i].second < 0)
                    expected[i].second = got[i].second;
        }
        EXPECT_EQ(got, expected);
        EXPECT_EQ(m_count, int(expected.size()));
        for (const Record &r : got)
            EXPECT_EQ(r.first & 0xF0000000u & ~I, 0u);
    }
}

TEST_F(I80DecodeTest, ReversedRangeDecodesTheSameRange)
{
    I80Bus bus;
    bus.Select();
    for (uint32_t v = 0; v < 20; ++v)
        bus.Write(v * 7);
    const Capture capture = bus.ToCapture();
    host.SetCapture(&capture, kRate);
    // The marks lie one sample outside edges 3 and 12, so both of these edges are within the
    // range.
    host.Cfg().i64Marks[2] = bus.Edges()[3] - 1;  // cursor A
    host.Cfg().i64Marks[3] = bus.Edges()[12] + 1; // cursor B
    // 0x32: the low four bits choose mark 2 as one end of the range and the next four choose mark
    // 3 as the other. The second decode swaps the two marks and leaves this word alone.
    host.Cfg().dwSettings[0] = 2 | 3 << 4;
    const auto ordered = All(capture);
    host.Cfg().i64Marks[2] = bus.Edges()[12] + 1;
    host.Cfg().i64Marks[3] = bus.Edges()[3] - 1;
    const auto reversed = All(capture);
    EXPECT_EQ(ordered, reversed);
    // Edges 3 to 12 are ten words, and the opening and closing idle records make twelve. Those two
    // sit exactly on the marks, whichever cursor comes first.
    ASSERT_EQ(ordered.size(), 2u + 10u);
    EXPECT_EQ(ordered.front(), Record(I, bus.Edges()[3] - 1));
    EXPECT_EQ(ordered.back(), Record(I, bus.Edges()[12] + 1));
}

TEST_F(I80DecodeTest, RefusedDecodePublishesNothing)
{
    I80Bus bus;
    bus.Select();
    bus.Write(1);
    // A refused decode counts 0 records, which differs from a quiet bus: that one still gives its
    // two idle records.
    host.Cfg().iChannelMap[0] = 200; // no such channel
    EXPECT_EQ(Run(bus.ToCapture(), kRate), 0);
}

namespace {

// A mixed run on a bus with D/C: writes and reads of commands and data, CS toggling between them.
I80Bus mixed(int width, uint32_t seed = 7)
{
    I80Bus b(width);
    // The shift is done in 64 bits, so the mask stays defined up to a width of 32; for 24 it is
    // 0xFFFFFF.
    const uint32_t mask = uint32_t((uint64_t(1) << width) - 1);
    for (int i = 0; i < 120; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so one seed gives the same run on every host and a
        // failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        const uint32_t word = (seed >> 5) & mask;
        const bool dc = (seed >> 3) & 1;
        // Three bits give 0 to 7, and 4 to 7 fall to the default, so half of the values are plain
        // writes. The run begins with CS high, so cycles before the first Select must latch
        // nothing. Strobes are low for 1 to 4 samples, which takes in the shortest pulse a capture
        // can hold.
        switch ((seed >> 28) & 7) {
        case 0: b.Select(); break;
        case 1: b.Deselect(); break;
        case 2: b.Read(word, dc, 1 + int(seed & 3), 2); break;
        case 3: b.WriteAndRead(word, dc); break;
        default: b.Write(word, dc, 1 + int(seed & 3), 1 + int((seed >> 8) & 3)); break;
        }
    }
    return b;
}

} // namespace

TEST_F(I80DecodeTest, CyclesEqualThePythonModelOfThe8080Bus)
{
    struct Case {
        int widthIndex, width;
        bool msb, dc;
    };
    // The two 8-bit cases use the same seed and so drive the same cycles, decoded once LSB first
    // with D/C and once MSB first without it.
    for (const Case c : {Case{1, 8, false, true}, Case{1, 8, true, false}, Case{2, 9, true, true},
                         Case{4, 16, false, true}, Case{7, 24, true, true}}) {
        SCOPED_TRACE(c.width);
        SetBus(c.widthIndex, c.msb, c.dc);
        const I80Bus bus = mixed(c.width, uint32_t(c.width));
        const Capture capture = bus.ToCapture();
        const auto got = All(capture);
        QTemporaryDir dir;
        // Bytes per sample of the raw file: three control lines, the data lines and D/C make width
        // + 4 channels. A 9-bit bus needs 13 and fits in 2 bytes, a 16-bit bus needs 20 and takes
        // 4.
        const int unit = c.width + 4 <= 16 ? 2 : 4;
        const QString path = writeTemp(dir, "bus.bin", capture.ToRaw(unit));
        ASSERT_FALSE(path.isEmpty());
        // The raw file holds levels alone, so the model is told the sample size, the width, the
        // bit order and the use of D/C. These must match what SetBus gave the plug-in, or the two
        // sides read different buses.
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral(JX_SOURCE_DIR "/plugins/dec_i80/tests/i80_model.py"), path, QString::number(unit),
             QString::number(c.width), c.msb ? "1" : "0", c.dc ? "1" : "0"});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<Record> model;
        // The model prints one record a line, its code in hex and its sample in decimal, in the
        // order in which the plug-in has to publish them.
        for (const QByteArray &line : run.out.trimmed().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            model.emplace_back(f[0].toUInt(nullptr, 16), f[1].toLongLong());
        }
        EXPECT_EQ(got, model);
        // Guards against two nearly empty lists that agree: the run has to yield more than 40
        // records.
        EXPECT_GT(got.size(), 40u);
    }
}

TEST_F(I80DecodeTest, WriteWordsAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    // MSB first puts D0 in bit 0, which is how the d0 to d7 options below number the lines, so the
    // words compare without mirroring.
    SetBus(1, true, false);
    I80Bus bus;
    // CS goes low once and stays low. The parallel decoder is given only WR and the data lines, so
    // it would also count words that the plug-in leaves out while CS is high.
    bus.Select();
    uint32_t seed = 3;
    for (int i = 0; i < 64; ++i) {
        seed = seed * 1103515245u + 12345u;
        bus.Write((seed >> 16) & 0xFF, true, 1 + int(seed & 3), 1 + int((seed >> 4) & 3));
    }
    const Capture capture = bus.ToCapture();
    const auto got = All(capture);
    QTemporaryDir dir;
    // Two bytes a sample are the 16 channels that the sigrok-cli input option names. The bus uses
    // 12 of them at most.
    const QString path = writeTemp(dir, "bus.bin", capture.ToRaw(2));
    ASSERT_FALSE(path.isEmpty());
    QProcess p;
    // The clock is WR on channel 0 and the data lines start at channel 3, as in the plug-in's
    // default slots. Words are taken on the rising edge, where the plug-in latches them, and
    // sample numbers are printed so that positions can be compared as well as values.
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=16:samplerate=50000000", "-i", path, "-P",
             "parallel:clk=0:d0=3:d1=4:d2=5:d3=6:d4=7:d5=8:d6=9:d7=10:clock_edge=rising", "-A", "parallel=items",
             "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    // Debian's libsigrokdecode may abort at the very end of this decoder ("bool_dealloc") after
    // every annotation was written: that exit counts as a finished run.
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    std::vector<std::pair<uint32_t, int64_t>> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        // Output lines that are no annotation, or whose text is no hex number, are passed over.
        // Should real words get lost this way, the comparison at the end shows it.
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            const uint32_t v = a.text.toUInt(&ok, 16);
            if (ok)
                theirs.emplace_back(v, a.start);
        }
    }
    // Keeps the writes and drops the idle records; the mask takes the flag bits off so that the
    // bare bus word is left.
    std::vector<std::pair<uint32_t, int64_t>> ours;
    for (const Record &r : got)
        if (r.first & W)
            ours.emplace_back(r.first & 0xFF, r.second);
    // The full count is checked before the last word is dropped, otherwise a lost write could pass
    // as the missing item.
    ASSERT_EQ(ours.size(), 64u);
    // sigrok-cli's items last from one clock edge to the next: the last word has no item.
    ours.pop_back();
    EXPECT_EQ(ours, theirs);
}

TEST_F(I80DecodeTest, LabelsByClassAndDirection)
{
    SetBus(1, false, true);
    host.Cfg().dwRadix = 0;
    const uint32_t colours = host.Cfg().dwSettings[1]; // Command 0, Data 2, Read 3, Write 5
    ASSERT_EQ(colours, 0x5320u);
    // 7 is neither the 24 expected for a word nor the 0 expected for an idle record.
    host.Cfg().dwLabelStyle = 7;
    // With the D/C line in use the class picks the colour: data takes index 2 and a command index
    // 0, though both are writes and both read "Write: 3C".
    DecodeLabel data = host.Label(W | D | 0x3C);
    EXPECT_EQ(data.text, "Write: 3C");
    EXPECT_EQ(data.fillColor, CColorPicker::GetColor(2));
    EXPECT_EQ(data.textColor, CColorPicker::GetTextColor(2));
    EXPECT_EQ(data.style, 24u);
    DecodeLabel command = host.Label(W | C | 0x3C);
    EXPECT_EQ(command.text, "Write: 3C");
    EXPECT_EQ(command.fillColor, CColorPicker::GetColor(0));
    // The second argument asks for the short text, which is the value without its direction.
    EXPECT_EQ(host.Label(W | D | 0x3C, true).text, "3C");
    EXPECT_EQ(host.Label(W | C | 0x3C, true).text, "3C");
    // Without the D/C line the direction picks the colour instead: index 3 for a read and 5 for a
    // write. The same code W | D | 0x3C had index 2 above, so the label depends on the settings as
    // well as on the code.
    SetBus(1, false, false);
    DecodeLabel read = host.Label(R | D | 0x3C);
    EXPECT_EQ(read.text, "Read: 3C");
    EXPECT_EQ(read.fillColor, CColorPicker::GetColor(3));
    EXPECT_EQ(host.Label(W | D | 0x3C).fillColor, CColorPicker::GetColor(5));

    // Marker colours: an idle record has to leave them as they are and reset only the style, so a
    // change to either shows in the checks below.
    host.Cfg().dwLabelFillColor = 0x123456;
    host.Cfg().dwLabelTextColor = 0x654321;
    char text[64] = {};
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), I, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, 0x123456u);
    EXPECT_EQ(host.Cfg().dwLabelTextColor, 0x654321u);
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    // Codes that the walk does not publish still get a text, but the call returns 1 where the idle
    // record returned 0.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x80000000u, text, sizeof text), 1);
    EXPECT_STREQ(text, "Unknown");
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0x20000000u, text, sizeof text), 1);
    EXPECT_STREQ(text, "Error");
}

TEST_F(I80DecodeTest, ReportShowsEveryWordWithItsBytes)
{
    // `data` is the word in hex, padded to the bus width, and `ascii` has one character a byte,
    // the high byte first. 0x141 on 9 bits is the bytes 01 and 41, so it shows as "141" and ".A",
    // with a dot for the unprintable byte.
    struct Row {
        int widthIndex;
        bool dc;
        uint32_t word;
        const char *data, *ascii;
    };
    // A quote and a backslash among the bytes show as they are.
    for (const Row &row : {Row{4, true, 0x4142, "4142", "AB"}, Row{2, false, 0x141, "141", ".A"},
                           Row{1, true, 0x3C, "3C", "<"}, Row{4, false, 0x225C, "225C", "\"\\"},
                           Row{1, true, 0x5C, "5C", "\\"}}) {
        SCOPED_TRACE(row.data);
        SetBus(row.widthIndex, true, row.dc);
        static const int kWidths[8] = {4, 8, 9, 12, 16, 18, 20, 24};
        I80Bus bus(kWidths[row.widthIndex]);
        bus.Select();
        // The write drives D/C low and the read drives it high. Where the line is in use the first
        // row is a command; where it is not, the level is ignored and both rows are data.
        bus.Write(row.word, false);
        bus.Read(row.word, true);
        Run(bus.ToCapture(), kRate);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns, (QStringList{"Data/Command", "Write/Read", "Data", "ASCII"}));
        // The decode also publishes idle records at both ends of the range; they get no row, so
        // two words make two rows.
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0].clock, bus.Edges()[0]);
        EXPECT_EQ(t.rows[0].cells, (QStringList{row.dc ? "Command" : "Data", "Write", row.data, row.ascii}));
        EXPECT_EQ(t.rows[1].cells, (QStringList{"Data", "Read", row.data, row.ascii}));
        // With the D/C line the class colours run over the word; without it the direction's.
        if (row.dc) {
            // Code() counts the clock column as 0, while `cells` starts after it: the ASCII column
            // is Code(4) but cells[3].
            EXPECT_EQ(t.rows[0].Code(0), t.rows[0].Code(2));
            EXPECT_EQ(t.rows[1].Code(0), t.rows[1].Code(2));
            EXPECT_NE(t.rows[0].Code(0), t.rows[1].Code(0));
        } else {
            // Both rows are of class data here, so column 0 agrees, and the write and the read
            // differ in column 2.
            EXPECT_EQ(t.rows[0].Code(0), t.rows[1].Code(0));
            EXPECT_NE(t.rows[0].Code(2), t.rows[1].Code(2));
        }
        // The ASCII column keeps the plain pair.
        EXPECT_NE(t.rows[0].Code(4), t.rows[0].Code(3));
        EXPECT_EQ(t.rows[0].Code(4), t.rows[1].Code(4));
    }
    // No strobe: two records and a report of its header alone.
    SetBus(1, false, false);
    I80Bus quiet;
    // With no strobe the decode still succeeds with its opening and closing records, so the report
    // has to be written, with four columns and no rows.
    quiet.Pause(100);
    EXPECT_EQ(Run(quiet.ToCapture(), kRate), 2);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 4);
    EXPECT_TRUE(t.rows.empty());
}

TEST_F(I80DecodeTest, StopRequestKeepsWhatWasStored)
{
    I80Bus bus;
    bus.Select();
    for (int i = 0; i < 2000; ++i)
        bus.Write(uint32_t(i) & 0xFF);
    const Capture capture = bus.ToCapture();
    // The stop word rises at the first sample fetched: the walk stops before its first batch.
    host.StopAfterSamples(1);
    // The count is read from the block below and not from what Run returns, as the point is what
    // stays stored after the stop.
    Run(capture, kRate);
    // A full walk would store 2000 words and two idle records. After the stop only the opening
    // record at sample 0 is left, without a closing one.
    ASSERT_EQ(host.RawCount(), 1);
    ASSERT_NE(host.Cfg().pCodes, nullptr);
    EXPECT_EQ(host.Cfg().pCodes[0], I);
    EXPECT_EQ(host.Cfg().pPositions[0], 0u);
}
