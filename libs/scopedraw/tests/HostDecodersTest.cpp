// The draw pass draws the decode rows of the host's decode handlers: a handler of the analysis
// library, run over the recording test plug-in, gives its row packets; no handler, no row.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"
#include "core/decode/tests/RecorderControl.h"
#include "libs/scopecalc/LaDecodeHandler.h"
#include "libs/scopecalc/tests/DecodeFixture.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Runs a real decode handler over the recording plug-in and counts the pixels its records leave in
// the decode layer. The fixture prepares a plot, one bus entry and matching sample rates; the test
// decodes three records, publishes the handler in this list, which the host's callback returns,
// and lets UpdateThDraw draw. Emptying the list and drawing again must leave the layer blank.
QList<dso::LaDecodeHandler *> g_handlers;

class HostDecoders : public ScopeDecodeTest
{
protected:
    void SetUp() override
    {
        ScopeDecodeTest::SetUp();
        host.Bind(display);
        // A 400-pixel plot over 400 samples of 1 us: a pixel a sample.
        host.paint = MakePaintSetting(QRect(10, 20, 400, 80), QRect(), 1);
        host.paint.ctrlRects[0][CtrlRect::kDecodeLabels] = QRect(0, 20, 9, 80);
        // In picoseconds: ten divisions of 40 us are the 400 us of samples, and the position below
        // is half of that, negated.
        host.paint.param.i64TimeDiv = 40000000;
        host.paint.param.i64HorzPos = -200000000;
        _BUS_DECODE_CFG item{};
        std::strcpy(item.szDecodeName, "Recorder");
        item.cColor = -1;
        host.paint.param.listBus.append(item);
        host.wave = MakeAnalogWave({QByteArray(400, char(128))}, 1000000);
        host.wave.digitalSampleRate = 1000000;
    }
    int RowPixels()
    {
        // Without a layer this is a null image, and the loops count 0.
        const QImage layer = display.DecodeLayers(false).value(0);
        int n = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                n += qAlpha(layer.pixel(x, y)) != 0;
        return n;
    }

    RecorderControl recorder{TestPlugin("dec_test_recorder")};
    TestHost host;
    DsoDisplay display;
};

TEST_F(HostDecoders, TheDrawPassDrawsTheHandlersRows)
{
    recorder.Reset();
    recorder.Records({0x41, 0x42, 0x43}, {50, 150, 250});
    // The handler gets the bare pointer, so the list is declared before it and outlives it.
    const WfmListPtr list = ChangeList({{0, 1}, {399, 2}});
    dso::LaDecodeHandler handler(appFolder(), tempFolder(), nullptr);
    handler.SetDecodeName("R", TestPlugin("dec_test_recorder"), "Recorder");
    handler.SetWaveData(list.get(), false, 1000000, 0);
    ASSERT_TRUE(handler.StartDecode(nullptr, true));
    ASSERT_EQ(handler.GetDecodeInfoCnt(), 3);

    g_handlers = {&handler};
    host.decoders = [] { return g_handlers; };
    display.UpdateThDraw();
    EXPECT_GT(RowPixels(), 200) << "the three packets' boxes";

    // The handler is a local, so its pointer must leave the global list before the test returns.
    g_handlers.clear();
    display.UpdateThDraw();
    EXPECT_EQ(RowPixels(), 0);
}

} // namespace
