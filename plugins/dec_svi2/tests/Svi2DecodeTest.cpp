// The SVI2 plug-in as a host runs it: the 27-bit SVD frame's record order with the VID patched
// by its low bit, telemetry frames in their header forms, overlapping SVD and SVT frames merged
// by position, the SVD bytes and acknowledges as sigrok-cli's i2c decoder reads SVC/SVD, the
// SVI1.x frame, labels and value texts, the report rows and the stream entries.
#include "plugins/dec_svi2/tests/Svi2Bus.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <random>
#include <sstream>

using namespace Svi2Bus;

namespace {

constexpr uint64_t kRate = 100000000; // 10 ns a sample
// Literal copies of kShowSvt, kDialogWritten and kCurrentLayout in Svi2Settings.h; a bit moved
// there has to be moved here too.
constexpr uint16_t kShowSvt = 0x4000, kWritten = 0x8000, kLayout = 0x1000;

// One line a record, the code in eight hex digits and the position in decimal, so that comparing
// two dumps as text shows the record that differs.
std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << std::setfill('0') << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

// Strips the low 12 bits, which carry the value, and keeps what tells the record types apart:
// 0x2000005B becomes 0x20000000.
std::vector<uint32_t> kinds(const std::vector<Record> &records)
{
    std::vector<uint32_t> out;
    for (const Record &r : records)
        out.push_back(r.first & 0xFFFFF000u);
    return out;
}

// The host's report callback is a plain function pointer without a context argument, so the lines
// gather in a global; a test clears it before each use.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

} // namespace

class Svi2Test : public PluginHostFixture
{
protected:
    Svi2Test() : PluginHostFixture("dec_svi2", kRate) {}
    void SetUp() override
    {
        // The fixture's own set-up has to come first, as the option word is written into the block
        // it provides. Without kShowSvt the display stream carries SVD.
        PluginHostFixture::SetUp();
        host.Cfg().wDecoderFlags = kWritten | kLayout; // SVD shown
    }
    // The report stream: Analysis publishes the display stream; the report comes from DecodeProc.
    std::vector<Record> ReportStream(const Capture &capture)
    {
        // A lambda converts to the plain pointer pfnSample only if it captures nothing, so it
        // reaches the capture through this static. The capture must live until DecodeProc has
        // returned.
        static const Capture *served = nullptr;
        served = &capture;
        host.SetCapture(&capture, kRate);
        host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
        host.Cfg().pfnDataCheck = nullptr;
        host.Cfg().i64Marks[0] = capture.End();
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
        std::vector<Record> out;
        // Codes and positions lie in separate streams and belong together by index. The loop ends
        // at the shorter one, so a missing entry shows up as a missing record in the caller's
        // comparison.
        const auto codes = streams.Codes(1);
        const auto positions = streams.Positions(0);
        for (size_t i = 0; i < codes.size() && i < positions.size(); ++i)
            out.emplace_back(codes[i], positions[i]);
        return out;
    }
};

// Checks the types and order of all records first, then the exact value and position of those that
// stand for several bits.
TEST_F(Svi2Test, TwentySevenBitFrameRecordOrder)
{
    Writer w(kRate, 5);
    w.Idle(4);
    w.Svd(SvdCommand(1, 0, 1, 0x5B, 0, 1, 3, 2));
    w.Idle(4);
    // Four idle cycles take rises 0 to 3 and the start cycle takes rise 4, so bit n of the frame,
    // counted from 0, is sampled at r[5 + n]. The fifth constant bit is thus r[9], and the first
    // VID bit, bit 10, is r[15].
    const auto &r = w.Rises();
    const std::vector<Record> got = Decode(w.Finish());
    const std::vector<uint32_t> expected = {0x00010000, 0xD0000000, 0xC0000000, 0xB0000000, 0xA0000000, 0x80000000,
                                            0x40000000, 0x20000000, 0x80000000, 0x04000000, 0x10000000, 0x08000000,
                                            0x02000000, 0x01000000, 0x80000000, 0x00008000, 0x00001000, 0x00001000};
    EXPECT_EQ(kinds(got), expected) << dump(got);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got[1], Record(0xD0000018, r[9]));     // the constant at its 5th bit
    EXPECT_EQ(got[2], Record(0xC0000001, r[10]));
    EXPECT_EQ(got[7], Record(0x2000005B, r[15]));    // the whole VID at its first bit
    EXPECT_EQ(got[12], Record(0x02000003, r[28]));   // the trim at its 3rd bit
    EXPECT_EQ(got[13], Record(0x01000002, r[30]));   // the offset trim at its 2nd bit
}

TEST_F(Svi2Test, TelemetryFramesAndTheirHeaders)
{
    host.Cfg().wDecoderFlags = kWritten | kLayout | kShowSvt;
    // The two header bits select what the data fields mean: 00 gives voltage and current of VDD1,
    // 01 those of VDD2, 11 both voltages. Header 10 stands without data; a single nine-bit field
    // after it yields the 0x4000 record instead of a value record.
    struct Case {
        uint32_t svt1, svt0;
        std::vector<uint32_t> fields;
        std::vector<uint32_t> kinds;
    } cases[] = {
        {0, 0, {0x100, 0x50}, {0x00020000, 0x00400000, 0x00800000, 0x00200000, 0x00100000, 0x0000A000, 0x1000}},
        {0, 1, {0x1F7, 0x1FF}, {0x00020000, 0x00400000, 0x00800000, 0x00080000, 0x00040000, 0x0000A000, 0x1000}},
        {1, 1, {0x10, 0x20}, {0x00020000, 0x00400000, 0x00800000, 0x00200000, 0x00080000, 0x0000A000, 0x1000}},
        {1, 0, {}, {0x00020000, 0x00400000, 0x00800000, 0x0000A000, 0x1000}},
        {1, 0, {0x10}, {0x00020000, 0x00400000, 0x00800000, 0x00004000, 0x0000A000, 0x1000}},
    };
    for (const Case &c : cases) {
        Writer w(kRate, 5);
        w.Idle(4);
        w.Svt(SvtFrame(c.svt1, c.svt0, c.fields));
        w.Idle(4);
        std::vector<uint32_t> got = kinds(Decode(w.Finish()));
        // The check matters because pop_back on an empty vector is undefined; an empty result
        // should fail in the comparison below.
        if (!got.empty())
            got.pop_back(); // the closing Idle
        EXPECT_EQ(got, c.kinds) << c.svt1 << c.svt0 << " " << c.fields.size();
    }
}

TEST_F(Svi2Test, OverlappingFramesMergeByPositionInTheReportStream)
{
    Writer w(kRate, 5);
    w.Idle(4);
    const Bits svd = SvdCommand(0, 0, 1, 0x20, 1, 0, 3, 2);
    const Bits svt = SvtFrame(0, 0, {0x80, 0x40});
    // With a delay of 3 the SVT start falls during SVD bit 2, and its 20 bits run beside SVD bits
    // 3 to 22. Both frames are therefore open at once, and the SVT frame stops first.
    w.Frames(&svd, &svt, 3);
    w.Idle(4);
    const std::vector<Record> report = ReportStream(w.Finish());
    ASSERT_GT(report.size(), 20u);
    for (size_t i = 1; i + 1 < report.size(); ++i) { // the closing Idle is appended as it is
        EXPECT_LE(report[i - 1].second, report[i].second) << i << "\n" << dump(report);
        // Neighbours with equal codes would mean that the merge had put out a record twice.
        EXPECT_NE(report[i - 1].first, report[i].first) << i;
    }
    int svtRecords = 0;
    for (const Record &x : report)
        svtRecords += (x.first & 0xFFFFF000u) == 0x00200000u || (x.first & 0xFFFFF000u) == 0x00100000u;
    // One voltage and one current record: the order checks above would also pass if the telemetry
    // values were lost altogether.
    EXPECT_EQ(svtRecords, 2);
}

// Random SVD commands and telemetry frames, alone and overlapping, against a Python model of the
// frame formats run on the same capture: both streams, codes and positions.
TEST_F(Svi2Test, RandomTrafficGivesTheStreamsOfAPythonModel)
{
    // The seed is fixed but the generator lives outside the loop, so the second pass sees
    // different traffic from the first.
    std::mt19937 rng(53);
    auto bit = [&rng] { return uint32_t(rng() & 1u); };
    for (const bool showSvt : {false, true}) {
        SCOPED_TRACE(showSvt ? "SVT shown" : "SVD shown");
        Writer w(kRate, 5);
        w.Idle(3);
        for (int i = 0; i < 40; ++i) {
            // The order in which the arguments draw from rng is up to the compiler. That does no
            // harm here, since the model reads the very capture that was decoded and no result is
            // stored.
            const Bits svd = SvdCommand(bit(), bit(), bit(), rng() % 256, bit(), bit(), rng() % 8, rng() % 4);
            const uint32_t svt1 = bit(), svt0 = bit();
            std::vector<uint32_t> fields;
            // Header 10 goes without data in about half the cases; the other headers get two
            // fields each time. The extra draw is made only for header 10, because the condition
            // short-circuits.
            if (!(svt1 == 1 && svt0 == 0) || rng() % 2)
                fields = {uint32_t(rng() % 512), uint32_t(rng() % 512)};
            const Bits svt = SvtFrame(svt1, svt0, fields);
            switch (rng() % 3) {
            case 0: w.Svd(svd); break;
            case 1: w.Svt(svt); break;
            // A delay of 0 to 11 cycles always starts the telemetry inside the 27-bit command;
            // with 0 both lines fall together.
            default: w.Frames(&svd, &svt, int(rng() % 12)); break;
            }
            w.Idle(1 + int(rng() % 4));
        }
        const Capture capture = w.Finish();
        host.Cfg().wDecoderFlags = kWritten | kLayout | (showSvt ? kShowSvt : 0);
        const std::vector<Record> display = Decode(capture);
        const std::vector<Record> report = ReportStream(capture);

        QTemporaryFile runs;
        ASSERT_TRUE(runs.open());
        // Writes one line per stretch of constant levels, its first sample and the channel byte.
        // Sample returns where to look next, and the loop ends on a negative index or one past the
        // end.
        for (int64_t at = 0; at >= 0 && at <= capture.End();) {
            uint8_t word[16] = {};
            const int64_t next = capture.Sample(at, word);
            runs.write(QByteArray::number(qlonglong(at)) + ' ' + QByteArray::number(word[0]) + '\n');
            at = next;
        }
        // The script opens the file by name in another process, so buffered lines must be on disk
        // before it starts.
        runs.flush();
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_svi2/tests/svi2_model.py",
            {runs.fileName(), QString::number(capture.End()), showSvt ? "svt" : "svd"});
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.err.toStdString();
        std::vector<Record> modelReport, modelDisplay;
        for (const QByteArray &line : run.out.split('\n')) {
            // Model lines are stream name, hex code and decimal position; the split also leaves
            // lines of another shape, such as the empty one at the end, which are skipped.
            const QList<QByteArray> cells = line.split(' ');
            if (cells.size() != 3)
                continue;
            (cells[0] == "report" ? modelReport : modelDisplay)
                .emplace_back(cells[1].toUInt(nullptr, 16), cells[2].toLongLong());
        }
        // Keeps a model that printed little or nothing from agreeing with an equally empty decode.
        ASSERT_GT(modelReport.size(), 400u);
        EXPECT_EQ(dump(report), dump(modelReport));
        EXPECT_EQ(dump(display), dump(modelDisplay));
    }
}

// The SVD line as sigrok-cli's i2c decoder reads SVC (scl) and SVD (sda): the frame's three
// bytes and their acknowledges.
TEST_F(Svi2Test, SvdBytesAgreeWithSigrokI2c)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Writer w(kRate, 5);
    w.Idle(4);
    const uint32_t vids[3] = {0x00, 0x5B, 0xF8};
    for (uint32_t vid : vids) {
        // For VID 0x5B the bytes are 11000 1 1 0 = 0xC6, then PSI0 0 with 0x2D = 0x2D, then 1 1 1
        // 101 01 = 0xF5. The other two VIDs have a low bit of 0 and clear TFN.
        w.Svd(SvdCommand(vid & 1, 1, 0, vid, 1, vid == 0x5B, 5, 1));
        w.Idle(6);
    }
    const Capture capture = w.Finish();
    const std::vector<Record> report = ReportStream(capture);
    QTemporaryFile raw;
    ASSERT_TRUE(raw.open());
    raw.write(capture.ToRaw(1));
    raw.flush();
    const std::vector<BusEvent> theirs = SigrokEvents(SigrokRawInput(raw.fileName(), kRate, 8), I2cSigrokDecoder("0", "1"));
    std::vector<int> sigrokBytes, acks;
    for (const BusEvent &e : OnlyEvents(theirs, {"AW", "AR", "DW", "DR", "A", "N"}, false)) {
        // The address comes without its read/write bit, so the bit is put back from the event
        // kind: 0x63 with AW gives 0xC6.
        if (e.kind == "AW" || e.kind == "AR")
            sigrokBytes.push_back(e.value << 1 | (e.kind == "AR"));
        else if (e.kind == "A" || e.kind == "N")
            acks.push_back(e.kind == "N");
        else
            sigrokBytes.push_back(e.value);
    }
    // The same bytes from our records: constant, selectors and 8th bit; PSI0 and VID 7..1; VID
    // bit 0, PSI1, TFN and the trims.
    std::vector<int> ours, ourAcks;
    int first = 0, vid = 0, psi0 = 0, psi1 = 0, tfn = 0, ll = 0;
    for (const Record &x : report) {
        const uint32_t k = x.first & 0xFFFFF000u, v = x.first & 0xFFF;
        if (k == 0xD0000000u) first = int(v) << 3;
        if (k == 0xC0000000u) first |= int(v) << 2;
        if (k == 0xB0000000u) first |= int(v) << 1;
        if (k == 0xA0000000u) ours.push_back(first | int(v));
        if (k == 0x80000000u) ourAcks.push_back(int(v));
        if (k == 0x40000000u) psi0 = int(v);
        if (k == 0x20000000u) vid = int(v);
        // The VID record already holds all eight bits, so its low bit is shifted out here and used
        // in the third byte. PSI1 is the first record that is sure to come after the whole second
        // byte.
        if (k == 0x10000000u) { psi1 = int(v); ours.push_back(psi0 << 7 | vid >> 1); }
        if (k == 0x08000000u) tfn = int(v);
        if (k == 0x02000000u) ll = int(v);
        if (k == 0x01000000u) ours.push_back((vid & 1) << 7 | psi1 << 6 | tfn << 5 | ll << 2 | int(v));
    }
    EXPECT_EQ(ours, sigrokBytes);
    EXPECT_EQ(ourAcks, acks);
    // Three frames of three bytes; without this, two empty lists would count as agreement.
    EXPECT_EQ(ours.size(), 9u);
}

TEST_F(Svi2Test, Svi1WriteToVdd0)
{
    // Bit 8 of word 0 is kSvi1Field. The codes have other meanings in this mode: 0x80000000 marks
    // the VID here and an acknowledge in SVI2.
    host.Cfg().dwSettings[0] |= 0x100;
    Writer w(kRate, 5);
    w.Idle(4);
    w.Svd(Svi1Frame(0, 1, 0, 1, 0x12));
    w.Idle(4);
    const std::vector<Record> got = Decode(w.Finish());
    // Full codes with their values: address 6 (110), VDD0 1, PSI_L 1 and VID 0x12 are the bits
    // that were sent, and the other fields are 0.
    const std::vector<uint32_t> expected = {0x00001000, 0x00200000, 0x40000006, 0x20000000, 0x10000000, 0x08000001,
                                            0x04000000, 0x01000000, 0x00800000, 0x02000001, 0x80000012, 0x00800000,
                                            0x00100000, 0x00001000, 0x00001000};
    std::vector<uint32_t> codes = CodesOf(got);
    EXPECT_EQ(codes, expected) << dump(got);
    EXPECT_EQ(host.Label(0x80000012).text, QStringLiteral("VID: 12"));
    // No start at all: no records.
    Writer quiet(kRate, 5);
    quiet.Idle(10);
    EXPECT_EQ(Run(quiet.Finish(), kRate), 0);
}

TEST_F(Svi2Test, LabelsAsATable)
{
    // The same code is read by the option word in force, so each row brings its flags. Idle has a
    // text but reports has as false.
    struct Case {
        uint16_t flags;
        uint32_t code;
        const char *text, *shortText;
        bool has;
    } cases[] = {
        {0, 0x00010000, "Start", "S", true},
        {0, 0x40000001, "PSI0_L: 1", "1", true},
        {0, 0xD0000018, "Constant: 18", "C: 18", true},
        {0, 0x80000001, "N", "N", true},
        {0, 0x00001000, "Idle", "Idle", false},
        {kShowSvt, 0x002001F7, "VDD1 Voltage: 1F7", "VD1 Volt: 1F7", true},
        {kShowSvt, 0x00800001, "SVT 0: 1", "1", true},
    };
    for (const Case &c : cases) {
        host.Cfg().wDecoderFlags = uint16_t(kWritten | kLayout | c.flags);
        for (bool valueOnly : {false, true}) {
            const DecodeLabel l = host.Label(c.code, valueOnly);
            EXPECT_EQ(l.text, QString::fromLatin1(valueOnly ? c.shortText : c.text)) << std::hex << c.code;
            EXPECT_EQ(l.has, c.has) << std::hex << c.code;
        }
    }
}

TEST_F(Svi2Test, ReportRowsAndInformation)
{
    Writer w(kRate, 5);
    w.Idle(4);
    // TFN with both selectors 0 announces voltage only mode, and the report spreads the
    // explanation over three rows.
    w.Svd(SvdCommand(0, 0, 1, 0, 1, 1, 3, 2)); // TFN 1, VDD1 0, VDD2 0: three information rows
    w.Idle(20);
    w.Svt(SvtFrame(0, 0, {503, 255}));
    w.Idle(20);
    w.Svt(SvtFrame(0, 1, {504, 100}));
    w.Idle(4);
    ASSERT_GT(Run(w.Finish(), kRate), 2);
    const ReportTable t = ReadReport(host.Report());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 16);
    QStringList info, vid, volt1, curr1, volt2, curr2;
    for (const ReportRow &row : t.rows) {
        info << row.cells.value(15).trimmed();
        vid << row.cells.value(5).trimmed();
        volt1 << row.cells.value(11).trimmed();
        curr1 << row.cells.value(12).trimmed();
        volt2 << row.cells.value(13).trimmed();
        curr2 << row.cells.value(14).trimmed();
    }
    EXPECT_TRUE(vid.contains(QStringLiteral("1.55000V (00)"))) << vid.join('|').toStdString();
    // The three texts must stand in consecutive rows, so the first is located and the next two are
    // compared with it, letter for letter.
    const int first = int(info.indexOf(QStringLiteral("Telemetry is in voltage only mode.")));
    ASSERT_GE(first, 0) << info.join('|').toStdString();
    EXPECT_EQ(info.mid(first, 3), (QStringList{"Telemetry is in voltage only mode.",
                                               "Only the voltage of VDD1 and VDD2 domains are sent", "VR Defualt State"}));
    // 503 is one step of 6.25 mV above 504, which reads OFF.
    EXPECT_TRUE(volt1.contains(QStringLiteral("0.00625V (1F7)"))) << volt1.join('|').toStdString();
    // The current scale is 0.39 A a count: 255 x 0.39 = 99.45 and 100 x 0.39 = 39.00.
    EXPECT_TRUE(curr1.contains(QStringLiteral("99.45A (0FF)s-OCPSpike"))) << curr1.join('|').toStdString();
    EXPECT_TRUE(volt2.contains(QStringLiteral("OFF (1F8)"))) << volt2.join('|').toStdString();
    EXPECT_TRUE(curr2.contains(QStringLiteral("39.00A (064)"))) << curr2.join('|').toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Telemetry Packet Belongs to VDD2, V&I Mode")));
}

// A VOTF-complete frame 200 samples after the Idle that followed an SVD stop, at 100 MS/s: 2.000 us.
TEST_F(Svi2Test, TimeBetweenCommandAndVotf)
{
    Writer w(kRate, 5);
    w.Idle(4);
    w.Svd(SvdCommand(0, 1, 0, 0x40, 0, 0, 3, 2));
    // SVD rises halfway through the 20-sample stop cycle, 10 samples before its end. The sum is
    // then 10 + 9 x 20 + 10 = 200 samples of 10 ns. The value serves only the failure message.
    const int64_t stopAt = w.Now() - 10; // the SVD rise of the stop cycle
    w.Idle(9);
    // The SVT start falls 200 samples after the SVD stop's rise: 9 idle cycles and the start
    // cycle's first half.
    w.Svt(SvtFrame(1, 0, {}));
    w.Idle(4);
    const Capture capture = w.Finish();
    ASSERT_GT(Run(capture, kRate), 2);
    const ReportTable t = ReadReport(host.Report());
    QStringList info;
    for (const ReportRow &row : t.rows)
        info << row.cells.value(15).trimmed();
    EXPECT_TRUE(info.contains(QStringLiteral("VOTF Complete"))) << info.join('|').toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Time between Cmd and VOTF: 2.000 us"))) << info.join('|').toStdString()
                                                                                      << " stop " << stopAt;
}

TEST_F(Svi2Test, ExportsAndStreams)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    uint32_t w[5];
    // The structure is compared as raw 32-bit words, so a change to its first 20 bytes shows up
    // here.
    std::memcpy(w, &info, sizeof w);
    EXPECT_EQ(w[2], 0x400000DCu);
    EXPECT_EQ(w[3], 3u);
    EXPECT_EQ(w[4], 64u);
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    DECODE_QUICKSET q{};
    ASSERT_TRUE(host.QuickSet(&q, false));
    EXPECT_EQ(q.dwChannels, 3u);
    EXPECT_EQ(q.dwThreshold, 600u);
    EXPECT_EQ(q.iRailCount, 0);
    DECODE_QUICKSET e{};
    // The flag selects the second preset, which adds the two rails and the analog value to the
    // settings.
    ASSERT_TRUE(host.QuickSet(&e, true));
    EXPECT_EQ(e.iRailCount, 2);
    EXPECT_EQ(e.dwAnalogValue, 2000u);
    EXPECT_STREQ(e.szRails[0], "VDD1");
    EXPECT_STREQ(e.szRails[1], "VDD2");
    EXPECT_EQ(host.ChannelName(2), QStringLiteral("2 SVT"));
    EXPECT_TRUE(host.ReportColumns().startsWith(QStringLiteral("Clock,DIR,VDD1,VDD2,PSI0_L")));
    host.Cfg().dwSettings[0] |= 0x100;
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Constant,VDD1,VDD0,VDDNB,PSI_L,VID,Error"));
    // The frames below are SVI2, so the mode bit has to be cleared again before they are decoded.
    host.Cfg().dwSettings[0] &= ~0x100u;

    Writer bus(kRate, 5);
    bus.Idle(4);
    bus.Svd(SvdCommand(0, 1, 0, 0x40, 0, 1, 3, 2));
    bus.Idle(4);
    const Capture capture = bus.Finish();
    const int n = Run(capture, kRate);
    ASSERT_GT(n, 10);
    // Copied out now, because the same block goes through DecodeProc below; the report is read at
    // this point for the same reason.
    const std::vector<uint32_t> display(host.Cfg().pCodes, host.Cfg().pCodes + n);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // Stream 4 is the display stream, which must hold the same codes that Analysis published.
    EXPECT_EQ(streams.Codes(4), display);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines);
    // Equal row counts are asserted first, since the loop indexes both tables with the same i.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
