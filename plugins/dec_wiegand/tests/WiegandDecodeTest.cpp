// The Wiegand plug-in as a host loads it: what its exports describe, the decoder's cases as one
// table (frames, limits at 100 MHz, gaps, the cut-off form, the buffer's end, rates above
// 1 GS/s), bit sequences and frame boundaries against sigrok-cli's wiegand decoder with parity
// verdicts against a Python check, labels, the report through testing/report's reader, and the
// outside-host entries on StreamHost.
#include "plugins/dec_wiegand/tests/WiegandLines.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

using WiegandLines::Lines;

namespace {

// Repeated here as literals, so a changed code in the decoder's header fails these tests.
constexpr uint32_t kIdle = 0x20000000u, kUnknown = 0x40000000u;
// Durations are in nanoseconds.
constexpr uint64_t kUs = 1000, kMs = 1000000;

// Gathers the report lines that collect receives; a plain function pointer carries no state, so
// the buffer is global and must be cleared before a report.
QByteArray g_lines;
// Report line callback. A null pointer adds nothing and still returns true.
bool collect(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

// Data check callback whose nonzero result makes the analysis refuse to decode.
uint32_t refuse(void *, void *, long) { return 1; }

// Works on its own copy of the bits; k must lie inside the string.
QString flipped(QString bits, int k)
{
    bits[k] = bits[k] == '1' ? '0' : '1';
    return bits;
}

// Our records of one frame back as its bits, for a frame of n bits.
QString bitsOf(const std::vector<Record> &records, size_t first, int n)
{
    QString bits = QString::number(records[first].first & 1);
    // The two parity bits are not data, so n must be at least 2 and the frame must not be a
    // cut-off one, which has no trailing record.
    const int data = n - 2;
    for (int g = 0, k = 1; g < data; g += 8, ++k) {
        // The last data record may hold fewer than eight bits. For n = 35 there are 33 data bits:
        // four full bytes and one record of width 1, whose leading zeros must not be added.
        const int width = std::min(8, data - g);
        bits += QString("%1").arg(records[first + size_t(k)].first & 0xFF, width, 2, QChar('0'));
    }
    // Steps over the leading record and the data records, rounded up: 24 data bits put the
    // trailing parity at first + 4.
    const size_t last = first + 1 + size_t((data + 7) / 8);
    return bits + QString::number(records[last].first & 1);
}

} // namespace

// Loads the plug-in for each test with a default sample rate of 100 MHz; tests that need another
// rate pass it to Run or Decode.
class WiegandDecodeTest : public PluginHostFixture
{
protected:
    WiegandDecodeTest() : PluginHostFixture("dec_wiegand", 100000000) {}
};

TEST_F(WiegandDecodeTest, ExportsDescribeThePlugin)
{
    _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "Wiegand");
    // The identity field carries the address of the column widths.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 0) << "no widths before a decode with records";
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_NE(host.Bind().InitProc, nullptr);
    // Channels that differ from the input numbers show that the name uses the mapped channel.
    host.Cfg().iChannelMap[0] = 4;
    host.Cfg().iChannelMap[1] = 7;
    EXPECT_EQ(host.ChannelName(0), "4 Data 0");
    EXPECT_EQ(host.ChannelName(1), "7 Data 1");
    EXPECT_EQ(host.ChannelName(2), "");
    EXPECT_EQ(host.ChannelName(-1), "");
    EXPECT_EQ(host.ReportColumns(), "Clock,D0,D1,D2,D3,D4,D5,D6,D7,Even parity,Odd parity,Information");

    // Junk in all three words proves that the defaults overwrite them and do not merely leave
    // zeros standing.
    host.Cfg().dwSettings[0] = host.Cfg().dwSettings[1] = host.Cfg().dwSettings[2] = 0x77;
    host.Cfg().wDecoderFlags = 0;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().wDecoderFlags, 1u);
    EXPECT_EQ(host.Cfg().dwInputCount, 2u);
    EXPECT_EQ(host.Cfg().iChannelMap[0], 0);
    EXPECT_EQ(host.Cfg().iChannelMap[1], 1);
    EXPECT_EQ(host.Cfg().dwSettings[0], 0u);
    // Data colour 0 in bits 0-3 and parity colour 1 in bits 4-7.
    EXPECT_EQ(host.Cfg().dwSettings[1], 16u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().iDlgResult, 1);

    Lines l(100000000);
    l.Idle(3 * kMs).Frame(Lines::Frame26(0x12, 0x3456)).Idle(3 * kMs);
    ASSERT_GT(Run(l.ToCapture(), 100000000), 0);
    info = host.Info();
    widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    // Eleven widths and a closing 0.
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 12),
              (std::vector<int32_t>{40, 40, 40, 40, 40, 40, 40, 40, 100, 100, 100, 0}));
}

// Each row builds a waveform and lists the full record sequence, so a surplus or missing record
// fails as well as a wrong code or position.
TEST_F(WiegandDecodeTest, DecoderCases)
{
    // The 26-bit frame of the bytes 12h 34h 56h: both parity bits 0.
    const QString frame26 = "0" + QString("000100100011010001010110") + "0";
    // The first twelve data bits hold four ones, so even parity adds 0; the last twelve hold five,
    // so odd parity adds 0 too.
    ASSERT_EQ(Lines::WithParity("000100100011010001010110"), frame26);
    struct Row {
        const char *name;
        uint64_t rate;
        std::function<void(Lines &)> build;
        uint64_t tailNs;
        // Expected codes, each at a place: >= 0 the start of pulse k (>= 100: the end of pulse
        // k - 100), -1 the end of the last pulse, -2 the range end, -3 sample 0, -4 and -5 the start
        // and end of a 100 us both-low stretch 1 ms after the last pulse.
        std::vector<std::pair<uint32_t, int>> expected;
    };
    const uint64_t m100 = 100000000;
    // A frame of one bit writes that bit as both parity records, at the same pulse and both
    // flagged. A cut-off frame has its leading record flagged and no trailing one, so what would
    // be the trailing parity is written as data: when the range ends 1 ms after 26 bits, bit 25
    // becomes byte 3 with value 0, 0x10000300. In "1110" the data bits are 11, one per half, so a
    // leading 1 and a trailing 0 both pass.
    std::vector<Row> rows = {
        {"26 bits 12h 34h 56h", m100, [&](Lines &l) { l.Idle(3 * kMs).Frame(frame26).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08000000, 0}, {0x10000012, 1}, {0x10000134, 9}, {0x10000256, 17}, {0x04000000, 25},
          {kIdle, -1}, {kIdle, -2}}},
        {"bit 0 set fails the first half", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Frame("1" + frame26.mid(1)).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08080001, 0}, {0x10000012, 1}, {0x10000134, 9}, {0x10000256, 17}, {0x04000000, 25},
          {kIdle, -1}, {kIdle, -2}}},
        {"80 us and 120 us are bits", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Bit(1, 80 * kUs, 1 * kMs).Bit(0, 120 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08080001, 0}, {0x04080000, 1}, {kIdle, -1}, {kIdle, -2}}},
        {"79 us is unknown", m100, [&](Lines &l) { l.Idle(3 * kMs).Bit(1, 79 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {kUnknown, 0}, {kIdle, -1}, {kIdle, -2}}},
        {"121 us is unknown", m100, [&](Lines &l) { l.Idle(3 * kMs).Bit(0, 121 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {kUnknown, 0}, {kIdle, -1}, {kIdle, -2}}},
        {"a gap of 2.4 ms keeps the frame", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Bit(0, 100 * kUs, 2400 * kUs).Bit(1, 100 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08000000, 0}, {0x04000001, 1}, {kIdle, -1}, {kIdle, -2}}},
        {"a gap of 2.5 ms closes it", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Bit(0, 100 * kUs, 2500 * kUs).Bit(1, 100 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08080000, 0}, {0x04080000, 0}, {kIdle, 100}, {0x08080001, 1}, {0x04080001, 1},
          {kIdle, -1}, {kIdle, -2}}},
        {"the range ends 1 ms after a 26-bit frame", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Frame(frame26).Idle(1 * kMs); }, 0,
         {{kIdle, -3}, {0x08080000, 0}, {0x10000012, 1}, {0x10000134, 9}, {0x10000256, 17}, {0x10000300, 25},
          {kUnknown, -2}}},
        {"both lines low cut the frame", m100,
         [&](Lines &l) { l.Idle(3 * kMs).Frame("101", 100 * kUs, 1 * kMs).Idle(1 * kMs).BothLow(100 * kUs).Idle(3 * kMs); },
         0, {{kIdle, -3}, {0x08080001, 0}, {0x10000001, 1}, {kUnknown, -4}, {kIdle, -5}, {kIdle, -2}}},
        {"no pulses", m100, [&](Lines &l) { l.Idle(10 * kMs); }, 0, {{kIdle, -3}, {kIdle, -2}}},
        {"100 us pulses at 400 MHz", 400000000,
         [&](Lines &l) { l.Idle(3 * kMs).Frame("1110").Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08000001, 0}, {0x10000003, 1}, {0x04000000, 3}, {kIdle, -1}, {kIdle, -2}}},
        {"100 us pulses at 2 GHz", 2000000000,
         [&](Lines &l) { l.Idle(3 * kMs).Frame("1110").Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08000001, 0}, {0x10000003, 1}, {0x04000000, 3}, {kIdle, -1}, {kIdle, -2}}},
        {"81 us at 400 MHz is a bit", 400000000,
         [&](Lines &l) { l.Idle(3 * kMs).Bit(1, 81 * kUs, 0).Idle(3 * kMs); }, 0,
         {{kIdle, -3}, {0x08080001, 0}, {0x04080001, 0}, {kIdle, -1}, {kIdle, -2}}},
    };
    for (const Row &row : rows) {
        // Puts the row's name into a failure message.
        SCOPED_TRACE(row.name);
        Lines l(row.rate);
        row.build(l);
        const Capture capture = l.ToCapture(row.tailNs);
        const auto records = Decode(capture, row.rate);
        // Stops here on a count mismatch, since the loop indexes both lists with i.
        ASSERT_EQ(records.size(), row.expected.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].first, row.expected[i].first) << std::hex << i;
            const int at = row.expected[i].second;
            // Turns a place into a sample index. Values from 100 up are tested first, so a row can
            // name the pulses 0 to 99 only. For -4 and -5 the rate gives the distance: at 100 MHz,
            // 1 ms is 100,000 samples and the 100 us stretch another 10,000.
            const int64_t want = at >= 100 ? l.PulseEnd(size_t(at - 100))
                                 : at >= 0 ? l.PulseStart(size_t(at))
                                 : at == -1 ? l.PulseEnd(l.Pulses() - 1)
                                 : at == -2 ? capture.End()
                                 : at == -3 ? 0
                                 : at == -4 ? l.PulseEnd(l.Pulses() - 1) + int64_t(row.rate / 1000)
                                            : l.PulseEnd(l.Pulses() - 1) + int64_t(row.rate / 1000 + row.rate / 10000);
            EXPECT_EQ(records[i].second, want) << i;
        }
    }
}

// Up to 1024 bits a frame: a train of 1,100 pulses without a 2.4 ms gap is written as cut off at
// 1024 bits, and the 76 bits after them make a frame of their own.
TEST_F(WiegandDecodeTest, ATrainLongerThanTheBufferIsCutOffAt1024Bits)
{
    QString bits;
    // Because 7919 leaves remainder 2 when divided by 3, the product is divisible by 3 just when k
    // is: the train reads 100100100 and so on.
    for (int k = 0; k < 1100; ++k)
        bits += (k * 7919) % 3 == 0 ? '1' : '0';
    Lines l(1000000);
    // Gaps of 200 us stay far below 2.4 ms, so only the full buffer can end the first frame.
    l.Idle(3 * kMs).Frame(bits, 100 * kUs, 200 * kUs).Idle(3 * kMs);
    const auto records = Decode(l.ToCapture(), 1000000);
    // (0, IDLE), 1 + 128 records of the cut-off frame, 1 + 10 + 1 of the frame of 76 bits, two IDLE.
    ASSERT_EQ(records.size(), 1u + 129u + 12u + 2u);
    EXPECT_EQ(records[1].first & 0xFFFF0000u, 0x08080000u);
    // After the leading bit 1,023 bits remain: 127 full bytes and seven bits. The last record
    // therefore starts at bit 1 + 127 * 8 = 1017.
    EXPECT_EQ(records[129].second, l.PulseStart(1017));
    // Byte index 127 in bits 8-15, with the seven leftover bits right-aligned in the low byte.
    EXPECT_EQ(records[129].first, 0x10000000u + (127u << 8) + uint32_t(bits.mid(1017, 7).toUInt(nullptr, 2)));
    EXPECT_EQ(records[130].second, l.PulseStart(1024));
    // The mask drops the parity bit and the error flag, as this test is about frame boundaries and
    // not verdicts.
    EXPECT_EQ(records[130].first & 0xFFF0FFFEu, 0x08000000u);
    EXPECT_EQ(bitsOf(records, 130, 76), bits.mid(1024));
    // The second frame has 74 data bits in ten records, so its trailing parity is at 130 + 1 + 10.
    EXPECT_EQ(records[141].first & 0xFFF0FFFEu, 0x04000000u);
}

TEST_F(WiegandDecodeTest, TheFirstRecordIsAtSampleZeroForARangeFromACursor)
{
    Lines l(1000000);
    l.Idle(3 * kMs).Frame("0110").Idle(3 * kMs).Frame("0110").Idle(3 * kMs);
    host.Cfg().dwSettings[0] = 0x02; // Cursor A to the capture end
    // At 1 MHz this is 1 ms after the last pulse of the first frame, inside the 3 ms idle stretch,
    // so the range holds the second frame only.
    host.Cfg().i64Marks[2] = l.PulseEnd(3) + 1000;
    const auto records = Decode(l.ToCapture(), 1000000);
    // Idle, leading parity, one data record, trailing parity and two closing idle records.
    ASSERT_EQ(records.size(), 6u);
    // Position 0, although the range starts later.
    EXPECT_EQ(records[0], Record(kIdle, 0));
    // Pulses 0 to 3 belong to the first frame, so pulse 4 opens the second.
    EXPECT_EQ(records[1].second, l.PulseStart(4));
}

TEST_F(WiegandDecodeTest, ARefusedDataCheckAfterADecodePublishesNothing)
{
    Lines l(1000000);
    l.Idle(3 * kMs).Frame("0110").Idle(3 * kMs);
    // Six records are published first, so the 0 below cannot come from a store that was empty all
    // along.
    ASSERT_EQ(Run(l.ToCapture(), 1000000), 6);
    host.Cfg().pfnDataCheck = &refuse;
    EXPECT_EQ(host.Analysis(), 0);
    // Progress reaches its end value even when the decode was refused.
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}

// Compares bits and start samples with sigrok's, then the parity verdicts with a script that
// computes them from sigrok's bits.
TEST_F(WiegandDecodeTest, FramesEqualSigrokAndParityThePythonCheck)
{
    // A missing tool fails the test under CI, where a skip could go unnoticed, and skips it
    // elsewhere.
    if (!SigrokCliAvailable()) {
        if (std::getenv("CI"))
            FAIL() << "sigrok-cli is missing";
        GTEST_SKIP() << "sigrok-cli is missing";
    }
    // Frames of the public formats (26, 34, 35 and 37 bits) with right and wrong parity, pulses
    // of 80-120 µs and 1-2 ms between bits, 10 ms apart (sigrok ends a frame 4 ms after its last
    // bit began).
    constexpr uint64_t kRate = 200000;
    // Flipping bit 0 of a 26-bit frame spoils only the leading check, flipping bit 25 only the
    // trailing one.
    const QStringList frames = {
        Lines::Frame26(0x12, 0x3456),
        Lines::Frame26(0xA5, 0xFFFF),
        Lines::WithParity("10110011100011110000101010110011"),
        Lines::WithParity("101100111000111100001010101100110"),
        Lines::WithParity("10110011100011110000101010110011011"),
        flipped(Lines::Frame26(0x42, 0x1234), 0),
        flipped(Lines::Frame26(0x42, 0x1234), 25),
        Lines::WithParity("00000000000000000000000000000000"),
        Lines::WithParity("1111111111111111111111111111111111").left(35) + "0",
    };
    Lines l(kRate);
    l.Idle(10 * kMs);
    // Index of the pulse that opens each frame, used below to match a record with its source
    // frame.
    std::vector<int64_t> firstPulse;
    // A fixed seed gives the same pulse and gap lengths on every run; the unsigned arithmetic
    // wraps by definition.
    uint32_t seed = 7;
    for (const QString &f : frames) {
        firstPulse.push_back(int64_t(l.Pulses()));
        for (int k = 0; k < f.size(); ++k) {
            seed = seed * 1103515245u + 12345u;
            // The remainder is 0 to 40, so pulses last 80 to 120 us, both limits included.
            const uint64_t pulse = (80 + (seed >> 16) % 41) * kUs;
            // The remainder is 0 to 1000, giving gaps of 1 to 2 ms, below the 2.4 ms that would
            // close the frame. The last bit gets no gap because the idle stretch follows.
            const uint64_t gap = k + 1 < f.size() ? (1000 + (seed >> 8) % 1001) * kUs : 0;
            l.Bit(f[k] == '1', pulse, gap);
        }
        l.Idle(10 * kMs);
    }
    const auto records = Decode(l.ToCapture(), kRate);
    // Our frames: bits and first samples, parity verdicts.
    QStringList ours, verdicts;
    for (size_t i = 0; i < records.size(); ++i) {
        // The mask ignores the error flag and the parity bit, so a leading record counts whether
        // it passed or failed.
        if ((records[i].first & 0xFFF00000u) != 0x08000000u)
            continue;
        const int64_t start = records[i].second;
        // Finds the source frame by its start sample; a frame that begins anywhere else runs off
        // the list and fails the assertion.
        size_t f = 0;
        while (f < firstPulse.size() && l.PulseStart(size_t(firstPulse[f])) != start)
            ++f;
        ASSERT_LT(f, firstPulse.size()) << start;
        // The length comes from the source frame, since a data record does not tell how many bits
        // it holds.
        const int n = frames[int(f)].size();
        ours << QString("%1 %2").arg(start).arg(bitsOf(records, i, n));
        // Index of the trailing parity record, worked out as in bitsOf: i + 4 for 26 bits.
        const size_t last = i + 1 + size_t((n - 2 + 7) / 8);
        // 0x80000 is the parity error flag; the leading verdict comes first.
        verdicts << QString("%1 %2").arg(records[i].first & 0x80000 ? "err" : "ok").arg(records[last].first & 0x80000 ? "err" : "ok");
    }
    ASSERT_EQ(ours.size(), frames.size());

    // Sigrok reads the same samples from a raw file; the directory is removed when the test ends.
    QTemporaryDir dir;
    QFile raw(dir.filePath("lines.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(l.ToRaw());
    // Closed before sigrok runs, so that buffered bytes are on disk.
    raw.close();
    const SigrokResult result = RunSigrokDecoder(SigrokRawInput(raw.fileName(), kRate, 8), "wiegand:d0=0:d1=1", "wiegand=state");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QStringList theirs, theirBits;
    for (const SigrokAnnotation &a : result.annotations) {
        const QStringList w = a.text.split(' ');
        // Keeps the annotations of three words with "bits" in the middle; the third word is the
        // bit string.
        if (w.size() == 3 && w[1] == "bits") {
            theirs << QString("%1 %2").arg(a.start).arg(w[2]);
            theirBits << w[2];
        }
    }
    // Joined into one text, so a mismatch shows both lists whole.
    EXPECT_EQ(ours.join('\n').toStdString(), theirs.join('\n').toStdString());

    const jxtest::PythonRun run =
        jxtest::RunPython(QStringList{QStringLiteral(JX_SOURCE_DIR "/plugins/dec_wiegand/tests/wiegand_parity.py")} + theirBits);
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(verdicts.join('\n').toStdString(), QString::fromLatin1(run.out).trimmed().toStdString());
    // These four make sure the frames above still cover each combination of verdicts, which the
    // comparison alone would not notice.
    EXPECT_TRUE(verdicts.contains("ok ok"));
    EXPECT_TRUE(verdicts.contains("err ok"));
    EXPECT_TRUE(verdicts.contains("ok err"));
    EXPECT_TRUE(verdicts.contains("err err"));
}

TEST_F(WiegandDecodeTest, Labels)
{
    // Colours other than the defaults show that the labels read the settings.
    host.Cfg().dwSettings[1] = 0x52; // data 2, parity 5
    struct Row {
        uint32_t code;
        const char *text;
        int palette;
    };
    // The data code has byte index 3, which must not appear in the text. The last row has no kind
    // bit and gives an empty label in palette 0.
    for (const Row &row : {Row{0x08000000, "P(0): OK", 5}, Row{0x08080001, "P(1): Err", 14},
                           Row{0x04000001, "P(1): OK", 5}, Row{0x04080000, "P(0): Err", 14},
                           Row{0x10000312, "12", 2}, Row{kUnknown, "UNKNOWN", 14}, Row{0x00000005, "", 0}}) {
        const DecodeLabel l = host.Label(row.code);
        EXPECT_TRUE(l.has) << std::hex << row.code;
        EXPECT_EQ(l.text, row.text) << std::hex << row.code;
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(row.palette)) << std::hex << row.code;
        EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(row.palette)) << std::hex << row.code;
    }
    // Idle stretches supply text but report no label.
    const DecodeLabel idle = host.Label(kIdle);
    EXPECT_FALSE(idle.has);
    EXPECT_EQ(idle.text, "IDLE");
}

TEST_F(WiegandDecodeTest, ReportAndTheOutsideHostEntries)
{
    Lines l(1000000);
    QString eleven;
    // Eleven bytes of 80h. The first 44 bits hold six ones and the last 44 five, so both parity
    // bits are 0.
    for (int k = 0; k < 88; ++k)
        eleven += k % 8 == 0 ? '1' : '0';
    // The closing 50 us pulse is shorter than the 80 us limit and supplies the unknown stretch.
    l.Idle(3 * kMs)
        .Frame(Lines::Frame26(0x12, 0x3456))
        .Idle(3 * kMs)
        .Frame(Lines::WithParity(eleven), 100 * kUs, 300 * kUs)
        .Idle(3 * kMs)
        .Bit(1, 50 * kUs, 0)
        .Idle(3 * kMs);
    const Capture capture = l.ToCapture();
    const auto records = Decode(capture, 1000000);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns,
              (QStringList{"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "Even parity", "Odd parity", "Information"}));
    // One row for the short frame, two for the eleven bytes, one for the unknown stretch.
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells, (QStringList{"12", "34", "56", "", "", "", "", "", "0: OK", "0: OK", ""}));
    // The clock is that of the first data byte, so pulse 1 and not the parity pulse 0.
    EXPECT_EQ(t.rows[0].clock, l.PulseStart(1));
    // The leading result stands on the first line of a long frame and the trailing one on its
    // last.
    EXPECT_EQ(t.rows[1].cells, (QStringList{"80", "80", "80", "80", "80", "80", "80", "80", "0: OK", "", ""}));
    // The first frame used pulses 0 to 25 and pulse 26 is the leading parity.
    EXPECT_EQ(t.rows[1].clock, l.PulseStart(27));
    EXPECT_EQ(t.rows[2].cells, (QStringList{"80", "80", "80", "", "", "", "", "", "", "0: OK", ""}));
    // Past the first frame, the leading parity bit and the 64 data bits of the line before: pulse
    // 91.
    EXPECT_EQ(t.rows[2].clock, l.PulseStart(26 + 1 + 64));
    EXPECT_EQ(t.rows[3].cells, (QStringList{"", "", "", "", "", "", "", "", "", "", "unknown"}));
    EXPECT_EQ(t.rows[3].clock, l.PulseStart(l.Pulses() - 1));
    // An error's cell differs in colour from a pass.
    EXPECT_NE(t.rows[3].Code(10), t.rows[0].Code(10));

    // Static because a lambda converted to a function pointer cannot capture; it points at this
    // test's local capture and is valid only while the test runs.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The entries are called in the order start, decode, report, on one set of streams; the report
    // reads the records that the decode wrote there.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // Must match before the loop indexes both lists.
    ASSERT_EQ(streams.Codes().size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(streams.Codes()[i], records[i].first) << i;
        EXPECT_EQ(streams.Positions()[i], records[i].second) << i;
    }
    // Removes lines left by an earlier report.
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    // Detaches the collector once the report is complete.
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(viaStreams.ok);
    // Both routes must give the same rows; the count is checked first, as the loop indexes both
    // tables.
    ASSERT_EQ(viaStreams.rows.size(), t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, t.rows[i].cells) << i;
}
