// The exports as a host calls them: the plug-in's identity, defaults, report columns and widths
// by analysis mode, channel names, the labels of the character records, a decode of no record
// and the outside host's stream entries, which give the records and the report of Analysis.
#include "plugins/dec_iolink/tests/IOLinkHostFixture.h"

#include "testing/decodehost/StreamHost.h"

using namespace IOLinkTest;

namespace {

class IOLinkExportsTest : public IOLinkHostTest
{
protected:
    // Four read exchanges at addresses 1 to 4, answered with 0x40 to 0x43, so that neighbouring
    // cycles differ and a swapped or repeated report line would show.
    IOLinkTraffic Cycles()
    {
        IOLinkTraffic t(kCom2, kRate);
        for (int k = 0; k < 4; ++k) {
            Exchange e;
            e.mc = Mc(true, 1, 1 + k);
            e.device = {uint8_t(0x40 + k)};
            t.Add(e);
        }
        return t;
    }
};

} // namespace

TEST_F(IOLinkExportsTest, DescribesItselfAsIOLink)
{
    // A null structure must be refused with 0.
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "IOLink");
    EXPECT_EQ(host.DisplayName(), "IOLink");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 1u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 50000000u);
}

TEST_F(IOLinkExportsTest, DefaultSettingsWriteTheDefaults)
{
    _PLUGINCFG &cfg = host.Cfg();
    // The confirmed flag and a channel other than 0 are set first, so that the checks prove they
    // are reset and not merely left at zero.
    cfg.wDecoderFlags = 1;
    cfg.iChannelMap[0] = 6;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.wDecoderFlags, 0);
    // Mode bit 3 alone, the Overview, with both range ends 0.
    EXPECT_EQ(cfg.dwSettings[0], 8u);
    // The timeout is in the low half and the response limit in the high half: 10 * 65536 + 30 =
    // 655390.
    EXPECT_EQ(cfg.dwSettings[1], 655390u);
    // This is 0x86324, read from the lowest nibble up as colours 4, 2, 3, 6 and 8, the same five
    // the dialog shows as its defaults.
    EXPECT_EQ(cfg.dwSettings[2], 549668u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(IOLinkExportsTest, ColumnsAndWidthsFollowTheMode)
{
    // The identity field carries the address of the plug-in's width array. The pointer is fetched
    // once, and each decode in a known mode rewrites the array behind it, so the values must be
    // read after Decode.
    const int32_t *widths = reinterpret_cast<const int32_t *>(host.Info().u64Identity);
    ASSERT_NE(widths, nullptr);
    const IOLinkTraffic t = Cycles();
    struct ModeCase {
        IOLink::Mode mode;
        const char *columns;
        std::vector<int32_t> widths;
    };
    // Each mode has as many widths as columns (11, 16, 11 and 9), and the last width is 0. The
    // order matters: Event runs last and leaves 100 as its first width, which the check after the
    // loop relies on.
    const ModeCase cases[] = {
        {IOLink::kOverview, "Clock,Flags,State,Type,Index,Subindex,Success,Error Code,Speed,Interpretation,Payload",
         {80, 80, 120, 60, 60, 60, 60, 60, 450, 200, 0}},
        {IOLink::kFrame,
         "Clock,Access Type,Channel,Address,Frame Type,CKT,PD Out,OD,PD In,PD Valid,Event Flag,CKS,Operate State,"
         "COM Speed,Master Raw Data,Device Raw Data",
         {100, 70, 60, 80, 40, 80, 80, 80, 70, 70, 40, 100, 90, 200, 200, 0}},
        {IOLink::kIsdu, "Clock,Type,IService,Length,Index,Subindex,Error Code,Payload Length,Payload,Chkpdu,Raw Data",
         {60, 200, 50, 50, 60, 70, 100, 200, 50, 300, 0}},
        {IOLink::kEvent, "Clock,StatusCode,ActivatedEvents,EventCode,Type,Mode,Instance,Source,IsLegacyMode",
         {100, 100, 100, 100, 100, 100, 100, 100, 0}},
    };
    for (const ModeCase &c : cases) {
        SetMode(c.mode);
        // The columns follow the settings word at once, before any decode; only the widths wait
        // for one.
        EXPECT_EQ(host.ReportColumns().toStdString(), c.columns);
        Decode(t);
        EXPECT_EQ(std::vector<int32_t>(widths, widths + c.widths.size()), c.widths) << "mode " << c.mode;
        // The parsed report's column list has no Clock entry, so the six characters of "Clock,"
        // are cut from the expected text.
        EXPECT_EQ(ReadReport(host.Report()).columns.join(',').toStdString(), std::string(c.columns).substr(6));
    }
    // No mode bit: the Overview's columns, and the widths of the decode before stay.
    host.Cfg().dwSettings[0] &= ~0xFu;
    EXPECT_EQ(host.ReportColumns().left(11), "Clock,Flags");
    Decode(t);
    // 100 is Event's first width; the Overview would have written 80.
    EXPECT_EQ(widths[0], 100);
}

TEST_F(IOLinkExportsTest, ChannelNamesAreTxAndRx)
{
    _PLUGINCFG &cfg = host.Cfg();
    // The name joins the mapped channel number to a role chosen by the index: Tx for index 0, Rx
    // for the others tested.
    cfg.iChannelMap[0] = 3;
    cfg.iChannelMap[1] = 7;
    cfg.iChannelMap[2] = 9;
    EXPECT_EQ(host.ChannelName(0), "3 Tx");
    EXPECT_EQ(host.ChannelName(1), "7 Rx");
    EXPECT_EQ(host.ChannelName(2), "9 Rx");
}

TEST_F(IOLinkExportsTest, LabelsOfTheCharacterRecords)
{
    host.Cfg().dwRadix = kRadixHex;
    struct LabelCase {
        uint32_t code;
        const char *text;
        int32_t result;
    };
    // The kind is picked with kKindMask, so side and start flags do not change the text:
    // 0x21000002 is still S. In 0x08400A50, (code >> 4) & 0xFFFF gives 0xA5, and bits 20-23 hold 4
    // for 8 data bits. Only a data record shows bit 0, as a star; a stop record stays P. The
    // result does not tell whether there is text: idle records return 0 with a label, the long
    // start 1 with an empty one.
    const LabelCase cases[] = {
        {0x01000000, "S", 1},          {0x21000002, "S", 1},        {0x02000000, "PARITY", 1},
        {0x04000001, "P", 1},          {0x24000000, "P", 1},        {0x08400A50, "A5", 1},
        {0x28400A51, "A5*", 1},        {0x40000000, "IDLE", 0},     {0x80000002, "IDLE", 0},
        {0x10000000, "", 1},
    };
    for (const LabelCase &c : cases) {
        const DecodeLabel label = host.Label(c.code);
        EXPECT_EQ(label.text, c.text) << std::hex << c.code;
        EXPECT_EQ(label.fillColor, 0xFFFFFFu) << "palette entry 7";
        EXPECT_EQ(label.textColor, 0u);
        EXPECT_EQ(label.style, 0u);
        char text[32];
        EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), c.code, text, sizeof text), c.result) << std::hex << c.code;
    }
    host.Cfg().dwRadix = kRadixDec;
    // The same record follows the radix setting: 0xA5 is 165.
    EXPECT_EQ(host.Label(0x08400A50).text, "165");
}

// An empty range decodes no record: the report is its header alone, opened for no lines.
TEST_F(IOLinkExportsTest, NoRecordsLeaveTheHeaderAlone)
{
    const IOLinkTraffic t = Cycles();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.i64Marks[2] = 5000;
    // Both range ends select mark 2, set to 5000 above, so first equals last and the range is
    // empty. The mask keeps the mode bits in the low part of the word.
    cfg.dwSettings[0] = (cfg.dwSettings[0] & 0x00FFFFFFu) | 2u << 28 | 2u << 24; // cursor A to cursor A
    EXPECT_EQ(Run(t.Build(), kRate), 0);
    const ReportTable table = ReadReport(host.Report());
    EXPECT_TRUE(table.ok);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_FALSE(table.columns.isEmpty());
}

TEST_F(IOLinkExportsTest, StreamEntriesGiveAnalysisRecords)
{
    const IOLinkTraffic t = Cycles();
    SetMode(IOLink::kFrame);
    // Decode also leaves its samples in m_capture, which the stream run below takes, so both paths
    // work on the same capture and settings.
    const std::vector<Record> records = Decode(t);
    // Without this floor, two empty record lists would compare equal and the test would prove
    // nothing.
    ASSERT_GT(records.size(), 20u);
    const ReportTable viaAnalysis = ReadReport(host.Report());
    const StreamDecode streams = DecodeThroughStreams(host, m_capture);
    EXPECT_EQ(streams.decoded, 1);
    EXPECT_EQ(streams.reported, 1);
    EXPECT_EQ(streams.codes, CodesOf(records));
    std::vector<int64_t> positions;
    for (const Record &r : records)
        positions.push_back(r.second);
    EXPECT_EQ(streams.positions, positions);
    const ReportTable viaStreams = ReadReport(streams.report);
    ASSERT_TRUE(viaStreams.ok);
    // The row counts must agree before the loop, which indexes both tables by the same i.
    ASSERT_EQ(viaStreams.rows.size(), viaAnalysis.rows.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, viaAnalysis.rows[i].cells) << i;
}
