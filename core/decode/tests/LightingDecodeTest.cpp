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

class LightingDecodeTest : public DecodeHostTest
{
protected:
    // The catalogue lists `plugin` as `shownName`, and a decode through the handler of `raw` (one
    // byte a sample at `rate`) on the plug-in's defaults gives the records the test host gets
    // from the same samples, more than `atLeast` of them. The host's codes go to `codes`.
    void ExpectListedAndDecodedAsTheTestHost(const char *plugin, const char *shownName, const QByteArray &raw,
                                             uint64_t rate, int atLeast, std::vector<uint32_t> *codes = nullptr)
    {
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
        const int index = DllPaths().indexOf(ShippedPluginPath(plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DisplayNames().value(index), shownName);

        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(raw, 1);
        reference.SetCapture(&capture, rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, atLeast);
        if (codes)
            *codes = reference.Codes();

        auto lists = CaptureFromRaw(raw, 1, rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(plugin));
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
};

} // namespace

TEST_F(LightingDecodeTest, CatalogueListsIseledAndTheHandlerDecodesAsTheTestHost)
{
    // An upstream and a downstream packet with CRC at 20 MS/s (10 samples a bit) on channel 0.
    const uint64_t rate = 20000000;
    IseledLine line(rate);
    line.Gap(40).Bits(UpstreamBits(0x1234, 0x7ABC)).Gap(40).Bits(DownstreamBits(3, 0x4321, 0x2BCDEF12, 10, 0x2A5));
    line.Gap(40).Bits("1");
    const QByteArray raw = line.ToCapture().ToRaw(1);
    ExpectListedAndDecodedAsTheTestHost("dec_digitalled", "ISELED Digital RGB LED", raw, rate, 10);
}

TEST_F(LightingDecodeTest, CatalogueListsDmx512AndTheHandlerDecodesAsTheTestHost)
{
    // A packet of a start code and 24 slots at 1 MS/s (4 samples a bit) on channel 0, and the
    // break of the next.
    const uint64_t rate = 1000000;
    DmxLine line(rate);
    std::vector<uint8_t> values;
    for (int k = 0; k < 24; ++k)
        values.push_back(uint8_t(k * 11));
    line.MarkUs(60).Packet(120, 12, 0x00, values).SpaceUs(100).MarkUs(12);
    const QByteArray raw = line.ToCapture().ToRaw(1);
    ExpectListedAndDecodedAsTheTestHost("dec_dmx512", "DMX512", raw, rate, 25);
}

TEST_F(LightingDecodeTest, CatalogueListsDaliAndTheHandlerDecodesAsTheTestHost)
{
    // A query, its answer and a 24-bit frame at 100 kS/s (83 samples a bit) on channel 0.
    const uint64_t rate = 100000;
    DaliLine line(rate);
    line.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5}).IdleUs(12000).Frame({0x01, 0x02, 0x0A});
    const QByteArray raw = line.ToCapture(20000).ToRaw(1);
    std::vector<uint32_t> codes;
    ExpectListedAndDecodedAsTheTestHost("dec_dali", "DALI", raw, rate, 15, &codes);
    ASSERT_GT(codes.size(), 8u);
    EXPECT_EQ(codes[8], 0xA00090A5u);
}

TEST_F(LightingDecodeTest, CatalogueListsTheLedControllerAndTheHandlerDecodesAsTheTestHost)
{
    // Two frames of LEDs at 20 MS/s on channel 0.
    const uint64_t rate = 20000000;
    LedLine line(rate);
    line.LowUs(300);
    for (int k = 0; k < 30; ++k)
        line.Byte(uint8_t(k * 7));
    line.LowUs(250).Byte(0x12).Byte(0xAB).Byte(0xFF);
    const QByteArray raw = line.ToCapture(300).ToRaw(1);
    ExpectListedAndDecodedAsTheTestHost("dec_ledctrl", "LED_CTRL", raw, rate, 33);
}

TEST_F(LightingDecodeTest, CatalogueListsTheMiniLedDriverAndTheHandlerDecodesAsTheTestHost)
{
    // Forty 8-bit words at 10 MS/s on channels 0-2.
    const uint64_t rate = 10000000;
    MiniLedLine line(40);
    std::vector<uint32_t> words;
    for (uint32_t k = 0; k < 40; ++k)
        words.push_back(k * 37 & 0xFF);
    line.Idle(100).Words(words, 8, 1);
    const QByteArray raw = line.ToCapture().ToRaw(1);
    ExpectListedAndDecodedAsTheTestHost("dec_miniled", "Mini/Micro LED", raw, rate, 40);
}
