// The SoundWire plug-in as the analyser finds and runs it: the decoder catalogue lists it from
// the shipped plug-in folder, and a decode through LaDecodeHandler gives the records the test
// host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

class SoundWireBusDecodeTest : public DecodeHostTest
{
};

TEST_F(SoundWireBusDecodeTest, CatalogueListsSoundWireAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_soundwire"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "MIPI SoundWire");

    const uint64_t rate = 100000000;
    SoundWireBus::Writer w(10, 3);
    w.SyncFrame(48, 2);
    for (int i = 0; i < 6; ++i) {
        SoundWireBus::ControlWord cw;
        cw.opcode = i % 3 == 0 ? 0 : i % 3 == 1 ? 2 : 3;
        cw.devAddr = uint32_t(i);
        cw.regAddr = 0x0040 + uint32_t(i);
        cw.regData = uint32_t(0x11 * i);
        w.Frame(48, 2, cw, [i](int r, int c) { return (r + c + i) % 4 == 0; });
    }
    const QByteArray raw = w.Finish().ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_soundwire")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    ASSERT_GT(reference.Analysis(), 6 * 12);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_soundwire"));
    h.DefaultSetting();
    ExpectDecodeGivesRecordsOf(h, reference);
}

} // namespace
