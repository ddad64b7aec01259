// dec_spi's report taken over by the handler from a capture of the analyser's lists that goes on
// idle long after the last chip-select frame: the model has every row the plug-in wrote, the
// last frame's too, through shared memory and through the line callback.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/LaDecodeReport.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/report/ReportReader.h"

namespace spi_report_model_test {

using SpiReportModelTest = DecodeHostTest;

// 3-wire SPI at 1 MHz: SCK on channel 0 (idle low, 5 samples a half period), data on 1 (set while
// SCK is low), chip select on 3 (low around each byte); 3000 samples.
QByteArray SpiTraffic(const std::vector<uint8_t> &bytes)
{
    QByteArray raw(3000, char(0x08));
    int at = 100;
    for (uint8_t byte : bytes) {
        for (int k = 0; k < 10; ++k)
            raw[at++] = 0;
        for (int b = 7; b >= 0; --b) {
            const char data = char(((byte >> b) & 1) << 1);
            for (int k = 0; k < 5; ++k)
                raw[at++] = data;
            for (int k = 0; k < 5; ++k)
                raw[at++] = char(data | 1);
        }
        for (int k = 0; k < 10; ++k)
            raw[at++] = 0;
        at += 100;
    }
    return raw;
}

TEST_F(SpiReportModelTest, ModelHasTheLastFramesRow)
{
    const uint64_t rate = 1000000;
    const QByteArray raw = SpiTraffic({0xA5, 0x3C, 0x0F});
    auto capture = CaptureFromRaw(raw, 1, rate, false);
    for (bool callback : {false, true}) {
        SCOPED_TRACE(callback ? "callback" : "shared memory");
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(capture.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath("dec_spi"));
        h.DefaultSetting();
        // 3-wire with chip select: CS on 3, data on 1, SCK on 0.
        _PLUGINCFG &cfg = h.Settings();
        cfg.wDecoderFlags = uint16_t((cfg.wDecoderFlags & ~0x30) | 0x10);
        cfg.iChannelMap[0] = 3;
        cfg.iChannelMap[1] = 1;
        cfg.iChannelMap[2] = 0;
        if (!callback)
            cfg.pfnReportLine = nullptr;
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        const LaDecodeReport *model = h.Report();
        ASSERT_NE(model, nullptr);
        QStringList data;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->CellText(r, 1) == "Data")
                data << model->CellText(r, 2);
        EXPECT_EQ(data, (QStringList{"A5", "3C", "0F"}));
    }
}

} // namespace spi_report_model_test
