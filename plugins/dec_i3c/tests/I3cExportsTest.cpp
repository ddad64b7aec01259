// The MIPI I3C plug-in's exports as a host calls them: identity, quick set, channel names,
// report columns, the exports it offers and those it does not, ClearDataArray; the SDK exports
// on a test double of an SDK host, and the SDK report file read back through daziSDKRdRPT* and a
// Python struct reader.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"

#include "plugins/framework/sdk/DaziSdk.h"
#include "testing/python/RunPython.h"

#include <QDir>

#include <cstring>
#include <string>

namespace {

// An SDK host double: answers the layer's calls and counts the captures it started.
struct SdkHostDouble {
    // The state is static because the host table holds plain function pointers, which carry no
    // object. BindSdkHost sets both values anew for each binding.
    static std::string name;
    static int started;
    static int32_t prepare(void *, _PLUGINCFG *) { return 1; }
    static int32_t command(uint32_t code, void *data)
    {
        // Only the name request fills the buffer; other codes report success and leave the data as
        // it was. The write is bounded to 32 bytes including the terminator.
        if (code == kSdkCmdDecoderName)
            std::snprintf(static_cast<char *>(data), 32, "%s", name.c_str());
        return 1;
    }
    static int32_t start(_PLUGINCFG *)
    {
        ++started;
        return 1;
    }
    static int32_t ready(_PLUGINCFG *) { return 1; }
    static int32_t stop(_PLUGINCFG *) { return 1; }
    // A value unlike the layer's own codes, such as 8198, so a test can tell which side an error
    // came from.
    static int32_t lastError() { return 77; }
};
std::string SdkHostDouble::name;
int SdkHostDouble::started = 0;

class I3cExportsTest : public I3cHostTest
{
protected:
    // Looks up an export and casts it to the type the caller spells out, which must match the real
    // signature since nothing checks it. A missing export is reported by name.
    template <typename F>
    F fn(const char *name)
    {
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Must run before a capture call. Binding again swaps the decoder name and restarts the count,
    // so one test can try several hosts.
    void BindSdkHost(const char *name)
    {
        SdkHostDouble::name = name;
        SdkHostDouble::started = 0;
        // Static, so the table stays valid after this function returns, should the layer keep the
        // pointer it is given.
        static DaziSdkHost h{&SdkHostDouble::prepare, &SdkHostDouble::command, &SdkHostDouble::start,
                             &SdkHostDouble::ready, &SdkHostDouble::stop, &SdkHostDouble::lastError};
        fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(&h);
    }
    using Int = int32_t (*)();
};

TEST_F(I3cExportsTest, IdentityQuickSetAndColumns)
{
    ASSERT_NO_FATAL_FAILURE(exporttest::ExpectIdentityAndWidths(host, "I3C", -1, {50, 180, 180, 180, 240, 720}));
    EXPECT_EQ(host.DisplayName().toStdString(), "MIPI I3C");
    // Input 5 lies past SCL and SDA, so mapping it to channel 12 must make its name 12.
    ASSERT_NO_FATAL_FAILURE(ExpectI3cQuickSetAndInputs(host, 5));
    // Asked of the host directly, because fn would record a failure for an export that is rightly
    // absent.
    EXPECT_EQ(host.Symbol("DecodeProc"), nullptr);
    EXPECT_EQ(host.Symbol("ReportProc"), nullptr);
    EXPECT_NE(host.Symbol("ClearDataArray"), nullptr);
}

TEST_F(I3cExportsTest, DefaultsAreTheSettingsAccessorsDefaults)
{
    const _PLUGINCFG &c = host.Cfg();
    EXPECT_EQ(c.iChannelMap[0], 0);
    EXPECT_EQ(c.iChannelMap[1], 1);
    // Only the low byte is compared: SetLayout1 keeps that byte and replaces the option bits above
    // it.
    EXPECT_EQ(c.dwSettings[0] & 0xFF, 0u);
    // The same colour words that the settings dialog writes on OK for an unconfigured block, so
    // both ways of getting defaults agree.
    EXPECT_EQ(c.dwSettings[1], 0x76543210u);
    EXPECT_EQ(c.dwSettings[2], 0xD8u);
}

TEST_F(I3cExportsTest, ClearDataArrayReleasesTheStoresAndALaterDecodeStartsAfresh)
{
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x32, 0);
    bus.Byte(0x11);
    bus.Stop();
    const size_t n = Records(bus).size();
    // Guards the comparison at the end, which would also hold if both decodes had produced
    // nothing.
    ASSERT_GT(n, 3u);
    host.Bind().ClearDataArray();
    host.Bind().ClearDataArray(); // twice is harmless
    // Decodes the same traffic again. Leftover entries would raise the count, and stores unusable
    // after the clearing would lower it.
    EXPECT_EQ(Records(bus).size(), n);
}

TEST_F(I3cExportsTest, SdkLayerCases)
{
    EXPECT_EQ(fn<Int>("daziSDKInit")(), 1);
    EXPECT_EQ(fn<Int>("daziSDKAnalysisStop")(), 1);
    EXPECT_EQ(fn<Int>("daziSDKAnalysisProgress")(), 1000);

    BindSdkHost("SPI");
    auto capture = fn<int32_t (*)(void *, const char *)>("daziSDKCapture");
    // The bound host decodes SPI, so the layer refuses with 8198 before it asks the host to start;
    // the count stays 0.
    EXPECT_EQ(capture(nullptr, "x.bin"), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8198);
    EXPECT_EQ(SdkHostDouble::started, 0);
    BindSdkHost("i3c");
    // The plug-in calls itself I3C, the host i3c. The null file name shows that a capture can
    // start without one.
    EXPECT_EQ(capture(nullptr, nullptr), 1) << "the names compare without regard to case";
    EXPECT_EQ(SdkHostDouble::started, 1);

    // Drops any open reader first, so that the -1 below stands for having none.
    fn<Int>("daziSDKRdRPTClose")();
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(0), -1) << "no reader";
}

TEST_F(I3cExportsTest, SdkReportReadsBackLineByLine)
{
    // The default options include the CCC detail, which spreads the broadcast over several report
    // lines.
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x00);
    const int64_t s = bus.Byte(0x08); // the line's clock: its CCC data byte
    bus.Stop();
    bus.Start();
    bus.Address(0x32, 0);
    bus.Byte(0xAB);
    bus.Stop();
    // Must be set before the run. It suppresses the text report, but the SDK file is still
    // written, as the next checks show.
    host.Cfg().dwFlags |= kCfgNoReport;
    ASSERT_GT(Run(bus.Build(), 100000000), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    const QStringList files = QDir(host.DataFolder()).entryList({"JxI3C_*.bin"}, QDir::Files);
    // One match is required because the Python reader below is handed the first entry.
    ASSERT_EQ(files.size(), 1) << files.join(",").toStdString();

    ASSERT_EQ(fn<Int>("daziSDKRdRPTInit")(), 1);
    const int32_t lines = fn<Int>("daziSDKRdRPTLineNum")();
    EXPECT_EQ(lines, 6) << "five ENEC lines and the private write";
    EXPECT_EQ(fn<Int>("daziSDKRdRPTFieldNum")(), 6);
    auto fieldName = fn<int32_t (*)(int32_t, char *, int32_t)>("daziSDKRdRPTFieldName");
    QStringList names;
    for (int f = 0; f < 6; ++f) {
        char name[17] = {};
        EXPECT_EQ(fieldName(f, name, sizeof name), 1);
        names << name;
    }
    EXPECT_EQ(names, (QStringList{"S/Sr", "Address", "Command", "Data", "Error", "Information"}));
    EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldID")(48), 255);
    auto stamp = fn<int64_t (*)(int32_t)>("daziSDKRdRPTTimestamp");
    auto data = fn<int32_t (*)(int32_t, int32_t, void *, int32_t)>("daziSDKRdRPTData");
    EXPECT_EQ(stamp(0), s);
    // Nine zeroed bytes for a read of eight: Broadcas fills the field completely, and the ninth
    // byte keeps the string terminated.
    char text[9] = {};
    EXPECT_GE(data(0, 2, text, 8), 0);
    EXPECT_STREQ(text, "Broadcas");
    // Valid lines run from 0 to 5, so index 6 is the first one refused: it gives -1 and sets the
    // error read next.
    EXPECT_EQ(stamp(lines), -1);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8194) << "a line index equal to the count";
    fn<Int>("daziSDKRdRPTClose")();

    // Reads the same file without the plug-in's reader, so a mistake shared by its writer and
    // reader would still show.
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("plugins/dec_i3c/tests/i3c_sdk_report.py", {QDir(host.DataFolder()).filePath(files[0])});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList out = QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
    // One line of column names and widths, then the six report lines.
    ASSERT_EQ(out.size(), 7);
    EXPECT_EQ(out[0], "S/Sr:8 Address:8 Command:8 Data:8 Error:8 Information:8");
    // Fields are cut at eight characters, so the address text ends in the middle of its bracket
    // and the bit range is padded with blanks.
    EXPECT_EQ(out[1], QString("%1|S|Wr 7E (B|Broadcas|08||[7:4]   ").arg(s));
    EXPECT_TRUE(out[2].endsWith("|[3]     ")) << out[2].toStdString();
    EXPECT_TRUE(out[6].contains("|S|Wr 32||AB |")) << out[6].toStdString();
}

TEST_F(I3cExportsTest, NoSdkReportBeforeOneWasWritten)
{
    // Closes first, so a reader left open earlier cannot answer in place of the failing Init.
    fn<Int>("daziSDKRdRPTClose")();
    EXPECT_EQ(fn<Int>("daziSDKRdRPTInit")(), 0);
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8193);
    // After a failed Init the line count is 0 rather than an error value, and the Close that
    // follows must cope with having no reader.
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 0);
    fn<Int>("daziSDKRdRPTClose")();
}

} // namespace
