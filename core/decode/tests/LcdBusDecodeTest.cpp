// The display-controller bus plug-ins as the analyser finds and runs them: the decoder catalogue
// lists them from the shipped plug-in folder, and a decode through LaDecodeHandler gives the
// records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_i80/tests/I80Bus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using LcdBusDecodeTest = DecodeHostTest;

TEST_F(LcdBusDecodeTest, CatalogueListsI80AndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_i80"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "I80");

    const uint64_t rate = 50000000;
    I80Bus bus;
    bus.Select();
    for (uint32_t v = 0; v < 40; ++v) {
        if (v % 5 == 4)
            bus.Read(v * 13);
        else
            bus.Write(v * 7);
    }
    bus.Deselect();
    const QByteArray raw = bus.ToCapture().ToRaw(2);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i80")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 2);
    reference.SetCapture(&capture, rate);
    ASSERT_EQ(reference.Analysis(), 40 + 3);

    auto lists = CaptureFromRaw(raw, 2, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_i80"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h, 120000));
    ASSERT_TRUE(h.IsReady());
    const uint32_t n = h.RecordCount();
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
}

} // namespace
