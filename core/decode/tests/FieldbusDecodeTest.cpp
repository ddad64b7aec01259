// The M-Bus and PROFIBUS plug-ins as the analyser finds and runs them: the decoder catalogue lists
// them from the shipped plug-in folder, and a decode through LaDecodeHandler of a generated
// capture with the plug-in's defaults gives the records the test host gets from the same samples.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/DecoderCatalogue.h"
#include "core/settings/EnvSettingsFile.h"
#include "plugins/dec_mbus/tests/MBusLines.h"
#include "plugins/dec_profibus/tests/ProfiBusLines.h"
#include "testing/decodehost/DecodeHost.h"

namespace {

using FieldbusDecodeTest = DecodeHostTest;

TEST_F(FieldbusDecodeTest, CatalogueListsThemAndTheHandlerDecodesAsTheTestHost)
{
    EnvSettingsFile cache;
    ScanAllDecodeDLL(cache);
    // M-Bus at 9600 baud (the rate measured on the line), 1 MS/s: a REQ_UD2 and the response;
    // PROFIBUS at 1.5 Mbit/s, 100 MS/s, rate and polarity found on the line.
    UartLineGenerator mbus(MBusTest::Format(9600, true), MBusTest::kMasterChannel);
    MBusTest::AddTelegram(mbus, MBusTest::RequestUd2(), 20);
    MBusTest::AddTelegram(mbus, MBusTest::MeterResponse(), 40);
    ProfiBusTest::Line profibus(1500000);
    profibus.Send(ProfiBusTest::Sd1(0x02, 0x01, 0x49)).Send(ProfiBusTest::Sd2(0x01, 0x02, 0x08, {0x11, 0x22}));
    struct Case {
        const char *plugin;
        const char *decodeName;
        QByteArray raw;
        uint64_t rate;
    } const cases[] = {{"dec_mbus", "MBus", mbus.Build().ToRaw(1), MBusTest::kRate},
                       {"dec_profibus", "ProfiBus", profibus.Build().ToRaw(1), ProfiBusTest::kRate}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        const int index = DllPaths().indexOf(ShippedPluginPath(c.plugin));
        ASSERT_GE(index, 0) << DllPaths().join(' ').toStdString();
        EXPECT_EQ(DecodeNames().value(index), c.decodeName);

        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(c.plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        const Capture capture = Capture::FromRaw(c.raw, 1);
        reference.SetCapture(&capture, c.rate);
        ASSERT_GT(reference.Analysis(), 10);

        auto lists = CaptureFromRaw(c.raw, 1, c.rate, false);
        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(lists.get(), nullptr, false, c.rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath(c.plugin));
        h.DefaultSetting();
        ExpectDecodeGivesRecordsOf(h, reference);
    }
}

} // namespace
