// The peripheral-line decoders (seven-segment display, Wiegand, SGPIO, PS/2, RT SWI, HDQ, SDQ, the
// humidity and temperature sensors, the A/D
// converter, the accelerometer) as the analyser
// runs them: each
// plug-in found in the plug-in folder, given its defaults by the handler, and one decode of a
// generated capture through LaDecodeHandler gives the records the test host gets from the same
// plug-in on the same samples.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RawCapture.h"

#include "plugins/dec_7segment/tests/SegmentLines.h"
#include "plugins/dec_adc/tests/AdcBus.h"
#include "plugins/dec_hdq/tests/HdqBus.h"
#include "plugins/dec_htsensor/tests/HtSensorBus.h"
#include "plugins/dec_ps2/tests/Ps2Port.h"
#include "plugins/dec_rt_swi/tests/RtSwiBus.h"
#include "plugins/dec_sdq/tests/SdqBus.h"
#include "plugins/dec_sgpio/tests/SgpioBus.h"
#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "plugins/dec_wiegand/tests/WiegandLines.h"
#include "testing/decodehost/DecodeHost.h"

#include <functional>

namespace {

struct LineCase {
    const char *plugin;
    uint64_t rate;
    std::function<Capture()> build;
    // The plug-in's hooks build in place of the shipped one (the same objects): for a plug-in that
    // pauses after a decode, whose pause then runs on its recording clock. The handler loads the
    // same file, so it drives the library the test set up.
    const char *hooks = nullptr;
};

class PeripheralLinesDecodeTest : public DecodeHostTest
{
};

} // namespace

TEST_F(PeripheralLinesDecodeTest, TheHandlerGivesTheTestHostsRecords)
{
    const LineCase cases[] = {
        {"dec_7segment", 1000000,
         [] {
             SegmentLines::Digits d;
             for (uint8_t lit : {0x00, 0x3F, 0x06, 0x5B, 0x41, 0x4F, 0x66, 0x00})
                 d.Hold(lit, 25);
             return d.ToCapture();
         }},
        {"dec_wiegand", 1000000,
         [] {
             WiegandLines::Lines l(1000000);
             l.Idle(3000000).Frame(WiegandLines::Lines::Frame26(0x12, 0x3456)).Idle(3000000).Frame("101").Idle(1000000);
             return l.ToCapture();
         }},
        {"dec_sgpio", 1000000,
         [] {
             SgpioBus::Bus b;
             b.Quiet(5).Bit(true, false, false).Stream({{1, 2}, {3, 4}, {5, 6}, {7, 0}}, 0x5, {11});
             return b.ToCapture();
         }},
        {"dec_ps2", 1000000,
         [] {
             Ps2Port::Port p(1000000);
             p.Idle(1000).Device(0x1c).Idle(500).Host(0xf4).Idle(500).Device(0xfa).Idle(1000);
             return p.ToCapture();
         }},
        {"dec_rt_swi", 10000000,
         [] {
             PulseTrain t(10000000, true);
             t.Space(2000000);
             RtSwiBus::Writer(t, RtSwiBus::kStandard).Transaction({0x5A, 0x01, 0xC3}).Break().Write(0x11).Write(0x22).Turn().Read(0x96).Idle();
             t.Mark(50000).Space(100000);
             return t.ToCapture(0, 20000);
         }},
        {"dec_hdq", 10000000,
         [] {
             PulseTrain t(10000000, true);
             t.Space(500000);
             HdqBus::Writer(t).Break().WriteRegister(0x01, 0x84).ReadRegister(0x08, 0x5A).Break().ReadRegister(0x7F, 0x00).Idle();
             return t.ToCapture(0, 20000);
         }},
        {"dec_sdq", 1000000,
         [] {
             PulseTrain t(1000000, true);
             t.Space(300000);
             SdqBus::ResetWriter(t).Reset().Write({0xCC, 0xF0, 0x00, 0x00}).Read({0x55, 0x12}).Idle(600000).Reset().Idle(600000);
             return t.ToCapture(0, 1000);
         }},
        // Settings the dialog never confirmed: both hosts' decodes read AM2120 readings.
        {"dec_htsensor", 1000000,
         [] {
             PulseTrain t(1000000, true);
             t.Space(1000000);
             HtSensorBus::Writer(t, HtSensorBus::kPresetTimings[0]).Transaction({0x0292, 0x8065}).Transaction({0x01F4, 0x00FA, 0x11});
             return t.ToCapture(0, 1000);
         }},
        {"dec_adc", 1000000,
         [] {
             // Its defaults: the clock on 0 (falling edge), the chip select on 1 (active low), data on 2-9.
             AdcBus::Words w;
             w.Hold(1, 4);
             for (uint32_t v : {0x00u, 0x5Au, 0xFFu, 0x80u, 0x7Fu})
                 w.Hold(AdcBus::DataBits(v, 8, 2, false) | 1, 3).Hold(AdcBus::DataBits(v, 8, 2, false), 3);
             w.Hold(3, 3).Hold(2, 3).Hold(1, 4);
             return w.ToCapture();
         },
         "dec_adc_hooks.so"},
        {"dec_accmeter", 1000000,
         [] {
             // Its defaults: CS 0 (active low), CLK 1, SDI 2, SDO 3, both sampled on rising edges.
             SpiBusGenerator g(SpiBusGenerator::Lines{0, 1, 2, 3}, 0, 0, 4, true);
             g.Select();
             g.Word(0xE8, 0xFF, 8);
             for (uint8_t b : {0x10, 0x02, 0xF0, 0xFF, 0x00, 0x40})
                 g.Word(0, b, 8);
             g.Deselect();
             g.Idle(20);
             g.Select();
             g.Word(0x23, 0xFF, 8);
             g.Word(0x30, 0x00, 8);
             g.Deselect();
             return g.Build();
         }},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.plugin);
        const Capture capture = c.build();
        const QString path = c.hooks ? QStringLiteral(JX_DECODE_HOOKS_DIR "/") + c.hooks : ShippedPluginPath(c.plugin);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(path)) << reference.Error().toStdString();
        ASSERT_TRUE(reference.DefaultSettings());
        if (c.hooks) {
            auto record = reinterpret_cast<int32_t (*)(int32_t)>(reference.Symbol("JxTestPauseRecord"));
            ASSERT_NE(record, nullptr);
            record(1);
        }
        reference.SetCapture(&capture, c.rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, 0);

        const auto lists = CaptureFromRaw(capture.ToRaw(2), 2, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(path);
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        ASSERT_TRUE(h.IsReady());
        ASSERT_EQ(h.RecordCount(), n);
        ASSERT_NE(h.RecordCodes(), nullptr);
        const std::vector<uint32_t> got(h.RecordCodes(), h.RecordCodes() + h.RecordCount());
        const std::vector<uint32_t> want(reference.Codes().begin(), reference.Codes().begin() + n);
        EXPECT_EQ(got, want);
        if (c.hooks) {
            auto paused = reinterpret_cast<int64_t (*)()>(reference.Symbol("JxTestPausedMs"));
            ASSERT_NE(paused, nullptr);
            EXPECT_EQ(paused(), 200); // both decodes paused, on the recording clock
        }
    }
}
