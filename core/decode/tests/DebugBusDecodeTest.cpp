// The single-wire debug and card-link plug-ins as the analyser finds and runs them: the decoder
// catalogue lists them from the shipped plug-in folder, and a decode through LaDecodeHandler
// gives the records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_smi/tests/SmiBus.h"
#include "plugins/dec_swim/tests/SwimBus.h"
#include "plugins/dec_swp/tests/SwpBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

class DebugBusDecodeTest : public DecodeHostTest
{
protected:
    // The records the test host and LaDecodeHandler give for one capture under the plug-in's
    // DefaultSettings: the same, and at least `least` of them.
    void ExpectHandlerAgrees(const char *plugin, const char *displayName, const QByteArray &raw, int unit,
                             uint64_t rate, int least)
    {
        SCOPED_TRACE(plugin);
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
        const int index = DllPaths().indexOf(ShippedPluginPath(plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), displayName);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(raw, unit);
        reference.SetCapture(&capture, rate);
        ASSERT_GE(reference.Analysis(), least);
        auto lists = CaptureFromRaw(raw, unit, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
};

TEST_F(DebugBusDecodeTest, CatalogueListsSmiAndTheHandlerDecodesAsTheTestHost)
{
    SmiBus::Writer w(20);
    w.Idle(2);
    SmiBus::Transfer t;
    t.address = 0x5A;
    t.data = {1, 2, 3, 4, 5, 6};
    w.Write(t);
    t.write = false;
    t.data = {0xEE};
    w.Write(t);
    ExpectHandlerAgrees("dec_smi", "SMI", w.Finish().ToRaw(1), 1, 10000000, 18);
}

TEST_F(DebugBusDecodeTest, CatalogueListsSwimAndTheHandlerDecodesAsTheTestHost)
{
    SwimBus::Writer w(50000000);
    w.Entry();
    w.Access(2, 0x007F80, {0xA0});
    w.Access(1, 0x008000, {1, 2, 3});
    // DefaultSettings leaves the block as the host made it: the SWIM line on channel 0.
    ExpectHandlerAgrees("dec_swim", "SWIM", w.Finish().ToRaw(1), 1, 50000000, 40);
}

TEST_F(DebugBusDecodeTest, CatalogueListsSwpAndTheHandlerDecodesAsTheTestHost)
{
    SwpBus::Writer w(100);
    w.Idle(12);
    w.S1Frame({0xF9, 0x04, 0x01});
    w.S1Frame({0x80, 1, 2, 3, 4});
    ExpectHandlerAgrees("dec_swp", "SWP", w.Finish().ToRaw(1), 1, 10000000, 16);
}

} // namespace
