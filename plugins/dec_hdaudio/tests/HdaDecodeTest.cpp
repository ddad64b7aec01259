// Generated HD Audio link traffic decoded by the plug-in as a host loads it: the records against
// what the generator put on the link (frame syncs, stream tags, SDO commands, SDI responses and
// stream packets, one to four lines), the labels, the exports' fixed answers, the report through
// the Python reader, and the host's stop word, data check and channel guard.
#include "plugins/dec_hdaudio/tests/HdaLinkGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HdaGen::Link;

constexpr uint64_t kRate = 100000000;

// Tests that do not call Configure run on the defaults the fixture wrote: SDI, one data line and
// no RST#.
class HdaTest : public PluginHostFixture
{
protected:
    HdaTest() : PluginHostFixture("dec_hdaudio", kRate) {}

    // The direction, the data-line code and RST#, channels as the generator lays them out.
    void Configure(bool sdo, int code = 0, bool rst = false)
    {
        _PLUGINCFG &cfg = host.Cfg();
        // Bit 0 is set in all cases, bit 1 selects SDO, bits 2 and 3 hold the line code and bit 4
        // says that RST# is present. SDO on one line with RST# gives 1 + 2 + 0x10 = 0x13.
        cfg.wDecoderFlags = uint16_t(1 | (sdo ? 2 : 0) | code << 2 | (rst ? 0x10 : 0));
        int next = 0;
        cfg.iChannelMap[next++] = HdaGen::kSync;
        cfg.iChannelMap[next++] = HdaGen::kBclk;
        if (rst)
            cfg.iChannelMap[next++] = HdaGen::kRst;
        // Code 3 counts as four lines, as code 2 does.
        const int lines = code == 0 ? 1 : code == 1 ? 2 : 4;
        for (int i = 0; i < lines; ++i)
            cfg.iChannelMap[next++] = HdaGen::kData0 + i;
        // The channels are packed without gaps, so the running index is also the input count: 3
        // for SYNC, BCLK and one data line, 7 with RST# and four lines.
        cfg.dwInputCount = uint32_t(next);
    }
};

// One generated scenario. The builder is a plain function pointer, so its lambda cannot capture
// anything. The name becomes part of the test's name and so must be unique and free of blanks.
struct LinkCase {
    const char *name;
    bool sdo;
    int code; // data-line code
    bool rst;
    void (*build)(Link &l);
};

class HdaLinkTest : public HdaTest, public ::testing::WithParamInterface<LinkCase>
{
};

// The link is built with the same direction and line count as the configuration, and the generator
// supplies the expected records along with the traffic, so a scenario needs no list of its own.
TEST_P(HdaLinkTest, RecordsAreWhatTheGeneratorPutOnTheLink)
{
    const LinkCase &c = GetParam();
    Configure(c.sdo, c.code, c.rst);
    const int lines = c.code == 0 ? 1 : c.code == 1 ? 2 : 4;
    Link l(c.sdo, lines);
    c.build(l);
    EXPECT_EQ(Decode(l.Build()), l.Records());
    // Codes and positions are separate stores read by the same index; a record that reached only
    // one of them would shift all those after it.
    EXPECT_EQ(host.Codes().size(), host.Positions().size());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HdaLinkTest,
    ::testing::Values(
        LinkCase{"getParameter", true, 0, false,
                 [](Link &l) {
                     l.Idle(5);
                     l.FrameSync();
                     // A 12-bit verb has an 8-bit payload. With 8 reserved bits, a 4-bit CAd and
                     // an 8-bit NID that makes 8 + 4 + 8 + 12 + 8 = 40 bits.
                     l.Command(1, 0x01, 0xF00, 0x00);
                 }},
        LinkCase{"fourBitVerb", true, 0, false,
                 [](Link &l) {
                     l.Idle(3);
                     l.FrameSync();
                     // A 4-bit verb takes a 16-bit payload, 20 bits together like 12 + 8, so the
                     // command is again 40 bits long. The reader has to tell the two forms apart
                     // from the verb itself.
                     l.Command(2, 0x14, 0x3, 0xB035);
                 }},
        LinkCase{"commandsAndSamples", true, 0, true,
                 [](Link &l) {
                     l.Idle(4);
                     l.FrameSync();
                     l.Command(0xF, 0xFF, 0x705, 0x03, 0xA5);
                     // On SDO no length precedes the samples; bytes are read on after the command
                     // until SYNC brings something new.
                     l.Samples({1, 2, 0xFE});
                     l.FrameSync();
                     l.Command(0, 0x7F, 0x7AB, 0x80);
                 }},
        LinkCase{"streamTagAfterFrameSync", true, 0, false,
                 [](Link &l) {
                     l.Idle(2);
                     l.FrameSync();
                     l.Command(3, 0x20, 0xA, 0x4011);
                     l.Samples({0x55});
                     // The tag is carried on SYNC, not on the data line, and makes the reader
                     // start a new sample byte after it.
                     l.StreamTag(5);
                     l.Samples({0xC3, 0x3C});
                 }},
        LinkCase{"streamTagsBeforeAnyFrameSync", true, 0, false,
                 [](Link &l) {
                     l.Idle(3);
                     l.StreamTag(0xA);
                     l.Idle(20);
                     l.StreamTag(0x1);
                     l.Idle(9);
                 }},
        LinkCase{"sevenSyncEdgesAreNoFrameSync", true, 0, false,
                 [](Link &l) {
                     l.Idle(3);
                     // No frame sync; the pulse's last three high edges and the low ones after
                     // them read as the pattern 1110 0000, a stream tag 0.
                     l.Expect(0x000E0001u, 3 + 4);
                     // Edges 0 to 2 are idle and 3 to 9 are high. The pattern 1110 therefore
                     // covers edges 7 to 10, which puts its record at 3 + 4, and the four low tag
                     // bits start at edge 11, which is 3 + 8.
                     l.Expect(0x00000002u, 3 + 8);
                     l.SyncPulse(7);
                     // Longer than a 40-bit command, so a frame sync recognised by mistake would
                     // show up as extra command records.
                     l.Idle(60);
                 }},
        LinkCase{"response", false, 0, false,
                 [](Link &l) {
                     l.Idle(6);
                     l.FrameSync();
                     l.Response(true, false, 0x12345678);
                 }},
        LinkCase{"responseAndPacket", false, 0, true,
                 [](Link &l) {
                     l.Idle(2);
                     l.FrameSync();
                     l.Response(true, true, 0xFFFF0001, 2);
                     // The length must match the number of sample bytes sent: the reader counts
                     // them down to find where the next packet's stream tag begins.
                     l.PacketHeader(0x3, 2);
                     l.Samples({0x11, 0x22});
                     l.PacketHeader(0x4, 1);
                     l.Samples({0x99});
                     l.FrameSync();
                     l.Response(false, false, 0x0);
                 }},
        LinkCase{"lengthZeroReadsSamplesToTheFrameSync", false, 0, false,
                 [](Link &l) {
                     l.FrameSync();
                     l.Response(true, false, 0xCAFE);
                     // With length 0 there is no count to run down, so all five bytes below are
                     // samples, and the second frame sync is what brings the reader back to a
                     // response.
                     l.PacketHeader(0x2, 0);
                     l.Samples({1, 2, 3, 4, 5});
                     l.FrameSync();
                     l.Response(true, false, 0xBEEF);
                 }},
        LinkCase{"sdiIgnoresTheStreamTagPattern", false, 0, false,
                 [](Link &l) {
                     l.Idle(2);
                     // 0xE5 is 1110 0101, which on an SDO link would be stream tag 5. The SDI
                     // reader does not take tags from SYNC, so no record may come from it.
                     l.SyncPattern(0xE5);
                     l.Idle(4);
                     l.FrameSync();
                     l.Response(true, false, 0x1);
                 }},
        LinkCase{"twoLinesGiveFrameSyncsOnly", false, 1, false,
                 [](Link &l) {
                     l.FrameSync();
                     // The data lines carry set bits on purpose: if fields were read with more
                     // than one line, they would appear as records next to the two frame syncs.
                     l.Bits(0xFFFFFFFF, 40);
                     l.FrameSync();
                     l.Bits(0x12345, 40);
                 }},
        LinkCase{"fourLinesGiveFrameSyncsOnly", false, 2, true,
                 [](Link &l) {
                     l.FrameSync();
                     l.Bits(0xFFFFFFFF, 64);
                     l.FrameSync();
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HdaTest, EightSyncEdgesGiveOneFrameSyncAtTheFirstAndTheCommandStartsAfterTheEighth)
{
    Configure(true);
    Link l(true);
    l.Idle(4);
    // The number of edges so far is also the index of the next one, here the first edge of the
    // sync pulse.
    const size_t first = l.Edges();
    l.FrameSync(0x7F); // data high at the first seven edges: before the first sync, no field is read
    l.Command(1, 1, 0xF00, 0);
    const std::vector<Record> got = Decode(l.Build());
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], Record(0x00FF0000u, l.EdgeAt(first)));
    // The pulse takes edges first to first + 7, so the command's reserved field, code 7 with value
    // 0, begins at first + 8.
    EXPECT_EQ(got[1], Record(0x00000007u, l.EdgeAt(first + 8)));
    EXPECT_EQ(got, l.Records());
}

// A frame sync is known only at its eighth high edge. Until then the SDO reader goes on taking
// bits for the old frame, and those bits can complete a sample byte.
TEST_F(HdaTest, TheDataBitsOfASyncPulsesFirstSevenEdgesBelongToTheFrameBefore)
{
    Configure(true);
    Link l(true);
    l.FrameSync();
    l.Command(1, 2, 0xF00, 0x04);
    // One bit, then the next frame sync's first seven edges: together one Sample byte.
    const size_t at = l.NextDataEdge();
    l.Bits(1, 1);
    // The single 1 followed by the seven bits of 0x55 is 1101 0101, or D5, under code 15, Sample.
    // Its position is that of the single bit, which is why the edge was noted before the bit was
    // added.
    l.Expect(0x00D50000u | 15u, at); // 1 then 1010101
    l.FrameSync(0x55);
    l.Command(0, 3, 0x3, 0x1234);
    EXPECT_EQ(Decode(l.Build()), l.Records());
}

TEST_F(HdaTest, DataLineCodeThreeReadsAsFourLines)
{
    Configure(false, 3);
    // SYNC, BCLK and four data lines make six inputs.
    host.Cfg().dwInputCount = 6;
    Link l(false, 4);
    l.FrameSync();
    l.Bits(0xFFFF, 16);
    l.FrameSync();
    EXPECT_EQ(Decode(l.Build()), l.Records());
}

TEST_F(HdaTest, DefaultSettingsThenAnalysisDecodesSdiOnChannelTwoFromSampleOne)
{
    // The fixture wrote the defaults: SYNC 0, BCLK 1, SDI 2, buffer head to tail.
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x87654321);
    EXPECT_EQ(Decode(l.Build()), l.Records());
    // A frame sync whose first edge is at sample 0 is not in the range: it starts at sample 1.
    Link early(false, 1, 2);
    early.Idle(0);
    const Capture c = early.Build();
    EXPECT_EQ(Run(c, kRate), 0);
}

TEST_F(HdaTest, AStopWordSetBeforeTheCallStaysSetAndNothingIsPublished)
{
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x1);
    // Shows that this capture does decode, so the 0 further down can only come from the stop word.
    ASSERT_GT(Run(l.Build(), kRate), 0);
    _PLUGINCFG &cfg = host.Cfg();
    // The successful run above may have left its stores here. Clearing both pointers lets the
    // checks below show that the stopped call put nothing in their place.
    cfg.pCodes = nullptr;
    cfg.pPositions = nullptr;
    PluginStoreStopWord(host.StopWord(), 1);
    EXPECT_EQ(host.Bind().Analysis(&cfg), 0);
    // The plug-in only reads the stop word; clearing it could lose a stop the host has just
    // requested.
    EXPECT_EQ(*host.StopWord(), 1u);
    EXPECT_EQ(cfg.pCodes, nullptr);
    EXPECT_EQ(cfg.pPositions, nullptr);
    PluginStoreStopWord(host.StopWord(), 0);
}

TEST_F(HdaTest, AStopDuringTheDecodeKeepsTheRecordsFoundSoFar)
{
    Configure(true);
    Link l(true);
    // A frame is 8 sync edges and 40 command edges, so 400 frames give 19200 edges and at least as
    // many samples. A stop after 2000 samples therefore falls well inside the decode.
    for (int f = 0; f < 400; ++f) {
        l.FrameSync();
        l.Command(1, uint32_t(f & 0xFF), 0xF00, 0);
    }
    const Capture capture = l.Build();
    const int all = Run(capture, kRate);
    host.StopAfterSamples(2000);
    Run(capture, kRate);
    host.StopAfterSamples(0);
    // Both bounds are needed: above zero shows that the records found before the stop were kept,
    // below the full count shows that the decode really ended early.
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), all);
}

TEST_F(HdaTest, ARefusedDataCheckAndAChannelPastTheHostsGiveNothing)
{
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x1);
    const Capture capture = l.Build();
    ASSERT_GT(Run(capture, kRate), 0);
    // Input 2 is the data line in the default layout. The same capture decoded a moment ago, so
    // only this channel number can make the run fail.
    host.Cfg().iChannelMap[2] = 200;
    EXPECT_EQ(Run(capture, kRate), 0);
    // Puts the valid channel back, so that the second refusal has the absent capture as its only
    // cause.
    host.Cfg().iChannelMap[2] = 2;
    host.SetCapture(nullptr, kRate); // no capture: the host's check refuses
    EXPECT_EQ(host.Analysis(), 0);
}

// The code is a whole record word, value in the high half and code in the low half. A slot of -1
// marks a code for which no colours are expected.
struct LabelCase {
    const char *name;
    uint32_t flags;
    uint32_t code;
    const char *text;
    int slot;
};

class HdaLabelTest : public HdaTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(HdaLabelTest, LabelsAndTheirColourSlots)
{
    const LabelCase &c = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    // Every slot its own colour: slot n colour n (slots 13 to 15 as the defaults leave them).
    cfg.dwSettings[1] = 0x76543210;
    // A slot's colour is one nibble: slots 0 to 7 lie in the word above, lowest nibble first, and
    // slots 8 to 12 are the low five nibbles 8, 9, A, B and C of this one.
    cfg.dwSettings[2] = 0x1C1CBA98;
    cfg.dwFlags |= c.flags;
    const DecodeLabel label = host.Label(c.code, (c.flags & kCfgValueOnly) != 0);
    EXPECT_TRUE(label.has);
    EXPECT_EQ(label.text.toStdString(), c.text);
    // Colours only for the plug-in's own codes (the slot table is checked below).
    EXPECT_EQ(label.style, c.slot >= 0 ? 24u : 0u);
}

// 0x0F00000B is code 11 with the value F00. Code 10 is the 4-bit verb, shown as a plain number,
// while code 11 looks for a name. A payload of 4 prints as two digits and B035 as four. A single
// Response word carries only 16 bits, so 5678 appears with zeros in front. Code 0x20 is not one of
// the plug-in's and gives the Unknown text.
INSTANTIATE_TEST_SUITE_P(
    Codes, HdaLabelTest,
    ::testing::Values(LabelCase{"getParameter", 0, 0x0F00000B, "VID:Get Parameter(F00)", 3},
                      LabelCase{"unnamedVerb", 0, 0x07AB000B, "VID:7AB", 3},
                      LabelCase{"setPowerState", 0, 0x0705000B, "VID:Set Power State(705)", 3},
                      LabelCase{"frameSyncBare", 0x400, 0x00FF0000, "FF", 5},
                      LabelCase{"fourBitVerbIsANumber", 0, 0x0003000A, "VID:3", 3},
                      LabelCase{"sixteenBitPayload", 0, 0xB035000C, "Verb:B035", 4},
                      LabelCase{"eightBitPayload", 0, 0x0004000C, "Verb:04", 4},
                      LabelCase{"responseLowHalf", 0, 0x56780006, "Response:00005678", 12},
                      LabelCase{"length", 0, 0x0010000E, "Length:10", 8},
                      LabelCase{"sample", 0, 0x00C8000F, "Sample:C8", 7},
                      LabelCase{"unknown", 0, 0x00120020, "Unknown:0012", -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Goes through all 4096 values of a 12-bit verb and checks each name against its own id, so a name
// attached to the wrong verb is caught without listing the table here.
TEST_F(HdaTest, EightyFiveVerbIdsHaveNamesThatCarryTheirIdInBrackets)
{
    int named = 0;
    for (uint32_t id = 0; id < 0x1000; ++id) {
        const QString text = host.Label(id << 16 | 11u).text;
        // The fourth character onwards is the name, so the prefix has to be confirmed before it is
        // cut off.
        ASSERT_TRUE(text.startsWith(QLatin1String("VID:"))) << id;
        const QString name = text.mid(4);
        if (name == QString::asprintf("%03X", id))
            continue; // no row: the number over 12 bits
        ++named;
        // Takes the last opening bracket, since a name could contain others, and drops the closing
        // one: Set Power State(705) gives 705, read as hexadecimal.
        const QString inBrackets = name.mid(name.lastIndexOf('(') + 1).chopped(1);
        EXPECT_EQ(inBrackets.toUInt(nullptr, 16), id) << name.toStdString();
    }
    // The loop treats an id without a name as normal, so a lost table row would pass there; only
    // this count reveals it.
    EXPECT_EQ(named, 85);
    EXPECT_EQ(host.Label(0x07FF000Bu).text.toStdString(), "VID:RESET(7FF)");
    EXPECT_EQ(host.Label(0x071A000Bu).text.toStdString(), "VID:Set All GPI Controls(71A)");
    EXPECT_EQ(host.Label(0x0F1C000Bu).text.toStdString(), "VID:Get Config Default, Byte 0,1,2,3(F1C)");
}

TEST_F(HdaTest, LabelColoursComeFromTheCodesSlot)
{
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[1] = 0x76543210;
    cfg.dwSettings[2] = 0x1C1CBA98;
    const uint32_t codes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Three slots serve two codes each: slot 5 codes 0 and 1, slot 6 codes 2 and 13, slot 3 codes
    // 10 and 11. The other ten codes have a slot of their own.
    const int slotOf[16] = {5, 5, 6, 9, 10, 11, 12, 0, 1, 2, 3, 3, 4, 6, 8, 7};
    for (int i = 0; i < 16; ++i) {
        const DecodeLabel a = host.Label(codes[i]);
        // A second code of the same slot has the same colours, one of another slot other ones.
        for (int j = 0; j < 16; ++j) {
            const DecodeLabel b = host.Label(codes[j]);
            // Compares the codes in pairs instead of naming colours: two fills must be equal
            // exactly when the slots are, so both a wrong slot and a wrongly shared one fail.
            EXPECT_EQ(a.fillColor == b.fillColor, slotOf[i] == slotOf[j]) << i << " " << j;
        }
    }
}

TEST_F(HdaTest, TheGroupedResponseShowsAll32Bits)
{
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x12345678);
    // The result is not needed here; the call leaves the records in the host for the grouped
    // labels to be made from.
    Decode(l.Build());
    // The Response record itself has room for 16 bits. The full number can come only from the raw
    // word stored after it, so this also checks that the grouping takes that word along.
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    bool found = false;
    for (const DecodeLabel &label : labels)
        if (label.text == QLatin1String("Response:12345678"))
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(HdaTest, FixedAnswersAndDefaults)
{
    _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 3u);
    EXPECT_EQ(cfg.wDecoderFlags, 1u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cfg.iChannelMap[i], i);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 0x00543210u);
    EXPECT_EQ(cfg.dwSettings[2], 0x1C103111u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "HD Audio");
    // Eighteen values are written out and the remaining six are zero by initialisation, so the
    // comparison also expects zeros at the end of the table.
    const int32_t widths[24] = {90, 80, 60, 80, 160, 100, 80, 360, 15, 15, 15, 15, 15, 15, 15, 0, 0, 14};
    // The field carries the address of the width table as an integer. It is turned back into a
    // pointer and checked for null before the loop reads through it.
    const int32_t *table = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(table[i], widths[i]) << i;
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 3u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 0u);
    EXPECT_EQ(host.ReportColumns().toStdString(),
              "Clock,Frame Sync,Valid,Unsol,Reserved,Respone,Stream Tag,Length,Sample");
    // Sets the SDO bit on top of the default 1. The columns follow the direction, so Valid to
    // Respone give way to the command's CAd, NID, VID and Payload, and Length goes.
    cfg.wDecoderFlags = 3;
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,Frame Sync,Reserved,CAd,NID,VID,Payload,Stream Tag,Sample");
}

struct NameCase {
    uint16_t options;
    int input;
    const char *name; // with the channel number i at input i
};

TEST_F(HdaTest, ChannelNamesFollowTheDirectionLinesAndRst)
{
    const NameCase cases[] = {{0x01, 2, "2 SDI"},   {0x03, 2, "2 SDO"},    {0x11, 2, "2 RST"},
                              {0x13, 3, "3 SDO"},   {0x05, 3, "3 SDI_1"},  {0x15, 3, "3 SDO_I"},
                              {0x17, 6, "6 SDO_3"}, {0x0B, 5, "5 SDO_3"},  {0x01, 0, "0 SYNC"},
                              {0x01, 1, "1 BCLK"},  {0x09, 4, "4 SDI_2"}};
    // Only the flags change between cases; the channel map keeps its default of channel i at input
    // i, which explains the number at the front of each name.
    for (const NameCase &c : cases) {
        host.Cfg().wDecoderFlags = c.options;
        EXPECT_EQ(host.ChannelName(c.input).toStdString(), c.name) << c.options << " " << c.input;
    }
}

class HdaReportTest : public HdaTest
{
protected:
    // Decodes first because the report is made from the records the host then holds. The cells
    // come back trimmed, so tests need not allow for padding.
    ReportTable Report(const Link &l)
    {
        Decode(l.Build());
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The bytes 0 to n - 1, so a sample's value is also its place and a lost or repeated one shows
    // in the text.
    static std::vector<uint8_t> bytes(int n)
    {
        std::vector<uint8_t> b;
        for (int i = 0; i < n; ++i)
            b.push_back(uint8_t(i));
        return b;
    }
    // The text the bytes from to to - 1 should give in a Sample cell. The blank after the last
    // byte is removed to match the trimmed cells.
    static QString sampleText(int from, int to)
    {
        QString s;
        for (int i = from; i < to; ++i)
            s += QString::asprintf("%02X ", i);
        return s.trimmed();
    }
};

TEST_F(HdaReportTest, SixteenSampleBytesGiveOneLineAndSeventeenTwo)
{
    Configure(true);
    Link l(true);
    l.FrameSync();
    l.Command(1, 0x02, 0x705, 0x03);
    l.Samples(bytes(16));
    const size_t second = l.Edges();
    l.FrameSync();
    l.Command(2, 0x03, 0x3, 0xB035);
    // SDO carries one bit per edge, so sixteen bytes take 16 * 8 = 128 edges and the seventeenth
    // begins right after them.
    const size_t seventeenth = l.NextDataEdge() + 16 * 8;
    l.Samples(bytes(17));
    const ReportTable t = Report(l);
    ASSERT_TRUE(t.ok);
    // Clock is not among these columns: the reader gives it as the row's clock, so cell 0 is Frame
    // Sync, cell 6 Stream Tag and cell 7 Sample.
    EXPECT_EQ(t.columns, QStringList({"Frame Sync", "Reserved", "CAd", "NID", "VID", "Payload", "Stream Tag", "Sample"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"FF", "00", "1", "02", "Set Power State(705)", "03", "", sampleText(0, 16)}));
    EXPECT_EQ(t.rows[0].clock, l.EdgeAt(0));
    EXPECT_EQ(t.rows[1].cells, QStringList({"FF", "00", "2", "03", "3", "B035", "", sampleText(0, 16)}));
    EXPECT_EQ(t.rows[1].clock, l.EdgeAt(second));
    // The overflow line repeats none of the frame's fields. Its only cell is byte 16, hexadecimal
    // 10, and its clock is the first bit of that byte, not the frame sync.
    EXPECT_EQ(t.rows[2].cells, QStringList({"", "", "", "", "", "", "", "10"}));
    EXPECT_EQ(t.rows[2].clock, l.EdgeAt(seventeenth));
}

TEST_F(HdaReportTest, TheResponeColumnShowsAll32Bits)
{
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x12345678);
    l.PacketHeader(5, 1);
    l.Samples({0xAB});
    const ReportTable t = Report(l);
    ASSERT_TRUE(t.ok);
    // With Clock taken out, the response is column 4, after Frame Sync, Valid, Unsol and Reserved.
    EXPECT_EQ(t.columns[4].toStdString(), "Respone");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells, QStringList({"FF", "1", "0", "0", "12345678", "5", "01", "AB"}));
}

TEST_F(HdaReportTest, InDecimalASampleByteOf200ShowsAs20AndABlank)
{
    Link l(false);
    l.FrameSync();
    l.Response(true, false, 0x1);
    l.PacketHeader(5, 2);
    l.Samples({200, 7});
    host.Cfg().dwRadix = kRadixDec;
    Decode(l.Build());
    // Reads the cells as written, not trimmed, because the blanks are part of what is checked
    // here.
    const ReportTable t = ReadReport(host.Report(), ReportCells::AsWritten);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[7].toStdString(), "20 7");
}

// Without a frame sync nothing closes the line, so the second tag takes the place of the first: 3
// is replaced by 9 and a single row remains.
TEST_F(HdaReportTest, StreamTagsBeforeAnyFrameSyncGiveOneLineWithTheLastTag)
{
    Configure(true);
    Link l(true);
    l.Idle(2);
    l.StreamTag(3);
    l.Idle(3);
    l.StreamTag(9);
    l.Idle(3);
    const ReportTable t = Report(l);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[6].toStdString(), "9");
}

} // namespace
