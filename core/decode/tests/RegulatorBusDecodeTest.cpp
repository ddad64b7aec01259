// The regulator-bus plug-ins as the analyser finds and runs them: the decoder catalogue lists
// them from the shipped plug-in folder, and a decode through LaDecodeHandler gives the records
// the test host gets from the same samples under the plug-in's defaults.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_bsd/tests/BsdBus.h"
#include "plugins/dec_bss/tests/BssBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

class RegulatorBusDecodeTest : public DecodeHostTest
{
protected:
    void ExpectHandlerAgrees(const char *plugin, const char *displayName, const QByteArray &raw, uint64_t rate,
                             int least);
};

void RegulatorBusDecodeTest::ExpectHandlerAgrees(const char *plugin, const char *displayName, const QByteArray &raw,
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
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    ASSERT_GE(reference.Analysis(), least);
    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath(plugin));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

TEST_F(RegulatorBusDecodeTest, CatalogueListsBssAndTheHandlerDecodesAsTheTestHost)
{
    using namespace bsstest;
    BssBus bus(1000000);
    bus.Send(Frame{false, 1, true, 0, 0xC5, 0}).Send(Frame{true, 1, false, 2, 0x21, 1}).Idle(3000);
    ExpectHandlerAgrees("dec_bss", "BSS", bus.ToRaw(), 1000000, 19);
}

TEST_F(RegulatorBusDecodeTest, CatalogueListsBsdAndTheHandlerDecodesAsTheTestHost)
{
    using namespace bsdtest;
    BsdBus bus(50); // the automatic unit
    bus.Send(Frame{true, 5, false, 3, 0x0A, 0}).Send(Frame{false, 2, true, 7, 0xC3, 1}).Idle(40).Close();
    ExpectHandlerAgrees("dec_bsd", "BSD", bus.ToRaw(), 1000000, 20);
}

} // namespace
