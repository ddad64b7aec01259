// The UFCS plug-in loaded from build/plugin/x64 on generated Tx/Rx lines: the frame records of
// the assembler, the labels and the shell's answers.
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <functional>

using namespace UfcsTest;

namespace {

class UfcsDecodeTest : public PluginHostFixture
{
protected:
    UfcsDecodeTest() : PluginHostFixture("dec_ufcs", kRate) {}

    // The published records as (kind, byte) with IDLE as 0.
    static std::vector<uint32_t> Kinds(const std::vector<Record> &records)
    {
        std::vector<uint32_t> kinds;
        for (const Record &r : records)
            kinds.push_back(r.first >> 24);
        return kinds;
    }
    static std::vector<uint32_t> Bytes(const std::vector<Record> &records)
    {
        std::vector<uint32_t> bytes;
        // IDLE has a zero top byte and the other roles each set a bit there, so this comparison
        // leaves out IDLE alone.
        for (const Record &r : records)
            if (r.first > 0xFFFFFF)
                bytes.push_back(r.first & 0xFF);
        return bytes;
    }
};

// IDLE 0x00, SYNC 0x80, header 0x40, control 0x20, data 0x10, vendor 0x08, other 0x04, CRC 0x02.
const std::vector<uint32_t> kControlFrame = {0x00, 0x80, 0x40, 0x40, 0x20, 0x02};

// A frame's kinds start with the IDLE of its own start mark, so n copies need just one more entry,
// the closing IDLE: two control frames give 6 + 6 + 1 = 13 kinds.
std::vector<uint32_t> times(const std::vector<uint32_t> &a, int n, uint32_t tail)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.insert(out.end(), a.begin(), a.end());
    out.push_back(tail);
    return out;
}

// Each case builds its lines, decodes them with detected parameters and compares the record kinds.
// An empty `bytes` means that the byte values are not compared for that case.
TEST_F(UfcsDecodeTest, FramesOfTheLineDecoderCases)
{
    struct Case {
        const char *name;
        std::function<Lines()> make;
        std::vector<uint32_t> kinds;
        std::vector<uint32_t> bytes;
        uint64_t rate = kRate;
    };
    const std::vector<uint32_t> accept = Control(0x13);
    const std::vector<Case> cases = {
        {"two control frames 1 ms apart",
         [&] {
             Lines l;
             AddFrame(l.tx, accept, 20);
             AddFrame(l.tx, Control(0x05), BitsOf(0.001));
             return l;
         },
         times(kControlFrame, 2, 0x00), {}},
        {"a byte 400 us after the last stays in the frame",
         [&] {
             Lines l;
             AddFrame(l.tx, std::vector<uint32_t>(accept.begin(), accept.end() - 1), 20);
             // The gap is measured between character positions: 400 us plus one character of about
             // 87 us at 115200 gives about 487 us, just under the limit, so this byte is still the
             // CRC of the same frame.
             l.tx.Add({accept.back(), BitsOf(0.0004)});
             return l;
         },
         times(kControlFrame, 1, 0x00), accept},
        {"a low stop bit is accepted",
         [&] {
             Lines l;
             // The third byte gets the low stop bit. The idle bit in front of each following byte
             // returns the line to its resting level, without which the next start bit would have
             // no edge.
             for (size_t i = 0; i < accept.size(); ++i)
                 l.tx.Add({accept[i], i ? 1.0 : 20.0, false, i == 2});
             // 40 idle bits are about 347 us, so 0x55 joins the frame and, being last, takes the
             // CRC role. The message's own checksum becomes an "other" byte, hence 0x04 before
             // 0x02.
             l.tx.Add({0x55, 40});
             return l;
         },
         {0x00, 0x80, 0x40, 0x40, 0x20, 0x04, 0x02, 0x00}, {}},
        {"inverted polarity",
         [&] {
             Lines l(kBaud, false);
             AddFrame(l.tx, accept, 20);
             return l;
         },
         times(kControlFrame, 1, 0x00), accept},
        {"1 Mbit/s",
         [&] {
             Lines l(1000000);
             AddFrame(l.tx, accept, 20);
             AddFrame(l.tx, DataMessage(0x08, {0x01, 0xF4}), BitsOf(0.001, 1000000));
             return l;
         },
         {0x00, 0x80, 0x40, 0x40, 0x20, 0x02, 0x00, 0x80, 0x40, 0x40, 0x10, 0x10, 0x10, 0x10, 0x02, 0x00}, {}},
        {"2 GS/s",
         [&] {
             // The gap limit scales with the sample rate: 500 us are 1,000,000 samples here.
             Lines l(kBaud, true, 2000000000);
             AddFrame(l.tx, accept, 20);
             return l;
         },
         times(kControlFrame, 1, 0x00), accept, 2000000000},
        {"vendor message",
         [&] {
             Lines l;
             // Two ID bytes, the length and one payload byte make the four vendor kinds.
             AddFrame(l.tx, Vendor(0x1234, {0x42}), 20);
             return l;
         },
         {0x00, 0x80, 0x40, 0x40, 0x08, 0x08, 0x08, 0x08, 0x02, 0x00}, {}},
        {"bytes before the sync byte give IDLE only",
         [&] {
             Lines l;
             // Each stray byte's start mark finds an empty buffer and writes IDLE, and so does the
             // sync byte's: three in a row.
             l.tx.AddBytes({0x11, 0x22}, 3);
             AddFrame(l.tx, accept, BitsOf(0.001));
             return l;
         },
         {0x00, 0x00, 0x00, 0x80, 0x40, 0x40, 0x20, 0x02, 0x00}, {}},
    };
    for (const Case &c : cases) {
        const Lines lines = c.make();
        const auto records = Decode(lines.Build(), c.rate);
        EXPECT_EQ(Kinds(records), c.kinds) << c.name;
        if (!c.bytes.empty()) {
            EXPECT_EQ(Bytes(records), c.bytes) << c.name;
        }
    }
}

// A frame's records are held until the next mark closes it, yet positions stay in order because
// the bytes lie before that mark. Two control frames give 1 + 5 + 1 + 5 + 1 = 13 records, with
// IDLE at 0, 6 and 12.
TEST_F(UfcsDecodeTest, FramesAreWrittenWhenTheNextFrameStarts)
{
    Lines l;
    AddFrame(l.tx, Control(0x13), 20);
    AddFrame(l.tx, Control(0x05), BitsOf(0.001));
    const auto records = Decode(l.Build());
    ASSERT_EQ(records.size(), 13u);
    EXPECT_EQ(records[0].second, l.tx.StartOf(0)) << "IDLE at the first sync byte's start edge";
    EXPECT_EQ(records[6].second, l.tx.StartOf(5)) << "IDLE at the second sync byte's start edge";
    EXPECT_EQ(records[12].second, l.Build().End()) << "the closing IDLE at the range end";
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_LE(records[i - 1].second, records[i].second) << i;
    // Each byte sits at its frame end, 9.8 bit times of 0.9984 x rate / baud after its start edge.
    const double r = 0.9984 * double(kRate) / kBaud;
    EXPECT_NEAR(double(records[1].second), double(l.tx.StartOf(0)) + 9.8 * r, 0.05 * r);
}

// The header byte 0x09 makes the message data, so the entry at 510 has the index 510 - 3 = 507.
// The byte at 511 is the last that fits and becomes the CRC whatever it holds.
TEST_F(UfcsDecodeTest, AFrameOfSixHundredBytesIsCutAfter512)
{
    Lines l;
    std::vector<uint32_t> payload(597);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint32_t(i % 100); // never the sync byte
    std::vector<uint32_t> bytes{0xAA, 0x22, 0x09};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    AddFrame(l.tx, bytes, 20);
    const auto records = Decode(l.Build());
    std::vector<Record> frame;
    for (const Record &r : records)
        if (r.first > 0xFFFFFF)
            frame.push_back(r);
    ASSERT_EQ(frame.size(), 512u);
    EXPECT_EQ(frame[511].first, Ufcs::kCrc | bytes[511]);
    EXPECT_EQ(frame[510].first, Ufcs::kData | 507u << 8 | bytes[510]);
    // The bytes after the cut start over and are dropped: IDLE at each start edge, and at the
    // range end both the line's turn there and the end mark close nothing (two IDLEs).
    EXPECT_EQ(records.size(), 1 + 512 + 1 + (600 - 513) + 2);
}

TEST_F(UfcsDecodeTest, ABitRateChangedAfterALongGapIsMeasuredAgain)
{
    // 115200 on both lines, then 600 us of quiet and 57600: the second frame's bits are read at
    // the new width.
    const double first = kBaud, second = kBaud / 2;
    Lines l(first);
    AddFrame(l.tx, Control(0x13), 20);
    AddFrame(l.rx, Control(0x03), 30);
    const double elapsed = double(l.tx.Position()) / double(kRate);
    // The generator takes its start in its own bits, so the time already used plus 600 us is
    // converted with the slower rate; 600 us alone are 34.56 bits at 57600.
    UartLineGenerator slow(Format(second), 0, (elapsed + 0.0006) * second);
    AddFrame(slow, DataMessage(0x08, {0x01, 0xF4}), 0);
    std::vector<LevelChange> more = l.RxChanges(0);
    more.insert(more.end(), slow.Changes().begin(), slow.Changes().end());
    // The line already rests high here. The entry adds no edge and stands for 40 slow bits of
    // quiet, about 694 us, after the last character.
    more.push_back({slow.Position() + int64_t(40 * double(kRate) / second), 0, true});
    const auto records = Decode(l.tx.Build(0, more));
    EXPECT_EQ(Bytes(records), (std::vector<uint32_t>{0xAA, 0x22, 0x08, 0x13, Control(0x13).back(), 0xAA, 0x24,
                                                      0x09, 0x08, 0x02, 0x01, 0xF4,
                                                      DataMessage(0x08, {0x01, 0xF4}).back()}));
}

TEST_F(UfcsDecodeTest, ASamplingInstantExactlyOnAChangeIsTakenAtTheNextChange)
{
    // Fixed line parameters: 499200 bit/s at 50 MS/s is a bit of exactly 100 samples. After a
    // sync byte at 1000, a byte starts at 2100: its first data bit's instant is 2250.
    host.Cfg().wDecoderFlags = Ufcs::kFixedLine;
    // The sampler's bit is 0.9984 x 50,000,000 / 499,200 = 100 samples, which puts the sampling
    // instants on whole positions.
    host.Cfg().dwSettings[0] = 499200;
    auto capture = [](int64_t rise) {
        std::vector<LevelChange> c{{0, 0, true}, {1000, 0, false}};
        for (int k = 0; k < 8; ++k)
            c.push_back({1100 + 100 * k, 0, ((0xAA >> k) & 1) != 0});
        c.push_back({1900, 0, true});
        c.push_back({2100, 0, false});
        // The first data bit spans 2200 to 2300 and is sampled at 2250. A rise at 2249 or 2250 is
        // read as 1; at 2251 the instant has already passed at the low level and gives 0.
        c.push_back({rise, 0, true});
        c.push_back({2300, 0, false});
        c.push_back({3200, 0, true});
        return Capture::FromLevels(c, 10000);
    };
    struct Case {
        int64_t rise;
        uint32_t value;
    };
    for (const Case &c : {Case{2249, 1}, Case{2250, 1}, Case{2251, 0}}) {
        const auto records = Decode(capture(c.rise));
        // The records are IDLE, SYNC, one header byte and the closing IDLE. A frame of two entries
        // gets no CRC role, so the header byte keeps its code.
        ASSERT_EQ(records.size(), 4u) << c.rise;
        EXPECT_EQ(records[2].first, Ufcs::kHeader | 1u << 8 | c.value) << c.rise;
    }
}

TEST_F(UfcsDecodeTest, EmptyRangesRateZeroAndALonePulseGiveNoFrames)
{
    Lines l;
    AddFrame(l.tx, Control(0x13), 20);
    const Capture capture = l.Build();
    host.Cfg().i64Marks[2] = 5000; // cursor A
    // The start choice and the end choice, four bits each, both name cursor A, so the range is
    // empty.
    host.Cfg().dwSettings[0] = 2 | 2 << 4;
    EXPECT_EQ(Run(capture, kRate), 0) << "start and end on one marker";
    host.Cfg().dwSettings[0] = 0;
    EXPECT_EQ(Run(capture, 0), 0) << "rate 0";
    EXPECT_EQ(Run(Capture(), kRate), 0) << "empty capture";
    // 434 samples are one bit at 115200 and 50 MS/s. Input 0 has just two changes, below the three
    // that detection needs, so no format is found; the pass may still write IDLE.
    std::vector<LevelChange> pulse{{0, 0, true}, {0, 1, true}, {1000, 0, false}, {1434, 0, true}};
    for (const Record &r : Decode(Capture::FromLevels(pulse, 20000)))
        EXPECT_EQ(r.first, Ufcs::kIdle);
}

// Decodes from each start twice, with the bit rate given and with it detected, then checks the
// detected result against the frames sent and against a separate Python model.
TEST_F(UfcsDecodeTest, ARangeBeginningInsideACharacterDecodesAsWithFixedLineParameters)
{
    const Lines l = PackedLine();
    const Capture capture = l.Build();
    const std::vector<std::vector<uint32_t>> frames = PackedFrames();
    QTemporaryFile raw;
    ASSERT_TRUE(raw.open());
    const std::vector<uint8_t> rawBytes = l.Raw();
    raw.write(reinterpret_cast<const char *>(rawBytes.data()), qint64(rawBytes.size()));
    // Closing writes the data out for the script to read; the file itself lasts until `raw` goes
    // out of scope.
    raw.close();
    for (const InsideCharacter &c : InsideCharacterStarts()) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " + " << c.offset);
        // Cursor A to the capture end. With fixed parameters the bit rate shares the range's
        // bits of the settings word: 999938 bit/s, cursor A.
        host.Cfg().i64Marks[2] = l.tx.StartOf(c.character) + c.offset;
        host.Cfg().wDecoderFlags = Ufcs::kFixedLine;
        host.Cfg().dwSettings[0] = (1000000u & ~0xFFu) | 2u;
        const auto fixed = Decode(capture);
        host.Cfg().wDecoderFlags = 0;
        host.Cfg().dwSettings[0] = 2u;
        const auto detected = Decode(capture);
        ASSERT_EQ(detected.size(), fixed.size());
        for (size_t i = 0; i < detected.size(); ++i) {
            EXPECT_EQ(detected[i].first, fixed[i].first) << i;
            // Roles and bytes must match exactly, but positions depend on the bit width, and the
            // two runs need not use quite the same one, so two samples are allowed.
            EXPECT_NEAR(double(detected[i].second), double(fixed[i].second), 2.0) << i;
        }
        // The characters before the next sync byte give IDLE only; from it on the bytes of the
        // frames that follow (with no 500 us gap between them, one frame).
        std::vector<uint32_t> expected;
        for (size_t f = c.firstFrame; f < frames.size(); ++f)
            expected.insert(expected.end(), frames[f].begin(), frames[f].end());
        EXPECT_EQ(Bytes(detected), expected);
        // The Python model's records: the line read from its first sample, the characters that
        // start inside the range, their frames and roles.
        std::vector<uint32_t> ours;
        for (const Record &r : detected)
            if (r.first != Ufcs::kIdle)
                ours.push_back(r.first);
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_ufcs/tests/ufcs_model.py",
            {raw.fileName(), QString::number(host.Cfg().i64Marks[2]), QString::number(kRate), "1000000"});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<uint32_t> model;
        // The script prints one record code per line in hexadecimal, in the layout of the
        // decoder's own codes and without IDLE.
        for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts))
            model.push_back(line.toUInt(nullptr, 16));
        EXPECT_EQ(ours, model);
    }
}

TEST_F(UfcsDecodeTest, TheWaveformLineIsInputZero)
{
    Lines l;
    AddFrame(l.tx, Control(0x13), 20);
    AddFrame(l.rx, Control(0x03), 200);
    const Capture capture = l.Build();
    EXPECT_EQ(Bytes(Decode(capture))[3], 0x13u);
    // "Waveform Decode" Rx: input 0 is the Rx line's channel.
    host.Cfg().dwSettings[0] = Ufcs::kRxShown;
    // The test exchanges the channels itself: the published records follow the input number, not
    // the line's name.
    host.Cfg().iChannelMap[0] = 1;
    host.Cfg().iChannelMap[1] = 0;
    EXPECT_EQ(Bytes(Decode(capture))[3], 0x03u);
}

TEST_F(UfcsDecodeTest, LabelsAreShortTextsInWhite)
{
    struct Case {
        uint32_t code;
        const char *text;
    };
    // A code holds its role in the top byte, an index from bit 8 and the value in the low byte.
    // After the header the index counts message bytes, so one payload name has several indices: D0
    // is index 3 in a vendor message but 1 in a control message, and index 3 in a data message is
    // D1.
    const Case cases[] = {{0x40000105, "Header[15:8]:05"},   {0x40000209, "Header[7:0]:09"},
                          {0x20000013, "Control CMDAccept:13"}, {0x10000108, "Len:8"},
                          {0x10000342, "D1:42"},              {0x08000201, "Len:1"},
                          {0x08000112, "VendorID:12"},        {0x08000307, "D0:07"},
                          {0x800000AA, "SYNC"},               {0x02000033, "CRC:33"},
                          {0x04000409, "R4:09"},              {0x20000105, "D0:05"},
                          {0x10000012, "DataMsg CMD:12"}};
    host.Cfg().dwSettings[2] = 0x5A; // report colours do not reach the labels
    for (const Case &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, QString(c.text)) << std::hex << c.code;
        EXPECT_EQ(host.Cfg().dwLabelFillColor, 0xFFFFFFu) << c.text;
        EXPECT_EQ(host.Cfg().dwLabelTextColor, 0x000000u) << c.text;
        EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    }
    EXPECT_EQ(host.Label(0).text, QString("IDLE"));
}

TEST_F(UfcsDecodeTest, ShellAnswers)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "UFCS");
    EXPECT_EQ(host.DisplayName(), "UFCS");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.Flags(), 0x4000009Cu);
    // u64Identity carries the address of the eight column widths. The array is live: the same
    // pointer shows zeros before the first decode and the filled-in widths after it.
    const auto *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(widths[i], 0) << "before the first decode, column " << i;
    Lines lines;
    AddFrame(lines.tx, Control(0x13), 20);
    Run(lines.Build(), kRate);
    const int32_t expected[8] = {35, 280, 280, 150, 280, 50, 280, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
    host.Cfg().iChannelMap[0] = 5;
    EXPECT_EQ(host.ChannelName(0), QString("5 Tx"));
    EXPECT_EQ(host.ChannelName(1), QString("1 Rx"));
    // The flag swaps the Tx and Rx names only; each input keeps its channel number, 5 and 1.
    host.Cfg().dwSettings[0] = Ufcs::kRxShown;
    EXPECT_EQ(host.ChannelName(0), QString("5 Rx"));
    EXPECT_EQ(host.ChannelName(1), QString("1 Tx"));
    EXPECT_EQ(host.ReportColumns(), QString("Clock,State,Header Info,CMD/DataMsg/Vendor,No,Data,CRC,Information"));
    // The defaults have to undo what this test changed, the channel map and the settings word,
    // hence the checks for 0.
    ASSERT_TRUE(host.DefaultSettings());
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 0u);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[2], 0x32u);
    EXPECT_EQ(cfg.dwInputCount, 2u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

} // namespace
