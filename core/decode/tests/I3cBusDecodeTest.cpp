// The MIPI I3C plug-in as the analyser finds and runs it: the decoder catalogue lists it from
// the shipped plug-in folder under its display name, and a decode through LaDecodeHandler gives
// the records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i3c/tests/I3cTraffic.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using I3cBusDecodeTest = DecodeHostTest;

TEST_F(I3cBusDecodeTest, CatalogueListsItAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_i3c"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "MIPI I3C");

    I3cBus g(0, 1, 4);
    g.Start();
    g.Address(0x7E, 0);
    g.Byte(0x00);
    g.Byte(0x0B);
    g.Restart();
    g.Address(0x32, 0);
    g.Byte(0x5A);
    g.Byte(0xA5);
    g.Stop();
    const QByteArray raw = g.Raw();
    const uint64_t rate = 100000000;

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i3c")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 40);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_i3c"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

} // namespace
