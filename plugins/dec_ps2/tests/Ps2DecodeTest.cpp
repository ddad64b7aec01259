// The PS/2 plug-in as a host loads it: what its exports describe, the decoder's cases of the
// three modes as one table on a generated port (the still clock, the 8000 us packet gap, the host
// request flush, a nine-byte key group, the scan code set switch with its acks, mouse packets of
// the standard type, a short packet, Other mode's records of a host frame, the layout
// conversion, Set Sample Rate 0), bytes and parity against sigrok-cli's ps2 decoder, labels of
// single records and groups, the reports through testing/report's reader, the Matlab file run by
// Octave, and the outside-host entries on StreamHost.
#include "plugins/dec_ps2/tests/Ps2Port.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/TimeFactor.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <functional>

using Ps2Port::Port;

namespace {

// Record that follows each finished packet or lone frame and also ends the range. It has no label.
constexpr uint32_t kIdle = 0xf0000000u;
// Bits 16 to 18 of settings word 0, one for each mode.
constexpr uint32_t kKeyboard = 0x10000, kMouse = 0x20000, kOther = 0x40000;
constexpr uint32_t kSet2 = 0x100000; // the scan code set setting of set 2

// Report text gathered by collect. It is global because the host's callback is a plain function
// pointer with no context argument; clear it before each use.
QByteArray g_lines;
bool collect(const char *bytes, uint32_t count)
{
    // A call without bytes adds nothing and still reports success.
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

// Loads the plug-in through the host fixture at 1 MHz, where one sample lasts 1 us, so the sample
// counts in these tests read as microseconds.
class Ps2DecodeTest : public PluginHostFixture
{
protected:
    Ps2DecodeTest() : PluginHostFixture("dec_ps2", 1000000) {}

    // Replaces the whole of word 0. 0x46 is host colour 6 and device colour 4; without kSet2 the
    // scan code set field is 0, which is set 1, and From and To are 0 as well.
    void Mode(uint32_t word) { host.Cfg().dwSettings[0] = 0x46 | word; }

    // Asks the plug-in for the label of a whole record group. DataConv gets the address of a list
    // whose first element is the count, so three codes are passed as {3, a, b, c}.
    std::string GroupLabel(std::vector<uint32_t> codes, bool brief = false)
    {
        std::vector<uint32_t> list = {uint32_t(codes.size())};
        list.insert(list.end(), codes.begin(), codes.end());
        // Zeroed so that a label the plug-in leaves unwritten comes back as an empty string.
        char text[256] = {};
        host.Cfg().dwFlags |= uint32_t(kCfgRecordList) | (brief ? uint32_t(kCfgValueOnly) : 0u);
        host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(list.data())), text, sizeof text);
        // Both flags are dropped again; otherwise a later single-record label would have its code
        // taken for a list address.
        host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList | kCfgValueOnly);
        return text;
    }
};

// Checks the exports twice: with the default settings before a decode, and again after one in
// Keyboard mode.
TEST_F(Ps2DecodeTest, ExportsDescribeThePlugin)
{
    _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "PS/2");
    // The identity field carries the address of a zero-terminated width list as an integer. Before
    // the first decode the list holds just the terminator.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    EXPECT_EQ(widths[0], 0);
    // Layout nibble 0xa with the confirmed bit still clear; a decode turns this into 0xa001.
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0xa000u);
    // Colours 6 and 4, bit 18 for Other mode, and 2 in bits 20 and 21, which is scan code set 3.
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x240046u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iChannelMap[1], 1);
    EXPECT_EQ(host.ChannelName(0), "0 Clock");
    EXPECT_EQ(host.ChannelName(1), "1 Data");
    EXPECT_EQ(host.ChannelName(2), "");
    // The temporary buffer lives until the end of the full expression, so its pointer is valid
    // throughout the call.
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 2, std::vector<char>(32).data(), 32), 0);
    // The defaults select Other mode, hence the six titles after Clock.
    EXPECT_EQ(host.ReportColumns(), "Clock,Description,Data,Parity,ACK,ASCII,Information");
    Mode(kKeyboard);
    EXPECT_EQ(host.ReportColumns(), "Clock,Description,Data,Information");
    Port p(1000000);
    p.Idle(1000).Device(0x1c).Idle(1000);
    ASSERT_GT(Run(p.ToCapture(), 1000000), 0);
    // Read again because the width list is filled by the run.
    info = host.Info();
    widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    // Six widths for Keyboard mode, then the terminator as the seventh element.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 7), (std::vector<int32_t>{200, 170, 240, 120, 120, 240, 0}));
}

// Runs each row on a fresh port and compares record codes and positions exactly.
TEST_F(Ps2DecodeTest, DecoderCases)
{
    // One case: word is added to the colours in settings word 0, version is the flags word before
    // the decode, and build draws the signal. In expected, 101 means the end of frame 1 and 1009
    // means bit 9 of frame 0.
    struct Row {
        const char *name;
        uint32_t word;
        uint16_t version = 0xa001;
        std::function<void(Port &)> build;
        // Expected codes, each at: >= 0 the start of frame k, >= 100 the end of frame k - 100,
        // >= 1000 bit (at % 100) of frame (at / 100 - 10), -1 the range end.
        std::vector<std::pair<uint32_t, int>> expected;
    };
    // 0x18 and 0x19 records bracket a key group, 0x16 and 0x17 a mouse packet. All records of a
    // group share the start of its first frame, and the idle record after it sits at the end of
    // its last. In the second case F0 and 1C are frames 0 and 1: the group is at 0, its idle
    // record at 101.
    const std::vector<Row> rows = {
        {"a still clock", kKeyboard, 0xa001, [](Port &p) { p.Idle(5000); }, {{kIdle, -1}}},
        {"key bytes within 8000 us form one packet; a longer gap a new one", kKeyboard | kSet2, 0xa001,
         [](Port &p) { p.Idle(1000).Device(0xf0).Idle(1000).Device(0x1c).Idle(9000).Device(0x1c).Idle(1000); },
         {{0x18000000, 0}, {0x131000f0, 0}, {0x1310001c, 0}, {0x19000000, 0}, {kIdle, 101},
          {0x18000000, 2}, {0x1310001c, 2}, {0x19000000, 2}, {kIdle, 102}, {kIdle, -1}}},
        {"a host request flushes the packet before the host byte", kKeyboard | kSet2, 0xa001,
         [](Port &p) { p.Idle(1000).Device(0x1c).Idle(1000).Host(0xf4).Idle(200).Device(0xfa).Idle(1000); },
         {{0x18000000, 0}, {0x1310001c, 0}, {0x19000000, 0}, {kIdle, 100}, {0xc00000f4, 1}, {kIdle, 101},
          {0x610000fa, 2}, {kIdle, 102}, {kIdle, -1}}},
        {"nine key bytes are one group", kKeyboard | kSet2, 0xa001,
         [](Port &p) {
             // The gaps of 300 us are far below 8000 us, so the nine frames stay together and the
             // idle record lands on the end of frame 8.
             p.Idle(1000);
             for (uint8_t b : {0xe1, 0x14, 0x77, 0xe1, 0xf0, 0x14, 0xf0, 0x77, 0x12})
                 p.Device(b).Idle(300);
         },
         {{0x18000000, 0}, {0x131000e1, 0}, {0x13100014, 0}, {0x13100077, 0}, {0x131000e1, 0}, {0x131000f0, 0},
          {0x13100014, 0}, {0x131000f0, 0}, {0x13100077, 0}, {0x13100012, 0}, {0x19000000, 0}, {kIdle, 108},
          {kIdle, -1}}},
        {"f0 02 with their acks, then keys of set 2 (set 1 before)", kKeyboard, 0xa001,
         [](Port &p) {
             // The setting says set 1, but the host's parameter 02 switches the decoder: the later
             // key record is 0x1310001c, with 1 in bits 20 and 21 for set 2.
             p.Idle(1000).Host(0xf0).Idle(200).Device(0xfa).Idle(1000).Host(0x02).Idle(200).Device(0xfa).Idle(9000);
             p.Device(0x1c).Idle(1000);
         },
         {{0xc00000f0, 0}, {kIdle, 100}, {0x610000fa, 1}, {kIdle, 101}, {0x1d100002, 2}, {kIdle, 102},
          {0x610000fa, 3}, {kIdle, 103}, {0x18000000, 4}, {0x1310001c, 4}, {0x19000000, 4}, {kIdle, 104},
          {kIdle, -1}}},
        {"four mouse bytes as a standard mouse", kMouse, 0xa001,
         [](Port &p) { p.Idle(1000).Device(0x08).Device(0x01).Device(0x02).Device(0x03).Idle(12000); },
         {{0x16000000, 0}, {0x10000008, 0}, {0x10000001, 0}, {0x10000002, 0}, {0x17000000, 0}, {kIdle, 102},
          {0x40000003, 3}, {kIdle, 103}, {kIdle, -1}}},
        {"a short mouse packet", kMouse, 0xa001,
         [](Port &p) { p.Idle(1000).Device(0x09).Device(0x05).Idle(12000); },
         {{0x16000000, 0}, {0xd1000009, 0}, {0xd1000005, 0}, {0x17000000, 0}, {kIdle, 101}, {kIdle, -1}}},
        {"Set Sample Rate 0 keeps the previous packet gap", kMouse, 0xa001,
         [](Port &p) {
             // Frames 4 to 6 and 7 to 9 are two packets 9000 us apart. They must still split after
             // the rate of 0, so the second group starts at frame 7.
             p.Idle(1000).Host(0xf3).Idle(200).Device(0xfa).Idle(1000).Host(0x00).Idle(200).Device(0xfa).Idle(12000);
             p.Device(0x08).Device(0x01).Device(0x02).Idle(9000).Device(0x18).Device(0x01).Device(0x02).Idle(9000);
         },
         {{0xc00000f3, 0}, {kIdle, 100}, {0x610000fa, 1}, {kIdle, 101}, {0x14000000, 2}, {kIdle, 102},
          {0x610000fa, 3}, {kIdle, 103}, {0x16000000, 4}, {0x10000008, 4}, {0x10000001, 4}, {0x10000002, 4},
          {0x17000000, 4}, {kIdle, 106}, {0x16000000, 7}, {0x10000018, 7}, {0x10000001, 7}, {0x10000002, 7},
          {0x17000000, 7}, {kIdle, 109}, {kIdle, -1}}},
        {"Echo, Resend and Identify Keyboard", kKeyboard | kSet2, 0xa001,
         [](Port &p) {
             // The meaning of a device byte depends on the command before it: 1C after Resend
             // becomes a 0x1a record instead of a key group, and AB and 83 after Identify get
             // codes of their own.
             p.Idle(1000).Host(0xee).Idle(200).Device(0xee).Idle(1000).Host(0xfe).Idle(200).Device(0x1c).Idle(1000);
             p.Host(0xf2).Idle(200).Device(0xfa).Idle(300).Device(0xab).Idle(300).Device(0x83).Idle(1000);
         },
         {{0xc00000ee, 0}, {kIdle, 100}, {0x1f0000ee, 1}, {kIdle, 101}, {0xc00000fe, 2}, {kIdle, 102},
          {0x1a00001c, 3}, {kIdle, 103}, {0xc00000f2, 4}, {kIdle, 104}, {0x610000fa, 5}, {kIdle, 105},
          {0x210000ab, 6}, {kIdle, 106}, {0x22000083, 7}, {kIdle, 107}, {kIdle, -1}}},
        {"Get Device ID 3 makes a scroll-wheel mouse", kMouse, 0xa001,
         [](Port &p) {
             // The ID 03 changes the packet length from three bytes to four, so frames 3 to 6 form
             // one group, with 0x11 in the top byte of its data records.
             p.Idle(1000).Host(0xf2).Idle(200).Device(0xfa).Idle(300).Device(0x03).Idle(12000);
             p.Device(0x08).Device(0x01).Device(0x02).Device(0x0f).Idle(12000);
         },
         {{0xc00000f2, 0}, {kIdle, 100}, {0x610000fa, 1}, {kIdle, 101}, {0x20000003, 2}, {kIdle, 102},
          {0x16000000, 3}, {0x11000008, 3}, {0x11000001, 3}, {0x11000002, 3}, {0x1100000f, 3}, {0x17000000, 3},
          {kIdle, 106}, {kIdle, -1}}},
        {"a power-on report naming a five-button mouse", kMouse, 0xa001,
         [](Port &p) {
             // No host command is needed here: the 04 after AA is taken as the device ID, and the
             // next four bytes form one packet marked 0x12.
             p.Idle(1000).Device(0xaa).Device(0x04).Idle(12000).Device(0x08).Device(0x01).Device(0x02).Device(0x10);
             p.Idle(12000);
         },
         {{0x300000aa, 0}, {kIdle, 100}, {0x20000004, 1}, {kIdle, 101}, {0x16000000, 2}, {0x12000008, 2},
          {0x12000001, 2}, {0x12000002, 2}, {0x12000010, 2}, {0x17000000, 2}, {kIdle, 105}, {kIdle, -1}}},
        {"Other mode: a host frame's six records", kOther, 0xa001, [](Port &p) { p.Idle(1000).Host(0xa5).Idle(1000); },
         {{0xb0000000, 1000}, {0xc00000a5, 1001}, {0x80000001, 1009}, {0xa0000001, 1010}, {0x60000000, 1011},
          {kIdle, 100}, {kIdle, -1}}},
        {"Other mode: a device frame with a parity error", kOther, 0xa001,
         [](Port &p) { p.Idle(1000).Device(0x5a, true).Idle(1000); },
         {{0xb0000000, 1000}, {0xd000005a, 1001}, {0x70000000, 1009}, {0xa0000001, 1010}, {kIdle, 100}, {kIdle, -1}}},
        {"layout 1 (version nibble 8) converted to Other mode", 0, 0x8001,
         [](Port &p) { p.Idle(1000).Device(0x5a).Idle(1000); },
         {{0xb0000000, 1000}, {0xd000005a, 1001}, {0x80000001, 1009}, {0xa0000001, 1010}, {kIdle, 100}, {kIdle, -1}}},
    };
    // The rows share one host block and a decode may rewrite it, so the flags word and settings
    // words 0 to 2 are set anew for each row.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        host.Cfg().wDecoderFlags = row.version;
        if (row.version == 0x8001) {
            host.Cfg().dwSettings[0] = 0x2;     // layout 1: the Matlab flag
            host.Cfg().dwSettings[1] = 0x0046;  // layout 1: colours, From, To
            // Nonzero on purpose, so that the check for 0 after the decode proves that the
            // conversion clears word 2.
            host.Cfg().dwSettings[2] = 0x77;
        } else {
            Mode(row.word);
            host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0;
        }
        Port p(1000000);
        row.build(p);
        const Capture capture = p.ToCapture();
        const auto records = Decode(capture);
        // Must stop the test on a mismatch, because the loop below indexes expected by the record
        // count.
        ASSERT_EQ(records.size(), row.expected.size()) << testing::PrintToString(CodesOf(records));
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].first, row.expected[i].first) << std::hex << i;
            // Tested from the largest range down: 1011 gives 1011 / 100 - 10 = frame 0 and 1011 %
            // 100 = bit 11, while 102 gives the end of frame 2. The range end is the last sample,
            // End() - 1.
            const int at = row.expected[i].second;
            const int64_t want = at >= 1000 ? p.BitEdge(size_t(at / 100 - 10), at % 100)
                                 : at >= 100 ? p.FrameEnd(size_t(at - 100))
                                 : at >= 0   ? p.FrameStart(size_t(at))
                                             : capture.End() - 1;
            EXPECT_EQ(records[i].second, want) << i;
        }
        // Holds for converted and current blocks alike, since both get the layout nibble and the
        // confirmed bit.
        EXPECT_EQ(host.Cfg().wDecoderFlags, 0xa001u);
        if (row.version == 0x8001) {
            // 0x140000 is Other mode with scan code set 2, 0x0046 comes from the old word 1, and
            // 0x80000 is the Matlab flag moved from bit 1 to bit 19; together 0x1C0046.
            EXPECT_EQ(host.Cfg().dwSettings[0], 0x140000u | 0x0046u | 0x80000u);
            EXPECT_EQ(host.Cfg().dwSettings[1], 0u);
            EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
        }
    }
}

// The first run succeeds, so a result left over from it would show up as a nonzero return from the
// second.
TEST_F(Ps2DecodeTest, ARefusedDataCheckAfterADecodePublishesNothing)
{
    Port p(1000000);
    p.Idle(1000).Device(0x1c).Idle(1000);
    ASSERT_GT(Run(p.ToCapture(), 1000000), 0);
    // A lambda without captures converts to the plain function pointer the block holds.
    host.Cfg().pfnDataCheck = [](void *, void *, long) -> uint32_t { return 1; };
    EXPECT_EQ(host.Analysis(), 0);
}

// Decodes the same signal with both decoders and compares one flat list of byte values and parity
// verdicts.
TEST_F(Ps2DecodeTest, BytesAndParityEqualSigrok)
{
    if (!SigrokCliAvailable()) {
        // On CI a missing tool fails the test, so the comparison cannot drop out unnoticed;
        // elsewhere it is skipped.
        if (std::getenv("CI"))
            FAIL() << "sigrok-cli is missing";
        GTEST_SKIP() << "sigrok-cli is missing";
    }
    // Device frames at 10 and 16.7 kHz and host frames, with right and wrong parity; each frame
    // followed by the extra clock pulse sigrok's decoder reads as a frame's twelfth bit.
    constexpr uint64_t kRate = 500000;
    // Other mode gives each frame separate data and parity records, which is what the comparison
    // needs.
    Mode(kOther);
    // Half a clock period in microseconds: 50 gives a 100 us period, 10 kHz, and 30 gives 16.7
    // kHz.
    for (uint64_t half : {uint64_t(50), uint64_t(30)}) {
        SCOPED_TRACE(half);
        Port p(kRate, half, true);
        p.Idle(1000);
        const uint8_t bytes[] = {0x1c, 0xf0, 0x00, 0xff, 0xaa, 0x5a, 0xe0, 0x7c};
        for (size_t k = 0; k < sizeof bytes; ++k) {
            // Bytes 1, 4 and 7 come from the host, the rest from the device. Byte 4 (AA) and byte
            // 5 (5A) carry wrong parity, so each direction has one error.
            if (k % 3 == 1)
                p.Host(bytes[k], k == 4).Idle(500);
            else
                p.Device(bytes[k], k == 5).Idle(500);
        }
        const auto records = Decode(p.ToCapture(), kRate);
        QStringList ours;
        for (const Record &r : records) {
            // The top four bits give the record kind: 0xc and 0xd are host and device data, 0x8
            // and 0x7 good and bad parity. Start, stop, acknowledge and idle records are left out.
            const uint32_t kind = r.first >> 28;
            if (kind == 0xc || kind == 0xd)
                ours << QString("%1").arg(r.first & 0xff, 2, 16, QChar('0'));
            else if (kind == 0x8 || kind == 0x7)
                ours << (kind == 0x8 ? "ok" : "err");
        }
        QTemporaryDir dir;
        QFile raw(dir.filePath("port.bin"));
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(p.ToRaw());
        // Closing flushes the samples to disk before sigrok-cli opens the file by name.
        raw.close();
        const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), kRate, 8), "ps2:clk=0:data=1", "ps2=fields");
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        QStringList theirs;
        for (const SigrokAnnotation &a : result.annotations) {
            if (a.text.startsWith("Data: "))
                theirs << a.text.mid(6);
            else if (a.text == "Parity OK")
                theirs << "ok";
            else if (a.text == "Parity error")
                theirs << "err";
        }
        EXPECT_EQ(ours.join(' ').toStdString(), theirs.join(' ').toStdString());
        // Eight bytes with one verdict each. Without this, two empty lists would compare equal.
        EXPECT_EQ(ours.size(), 16);
    }
}

// Labels are built from the record codes alone, so no capture is decoded here.
TEST_F(Ps2DecodeTest, Labels)
{
    host.Cfg().dwSettings[0] = 0x46 | kKeyboard; // host 6, device 4
    EXPECT_EQ(GroupLabel({0x18000000, 0x1310001c, 0x19000000}), "A pressed");
    EXPECT_EQ(GroupLabel({0x18000000, 0x131000f0, 0x1310001c, 0x19000000}), "A released");
    // Set 1 marks a release with bit 7 of the code itself, 1E becoming 9E, where set 2 puts F0 in
    // front.
    EXPECT_EQ(GroupLabel({0x18000000, 0x1300001e, 0x19000000}), "A pressed");
    EXPECT_EQ(GroupLabel({0x18000000, 0x1300009e, 0x19000000}), "A released");
    // Bits 20 and 21 of the record select the key table: 0, 1 and 2 stand for sets 1, 2 and 3.
    EXPECT_EQ(GroupLabel({0x18000000, 0x1320001c, 0x19000000}), "A pressed");
    // Two E0-prefixed pairs count as one key, so the label comes from the whole sequence, not its
    // first pair.
    EXPECT_EQ(GroupLabel({0x18000000, 0x131000e0, 0x13100012, 0x131000e0, 0x1310007c, 0x19000000}),
              "Print Screen pressed");
    // Two different failures: a lone code missing from the table, and a nine-byte sequence that
    // matches no key.
    EXPECT_EQ(GroupLabel({0x18000000, 0x13100099, 0x19000000}), "Not in Table");
    EXPECT_EQ(GroupLabel({0x18000000, 0x13100001, 0x13100002, 0x13100003, 0x13100004, 0x13100005, 0x13100006,
                          0x13100007, 0x13100008, 0x13100009, 0x19000000}),
              "Unknown Key Code");
    // The fill colour belongs to the label made last. Unrecognised keys and short mouse packets
    // use palette entry 14; good device data uses the device colour, 4.
    EXPECT_EQ(host.Cfg().dwLabelFillColor, CColorPicker::GetColor(14));
    EXPECT_EQ(GroupLabel({0x16000000, 0x10000008, 0x10000001, 0x10000002, 0x17000000}), "Standard Mouse: 08 01 02");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, CColorPicker::GetColor(4));
    EXPECT_EQ(GroupLabel({0x16000000, 0xd1000009, 0x17000000}), "09");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, CColorPicker::GetColor(14));

    struct Row {
        uint32_t code;
        bool brief;
        const char *text;
        int palette;
    };
    // Columns are the code, value-only or not, the text and the palette entry. Host records take
    // colour 6 and device records 4, as set in word 0.
    for (const Row &row : {Row{0xc00000f4, false, "Host to Device Cmd: F4", 6}, Row{0xc00000f4, true, "F4", 6},
                           Row{0x610000fa, false, "ACK (FA)", 4}, Row{0x620000fe, false, "Missing ACK (FE)", 14},
                           Row{0x80000001, false, "Parity: 1", 11}, Row{0x80000001, true, "1", 11},
                           Row{0xb0000000, true, "S", 0}, Row{0x0e000003, false, "", 0},
                           Row{0x20000003, false, "Device ID (03): 03", 4}, Row{0x1d100002, false, "Set Current Scan Code Set: 02", 6}}) {
        if (row.brief)
            host.Cfg().dwFlags |= kCfgValueOnly;
        const DecodeLabel l = host.Label(row.code);
        // Cleared in each round, or a brief row would shorten the labels of the rows after it.
        host.Cfg().dwFlags &= ~uint32_t(kCfgValueOnly);
        EXPECT_EQ(l.text, row.text) << std::hex << row.code;
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(row.palette)) << std::hex << row.code;
    }
    EXPECT_FALSE(host.Label(kIdle).has);
    // Outside the Keyboard and Mouse modes bytes are not read as commands, so the same record
    // loses the word Cmd.
    host.Cfg().dwSettings[0] = 0x46 | kOther;
    EXPECT_EQ(host.Label(0xc00000f4).text, "Host to Device: F4");
}

// Follows decoded records into report rows, first for a keyboard and then for a mouse, and repeats
// the mouse decode through the stream entries.
TEST_F(Ps2DecodeTest, KeyboardAndMouseReports)
{
    Mode(kKeyboard | kSet2);
    Port k(1000000);
    k.Idle(1000).Device(0x1c).Idle(9000).Device(0xf0).Device(0x1c).Idle(9000).Host(0xed).Idle(200).Device(0xfa).Idle(1000);
    k.Host(0x05).Idle(200).Device(0xfa).Idle(1000);
    Decode(k.ToCapture());
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Description", "Data(h)", "Information"}));
    // A key group is one row, and F0 1C shares a single cell. The LED parameter takes three rows,
    // one per bit, giving 1 + 1 + 1 + 1 + 3 + 1 = 8.
    ASSERT_EQ(t.rows.size(), 8u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"Device to Host", "1C", "A pressed"}));
    EXPECT_EQ(t.rows[1].cells, (QStringList{"Device to Host", "F0 1C", "A released"}));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"Host to Device Command", "ED", "Set LEDs"}));
    EXPECT_EQ(t.rows[3].cells, (QStringList{"Device Response", "FA", "ACK"}));
    // 05 is binary 101: bits 2 and 0 are set and bit 1 is clear.
    EXPECT_EQ(t.rows[4].cells, (QStringList{"Set LEDs Parameter", "05", "[2]    CapsLock: Set"}));
    EXPECT_EQ(t.rows[5].cells, (QStringList{"Set LEDs Parameter", "05", "[1]    NumberLock: Not Set"}));
    EXPECT_EQ(t.rows[6].cells, (QStringList{"Set LEDs Parameter", "05", "[0]    ScrollLock: Set"}));
    EXPECT_EQ(t.rows[7].cells, (QStringList{"Device Response", "FA", "ACK"}));

    // A standard mouse at resolution 1 (Set Resolution 0): the X sign bit with an X byte of 0xff
    // is -1 mm.
    Mode(kMouse);
    Port m(1000000);
    // The resolution command comes first because the movement rows are given in millimetres and
    // depend on it.
    m.Idle(1000).Host(0xe8).Idle(200).Device(0xfa).Idle(1000).Host(0x00).Idle(200).Device(0xfa).Idle(12000);
    m.Device(0x18).Device(0xff).Device(0x02).Idle(12000);
    const auto records = Decode(m.ToCapture());
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList info;
    for (const ReportRow &r : t.rows)
        info << r.cells[2];
    EXPECT_TRUE(info.contains("Set Resolution: 1 counts/mm")) << info.join('|').toStdString();
    // The rows after this one are found by offset: eight bit rows, [7] to [0], then Byte 2 at 9
    // and its X value at 10.
    const int byte1 = int(info.indexOf("Byte 1: 18h"));
    ASSERT_GE(byte1, 0) << info.join('|').toStdString();
    EXPECT_EQ(info[byte1 + 4], "[4]    X Sign Bit: 1");
    EXPECT_EQ(info[byte1 + 6], "[2]    Middle Btn: Not Clicked");
    EXPECT_EQ(info[byte1 + 9], "Byte 2: FFh");
    // 18h has the X sign bit set, so FF is read as 255 - 256 = -1 count, which is -1 mm at 1
    // count/mm. The Y sign bit is clear, so 02 stays 2.
    EXPECT_EQ(info[byte1 + 10], "[7:0] X Movement: -1 mm");
    EXPECT_EQ(info[byte1 + 12], "[7:0] Y Movement: 2 mm");
    EXPECT_EQ(t.rows[size_t(byte1)].cells[0], "Device to Host");
    EXPECT_EQ(t.rows[size_t(byte1)].cells[1], "18 FF 02");

    // DecodeProc and ReportProc on an outside host's streams give Analysis's records and report.
    const Capture capture = m.ToCapture();
    // Static so that the lambda below can use it without a capture, which a plain function pointer
    // requires. It points at the local capture, which lives to the end of the test.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The three entries share one set of streams: DecodeProc fills it with codes and positions,
    // and ReportProc then reads them.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
        EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
    }
    // Emptied first because collect only appends.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(viaStreams.ok);
    ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
}

// Checks the Other mode report, then has Octave run the exported file and print its variables
// back.
TEST_F(Ps2DecodeTest, OtherModeReportAndItsMatlabFileInOctave)
{
    Mode(kOther | 0x80000); // Export Matlab File
    // Puts 2 in the From field, bits 8 to 11, which pairs with i64Marks[2] below.
    host.Cfg().dwSettings[0] |= 0x200; // From cursor A
    Port p(1000000);
    p.Idle(1000).Device(0x41).Idle(500).Host(0xf4).Idle(500).Device(0x22, true).Idle(500);
    // Lies within the 1000 idle samples before the first frame, so the range still holds all three
    // frames. It is also the zero point of the exported times.
    host.Cfg().i64Marks[2] = 500;
    const Capture capture = p.ToCapture();
    const auto records = Decode(capture);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Description", "Data(h)", "Parity", "ACK", "ASCII", "Information"}));
    ASSERT_EQ(t.rows.size(), 3u);
    // Parity is odd: 41 has two one bits, so its parity bit is 1, and F4 has five, so 0. 22 should
    // carry 1 but is sent with the error, hence 0. Just the host frame fills the ACK column.
    EXPECT_EQ(t.rows[0].cells, (QStringList{"Device To Host", "41", "1", "", "A", ""}));
    EXPECT_EQ(t.rows[1].cells, (QStringList{"Host To Device", "F4", "0", "0", ".", ""}));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"Device To Host", "22", "0", "", "\"", ""}));
    // The row's clock is the first data bit, not the start bit.
    EXPECT_EQ(t.rows[0].clock, p.BitEdge(0, 1));

    const QString file = QDir(host.DataFolder()).filePath("PS2_Matlab.m");
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // The report and the file's existence are already checked by now; only the Octave part depends
    // on the tool.
    if (QProcess::execute("octave-cli", {"--version"}) != 0) {
        if (std::getenv("CI"))
            FAIL() << "octave-cli is missing";
        GTEST_SKIP() << "octave-cli is missing";
    }
    QProcess octave;
    octave.start("octave-cli", {"--no-gui", "--quiet", "--eval",
                                QString("run('%1'); printf('%d %d %d\\n', numel(Time), rows(Description), rows(Data)); "
                                        "printf('%.9f\\n', Time); disp(Description); disp(Data);")
                                    .arg(file)});
    ASSERT_TRUE(octave.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(octave.exitCode(), 0) << octave.readAllStandardError().toStdString();
    const QStringList out = QString::fromLatin1(octave.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One line of sizes, three times, three directions and three data values make ten; the indices
    // below rely on this order.
    ASSERT_GE(out.size(), 10) << out.join('|').toStdString();
    EXPECT_EQ(out[0], "3 3 3");
    const int64_t positions[3] = {p.BitEdge(0, 1), p.BitEdge(1, 1), p.BitEdge(2, 1)};
    // Times are seconds from the From cursor: position less 500, over the 1 MHz rate. The
    // tolerance is one sample.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(out[1 + k].toDouble(), double(positions[k] - 500) / 1e6, 1e-6) << k;
    EXPECT_EQ(out.mid(4, 3), (QStringList{"DH", "HD", "DH"}));
    EXPECT_EQ(out.mid(7, 3), (QStringList{"41", "F4", "22"}));
    (void)records;
}
