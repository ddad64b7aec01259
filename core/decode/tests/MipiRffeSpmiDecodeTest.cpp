// The MIPI RFFE and SPMI plug-ins as the analyser finds and runs them: the decoder catalogue
// lists both from the shipped plug-in folder under their names, and a decode through
// LaDecodeHandler gives the records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_rffe/tests/RffeTraffic.h"
#include "plugins/dec_spmi/tests/SpmiTraffic.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using MipiRffeSpmiDecodeTest = DecodeHostTest;

TEST_F(MipiRffeSpmiDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    RffeBus rffe(0, 1, 10);
    rffe.Frame(RffeBus::CommandFrame(7, 0x43) + RffeBus::Field(0x5A) + "0");
    rffe.Frame(RffeBus::CommandFrame(7, 0xD5) + "0");
    SpmiBus spmi(0, 1, 5);
    spmi.Clock("_" + SpmiBus::Command(3, 0x4A) + SpmiBus::Byte(0x11) + "010_");
    spmi.Clock(SpmiBus::Command(3, 0x60) + "0" + SpmiBus::Byte(0x22) + "0_");
    struct Case {
        const char *plugin, *name;
        Capture capture;
    } cases[] = {{"dec_rffe", "MIPI RFFE", rffe.Build()}, {"dec_spmi", "MIPI SPMI", spmi.Build()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), c.name);

        const uint64_t rate = 100000000;
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetCapture(&c.capture, rate);
        ASSERT_GT(reference.Analysis(), 10);

        const QByteArray raw = c.capture.ToRaw(1);
        auto lists = CaptureFromRaw(raw, 1, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
}

} // namespace
