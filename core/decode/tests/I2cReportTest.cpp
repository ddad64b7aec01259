// dec_i2c's report taken over by the handler through shared memory and through the line
// callback: the model shows the cells that the independent report reader reads from the test
// host's copy of the same report.
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/LaDecodeReport.h"
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/report/ReportReader.h"

namespace {

using I2cReportTest = DecodeHostTest;

TEST_F(I2cReportTest, ModelShowsTheReadersCells)
{
    I2cBusGenerator g(0, 1, 50);
    for (int k = 0; k < 3; ++k) {
        g.Start();
        g.Address7(uint8_t(0x50 + k), k == 1);
        g.Byte(uint8_t(0x10 * k + 1));
        g.Byte(0xA5, false);
        g.Stop();
        g.Idle(200);
    }
    const uint64_t rate = 10000000;
    const QByteArray raw = g.Raw();
    auto capture = CaptureFromRaw(raw, 1, rate, false);

    for (DecodeHost::ReportRoute route : {DecodeHost::ReportRoute::SharedMemory, DecodeHost::ReportRoute::Callback}) {
        const bool callback = route == DecodeHost::ReportRoute::Callback;
        SCOPED_TRACE(callback ? "callback" : "shared memory");
        DecodeHost reference;
        ASSERT_TRUE(reference.Load(DecodeHost::PluginPath("dec_i2c")));
        ASSERT_TRUE(reference.DefaultSettings());
        reference.SetReportRoute(route);
        const Capture same = Capture::FromRaw(raw, 1);
        reference.SetCapture(&same, rate);
        reference.Analysis();
        const ReportTable table = ReadReport(reference.Report());
        ASSERT_TRUE(table.ok);
        ASSERT_FALSE(table.rows.empty());

        LaDecodeHandler h;
        Wire(h);
        h.SetDecodeData(capture.get(), nullptr, false, rate, 0, 0);
        h.SetDecodeName(ShippedPluginPath("dec_i2c"));
        h.DefaultSetting();
        if (!callback)
            h.Settings().pfnReportLine = nullptr; // the plug-in then leaves its report in shared memory
        ASSERT_TRUE(h.StartDecode());
        ASSERT_TRUE(WaitIdle(h));
        const LaDecodeReport *model = h.Report();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->rowCount(), int(table.rows.size()));
        // The model counts a title's empty column ("D7,,Information") with none and drops its
        // title; its cells are the line's fields by position.
        QStringList titles = table.columns;
        titles.removeAll(QString());
        ASSERT_EQ(model->columnCount(), titles.size() + 1);
        for (int c = 0; c < titles.size(); ++c)
            EXPECT_EQ(model->ColumnTitles().value(c + 1).simplified(), titles[c].simplified()) << c;
        for (int r = 0; r < model->rowCount(); ++r) {
            EXPECT_EQ(model->RowClock(r), table.rows[size_t(r)].clock) << r;
            for (int c = 1; c < model->columnCount(); ++c)
                EXPECT_EQ(model->CellText(r, c), table.rows[size_t(r)].cells.value(c - 1)) << r << "," << c;
        }
    }
}

} // namespace
