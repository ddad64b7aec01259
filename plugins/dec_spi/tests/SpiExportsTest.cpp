// The plug-in's exports as the hosts call them: information values, labels, channel names,
// column titles, the settings upgrade, and the outside hosts (stream host, oscilloscope side,
// SDK host) played by test doubles.
#include "plugins/dec_spi/tests/SpiHostFixture.h"

#include "plugins/dec_spi/SpiScopeRecord.h"
#include "plugins/framework/sdk/DaziSdk.h"
#include "testing/decodehost/StreamHost.h"

#include <cstring>
#include <string>

namespace {

// The generator takes its lines as cs, clk, mosi, miso. The plug-in's four-wire map wants the
// clock last, hence {0, 2, 3, 1} in Configure for the same wiring.
const SpiBusGenerator::Lines kLines{0, 1, 2, 3};

// Asks for the label of a whole record group. The group's address travels in the code argument,
// and kCfgRecordList tells DataConv to read it as an address.
std::string label(DecodeHost &host, std::vector<uint32_t> list, int32_t *result = nullptr)
{
    // The entry count goes in front: {1, 0x5A, 0xA5} is passed as {3, 1, 0x5A, 0xA5}.
    std::vector<uint32_t> group{uint32_t(list.size())};
    group.insert(group.end(), list.begin(), list.end());
    host.Cfg().dwFlags |= kCfgRecordList;
    // The preset text shows whether DataConv wrote at all, as it does not for an unknown record
    // code.
    char text[128] = "unchanged";
    const int32_t r = host.Bind().DataConv(&host.Cfg(), uint64_t(uintptr_t(group.data())), text, sizeof text);
    // Cleared at once, since later calls on the same block pass plain codes, which must not be
    // taken for addresses.
    host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
    if (result)
        *result = r;
    return text;
}

} // namespace

class SpiExportsTest : public SpiHostTest
{
};

TEST_F(SpiExportsTest, InformationAndQuickSetValues)
{
    const _JXPLUGIN info = host.Info(false);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 0x200u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 4u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SPI");
    // The identity field carries the address of a table of column widths. It has 18 entries, one
    // per column of the default report, and a 0 after them ends it.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(widths[0], 160);
    EXPECT_EQ(widths[17], 40);
    EXPECT_EQ(widths[18], 0);
    DECODE_QUICKSET q{};
    ASSERT_TRUE(host.QuickSet(&q, false));
    EXPECT_EQ(q.dwChannels, 4u);
    EXPECT_EQ(q.dwThreshold, 1600u);
    EXPECT_EQ(q.u64SampleRate, 0u);
    // These entry points are optional, and the plug-in does not export them, so the binding leaves
    // them null.
    EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    EXPECT_EQ(host.Bind().SearchPattern, nullptr);
    EXPECT_EQ(host.Bind().DrawItQ, nullptr);
}

TEST_F(SpiExportsTest, DefaultsAsStored)
{
    const _PLUGINCFG &c = host.Cfg();
    // Bits 4-5 of 0x0953 select mode 1. Bits 10-11 hold 2, which makes labels show the first data
    // line.
    EXPECT_EQ(c.wDecoderFlags, 0x0953);
    EXPECT_EQ(c.dwInputCount, 3u);
    EXPECT_EQ(c.dwSettings[0], 0x5300u);
    // The upper half is the latency of 2 bits, and the 4 in the low five bits belongs to the 8-bit
    // word size. The next word holds the two cycle lengths, 8 and 8.
    EXPECT_EQ(c.dwSettings[1], 0x20064u);
    EXPECT_EQ(c.dwSettings[2], 0x80008u);
    EXPECT_EQ((std::vector<int32_t>(c.iChannelMap, c.iChannelMap + 4)), (std::vector<int32_t>{0, 2, 1, 3}));
    EXPECT_EQ(c.iDlgResult, 1);
}

TEST_F(SpiExportsTest, ChannelNamesEndAtTheModesInputs)
{
    // A name is the mapped channel number followed by the signal. The default map {0, 2, 1, 3}
    // therefore gives 0, 2 and 1 for the three inputs of mode 1.
    EXPECT_EQ(host.ChannelName(0), "0 CS");
    EXPECT_EQ(host.ChannelName(1), "2 SDA");
    EXPECT_EQ(host.ChannelName(2), "1 SCK");
    // Past the mode's inputs there is no name (the table is never read past its end).
    char text[32] = "x";
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 3, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    // Mode 3 has two inputs, SDA and SCK. Index 1 still maps to channel 2 but is now named SCK,
    // and index 2, valid in mode 1, is already past the end.
    host.Cfg().wDecoderFlags = SpiTest::Options(3, false);
    EXPECT_EQ(host.ChannelName(1), "2 SCK");
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), 2, text, sizeof text), 0);
    EXPECT_EQ(host.Bind().ChannelName(&host.Cfg(), -1, text, sizeof text), 0);
}

// The record-list flag is per call. A block stored with it set leaves the host's single-code
// calls single (the host clears it), and a plug-in called with it and a record code reads no
// memory at that code.
TEST_F(SpiExportsTest, AStoredRecordListFlagNeverTurnsACodeIntoAnAddress)
{
    // Three record codes a host may pass on their own. Idle has a text without further data, while
    // the others need the group they belong to.
    const uint64_t idle = 0, partial = 5, read = 4;
    host.Cfg().dwFlags |= kCfgRecordList;
    EXPECT_EQ(host.Label(idle).text, "Idle");
    host.Cfg().dwFlags |= kCfgRecordList;
    EXPECT_EQ(host.Label(partial).text, "");
    EXPECT_EQ(host.Cfg().dwFlags & kCfgRecordList, 0u);

    char text[64] = "unchanged";
    host.Cfg().dwFlags |= kCfgRecordList;
    // Each of these would be a bad address if the flag were believed, so a read through one would
    // most likely crash the test instead of returning 0.
    for (uint64_t code : {partial, read, uint64_t(0xFFFF), uint64_t(0x10001)}) {
        EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), code, text, sizeof text), 0) << code;
        EXPECT_STREQ(text, "") << code;
    }
    // Code 0 is answered before the flag matters, so Idle keeps its text even when the call claims
    // to pass a list.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), idle, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    // A real list still reads as one (the defaults show SDI).
    EXPECT_EQ(label(host, {1, 0x5A, 0xA5}), "5A");
}

TEST_F(SpiExportsTest, LabelsOfRecordGroups)
{
    char text[64];
    // Without the flag the argument is a bare code: 0 gives "Idle", and 5, the bit count of an
    // unfinished word, gives an empty text.
    host.Cfg().dwFlags &= ~uint32_t(kCfgRecordList);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0, text, sizeof text), 0);
    EXPECT_STREQ(text, "Idle");
    EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 5, text, sizeof text), 0);
    EXPECT_STREQ(text, "");

    host.Cfg().wDecoderFlags = SpiTest::Options(0, false); // both lines shown
    int32_t r = 0;
    EXPECT_EQ(label(host, {1, 0x5A, 0xA5}, &r), "5A/A5");
    EXPECT_EQ(r, 1);
    EXPECT_EQ(host.Cfg().dwLabelFillColor, 0xCCFFCCu);
    EXPECT_EQ(host.Cfg().dwLabelStyle, 24u);
    // Bits 10-11 choose the data lines shown. With 1 there, only the second value appears, and the
    // fill colour changes with it.
    host.Cfg().wDecoderFlags = uint16_t((host.Cfg().wDecoderFlags & ~0xC00) | 0x400);
    EXPECT_EQ(label(host, {1, 0x5A, 0xA5}, &r), "A5");
    EXPECT_EQ(host.Cfg().dwLabelFillColor, 0xFFCC99u);

    host.Cfg().wDecoderFlags = SpiTest::Options(1, false);
    EXPECT_EQ(label(host, {3, 0}, &r), "-Lantecy-");
    EXPECT_EQ(r, 0);
    // The first entry of a group picks the wording: 0 idle, 1 plain data, 2 write, 3 latency, 4
    // read.
    EXPECT_EQ(label(host, {2, 0x41, 0}), "Write:41");
    EXPECT_EQ(label(host, {4, 0x42, 0}), "Read:42");
    EXPECT_EQ(label(host, {0}), "Idle");
    // A group that starts with an unknown code writes nothing, so the preset text survives.
    EXPECT_EQ(label(host, {7, 1}), "unchanged");
    host.Cfg().dwRadix = kRadixAscii;
    // Quote and comma have a meaning of their own in the quoted, comma-separated report, but a
    // label shows them bare between single quotes.
    EXPECT_EQ(label(host, {1, '"', 0}), "'\"'");
    EXPECT_EQ(label(host, {1, ',', 0}), "','");
    // 40-bit words: the high halves follow the low ones.
    host.Cfg().dwRadix = kRadixHex;
    host.Cfg().dwSettings[1] = SpiTest::Word1(40);
    EXPECT_EQ(label(host, {1, 0x3456789A, 0x12, 0, 0}), "123456789A");
}

TEST_F(SpiExportsTest, ColumnTitles)
{
    EXPECT_EQ(host.ReportColumns(), "Clock,Status(8 bits data),D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,"
                                    "ASCII(D0-D15),Information");
    // The count field holds the number of columns less one, so 3 gives D0 to D3. With bit 0x100
    // set, the ASCII and Information columns drop out.
    host.Cfg().dwSettings[1] = 0x100 | 0x200 | (3u << 10) | 4u;
    EXPECT_EQ(host.ReportColumns(), "Clock,Status(8 bits data),D0,D1,D2,D3");
    host.Cfg().wDecoderFlags |= 0x200;
    EXPECT_EQ(host.ReportColumns(), "Clock,Status(32 bits data),D0,D1,D2,D3");
}

TEST_F(SpiExportsTest, OlderLayoutIsConvertedUnsetBlockIsNot)
{
    _PLUGINCFG &c = host.Cfg();
    // Decoder flags of 0 together with nonzero settings are what marks the older layout. All zero,
    // as in the second half of the test, means unset.
    c.wDecoderFlags = 0;
    c.dwSettings[0] = 0x1210;
    c.dwSettings[1] = 0;
    c.dwSettings[2] = 7;
    c.iChannelMap[0] = 5, c.iChannelMap[1] = 6, c.iChannelMap[2] = 7;
    char text[32];
    // The label itself does not matter here. The call is made because an export converts an older
    // block in place before using it.
    host.Bind().DataConv(&c, 0, text, sizeof text);
    EXPECT_EQ(c.dwSettings[0], 0x5312u);
    EXPECT_EQ(c.dwSettings[1], 44u);
    EXPECT_EQ(c.dwSettings[2], 0u);
    EXPECT_EQ((std::vector<int32_t>(c.iChannelMap, c.iChannelMap + 3)), (std::vector<int32_t>{6, 7, 5}));
    // The result is 0x153, with mode 1 in bits 4-5. It is no longer 0, so the block does not look
    // like the older layout on the next call.
    EXPECT_EQ(c.wDecoderFlags, 0x151 | 0x2);

    std::memset(c.dwSettings, 0, sizeof c.dwSettings);
    c.wDecoderFlags = 0;
    host.Bind().DataConv(&c, 0, text, sizeof text);
    EXPECT_EQ(c.wDecoderFlags, 0);
    EXPECT_EQ(c.dwSettings[0], 0u);
    // The 6 comes from the channel map left by the conversion above, since only the settings and
    // flags were zeroed.
    EXPECT_EQ(host.Bind().ChannelName(&c, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "6 CS"); // an unset block reads as mode 0
}

TEST_F(SpiExportsTest, NoCaptureGivesNoRecordsAndFullProgress)
{
    // With nothing to decode the progress must still reach 1000, its full value, or a host waiting
    // for the end would keep waiting.
    host.SetCapture(nullptr, 10000000);
    EXPECT_EQ(host.Analysis(), 0);
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}

// A settings block of an outside host: it serves one capture itself.
class OwnBlock
{
public:
    OwnBlock(const _PLUGINCFG &settings, const Capture &capture, uint64_t rate)
    {
        // The copy brings along the plug-in host's own callbacks and pointers, so those this block
        // serves itself are replaced right after it.
        std::memcpy(&cfg, &settings, sizeof cfg);
        // The callbacks are plain function pointers without a context argument, so the capture and
        // the report text are static. Only one OwnBlock can be in use at a time, and the capture
        // has to outlive it.
        s_capture = &capture;
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return s_capture->Sample(index, word); };
        cfg.pfnDataCheck = nullptr;
        cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
            if (bytes && count)
                s_report.append(bytes, int(count));
            return true;
        };
        cfg.i64Marks[0] = capture.End();
        cfg.u64SampleRate = rate;
        cfg.pStopWord = &stop;
        // The text is static and would otherwise still hold the lines of an earlier block.
        s_report.clear();
    }
    // Drops the pointer so that it does not dangle once the test's capture is gone.
    ~OwnBlock() { s_capture = nullptr; }
    _PLUGINCFG cfg{};
    uint32_t stop = 0;
    static QByteArray s_report;

private:
    static const Capture *s_capture;
};
const Capture *OwnBlock::s_capture = nullptr;
QByteArray OwnBlock::s_report;

TEST_F(SpiExportsTest, StreamHostGetsTheSameRecords)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x12, 0x34, 8);
    g.Word(0x56, 0x78, 8);
    g.Deselect();
    const auto records = Decode(g.Build());
    // Two words of three entries each (code, SDI, SDO) and two closing marks make 2 * 3 + 2 = 8.
    ASSERT_EQ(records.size(), 8u);

    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    // Both streams are declared before either is cleared, and the test holds the plug-in to
    // exactly this order.
    EXPECT_EQ(streams.Calls(), (std::vector<std::string>{"declare 0 8", "declare 1 4", "clear 0", "clear 1"}));
    OwnBlock block(host.Cfg(), m_capture, 10000000);
    block.cfg.szReportName[0] = 'R';
    EXPECT_EQ(host.Bind().DecodeProc(&block.cfg, streams.Streams()), 1);
    std::vector<Record> got;
    // Codes and positions arrive in separate streams. Pairing them by index gives records that can
    // be compared with the plug-in host's own.
    for (size_t i = 0; i < streams.Codes().size(); ++i)
        got.emplace_back(streams.Codes()[i], streams.Positions()[i]);
    EXPECT_EQ(got, records);
    // The report of the streamed records.
    EXPECT_EQ(host.Bind().ReportProc(&block.cfg, streams.Streams()), 1);
    EXPECT_TRUE(OwnBlock::s_report.contains("\"Data\"") || OwnBlock::s_report.contains("\"SDI\""));
    // The first word, 0x12, as a hex value cell of the report.
    EXPECT_TRUE(OwnBlock::s_report.contains("\"12\""));
    // The module's own stores are untouched by the outside calls.
    EXPECT_EQ(host.Analysis(), 8);
    host.Bind().ClearDataArray();
}

TEST_F(SpiExportsTest, ContinuousReportEndsOnTheStopWord)
{
    Configure(1, false, {0, 2, 1});
    SpiBusGenerator g(kLines, 0, 0);
    for (int f = 0; f < 5; ++f) {
        g.Select();
        g.Word(uint64_t(0x30 + f), 0, 8);
        g.Deselect();
        g.Idle(50);
    }
    Decode(g.Build());
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    OwnBlock block(host.Cfg(), m_capture, 10000000);
    // Decoding runs before u64Continue is set, so the streams are complete when the report walk
    // starts.
    ASSERT_EQ(host.Bind().DecodeProc(&block.cfg, streams.Streams()), 1);
    // The host keeps the walk polling for more records; its first data row asks it to stop.
    block.cfg.u64Continue = 1;
    // A lambda used as a plain function pointer cannot capture, so the address of the stop word
    // goes through a static.
    static uint32_t *stop = nullptr;
    // Assigned apart from the declaration because a static initialiser runs once, and a repeated
    // test would keep the address of a block that is gone.
    stop = &block.stop;
    block.cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
        if (bytes && count && QByteArray(bytes, int(count)).startsWith("|@"))
            PluginStoreStopWord(stop, 1);
        // True asks for more lines, so the stop word is the one signal that can end the walk.
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&block.cfg, streams.Streams()), 1);
    // Proves that a data row was written, because the stop word is set from nowhere else in this
    // test.
    EXPECT_EQ(PluginLoadStopWord(&block.stop), 1u);
}

// ---- oscilloscope side ----------------------------------------------------------------------

class SpiDsoTest : public SpiHostTest
{
protected:
    template <typename F>
    F fn(const char *name)
    {
        // Looks the export up by name. A failed lookup is reported with EXPECT, as ASSERT cannot
        // be used in a function that returns a value, and the caller then gets null.
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // 16-bit samples from a generated capture.
    static std::vector<uint16_t> samples(const SpiBusGenerator &g)
    {
        const QByteArray raw = g.Raw();
        std::vector<uint16_t> s(size_t(raw.size()));
        // Each byte is widened through uint8_t. Where char is signed, a set bit 7 would otherwise
        // spread into the upper eight channels.
        for (int i = 0; i < raw.size(); ++i)
            s[size_t(i)] = uint8_t(raw[i]);
        return s;
    }
};

TEST_F(SpiDsoTest, DllInfo)
{
    auto info = fn<PFN_DsoDllInfo>("DsoDllInfo");
    char name[32] = {};
    int32_t flag = 0;
    EXPECT_EQ(info(name, &flag), 1);
    EXPECT_STREQ(name, "DSPLUGINSPI");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(info(nullptr, &flag), 0);
    EXPECT_EQ(info(name, nullptr), 0);
}

TEST_F(SpiDsoTest, FourWireRecordDecodesLikeModeZero)
{
    // The last argument makes chip select active high, which is how the zero-filled record below
    // is decoded.
    SpiBusGenerator g(kLines, 0, 0, 10, false);
    g.Select();
    g.Word(0xC0, 0x5A, 8);
    g.Deselect();
    const std::vector<uint16_t> s = samples(g);
    SpiScopeRecord rec{};
    rec.u64SampleRate = 10000000;
    rec.iSamples = int32_t(s.size());
    rec.iClock = 1, rec.iChipSelect = 0, rec.iData = 2, rec.iSdo = 3;
    rec.iWires = 4;
    rec.iWordSize = 8;
    rec.bMsbFirst = 1;
    ASSERT_EQ(fn<PFN_DsoAnalysis>("DsoAnalysis")(&rec, s.data()), 1);
    // One word of three entries plus the two closing marks.
    ASSERT_EQ(rec.iCount, 5);
    EXPECT_STREQ(rec.szName, "SPI Bus");
    // The record is packed: its pointer is read by value, never bound by reference.
    const int32_t *widths = rec.pColumnWidths;
    ASSERT_NE(widths, nullptr);
    const uint32_t first = uint32_t(g.SampleEdges().front());
    EXPECT_EQ((std::vector<uint32_t>(rec.pCodes, rec.pCodes + 5)), (std::vector<uint32_t>{1, 0xC0, 0x5A, 0, 0}));
    EXPECT_EQ(rec.pPositions[0], first);
    EXPECT_EQ(rec.pPositions[3], uint32_t(g.SampleEdges().back()));

    auto conv = fn<PFN_DsoDataConv>("DsoDataConv");
    char text[32];
    // The last argument says whether the value is a bare code (false) or the address of a group
    // (true). Idle is shortened to "I" here.
    EXPECT_EQ(conv(0, text, sizeof text, false), 0);
    EXPECT_STREQ(text, "I");
    // The same form as for DataConv: the entry count 3, then the word code and the values of both
    // lines.
    uint32_t group[] = {3, 1, 0xC0, 0x5A};
    EXPECT_EQ(conv(uint64_t(uintptr_t(group)), text, sizeof text, true), 1);
    EXPECT_STREQ(text, "C0/5A");
    // Freed last, because the checks above still read the arrays the record points to.
    EXPECT_EQ(fn<PFN_DsoFreeRes>("DsoFreeRes")(&rec), 1);
}

TEST_F(SpiDsoTest, TwoWireGuardTimeAndNothingDecoded)
{
    // 0x012C in either half: 300 ns at 100 MHz splits frames 30 samples apart.
    SpiBusGenerator g({-1, 1, 2, -1}, 0, 0, 5);
    g.Word(0xA5, 0, 8);
    // With a half-period of 5, sampling edges inside a word lie 10 samples apart, well under the
    // guard time of 30. Across this pause they lie 110 apart, so a new frame starts.
    g.Idle(100);
    g.Word(0x3C, 0, 8);
    std::vector<uint16_t> s = samples(g);
    SpiScopeRecord rec{};
    rec.u64SampleRate = 100000000;
    rec.iSamples = int32_t(s.size());
    rec.iClock = 1, rec.iData = 2;
    rec.iWires = 2;
    rec.iWordSize = 8;
    rec.bMsbFirst = 1;
    rec.dwGuard = 0x012C;
    auto analysis = fn<PFN_DsoAnalysis>("DsoAnalysis");
    ASSERT_EQ(analysis(&rec, s.data()), 1);
    std::vector<uint32_t> codes(rec.pCodes, rec.pCodes + rec.iCount);
    // The first three entries are the word, with 0 for the second line that this wiring lacks. The
    // fourth is the idle mark at the frame's end.
    EXPECT_EQ((std::vector<uint32_t>(codes.begin(), codes.begin() + 4)), (std::vector<uint32_t>{1, 0xA5, 0, 0}));

    // Samples that never change: no entries, and no stale count from the call before.
    std::vector<uint16_t> flat(200, 0);
    rec.iSamples = 200;
    // The record is reused on purpose: its count from the first decode is still set, and a call
    // that finds nothing has to bring it to 0.
    EXPECT_EQ(analysis(&rec, flat.data()), 0);
    EXPECT_EQ(rec.iCount, 0);
    EXPECT_EQ(analysis(nullptr, flat.data()), 0);
}

TEST_F(SpiDsoTest, RecordsThatFitTheStoresArePublishedWithoutAWritableFolder)
{
    // A data folder nobody can write: the stores could not spill, but what fits their memory
    // is published all the same, and the count left from an earlier call is replaced.
    char folder[260] = "/proc/no-such-folder/";
    // Nothing can be created under /proc even by root, so this folder fails for whichever user
    // runs the tests.
    host.Bind().SetMsgInfo(kMsgDataFolder, folder);
    host.Bind().ClearDataArray();
    SpiBusGenerator g(kLines, 0, 0, 10, false);
    g.Select();
    g.Word(0xC0, 0x5A, 8);
    g.Deselect();
    const std::vector<uint16_t> s = samples(g);
    SpiScopeRecord rec{};
    rec.u64SampleRate = 10000000;
    rec.iSamples = int32_t(s.size());
    rec.iClock = 1, rec.iChipSelect = 0, rec.iData = 2, rec.iSdo = 3;
    rec.iWires = 4;
    // The bit order stays 0 here, unlike in the four-wire test above. Only the number of entries
    // is checked, which does not depend on it.
    rec.iWordSize = 8;
    rec.iCount = 77; // left from an earlier call
    EXPECT_EQ(fn<PFN_DsoAnalysis>("DsoAnalysis")(&rec, s.data()), 1);
    EXPECT_EQ(rec.iCount, 5);
    EXPECT_EQ(fn<PFN_DsoFreeRes>("DsoFreeRes")(&rec), 1);
    host.SendMessages(); // the host's own data folder again
    host.Bind().ClearDataArray();
}

// ---- SDK host ---------------------------------------------------------------------------------

namespace {

// Plays the SDK host through a table of plain functions. These have no context argument, so the
// call log and the chosen results are static and have to be reset before each test.
struct FakeSdkHost {
    static std::vector<std::string> calls;
    static std::string name;
    static int32_t failStep;
    static int32_t error;
    static int32_t step(const char *what)
    {
        calls.push_back(what);
        // Fails the call whose place in the log equals failStep: with 2, "prepare" passes and "17"
        // returns 0. A failStep of 0 matches nothing, as the log already holds the new entry.
        return int32_t(calls.size()) == failStep ? 0 : 1;
    }
    static DaziSdkHost Table()
    {
        DaziSdkHost h{};
        h.pfnPrepareCapture = [](void *, _PLUGINCFG *) { return step("prepare"); };
        h.pfnCommand = [](uint32_t command, void *data) {
            if (command == kSdkCmdDecoderName)
                std::strcpy(static_cast<char *>(data), name.c_str());
            // Logs whether a report was asked for as an entry of its own. An analysis therefore
            // takes two places in the log, which matters when choosing failStep.
            if (command == kSdkCmdAnalysis) {
                _PLUGINCFG *cfg = static_cast<_PLUGINCFG *>(data);
                calls.push_back((cfg->dwFlags & kCfgNoReport) ? "no-report" : "report");
            }
            return step(command == kSdkCmdPrepare ? "17" : command == kSdkCmdDecoderName ? "18" : "19");
        };
        h.pfnStartCapture = [](_PLUGINCFG *) { return step("start"); };
        // Fixed values that no other step returns show that the plug-in hands the host's answer
        // through unchanged. These calls are not logged.
        h.pfnCaptureReady = [](_PLUGINCFG *) { return 7; };
        h.pfnCaptureStop = [](_PLUGINCFG *) { return 9; };
        h.pfnLastError = [] { return error; };
        return h;
    }
};
std::vector<std::string> FakeSdkHost::calls;
std::string FakeSdkHost::name;
int32_t FakeSdkHost::failStep = 0;
int32_t FakeSdkHost::error = 0;

} // namespace

class SpiSdkTest : public SpiHostTest
{
protected:
    template <typename F>
    F fn(const char *name)
    {
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    void SetUp() override
    {
        // The base fixture goes first, since it prepares the host whose exports these tests look
        // up.
        SpiHostTest::SetUp();
        FakeSdkHost::calls.clear();
        FakeSdkHost::name = "spi";
        FakeSdkHost::failStep = 0;
        FakeSdkHost::error = 4711;
    }
    using Int = int32_t (*)();
};

TEST_F(SpiSdkTest, UnboundHostEntriesFailWithALastError)
{
    // Unbinds first so that the result does not depend on a table bound by an earlier test.
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(nullptr);
    // Init needs no host and succeeds, whereas capture and analysis fail and leave kSdkErrNoHost
    // behind.
    EXPECT_EQ(fn<Int>("daziSDKInit")(), 1);
    EXPECT_EQ(fn<Int>("daziSDKClose")(), 0);
    EXPECT_EQ(fn<int32_t (*)(void *, const char *)>("daziSDKCapture")(nullptr, "/tmp/x"), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), kSdkErrNoHost);
    EXPECT_EQ(fn<Int>("daziSDKCaptureReady")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKCaptureStop")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKAnalysis")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), kSdkErrNoHost);
}

TEST_F(SpiSdkTest, CaptureChecksTheDecoderNameAndAnalysisRuns)
{
    const DaziSdkHost table = FakeSdkHost::Table();
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(&table);
    auto capture = fn<int32_t (*)(void *, const char *)>("daziSDKCapture");
    EXPECT_EQ(capture(nullptr, "/tmp/x"), 1);
    // The decoder name is checked before the capture starts. The name "spi" set in SetUp passes,
    // and so "SPI" and "spi" count as the same.
    EXPECT_EQ(FakeSdkHost::calls, (std::vector<std::string>{"prepare", "17", "18", "start"}));
    FakeSdkHost::name = "I2C";
    EXPECT_EQ(capture(nullptr, "/tmp/x"), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), kSdkErrDecoderMismatch);
    // A failing host step takes the host's error.
    FakeSdkHost::name = "SPI";
    // The log still holds the steps of the two captures above. Without clearing it, its length
    // would already be past 2 and failStep would not match.
    FakeSdkHost::calls.clear();
    FakeSdkHost::failStep = 2;
    EXPECT_EQ(capture(nullptr, nullptr), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 4711);
    FakeSdkHost::failStep = 0;
    EXPECT_EQ(fn<Int>("daziSDKCaptureReady")(), 7);
    EXPECT_EQ(fn<Int>("daziSDKCaptureStop")(), 9);

    FakeSdkHost::calls.clear();
    // Still 0, although captures have run: only an analysis turns it to 1.
    EXPECT_EQ(fn<Int>("daziSDKAnalysisFinished")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKAnalysis")(), 1);
    // The SDK path sets kCfgNoReport in the block before it sends the analysis command.
    EXPECT_EQ(FakeSdkHost::calls, (std::vector<std::string>{"no-report", "19"}));
    EXPECT_EQ(fn<Int>("daziSDKAnalysisFinished")(), 1);
    EXPECT_EQ(fn<Int>("daziSDKAnalysisProgress")(), 1000);
    EXPECT_EQ(fn<Int>("daziSDKAnalysisStop")(), 1);
    // The table is local to this test, so it is unbound before it goes out of scope.
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(nullptr);
}

TEST_F(SpiSdkTest, ReportReaderHoldsNoReport)
{
    // Opening fails with kSdkErrNoReport, yet the other calls must still return fixed values and
    // not touch the buffers as if a report were there.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTInit")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), kSdkErrNoReport);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTFieldNum")(), 0);
    char name[16];
    EXPECT_EQ(fn<int32_t (*)(int32_t, char *, int32_t)>("daziSDKRdRPTFieldName")(0, name, sizeof name), 0);
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldID")(0), 255);
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(0), 255);
    uint8_t data[8];
    EXPECT_EQ(fn<int32_t (*)(int32_t, int32_t, void *, int32_t)>("daziSDKRdRPTData")(0, 0, data, 8), -1);
    EXPECT_EQ(fn<int64_t (*)(int32_t)>("daziSDKRdRPTTimestamp")(0), -1);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTClose")(), 1);
    // The same question was answered with 255 before the close and gives -1 after it, so the
    // reader does keep an open or closed state.
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(0), -1);
}

TEST_F(SpiSdkTest, SdkFlagWritesNoReportButMovesTheProgress)
{
    Configure(1, false, {0, 2, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    for (int i = 0; i < 20; ++i)
        g.Word(uint64_t(i), 0, 8);
    g.Deselect();
    host.Cfg().dwFlags |= kCfgNoReport;
    const auto r = Decode(g.Build());
    // In the one-line mode a word also takes three entries, with 0 for the second line. Twenty
    // words and two closing marks make 62.
    EXPECT_EQ(r.size(), 20u * 3 + 2);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_EQ(host.Cfg().iProgress, 1000);
}
