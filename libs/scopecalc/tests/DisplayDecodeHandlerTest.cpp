// The display decoders through the oscilloscope's plug-in host: dec_dpaux on an AUX line and
// dec_edid on an EDID read give the test host's records, and the handler's report model the
// test host's report cells.
#include "libs/scopecalc/tests/DecodeFixture.h"
#include "libs/scopecalc/tests/ScopeDecodeRuns.h"

#include "core/decode/LaDecodeReport.h"
#include "plugins/dec_dpaux/tests/DpAuxSignal.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/report/ReportReader.h"

namespace {

class DisplayDecodeHandler : public ScopeDecodeTest
{
protected:
    // The records and report of the test host, then the same through LaDecodeHandler.
    void Compare(const char *plugin, const char *name, const Capture &capture, uint64_t rate)
    {
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath(plugin)));
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
        reference.SetCapture(&capture, rate);
        const int n = reference.Analysis();
        ASSERT_GT(n, 1);
        const ReportTable table = ReadReport(reference.Report());
        ASSERT_TRUE(table.ok);

        auto list = CaptureList(capture, 1000000000000ull / rate);
        dso::LaDecodeHandler h(appFolder(), tempFolder(), nullptr);
        h.SetDecodeName(name, ShippedPlugin(plugin), name);
        h.DefaultSetting();
        h.SetWaveData(list.get(), false, rate, 0);
        ASSERT_TRUE(h.StartDecode(nullptr, true));
        ASSERT_EQ(h.GetEVPSize(), uint32_t(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(h.GetEVPData()[i], reference.Codes()[size_t(i)]) << plugin << " record " << i;
            EXPECT_EQ(h.GetEVPBoundary()[i], reference.Positions()[size_t(i)]) << plugin << " record " << i;
        }
        LaDecodeReport *model = h.GetDecodeTable();
        ASSERT_TRUE(model);
        ASSERT_EQ(model->rowCount(), int(table.rows.size()));
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 1; c < model->columnCount(); ++c)
                EXPECT_EQ(model->data(model->index(r, c)).toString(), table.rows[size_t(r)].cells.value(c - 1))
                    << plugin << " " << r << "," << c;
    }
};

} // namespace

TEST_F(DisplayDecodeHandler, DpAuxGivesTheTestHostsRecordsAndReport)
{
    AuxLine line(10000000);
    line.Silence(20000).Transaction(NativeRequest(9, 0x00000, 2)).Silence(10000).Transaction(Reply(0, {0x12, 0x84}));
    line.Silence(20000).Transaction(AuxBits{}, 2, false).Silence(5000);
    Compare("dec_dpaux", "DP_AuxCh", line.ToCapture(), 10000000);
}

TEST_F(DisplayDecodeHandler, DdcEdidGivesTheTestHostsRecordsAndReport)
{
    I2cBusGenerator g(0, 1, 25, 100);
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x08);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x28);
    g.Byte(0xB4, false);
    g.Stop();
    g.Idle(200);
    Compare("dec_edid", "DDC(EDID)", g.Build(), 10000000);
}
