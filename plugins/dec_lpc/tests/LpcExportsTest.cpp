// The LPC plug-in's contract exports as a host calls them: its identity, channel names and
// report columns, the SDK report file (through the daziSDKRdRPT exports and a Python reader),
// the outside host's streams and ClearDataArray.
#include "plugins/dec_lpc/tests/LpcHostFixture.h"

#include "testing/decodehost/StreamHost.h"
#include "testing/python/RunPython.h"

#include <QDir>

#include <cstring>

namespace {

// The block a stream host owns: its own capture callback, stop word and line callback.
class OwnBlock
{
public:
    // Starts from the host's settings and swaps in callbacks of its own. The callbacks are plain
    // function pointers without a context argument, so they reach the capture and the lines
    // through static members. Only one OwnBlock may therefore be in use at a time, and the capture
    // must outlive it.
    OwnBlock(const _PLUGINCFG &settings, const Capture &capture)
    {
        std::memcpy(&cfg, &settings, sizeof cfg);
        s_capture = &capture;
        cfg.pfnSample = [](int64_t index, uint8_t *word) { return s_capture->Sample(index, word); };
        cfg.pfnDataCheck = nullptr;
        // Collects the report text in one array. A call without bytes adds nothing and is still
        // answered with true.
        cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
            if (bytes && count)
                s_lines.append(bytes, int(count));
            return true;
        };
        cfg.i64Marks[0] = capture.End();
        // Points into this object, so a copied or moved OwnBlock would still refer to the stop
        // word of the first.
        cfg.pStopWord = &stop;
        // The text outlives the object that gathered it, so each new block begins with an empty
        // one.
        s_lines.clear();
    }
    ~OwnBlock() { s_capture = nullptr; }
    _PLUGINCFG cfg{};
    uint32_t stop = 0;
    static QByteArray s_lines;

private:
    static const Capture *s_capture;
};
const Capture *OwnBlock::s_capture = nullptr;
QByteArray OwnBlock::s_lines;

// An I/O read and a two-byte DMA read, far enough apart for an IDLE. The first starts at clock 2
// and, with one wait, takes 14 clocks; two idle clocks follow, so the second starts at 18.
LpcSignal twoCycles()
{
    LpcSignal g;
    g.Idle(2);
    g.IoRead(0x0080, 0x5A, 1);
    g.Idle(2);
    g.DmaRead(2, 1, {0x34, 0x12});
    g.Idle(2);
    return g;
}

} // namespace

class LpcExportsTest : public LpcHostTest
{
protected:
    // Looks up an export by name. F must be the export's exact signature, because the cast checks
    // nothing.
    template <typename F>
    F fn(const char *name)
    {
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Names of the SDK report files that the plug-in has left in the host's data folder.
    QStringList ReportFiles() const
    {
        return QDir(host.DataFolder()).entryList({"JxLPC_*.bin"}, QDir::Files);
    }
};

TEST_F(LpcExportsTest, IdentityAndDefaults)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 6u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "LPC");
    // The field carries an address as an integer. It leads to a list of five widths that ends with
    // 0.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 6), (std::vector<int32_t>{120, 70, 70, 600, 40, 0}));
    DECODE_QUICKSET quick{};
    // A value other than 6, so that the check below shows that QuickSet has written the field.
    quick.dwChannels = 0x96940000;
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 6u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    const _PLUGINCFG &cfg = host.Cfg();
    // The block holds the plug-in's defaults at this point: Rising edge, and colour slots 0 to 13
    // set to their own numbers.
    EXPECT_EQ(cfg.wDecoderFlags, 9);
    EXPECT_EQ(cfg.dwInputCount, 6u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    EXPECT_EQ(cfg.dwSettings[1], 0x76543210u);
    EXPECT_EQ(cfg.dwSettings[2], 0x00DCBA98u);
}

TEST_F(LpcExportsTest, ChannelNamesAndReportColumns)
{
    // Input 1 is moved to channel 7. The name starts with the mapped channel, so it becomes "7
    // LFRAME#", while input 5 keeps its 5.
    host.Cfg().iChannelMap[1] = 7;
    EXPECT_EQ(host.ChannelName(1), "7 LFRAME#");
    EXPECT_EQ(host.ChannelName(5), "5 LAD[3]");
    EXPECT_EQ(host.ReportColumns(), "Clock,Field,#Clocks,LAD,Comment");
    // A small buffer gets a cut, terminated text and nothing past its end.
    char text[16];
    std::memset(text, '#', sizeof text);
    // Eight bytes hold seven characters and the terminator, which cuts the text to "Clock,F".
    host.Bind().GetReportColumnStr(&host.Cfg(), text, 8);
    EXPECT_STREQ(text, "Clock,F");
    for (size_t i = 8; i < sizeof text; ++i)
        EXPECT_EQ(text[i], '#');
}

TEST_F(LpcExportsTest, SdkReportFileHasOneLinePerCycle)
{
    const LpcSignal g = twoCycles();
    // Turns off the report text only. The SDK file must be written all the same.
    host.Cfg().dwFlags |= kCfgNoReport;
    ASSERT_GT(Run(g.ToCapture(), 100000000), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    const QStringList files = ReportFiles();
    ASSERT_EQ(files.size(), 1) << files.join(",").toStdString();

    using Int = int32_t (*)();
    ASSERT_EQ(fn<Int>("daziSDKRdRPTInit")(), 1);
    // One line per cycle: the IDLE stretches around and between the two cycles add none.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 2);
    // The 13 record kinds, IDLE included. A field's number is its kind, so 4 is ADDR and 6 is DATA
    // below.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTFieldNum")(), 13);
    auto fieldName = fn<int32_t (*)(int32_t, char *, int32_t)>("daziSDKRdRPTFieldName");
    auto dataSize = fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize");
    QStringList names;
    std::vector<int32_t> sizes;
    for (int f = 0; f < 13; ++f) {
        char name[17] = {};
        EXPECT_EQ(fieldName(f, name, sizeof name), 1);
        names << name;
        sizes.push_back(dataSize(f));
    }
    EXPECT_EQ(names, (QStringList{"START", "CYCLETYPE", "SIZE", "TAR", "ADDR", "CHANNEL", "DATA", "SYNC", "STOP",
                                  "IDSEL", "MADDR", "MSIZE", "IDLE"}));
    EXPECT_EQ(sizes, (std::vector<int32_t>{1, 1, 1, 1, 4, 1, 4, 3, 1, 1, 4, 1, 0}));
    auto data = fn<int32_t (*)(int32_t, int32_t, void *, int32_t)>("daziSDKRdRPTData");
    auto stamp = fn<int64_t (*)(int32_t)>("daziSDKRdRPTTimestamp");
    // Reads one value of a line. The variable starts at 0 because fields have different sizes, and
    // a one-byte field leaves the other bytes as they are.
    auto field = [&](int line, int f) {
        uint32_t v = 0;
        EXPECT_GE(data(line, f, &v, sizeof v), 0);
        return v;
    };
    // The time of a line is the position of its cycle's START.
    EXPECT_EQ(stamp(0), g.Rising(2));
    EXPECT_EQ(field(0, 4), 0x0080u);
    EXPECT_EQ(field(0, 6), 0x5Au);
    // The cycle had a wait with SYNC 5 before the final 0. The line keeps the last one.
    EXPECT_EQ(field(0, 7), 0u);
    EXPECT_EQ(stamp(1), g.Rising(18));
    EXPECT_EQ(field(1, 0), 4u); // the START record's value: its cycle kind in the low byte
    EXPECT_EQ(field(1, 5), 2u);
    EXPECT_EQ(field(1, 2), 1u);
    EXPECT_EQ(field(1, 6), 0x12u); // the last DATA record of the cycle
    EXPECT_EQ(stamp(2), -1);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8194);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTClose")(), 1);

    // The same file by a reader of its own.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("plugins/dec_lpc/tests/sdk_report.py", {QDir(host.DataFolder()).filePath(files[0])});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList lines = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // The first line lists the fields with their sizes, and one line per cycle follows.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "START:1 CYCLETYPE:1 SIZE:1 TAR:1 ADDR:4 CHANNEL:1 DATA:4 SYNC:3 STOP:1 IDSEL:1 MADDR:4 "
                        "MSIZE:1 IDLE:0");
    // Fields that the cycle does not have are 0. TAR is ff, from its two F nibbles.
    EXPECT_EQ(lines[1], QString("%1 START=0 CYCLETYPE=0 SIZE=0 TAR=ff ADDR=80 CHANNEL=0 DATA=5a SYNC=0 STOP=0 IDSEL=0 "
                                "MADDR=0 MSIZE=0")
                            .arg(g.Rising(2)));
    // CYCLETYPE is one byte, so the record value 4 << 16 | 4 leaves just the 4, the cycle kind.
    EXPECT_EQ(lines[2], QString("%1 START=4 CYCLETYPE=4 SIZE=1 TAR=ff ADDR=0 CHANNEL=2 DATA=12 SYNC=0 STOP=0 IDSEL=0 "
                                "MADDR=0 MSIZE=0")
                            .arg(g.Rising(18)));
}

TEST_F(LpcExportsTest, NoSdkReportBeforeOneWasWritten)
{
    using Int = int32_t (*)();
    // No analysis has run in this test, so there is no file to open. Init answers 0, and the
    // reason is left for daziSDKGetLastErr.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTInit")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8193);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 0);
    fn<Int>("daziSDKRdRPTClose")();
}

TEST_F(LpcExportsTest, StreamHostGetsTheRecordsOfAnalysis)
{
    const LpcSignal g = twoCycles();
    const Capture capture = g.ToCapture();
    ASSERT_GT(Run(capture, 100000000), 0);
    // Taken before the stream decode, as the reference from the plug-in's own stores.
    const std::vector<uint32_t> codes = host.Codes();
    const std::vector<int64_t> positions = host.Positions();

    StreamHost streams;
    // The streams are initialised first, then filled by DecodeProc and read by ReportProc; the
    // calls depend on this order.
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    OwnBlock block(host.Cfg(), capture);
    ASSERT_EQ(host.Bind().DecodeProc(&block.cfg, streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    EXPECT_EQ(streams.Positions(), positions);
    // ReportProc reads the records back from the streams.
    EXPECT_EQ(host.Bind().ReportProc(&block.cfg, streams.Streams()), 1);
    // The START record's comment and the data byte of the I/O read show that the report text was
    // made from the streamed records.
    EXPECT_TRUE(OwnBlock::s_lines.contains("\"Used for Memory or I/O or DMA cycles.\"")) << OwnBlock::s_lines.left(300).toStdString();
    EXPECT_TRUE(OwnBlock::s_lines.contains("\"5A\""));
    // The plug-in's own stores were not touched.
    EXPECT_EQ(host.Analysis(), int(codes.size()));
}

TEST_F(LpcExportsTest, ContinuousReportEndsOnTheStopWordAtTheCount)
{
    const LpcSignal g = twoCycles();
    const Capture capture = g.ToCapture();
    Run(capture, 100000000);
    StreamHost streams;
    host.Bind().InitProc(nullptr, streams.Streams());
    OwnBlock block(host.Cfg(), capture);
    ASSERT_EQ(host.Bind().DecodeProc(&block.cfg, streams.Streams()), 1);
    // The walk keeps asking for more records past the count until the host stops it; the host
    // stops it with the last line the records give.
    block.cfg.u64Continue = 1;
    // Static, because the callback is a plain function pointer and can't capture locals. Both are
    // set again below, since a static keeps its value when the test is repeated in one process.
    static uint32_t *stop = nullptr;
    static int lines = 0;
    stop = &block.stop;
    lines = 0;
    // Counts only lines that start with "|@", so other report output does not shift the count. The
    // 16th one sets the stop word from inside the callback.
    block.cfg.pfnReportLine = [](const char *bytes, uint32_t count) {
        if (bytes && count && QByteArray(bytes, int(count)).startsWith("|@") && ++lines == 16)
            PluginStoreStopWord(stop, 1);
        return true;
    };
    EXPECT_EQ(host.Bind().ReportProc(&block.cfg, streams.Streams()), 1);
    // Still 16 after the return, so no further line was sent once the stop word was set.
    EXPECT_EQ(lines, 16);
}

TEST_F(LpcExportsTest, ClearDataArrayReleasesTheStores)
{
    const QDir folder(host.DataFolder());
    ASSERT_GT(Run(twoCycles().ToCapture(), 100000000), 0);
    // Records that fit the stores' memory take no temporary file in the data folder.
    EXPECT_TRUE(folder.entryList({"*.tmp"}, QDir::Files).isEmpty());
    // Called straight after an analysis, while the stores still hold its records.
    host.Bind().ClearDataArray();
    EXPECT_TRUE(folder.entryList({"*.tmp"}, QDir::Files).isEmpty());
    // A later analysis starts afresh.
    EXPECT_GT(Run(twoCycles().ToCapture(), 100000000), 0);
}
