// The HDMI CEC and MHL CBUS plug-ins as the analyser finds and runs them: the decoder catalogue
// lists both from the shipped plug-in folder, and a decode through LaDecodeHandler gives the
// records the test host gets from the same samples and settings.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_cbus/tests/CbusLine.h"
#include "plugins/dec_cec/tests/CecBus.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using DisplayBusDecodeTest = DecodeHostTest;

// Builds one pulse train for each bus, samples it to raw bytes, and gives those same bytes to the
// test host and to the handler, whose codes and positions must then match exactly. Each case
// carries its own train and takes the sample rate from it, so both sides work on one time base.
// The catalogue is scanned once before the loop, as every case looks itself up there.
struct Case {
    const char *plugin;
    const char *displayName;
    PulseTrain train;
};

PulseTrain cecTraffic()
{
    PulseTrain t(1000000, true);
    t.Space(3000000);
    CecBus::Writer w(t);
    w.Message({0x40, 0x04}, {true, true}).Message({0x44}, {false});
    return t;
}

PulseTrain cbusTraffic()
{
    PulseTrain t(100000000, true);
    t.Space(20000);
    {
        // The writer appends to the train by reference and is gone before the train is returned.
        CbusLine::Writer w(t);
        w.ArbitrationSource().Msc(true, 0x61).Msc(false, 0x02).ArbitrationSink().Msc(true, 0x33);
        w.Ddc(true, 0x30).Ddc(false, 0xA1).Ddc(true, 0x33).Ddc(true, 0x50).Ddc(false, 0x5A).Ddc(true, 0x51);
        w.High(20000);
    }
    return t;
}

TEST_F(DisplayBusDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    const Case cases[] = {{"dec_cec", "CEC", cecTraffic()}, {"dec_cbus", "MHL-CBUS", cbusTraffic()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        // The path list and the name list run in parallel, so one index serves both.
        EXPECT_EQ(DisplayNames().value(index), c.displayName);

        const QByteArray raw = c.train.ToRaw(0, 20000);
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(raw, 1);
        reference.SetCapture(&capture, c.train.Rate());
        // Without this minimum, two empty results would agree and the comparison below would prove
        // nothing.
        ASSERT_GT(reference.Analysis(), 10);

        auto lists = CaptureFromRaw(raw, 1, c.train.Rate(), false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.train.Rate(), 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h, 120000));
        ASSERT_TRUE(h.IsReady());
        const uint32_t n = h.RecordCount();
        // Comparing whole vectors also checks the number of records, since n comes from the
        // handler alone.
        EXPECT_EQ(std::vector<uint32_t>(h.RecordCodes(), h.RecordCodes() + n), reference.Codes());
        EXPECT_EQ(std::vector<int64_t>(h.RecordPositions(), h.RecordPositions() + n), reference.Positions());
    }
}

} // namespace
