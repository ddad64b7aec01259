// The lighting plug-ins as the analyser finds and runs them: the decoder catalogue lists them from
// the shipped plug-in folder, and a decode through LaDecodeHandler on their defaults gives the
// records the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_digitalled/tests/IseledLine.h"
#include "plugins/dec_dali/tests/DaliLine.h"
#include "plugins/dec_dmx512/tests/DmxLine.h"
#include "plugins/dec_ledctrl/tests/LedLine.h"
#include "plugins/dec_miniled/tests/MiniLedLine.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using LightingDecodeTest = DecodeHostTest;

} // namespace

TEST_F(LightingDecodeTest, CatalogueListsIseledAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_digitalled"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "ISELED Digital RGB LED");

    // An upstream and a downstream packet with CRC at 20 MS/s (10 samples a bit) on channel 0.
    const uint64_t rate = 20000000;
    IseledLine line(rate);
    line.Gap(40).Bits(UpstreamBits(0x1234, 0x7ABC)).Gap(40).Bits(DownstreamBits(3, 0x4321, 0x2BCDEF12, 10, 0x2A5));
    line.Gap(40).Bits("1");
    const QByteArray raw = line.ToCapture().ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_digitalled")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 10);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_digitalled"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference.Positions().begin(), reference.Positions().begin() + n));
}

TEST_F(LightingDecodeTest, CatalogueListsDmx512AndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_dmx512"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "DMX512");

    // A packet of a start code and 24 slots at 1 MS/s (4 samples a bit) on channel 0, and the
    // break of the next.
    const uint64_t rate = 1000000;
    DmxLine line(rate);
    std::vector<uint8_t> values;
    for (int k = 0; k < 24; ++k)
        values.push_back(uint8_t(k * 11));
    line.MarkUs(60).Packet(120, 12, 0x00, values).SpaceUs(100).MarkUs(12);
    const QByteArray raw = line.ToCapture().ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_dmx512")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 25);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_dmx512"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference.Positions().begin(), reference.Positions().begin() + n));
}

TEST_F(LightingDecodeTest, CatalogueListsDaliAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_dali"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "DALI");

    // A query, its answer and a 24-bit frame at 100 kS/s (83 samples a bit) on channel 0.
    const uint64_t rate = 100000;
    DaliLine line(rate);
    line.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5}).IdleUs(12000).Frame({0x01, 0x02, 0x0A});
    const QByteArray raw = line.ToCapture(20000).ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_dali")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 15);
    EXPECT_EQ(reference.Codes()[8], 0xA00090A5u);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_dali"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference.Positions().begin(), reference.Positions().begin() + n));
}

TEST_F(LightingDecodeTest, CatalogueListsTheLedControllerAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_ledctrl"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "LED_CTRL");

    // Two frames of LEDs at 20 MS/s on channel 0.
    const uint64_t rate = 20000000;
    LedLine line(rate);
    line.LowUs(300);
    for (int k = 0; k < 30; ++k)
        line.Byte(uint8_t(k * 7));
    line.LowUs(250).Byte(0x12).Byte(0xAB).Byte(0xFF);
    const QByteArray raw = line.ToCapture(300).ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_ledctrl")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 33);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_ledctrl"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
    EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n),
              std::vector<int64_t>(reference.Positions().begin(), reference.Positions().begin() + n));
}

TEST_F(LightingDecodeTest, CatalogueListsTheMiniLedDriverAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const int index = DllPaths().indexOf(ShippedPluginPath("dec_miniled"));
    ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
    EXPECT_EQ(DisplayNames().value(index), "Mini/Micro LED");

    // Forty 8-bit words at 10 MS/s on channels 0-2.
    const uint64_t rate = 10000000;
    MiniLedLine line(40);
    std::vector<uint32_t> words;
    for (uint32_t k = 0; k < 40; ++k)
        words.push_back(k * 37 & 0xFF);
    line.Idle(100).Words(words, 8, 1);
    const QByteArray raw = line.ToCapture().ToRaw(1);
    DecodeHost reference;
    ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_miniled")));
    ASSERT_TRUE(reference.DefaultSettings());
    const Capture capture = Capture::FromRaw(raw, 1);
    reference.SetCapture(&capture, rate);
    const int n = reference.Analysis();
    ASSERT_GT(n, 40);

    auto lists = CaptureFromRaw(raw, 1, rate, false);
    LaDecodeHandler h;
    Wire(h);
    h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
    h.SetDecodeName(ShippedPluginPath("dec_miniled"));
    h.DefaultSetting();
    ASSERT_TRUE(h.StartDecode());
    ASSERT_TRUE(WaitIdle(h));
    ASSERT_TRUE(h.IsReady());
    ASSERT_EQ(int(h.RecordCount()), n);
    EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n),
              std::vector<uint32_t>(reference.Codes().begin(), reference.Codes().begin() + n));
}
