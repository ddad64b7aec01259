// The SMBus plug-in as the analyser finds and runs it: the decoder catalogue lists it from the
// shipped plug-in folder, and a decode through LaDecodeHandler gives the records the test host
// gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using SMBusBusDecodeTest = DecodeHostTest;

TEST_F(SMBusBusDecodeTest, CatalogueListsItAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_smbus"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "SMBus (SBS SPD)");

    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Byte(0x5A); g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x0B, false); g.Byte(0x09); g.RepeatedStart(); g.Address7(0x0B, true);
    g.Byte(0x34); g.Byte(0x12, false); g.Stop();
    const QByteArray raw = g.Raw();
    const uint64_t rate = 10000000;

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_smbus")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 20);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_smbus"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

} // namespace
