// The SVID plug-in's contract exports as a host calls them: identity, quick-set presets, channel
// names, the defaults as stored, the report columns, a stopped decode, ClearDataArray, and the
// SDK layer: a capture refused under another decoder's name and the record report an SDK host
// reads through the daziSDKRdRPT exports.
#include "plugins/dec_svid/tests/SvidBus.h"
#include "plugins/framework/sdk/DaziSdk.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace SvidBus;

namespace {

// 100 MHz makes one sample 10 ns, so a 500 ns gap is 50 samples.
constexpr uint64_t kExportsRate = 100000000;

// Builds a SetVID frame to address 2 and a GetReg frame answered with 02h. When starts is given,
// it receives the sample position of the first edge of each frame, for comparison with the decoded
// timestamps.
Capture twoFrames(std::vector<int64_t> *starts = nullptr)
{
    Writer w(kExportsRate);
    w.Gap(500);
    Frame set;
    set.command = 1;
    set.payload = 0x41;
    set.address = 2;
    w.Write(set);
    // Edges() describes the frame just written, so its first entry has to be taken before the next
    // Write.
    if (starts)
        starts->push_back(w.Edges()[0]);
    w.Gap(500);
    Frame get;
    get.command = 7;
    get.payload = 0x05;
    get.vrPayload = 0x02;
    w.Write(get);
    if (starts)
        starts->push_back(w.Edges()[0]);
    w.Gap(500);
    return w.Finish();
}

// The name that the fake host reports. It is a global because the host table holds plain function
// pointers, and a lambda that captures cannot convert to one.
std::string g_name;

// Builds a host table whose calls all succeed. The one command that is answered with data is the
// request for the decoder name, which gets g_name; other commands leave their buffer untouched.
DaziSdkHost sdkHost()
{
    // Value initialisation leaves the members that are not assigned below null.
    DaziSdkHost h{};
    h.pfnPrepareCapture = [](void *, _PLUGINCFG *) { return 1; };
    h.pfnCommand = [](uint32_t command, void *data) {
        if (command == kSdkCmdDecoderName)
            std::strcpy(static_cast<char *>(data), g_name.c_str());
        return 1;
    };
    h.pfnStartCapture = [](_PLUGINCFG *) { return 1; };
    h.pfnCaptureReady = [](_PLUGINCFG *) { return 1; };
    h.pfnCaptureStop = [](_PLUGINCFG *) { return 1; };
    h.pfnLastError = [] { return 0; };
    return h;
}

} // namespace

class SvidExportsTest : public PluginHostFixture
{
protected:
    SvidExportsTest() : PluginHostFixture("dec_svid", kExportsRate) {}
    // Looks up an export by name and casts it to F. The cast checks nothing, so F must match the
    // parameters and return type of the real export.
    template <typename F>
    F fn(const char *name)
    {
        F f = reinterpret_cast<F>(host.Symbol(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    using Int = int32_t (*)();
};

TEST_F(SvidExportsTest, IdentityQuickSetAndChannelNames)
{
    const _JXPLUGIN info = host.Info(false);
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SVID");
    // The field carries the address of an int32_t array as an integer. The null check is an ASSERT
    // because the next line reads eight values through the pointer.
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(std::vector<int32_t>(widths, widths + 8), (std::vector<int32_t>{85, 120, 230, 260, 90, 230, 500, 0}));

    // Both blocks start zeroed, so the rails and the analog value seen in the second one were
    // written by the call with presets requested.
    DECODE_QUICKSET plain{};
    ASSERT_TRUE(host.QuickSet(&plain, false));
    EXPECT_EQ(plain.dwChannels, 3u);
    EXPECT_EQ(plain.dwThreshold, 500u);
    EXPECT_EQ(plain.iRailCount, 0);
    DECODE_QUICKSET presets{};
    ASSERT_TRUE(host.QuickSet(&presets, true));
    EXPECT_EQ(presets.iRailCount, 3);
    EXPECT_EQ(presets.dwAnalogValue, 2000u);
    EXPECT_STREQ(presets.szRails[0], "VccIN");
    EXPECT_STREQ(presets.szRails[1], "VccSA");
    EXPECT_STREQ(presets.szRails[2], "VccIO");

    // Mapping the third input to channel 7 shows that the number in the name comes from the
    // channel map and not from the input's index.
    host.Cfg().iChannelMap[2] = 7;
    EXPECT_EQ(host.ChannelName(0), QStringLiteral("0 SClk"));
    EXPECT_EQ(host.ChannelName(1), QStringLiteral("1 SData"));
    EXPECT_EQ(host.ChannelName(2), QStringLiteral("7 Alert"));
    const QStringList columns = host.ReportColumns().split(',');
    EXPECT_EQ(columns.size(), 8);
    EXPECT_EQ(columns.first(), QStringLiteral("Clock"));
}

TEST_F(SvidExportsTest, DefaultsAsStored)
{
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwInputCount, 3u);
    EXPECT_EQ(cfg.wDecoderFlags, 0x1001);
    EXPECT_EQ(cfg.iChannelMap[0], 0);
    EXPECT_EQ(cfg.iChannelMap[1], 1);
    EXPECT_EQ(cfg.iChannelMap[2], 2);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    // Read from the lowest nibble up, this word and the next hold 0 to 9: entry n has the value n.
    // The second word uses just its low byte for this.
    EXPECT_EQ(cfg.dwSettings[1], 0x76543210u);
    EXPECT_EQ(cfg.dwSettings[2], 0x98u);
    EXPECT_EQ(cfg.iDlgResult, 1);
}

TEST_F(SvidExportsTest, StoppedDecodeGivesNothingAndClearDataReleases)
{
    const Capture capture = twoFrames();
    EXPECT_GT(Run(capture, kExportsRate), 20);
    // The stop makes Run return 0. Setting it back to 0 lifts the stop, and the full decode that
    // follows shows that the aborted run left nothing behind to disturb the next one.
    host.StopAfterSamples(3);
    EXPECT_EQ(Run(capture, kExportsRate), 0);
    host.StopAfterSamples(0);
    EXPECT_GT(Run(capture, kExportsRate), 20);
    ASSERT_NE(host.Bind().ClearDataArray, nullptr);
    host.Bind().ClearDataArray();
    EXPECT_GT(Run(capture, kExportsRate), 20); // decodes again after the release
}

TEST_F(SvidExportsTest, SdkCaptureRefusesAnotherDecoderName)
{
    const DaziSdkHost table = sdkHost();
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(&table);
    auto capture = fn<int32_t (*)(void *, const char *)>("daziSDKCapture");
    // The two captures differ in nothing but the name the host reports, so the refusal can come
    // from no other cause.
    g_name = "SVID";
    EXPECT_EQ(capture(nullptr, "/tmp/svid"), 1);
    g_name = "SVI2";
    EXPECT_EQ(capture(nullptr, "/tmp/svid"), 0);
    // The host table's own last-error call returns 0, so this number has to come from the plug-in.
    EXPECT_EQ(fn<Int>("daziSDKGetLastErr")(), 8198);
    // Unbinding comes before the local table is destroyed, so the plug-in is not left bound to a
    // table that no longer exists.
    fn<void (*)(const DaziSdkHost *)>("daziSDKBindHost")(nullptr);
}

TEST_F(SvidExportsTest, RecordReportHoldsTheFrameFields)
{
    std::vector<int64_t> starts;
    const Capture capture = twoFrames(&starts);
    // Turns off the text report. The record file is still written, and the record exports below
    // are tested against this run.
    host.Cfg().dwFlags |= kCfgNoReport;
    ASSERT_GT(Run(capture, kExportsRate), 20);
    EXPECT_TRUE(host.Report().isEmpty());
    ASSERT_EQ(QDir(host.DataFolder()).entryList({"JxSVID_*.bin"}, QDir::Files).size(), 1);

    // Init opens the record report, the count, name and data calls come after it, and Close ends
    // the reading.
    ASSERT_EQ(fn<Int>("daziSDKRdRPTInit")(), 1);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTLineNum")(), 2);
    // An ASSERT, because the loop below asks for exactly thirteen fields by index.
    ASSERT_EQ(fn<Int>("daziSDKRdRPTFieldNum")(), 13);
    auto fieldName = fn<int32_t (*)(int32_t, char *, int32_t)>("daziSDKRdRPTFieldName");
    QStringList names;
    for (int f = 0; f < 13; ++f) {
        // Room for sixteen characters and the terminator; the longest name expected here, "Alert
        // Timeout", has thirteen.
        char name[17] = {};
        EXPECT_EQ(fieldName(f, name, sizeof name), 1);
        names << name;
        EXPECT_EQ(fn<int32_t (*)(int32_t)>("daziSDKRdRPTFieldDataSize")(f), 1);
    }
    EXPECT_EQ(names, (QStringList{"Start", "ADD[3:0]", "CMD[4:0]", "CMDDATA[7:0]", "P", "End", "ACK[1:0]",
                                  "VRDATA[7:0]", "P", "FrameFill", "Alert", "Alert Clear", "Alert Timeout"}));
    auto data = fn<int32_t (*)(int32_t, int32_t, void *, int32_t)>("daziSDKRdRPTData");
    auto field = [&](int line, int f) {
        // The fields are one byte wide, so the other bytes of v must be zero beforehand for the
        // comparison of the whole word to hold.
        uint32_t v = 0;
        EXPECT_GE(data(line, f, &v, sizeof v), 0);
        return v;
    };
    auto stamp = fn<int64_t (*)(int32_t)>("daziSDKRdRPTTimestamp");
    // Timestamps are sample positions: the line's stamp is the first edge of its frame.
    EXPECT_EQ(stamp(0), starts[0]);
    EXPECT_EQ(field(0, 0), 0x0Au);
    EXPECT_EQ(field(0, 1), 2u);
    EXPECT_EQ(field(0, 2), 1u);
    EXPECT_EQ(field(0, 3), 0x41u);
    EXPECT_EQ(field(0, 5), 3u);
    EXPECT_EQ(field(0, 6), 2u);
    EXPECT_EQ(field(0, 7), 0xFFu); // a frame fill in place of the regulator's data
    EXPECT_EQ(field(0, 9), 1u);
    EXPECT_EQ(field(0, 11), 1u);   // Alert# high at the end of the command
    EXPECT_EQ(stamp(1), starts[1]);
    EXPECT_EQ(field(1, 2), 7u);
    EXPECT_EQ(field(1, 3), 0x05u);
    EXPECT_EQ(field(1, 7), 0x02u);
    // The GetReg frame was answered with 02h, so its fill field is 0 where the first frame has 1.
    EXPECT_EQ(field(1, 9), 0u);
    EXPECT_EQ(fn<Int>("daziSDKRdRPTClose")(), 1);
}
