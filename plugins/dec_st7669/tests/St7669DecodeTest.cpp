// The ST7669 plug-in as a host runs it, on generated serial traffic of the four interface types:
// commands and parameters by A0, 9-bit words with their D/C records, read answers on LCD SI after
// the dummy clocks, bytes cut short by /CS, the labels, the report read back by the independent
// report reader, and type 0 against sigrok-cli's st7735 decoder.
#include "plugins/dec_st7669/St7669Settings.h"
#include "plugins/dec_st7669/tests/St7669Bus.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace St7669;

namespace {
// The host takes the line callback as a plain function pointer, which cannot carry state, so the
// lines gather in a global that a test clears before use.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}
// 10 MHz; the samplerate given to sigrok-cli below has to stay the same number.
constexpr uint64_t kRate = 10000000;
}

// Each test sets the interface type, builds bus traffic whose channels match that type, runs the
// plug-in through the host and compares the records, labels or report lines. The host config lasts
// through a test, so a later run in the same test starts from the settings of the earlier one.
class St7669DecodeTest : public PluginHostFixture
{
protected:
    St7669DecodeTest() : PluginHostFixture("dec_st7669", kRate) {}
    // Replaces only bits 8 to 11 of settings word 0, so the range fields below them stay; type 3
    // stores 0x300 there. Call it before the run it is meant for. Slots 3 and 4 are mapped one to
    // one, so the channels given to St7669Bus are also the slot numbers.
    void Type(int type)
    {
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xF00u) | uint32_t(type) << 8;
        cfg.iChannelMap[3] = 3;
        cfg.iChannelMap[4] = 4;
    }
    // The codes Analysis counts, /CS-high records left out.
    std::vector<uint32_t> Codes(const St7669Bus &bus)
    {
        // The run's result is the number of records, which bounds the reads from pCodes. /CS-high
        // records are dropped so that the expected lists hold only what was sent.
        const int n = Run(bus.ToCapture(), kRate);
        std::vector<uint32_t> codes;
        for (int i = 0; i < n; ++i)
            if (host.Cfg().pCodes[i] != kDeselected)
                codes.push_back(host.Cfg().pCodes[i]);
        return codes;
    }
};

TEST_F(St7669DecodeTest, EightBitBytesAreCommandsOrDataByA0)
{
    Type(0);
    St7669Bus bus;
    bus.Select();
    bus.Byte(0x2A, false);
    for (uint8_t b : {0x00, 0x02, 0x00, 0x81})
        bus.Byte(b, true);
    bus.Byte(0x04, false); // a read command without LCD SI: no answer is looked for
    bus.Byte(0x55, true);
    bus.Deselect();
    // The two data bytes of value 0 show that the flag, not the value, makes a record data; 0x55
    // after the read command stays plain data, as A0 was high.
    EXPECT_EQ(Codes(bus), (std::vector<uint32_t>{0x4000002A, 0x20000000, 0x20000002, 0x20000000, 0x20000081,
                                                 0x40000004, 0x20000055}));
    EXPECT_EQ(host.Label(0x4000002A).text, "CASET ( 2A )");
    EXPECT_EQ(host.Label(0x20000081).text, "81");
    // 0x50 has no row in the command table.
    const DecodeLabel unknown = host.Label(0x40000050);
    EXPECT_EQ(unknown.text, "NOP");
    // With the text "NOP" alone a reader could take it for opcode 0x00, so the fill has to differ
    // from that of a known command.
    EXPECT_NE(unknown.fillColor, host.Label(0x4000002A).fillColor);
    EXPECT_FALSE(host.Label(kDeselected).has);
}

TEST_F(St7669DecodeTest, NineBitWordsCarryTheirDcRecord)
{
    Type(2);
    // The -1 leaves A0 undriven: in this layout the D/C bit clocked in before the byte replaces
    // the line.
    St7669Bus bus(-1);
    bus.Select();
    bus.Byte(0x2C, false, true);
    bus.Byte(0xF8, true, true);
    bus.Deselect();
    // Each 9-bit word gives two records, the D/C record first, then the byte flagged as command or
    // data to match it.
    EXPECT_EQ(Codes(bus), (std::vector<uint32_t>{kDcCommand, 0x4000002C, kDcData, 0x200000F8}));
    EXPECT_EQ(host.Label(kDcCommand).text, "C");
    EXPECT_EQ(host.Label(kDcData).text, "D");
}

TEST_F(St7669DecodeTest, ReadCommandsTakeTheirAnswerAfterTheDummyClocks)
{
    struct Row {
        int type;
        bool nineBit;
    };
    // Types 1 and 3 are the two with an LCD SI line, once with A0 and once with the D/C bit.
    for (const Row &row : {Row{1, false}, Row{3, true}}) {
        SCOPED_TRACE(row.type);
        Type(row.type);
        // Type 1: LCD SI on 3, A0 on 4; type 3: LCD SI on 3.
        St7669Bus bus(row.nineBit ? -1 : 4, 3);
        bus.Select();
        bus.Byte(0x04, false, row.nineBit);
        // Three bytes, because the table gives 0x04 a count of 4 with the dummy byte included.
        // Answer clocks the eight dummy bits first.
        bus.Answer({0x5C, 0x66, 0x01});
        bus.Byte(0xDA, false, row.nineBit); // a second read: its dummy clocks are skipped too
        // One byte for a count of 2, so the length of the answer must be taken from the command
        // and not kept from the first read.
        bus.Answer({0x7F});
        // Shows that the decoder goes back to MPU SI after an answer and takes the next byte as a
        // command.
        bus.Byte(0x29, false, row.nineBit);
        bus.Deselect();
        std::vector<uint32_t> want;
        // Only command words get a D/C record; the answer bytes are added without one in both
        // layouts.
        auto command = [&](uint32_t b) {
            if (row.nineBit)
                want.push_back(kDcCommand);
            want.push_back(0x40000000 | b);
        };
        command(0x04);
        want.insert(want.end(), {0x8000005C, 0x80000066, 0x80000001});
        command(0xDA);
        want.push_back(0x8000007F);
        command(0x29);
        EXPECT_EQ(Codes(bus), want);
    }
}

TEST_F(St7669DecodeTest, AByteCutShortByCsIsUnknownAndCsHighIsARecord)
{
    Type(0);
    St7669Bus bus;
    bus.Select();
    // Five of eight bits, then /CS rises. If these bits were kept, the byte sent in the next
    // selection would come out shifted.
    bus.Bits(0xA5, 5);
    bus.Deselect();
    bus.Select();
    bus.Byte(0x11, false);
    bus.Deselect();
    // Uses Run and not Codes, which would drop the /CS-high record this test looks for.
    const int n = Run(bus.ToCapture(), kRate);
    std::vector<uint32_t> codes(host.Cfg().pCodes, host.Cfg().pCodes + n);
    // At least three, as the final Deselect may add records; stopping here keeps the reads below
    // in range.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], kCutShort);
    EXPECT_EQ(codes[1], kDeselected);
    EXPECT_EQ(codes[2], 0x40000011u) << "the next byte starts afresh";
    // The cut-short record starts within the selection, before the rise of /CS that starts the
    // next record.
    EXPECT_LT(host.Cfg().pPositions[0], host.Cfg().pPositions[1]);
    EXPECT_EQ(host.Label(kCutShort).text, "UNKNOWN");
}

TEST_F(St7669DecodeTest, TheReportFollowsTheLayoutOfTheType)
{
    Type(1);
    St7669Bus bus(4, 3);
    bus.Select();
    bus.Byte(0x2A, false);
    bus.Byte(0x10, true);
    bus.Byte(0x09, false);
    // Four bytes, since the count of 5 for 0x09 includes the dummy byte.
    bus.Answer({0x80, 0x53, 0x04, 0x00});
    bus.Byte(0x50, false);
    bus.Deselect();
    EXPECT_EQ(host.ReportColumns(), "Clock,Command,Data / Read");
    Run(bus.ToCapture(), kRate);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // Eight lines: the command 2A, its parameter 10, the command 09, its four answer bytes and the
    // unknown 50. The /CS-high records add none.
    ASSERT_EQ(t.rows.size(), 8u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"CASET (2A)", ""}));
    EXPECT_EQ(t.rows[1].cells, (QStringList{"", "10"}));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"RDDST (09)", ""}));
    EXPECT_EQ(t.rows[3].cells, (QStringList{"", "80"}));
    EXPECT_EQ(t.rows[7].cells, (QStringList{"NOP", ""}));
    // Row 7 holds an unknown opcode and row 0 a known one, so their cells must be marked
    // differently.
    EXPECT_NE(t.rows[7].Code(0), t.rows[0].Code(0));

    // The same host then changes type, which has to change the column titles as well as the way
    // bytes are put on lines.
    Type(2);
    EXPECT_EQ(host.ReportColumns(), "Clock,Data / Command,Data / Parameter");
    St7669Bus nine(-1);
    nine.Select();
    nine.Byte(0x2C, false, true);
    nine.Byte(0xF8, true, true);
    nine.Deselect();
    Run(nine.ToCapture(), kRate);
    const ReportTable words = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(words.ok);
    // Four records share two lines, as each byte joins the line its D/C record opened.
    ASSERT_EQ(words.rows.size(), 2u);
    EXPECT_EQ(words.rows[0].cells, (QStringList{"Command", "RAMWR (2C)"}));
    EXPECT_EQ(words.rows[1].cells, (QStringList{"Data", "F8"}));
}

TEST_F(St7669DecodeTest, TypeZeroAgreesWithSigrokSt7735)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Type(0);
    St7669Bus bus;
    bus.Select();
    // A fixed seed makes the same traffic in each run; the unsigned multiplication may wrap, which
    // is well defined.
    uint32_t seed = 5;
    std::vector<std::pair<bool, uint8_t>> sent;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Each group of five is a command and four data bytes. The commands alternate: i = 0 gives
        // 0x2A, i = 5 gives 0x2B and i = 10 gives 0x2A again.
        const bool data = i % 5 != 0;
        const uint8_t byte = data ? uint8_t(seed >> 16) : uint8_t(0x2A + (i / 5) % 2);
        // A command and its four parameters in one selection, as a driver sends them.
        if (!data && i > 0) {
            bus.Deselect();
            bus.Select();
        }
        bus.Byte(byte, data);
        sent.emplace_back(data, byte);
    }
    bus.Deselect();
    const Capture capture = bus.ToCapture(40);
    const std::vector<uint32_t> ours = Codes(bus);
    // Checked before the loop because it indexes both lists by the length of sent.
    ASSERT_EQ(ours.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(ours[i], (sent[i].first ? kDataByte : kCommandByte) | sent[i].second) << i;
    QTemporaryDir dir;
    QFile raw(dir.filePath("bus.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // One byte per sample, matching numchannels=8 in the arguments below, with channel n in bit n.
    raw.write(capture.ToRaw(1));
    // Closing writes out what is still buffered; sigrok-cli opens the file by name and must find
    // all of it.
    raw.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=8:samplerate=10000000", "-i", raw.fileName(), "-P",
             "st7735:cs=0:clk=1:mosi=2:dc=3", "-A", "st7735=command:data"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // sigrok's decoder lists every command and data byte it took, in order.
    std::vector<uint32_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        // The value is the last word of a line, read as hexadecimal; lines that do not end in a
        // hex number, such as the empty one after the last newline, are passed over.
        bool ok = false;
        const uint32_t v = line.trimmed().split(' ').last().toUInt(&ok, 16);
        if (ok && !line.trimmed().isEmpty())
            theirs.push_back(v);
    }
    // sigrok's decoder ends a byte's item at the next clock of the selection: the last byte
    // before /CS rises gets none.
    std::vector<uint32_t> bytes;
    // Index 4 of each group of five is the byte before /CS rises, so 32 of the 40 bytes are
    // compared.
    for (size_t i = 0; i < ours.size(); ++i)
        if (i % 5 != 4)
            bytes.push_back(ours[i] & 0xFF);
    EXPECT_EQ(theirs, bytes);
}

// Runs the same capture by two ways into the plug-in, Analysis and the stream entries, and expects
// the same report lines from both.
TEST_F(St7669DecodeTest, StreamEntriesGiveTheLinesOfAnalysis)
{
    Type(1);
    St7669Bus bus(4, 3);
    bus.Select();
    bus.Byte(0x2A, false);
    for (uint8_t b : {0x00, 0x02, 0x00, 0x81})
        bus.Byte(b, true);
    bus.Byte(0x04, false);
    bus.Answer({0x5C, 0x66, 0x01});
    bus.Deselect();
    const Capture capture = bus.ToCapture();
    const int n = Run(capture, kRate);
    // More than the command and three of its parameters, so that the comparison covers a real
    // decode.
    ASSERT_GT(n, 4);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    // The sample callback is a lambda without captures, as a function pointer requires, so it
    // reaches the capture through this static pointer. The capture has to outlive the calls below.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // Init, decode and report run in this order on the same StreamHost, since the report is made
    // from the streams the decode filled.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // The positions stream holds one entry more than the number of records Analysis returned.
    EXPECT_EQ(int(streams.Positions(0).size()), n + 1);
    // Lines left by an earlier use would otherwise be read as part of this report.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    // The callback is taken out again once the report is written, so nothing more is added to
    // g_lines.
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Two empty reports would compare as equal; this makes sure there are lines to compare.
    ASSERT_GE(viaAnalysis.rows.size(), 2u);
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}

TEST_F(St7669DecodeTest, NineBitWordsAgreeWithSigrokSpi)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Type(2);
    St7669Bus bus(-1);
    bus.Select();
    uint32_t seed = 9;
    std::vector<uint32_t> words;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        // D/C comes from bit 24 and the byte from bits 16 to 23, so the two do not share a bit of
        // the generator.
        const bool data = (seed >> 24) & 1;
        const uint8_t byte = uint8_t(seed >> 16);
        bus.Byte(byte, data, true);
        // The word as it goes over the wire, with D/C as bit 8: data 0xF8 is 0x1F8 and command
        // 0xF8 is 0x0F8.
        words.push_back(uint32_t(data) << 8 | byte);
    }
    bus.Deselect();
    const Capture capture = bus.ToCapture(40);
    const int n = Run(capture, kRate);
    std::vector<uint32_t> ours;
    // Holds the D/C value of the latest D/C record, since the byte it belongs to is a record of
    // its own.
    bool dc = false;
    for (int i = 0; i < n; ++i) {
        const uint32_t code = host.Cfg().pCodes[i];
        // Joins the two records of a word into one 9-bit number; other records, such as those for
        // /CS high, are ignored.
        if (code & (kDcData | kDcCommand))
            dc = (code & kDcData) != 0;
        else if (code & (kDataByte | kCommandByte))
            ours.push_back(uint32_t(dc) << 8 | (code & 0xFF));
    }
    EXPECT_EQ(ours, words);
    QTemporaryDir dir;
    QFile raw(dir.filePath("bus.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(capture.ToRaw(1));
    raw.close();
    QProcess p;
    // With wordsize=9 the generic SPI decoder takes the D/C bit as the top bit of each word, which
    // gives the same numbers as the list of sent words.
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            {"-I", "binary:numchannels=8:samplerate=10000000", "-i", raw.fileName(), "-P",
             "spi:cs=0:clk=1:mosi=2:wordsize=9:cs_polarity=active-low", "-A", "spi=mosi-data"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<uint32_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const uint32_t v = line.trimmed().split(' ').last().toUInt(&ok, 16);
        if (ok && !line.trimmed().isEmpty())
            theirs.push_back(v);
    }
    // Unlike the st7735 comparison, all 40 words must appear, the last one before /CS rises
    // included.
    EXPECT_EQ(theirs, words);
}
