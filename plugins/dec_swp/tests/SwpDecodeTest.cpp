// The SWP plug-in as a host runs it, on lines written from the physical and data-link layers:
// cell classes, stuffing, both start patterns, S2 pulses outside S1's high time, CRC verdicts
// (against Python's crcmod 'xmodem' and binascii.crc_hqx), long frames, a capture without S1
// edges; labels, the plug-in record, names, and the stream entries against Analysis.
#include "plugins/dec_swp/tests/SwpBus.h"
#include "plugins/dec_swp/tests/SwpHostFixture.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace SwpBus;

namespace {

constexpr uint32_t kMarker = 0x08000000, kS1Sof = 0x80000000, kS2Sof = 0x40000000, kEof = 0x10000000;

// The codes expected for one whole frame, from its start flag to the marker after its end flag.
// Byte numbers start at 1, so 0x12 as the first S1 byte gives 0x20000112; the number stops at 255
// because a larger one would spill into the kind bits above it.
std::vector<uint32_t> frameCodes(uint32_t sof, uint32_t kind, const std::vector<uint8_t> &bytes, bool crcOk)
{
    std::vector<uint32_t> codes{sof};
    for (size_t i = 0; i < bytes.size(); ++i)
        codes.push_back(kind + uint32_t(std::min<size_t>(i + 1, 255)) * 0x100 + bytes[i]);
    // The same bit is flipped as in Writer::FrameBits, so the expected CRC bytes are the ones sent
    // on the line, not the ones a receiver would calculate.
    const uint16_t crc = uint16_t(Crc(bytes) ^ (crcOk ? 0 : 0x0100));
    const uint32_t fail = crcOk ? 0 : 0x00800000;
    codes.push_back(0x04000100 + (crc >> 8) + fail);
    codes.push_back(0x04000000 + (crc & 0xFF) + fail);
    codes.push_back(kEof);
    codes.push_back(kMarker);
    return codes;
}

std::vector<uint32_t> join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

class SwpTest : public SwpHostFixture
{
};

TEST_F(SwpTest, CellAndFrameTable)
{
    // In the table below, the first kMarker is the decode start and the last one the decode end;
    // the marker after an end of frame comes from frameCodes.
    const std::vector<uint8_t> bytes{0x12, 0xF8, 0x3F};
    struct Case {
        const char *name;
        bool s2;
        std::function<void(Writer &)> write;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"75/25 and 25/75 cells make an S1 frame", false, [&](Writer &w) { w.S1Frame(bytes); },
         join({{kMarker}, frameCodes(kS1Sof, 0x20000000, bytes, true), {kMarker}})},
        {"stuffed 0s after five 1s are removed", false, [&](Writer &w) { w.S1Frame({0xFF, 0xFF, 0x7C}); },
         join({{kMarker}, frameCodes(kS1Sof, 0x20000000, {0xFF, 0xFF, 0x7C}, true), {kMarker}})},
        {"data bytes 0x7F and 0x7E carry a stuffed 0: they stay data", false,
         [&](Writer &w) { w.S1Frame({0x7F, 0x7E, 0x1F}); },
         join({{kMarker}, frameCodes(kS1Sof, 0x20000000, {0x7F, 0x7E, 0x1F}, true), {kMarker}})},
        {"an S2 frame", true, [&](Writer &w) { w.S2Frame(bytes); },
         join({{kMarker}, frameCodes(kS2Sof, 0x01000000, bytes, true), {kMarker}})},
        {"a wrong CRC still ends with EOF", false, [&](Writer &w) { w.S1Frame(bytes, true); },
         join({{kMarker}, frameCodes(kS1Sof, 0x20000000, bytes, false), {kMarker}})},
        {"a 50/50 cell drops the frame", false,
         [&](Writer &w) {
             // The last eight bits are the end flag, so the bit ten from the end is the last but
             // one before that flag, in the low CRC byte. The high CRC byte is complete by then
             // and is expected as S1 byte number 4, since without an end flag nothing marks it as
             // part of a CRC.
             const std::vector<int> bits = Writer::FrameBits(bytes, false);
             w.Cell(0);
             for (size_t i = 0; i < bits.size(); ++i)
                 if (i + 10 == bits.size()) // inside the CRC
                     w.Cell(1, 0, 50);
                 else
                     w.Cell(bits[i]);
             w.Idle(8);
         },
         {kMarker, kS1Sof, 0x20000112, 0x200002F8, 0x2000033F, 0x20000400u + (Crc(bytes) >> 8), kMarker}},
        {"a cell of 140 samples drops the frame", false,
         [&](Writer &w) {
             // The high time of 105 is 75 % of 140, a proper 1 by its share of the cell; the
             // length against the usual 100 samples is what makes this cell wrong.
             const std::vector<int> bits = Writer::FrameBits(bytes, false);
             w.Cell(0);
             for (size_t i = 0; i < bits.size(); ++i)
                 if (i + 10 == bits.size())
                     w.Cell(1, 0, 105, 140);
                 else
                     w.Cell(bits[i]);
             w.Idle(8);
         },
         {kMarker, kS1Sof, 0x20000112, 0x200002F8, 0x2000033F, 0x20000400u + (Crc(bytes) >> 8), kMarker}},
        {"an S2 pulse starting while S1 is low is a 0", true,
         [&](Writer &w) {
             // Bits 0 to 7 are the start flag and 8 to 15 the byte, with no stuffing before them,
             // so index 15 is the only 1 in 0x01. Read as a 0 it turns the byte into 0x00, while
             // the CRC sent is still that of 0x01: hence the error bit on both CRC codes.
             const std::vector<int> bits = Writer::FrameBits({0x01}, false);
             w.Cell(1, 1);
             // The frame's byte 0x01: its last bit, a 1, sent with an early pulse.
             for (size_t i = 0; i < bits.size(); ++i)
                 w.Cell(1, bits[i], 0, 0, i == 15);
             w.Idle(8);
         },
         {kMarker, kS2Sof, 0x01000100, 0x04800100u + (Crc({0x01}) >> 8), 0x04800000u + (Crc({0x01}) & 0xFFu), kEof,
          kMarker, kMarker}},
        {"an S2 pulse of a whole period is a 0", true,
         [&](Writer &w) {
             // A width of 100 is centred on the 75-sample high time, so the pulse runs from 12
             // samples before the cell's start to 88 after it. The neighbouring bits are 0, so no
             // other S2 pulse touches it.
             const std::vector<int> bits = Writer::FrameBits({0x01}, false);
             w.Cell(1, 1);
             for (size_t i = 0; i < bits.size(); ++i)
                 w.Cell(1, bits[i], 0, 0, false, i == 15 ? 100 : 0);
             w.Idle(8);
         },
         {kMarker, kS2Sof, 0x01000100, 0x04800100u + (Crc({0x01}) >> 8), 0x04800000u + (Crc({0x01}) & 0xFFu), kEof,
          kMarker, kMarker}},
    };
    for (const Case &c : cases) {
        // Set for each case because the host's block is shared by the whole table: an S1 case
        // after an S2 one would otherwise still decode S2.
        UseS2(c.s2);
        Writer w;
        w.Idle(12);
        c.write(w);
        const std::vector<Record> r = Decode(w.Finish());
        // The whole code list is compared, so an extra or missing marker fails a case just as a
        // wrong byte does.
        EXPECT_EQ(CodesOf(r), c.codes) << c.name << "\n" << Dump(r);
    }
}

TEST_F(SwpTest, StartPatternsAndPositions)
{
    Writer w;
    w.Idle(12);
    w.S1Frame({0x42});
    const std::vector<int64_t> cells = w.Cells();
    const std::vector<Record> r = Decode(w.Finish());
    ASSERT_GE(r.size(), 6u) << Dump(r);
    // The start flag's first bit is the cell after the leading 0.
    EXPECT_EQ(r[1].first, kS1Sof);
    EXPECT_EQ(r[1].second, cells[13]);
    // Cells 0 to 11 are idle, 12 is the leading 0 and 13 to 20 hold the start flag, so the first
    // bit of 0x42 is in cell 21: a byte is placed at the start of its first bit.
    EXPECT_EQ(r[2].second, cells[21]);
    EXPECT_EQ(r.back().second, m_capture.End() - 1);
}

TEST_F(SwpTest, LongFramesStayWhole)
{
    // 255 is the highest byte number a code can hold and the longest frame the decoder allows for;
    // the two CRC bytes and the end flag still have to follow it.
    for (size_t n : {200u, 255u}) {
        std::vector<uint8_t> bytes(n);
        // Because 7 is odd, no value repeats within 255 bytes, so a lost or shifted byte shows up
        // as a wrong value as well as a wrong number.
        for (size_t i = 0; i < n; ++i)
            bytes[i] = uint8_t(i * 7 + 3);
        Writer w;
        w.Idle(12);
        w.S1Frame(bytes);
        const std::vector<Record> r = Decode(w.Finish());
        EXPECT_EQ(CodesOf(r), join({{kMarker}, frameCodes(kS1Sof, 0x20000000, bytes, true), {kMarker}})) << n;
    }
}

TEST_F(SwpTest, NoS1EdgeStoresNothing)
{
    // Edges on S2 alone give no bit period, as that is measured between S1 rising edges; the
    // second capture has no edge at all. Both must return 0 elements.
    EXPECT_EQ(Run(Capture::FromLevels({{100, 1, true}, {200, 1, false}}, 1000), kRate), 0);
    EXPECT_EQ(Run(Capture::FromLevels({}, 1000), kRate), 0);
}

TEST_F(SwpTest, CrcVerdictsAgreeWithPython)
{
    // The fixed seed gives the same frames on each run, so a disagreement can be repeated.
    std::mt19937 rng(11);
    Writer w;
    w.Idle(12);
    QStringList frames;
    for (int f = 0; f < 24; ++f) {
        std::vector<uint8_t> bytes(1 + rng() % 40);
        for (uint8_t &b : bytes)
            b = uint8_t(rng());
        const bool wrong = rng() % 3 == 0;
        w.S1Frame(bytes, wrong);
        // The CRC as sent, wrong or not, is appended to the bytes; the script splits off the last
        // two and judges them against its own result.
        const uint16_t crc = uint16_t(Crc(bytes) ^ (wrong ? 0x0100 : 0));
        bytes.push_back(uint8_t(crc >> 8));
        bytes.push_back(uint8_t(crc));
        frames << QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex());
    }
    std::vector<int> ours;
    // The mask keeps the kind and the first-CRC-byte bit but leaves out the error bit, so
    // 0x040001AB and 0x048001AB both match. That yields one verdict for each checked frame, in the
    // order sent.
    for (const Record &r : Decode(w.Finish()))
        if ((r.first & 0xFF000100u) == 0x04000100u)
            ours.push_back(r.first & 0x00800000u ? 0 : 1);
    const jxtest::PythonRun run = jxtest::RunPython(
        QStringList{"-c",
                    "import sys, binascii, crcmod.predefined\n"
                    "f = crcmod.predefined.mkCrcFun('xmodem')\n"
                    "for h in sys.argv[1:]:\n"
                    "    d = bytes.fromhex(h)\n"
                    "    sent = d[-2] << 8 | d[-1]\n"
                    "    assert f(d[:-2]) == binascii.crc_hqx(d[:-2], 0)\n"
                    "    print(1 if f(d[:-2]) == sent else 0)\n"} +
        frames);
    // A script that stops, for instance because its two CRC functions disagree, must end the test
    // here, before its output is read as verdicts.
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    std::vector<int> theirs;
    for (const QByteArray &line : run.out.trimmed().split('\n'))
        theirs.push_back(line.toInt());
    // Comparing whole lists also catches a frame the decoder dropped, since the lengths then
    // differ.
    EXPECT_EQ(ours, theirs);
}

TEST_F(SwpTest, LabelsAndColours)
{
    // The colour indexes are the word's hex digits: 3 for the flags, A (10) for data bytes and 5
    // for the CRC. The 14 of a failed CRC is not among them.
    host.Cfg().dwSettings[1] = 0x5A3;
    struct Case {
        uint32_t code;
        const char *text;
        int colour;
    } cases[] = {
        {0x20000512, "Data: 12", 10}, {0x01000133, "Data: 33", 10},    {kS1Sof, "S1_SOF", 3},
        {kS2Sof, "S2_SOF", 3},        {kEof, "EOF", 3},                {0x040001AB, "CRC16: AB", 5},
        {0x048000CD, "CRC16_Err: CD", 14},
    };
    for (const Case &c : cases) {
        const DecodeLabel l = host.Label(c.code);
        EXPECT_EQ(l.text.toStdString(), c.text);
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(l.fillColor, CColorPicker::GetColor(c.colour)) << c.text;
    }
    const DecodeLabel m = host.Label(kMarker);
    EXPECT_EQ(m.text, QStringLiteral("unknown"));
    EXPECT_EQ(m.style, 0u);
}

TEST_F(SwpTest, PluginRecordDefaultsNamesAndColumns)
{
    _JXPLUGIN info{};
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SWP");
    // The identity field is read as five column widths. They are 0 now and expected to be filled
    // in place by the decode below, so info has to stay alive until then.
    const int32_t *widths = reinterpret_cast<const int32_t *>(info.u64Identity);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(widths[i], 0) << i;
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 3);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.dwSettings[1], 0x210u);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    Writer w;
    w.Idle(12);
    w.S1Frame({1});
    ASSERT_GT(Run(w.Finish(), kRate), 0);
    const int32_t expected[5] = {50, 500, 100, 500, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(widths[i], expected[i]) << i;
    EXPECT_EQ(host.Cfg().iProgress, 1000);
    // Changed after the decode, as these numbers are here just for the names, which join the
    // capture channel and the signal.
    host.Cfg().iChannelMap[0] = 2;
    host.Cfg().iChannelMap[1] = 6;
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("2 S1"));
    EXPECT_EQ(host.ChannelName(1), QStringLiteral("6 S2"));
    EXPECT_EQ(host.ReportColumns(), QStringLiteral("Clock,Type,Payload,CRC16,Information"));
}

TEST_F(SwpTest, StreamsGiveAnalysisRecords)
{
    UseS2(true);
    Writer w;
    w.Idle(12);
    w.S1Frame({0x19, 0x02, 0x01});
    w.S2Frame({0xE6});
    const std::vector<Record> records = Decode(w.Finish());
    // The S1 frame accounts for eight records and the start and end markers for two, so more than
    // ten means that something of the S2 frame was decoded too; all of it makes sixteen.
    ASSERT_GT(records.size(), 10u);
    // Has to follow Decode: it takes the range end from m_capture and serves that same capture to
    // the stream entries.
    ServeOutside();
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), CodesOf(records));
    std::vector<int64_t> positions;
    for (const Record &r : records)
        positions.push_back(r.second);
    EXPECT_EQ(streams.Positions(), positions);
}
