// The Modbus plug-in as the analyser finds and runs it: the decoder catalogue lists it from the
// shipped plug-in folder, and a decode through LaDecodeHandler on its defaults (ASCII, the format
// detected) gives the records the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_modbus/tests/ModbusTraffic.h"
#include "testing/EventLoopWait.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

class ModbusDecodeRunTest : public DecodeHostTest
{
};

} // namespace

TEST_F(ModbusDecodeRunTest, CatalogueListsModbusAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_modbus"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "Modbus");

    // ASCII requests and responses at 9600 bit/s, 8N1, 1 MS/s.
    const uint64_t rate = 1000000;
    UartLineFormat format;
    format.sampleRate = rate;
    format.parity = 0;
    ModbusTraffic traffic(format, 0, 0);
    traffic.Ascii(0, {0x01, 0x03, 0x00, 0x6B, 0x00, 0x03});
    traffic.Ascii(1, {0x01, 0x03, 0x06, 0x02, 0x2B, 0x00, 0x00, 0x00, 0x64});
    traffic.Ascii(0, {0x01, 0x06, 0x00, 0x01, 0x00, 0x03});
    const Capture capture = traffic.Build();
    const QByteArray raw = capture.ToRaw(1);

    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_modbus")));
    ASSERT_TRUE(reference.DefaultSettings());
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 3 * 2 * 16);
    // The characters as sent, the first a header.
    EXPECT_EQ(reference.Codes()[1], 0x10000033u);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_modbus"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitUntil([&] { return !h.IsDecodeProcessing(); })) << "waited for the decode to end";
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference.Positions().begin(), reference.Positions().begin() + n));
}
