// The MCTP-over-I3C plug-in as the analyser finds and runs it: the decoder catalogue lists it
// from the shipped plug-in folder under its display name, and a decode through LaDecodeHandler
// gives the MCTP records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_mctp_i3c/tests/MctpTraffic.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using MctpI3cBusDecodeTest = DecodeHostTest;

TEST_F(MctpI3cBusDecodeTest, CatalogueListsItAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_mctp_i3c"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "MCTP over I3C");

    I3cBus g(0, 1, 4);
    WriteMctpPacket(g, 0x30, {0x01, 0x08, 0x09, 0xC8, 0x00, 0x80, 0x02});
    const QByteArray raw = g.Raw();
    const uint64_t rate = 100000000;

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_mctp_i3c")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    // The address, eleven header fields, five control fields, the PEC and the end of the packet.
    ASSERT_EQ(reference.Analysis(), 4 * 19);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_mctp_i3c"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

} // namespace
