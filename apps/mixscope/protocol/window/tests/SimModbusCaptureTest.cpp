// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// Modbus in its protocol settings dialog (the Modbus page shown and confirmed, the Modbus filter
// widget in the filter panel), then captures the Modbus capture words the analyser serves: a
// read request on Tx and its response on Rx, a write request whose CRC is damaged and a last
// short request.
#include "apps/mixscope/protocol/modules/modbus/MODBUSModule.h"
#include "apps/mixscope/protocol/modules/modbus/cMODBUSParam.h"
#include "apps/mixscope/protocol/modules/modbus/tests/ModbusBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simmodbus_test {
namespace {

namespace P = MODBUSParamBlock;

class SimModbusCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimModbusCapture() : SimProtocolCapture(P::kProtocolId, &RegisterModbusModule, "Modbus") {}
};

// The settings page stores the capture rate of its 9600 baud when it is confirmed.
uint64_t pageSampleRate()
{
    cMODBUSParam rate;
    rate.SetSampleRate(cProtocolParam::SampleRateForBitRate(9600));
    return rate.SampleRate();
}

const pasimtest::SimCaptureRow kModbusRow =
    pasimtest::SimCaptureRow("cMODBUSSetDlg", "MODBUSFilterWidget", "modbus_window.png")
        .Served([] {
            modbustest::Serial serial;
            serial.samplePeriodPs = 1000000000000ull / pageSampleRate();
            modbustest::Exchange x(serial);
            const uint64_t ms = 1000000000ull;
            x.Add({0, modbustest::RtuFrame({0x11, 0x03, 0x00, 0x6B, 0x00, 0x02}), ms});
            x.Add({1, modbustest::RtuFrame({0x11, 0x03, 0x04, 0x02, 0x2B, 0x00, 0x64}), 10 * ms});
            auto bad = modbustest::RtuFrame({0x11, 0x06, 0x00, 0x01, 0x00, 0x03});
            bad.back() ^= 0xFF;
            x.Add({0, bad, 10 * ms});
            // A frame is complete only once the line has been silent (or the capture ended): a
            // last short request closes the damaged one while the capture runs.
            x.Add({0, modbustest::RtuFrame({0x11, 0x07}), 10 * ms});
            patest::CaptureStreamWriter w = x.Words();
            w.IdleWide(200000);
            return w.Words();
        })
        .Chosen([](PASubWindow &window) {
            ASSERT_EQ(PAParamBlock::Get<uint64_t>(window.Session()->GetParamData(), PAParamBlock::kSampleRate),
                      pageSampleRate());
        })
        .Decoded(4, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("Tx(RTU N-8-1)"));
            EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("11"));
            EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("00 6B 00 02 "));
            EXPECT_EQ(expected[1].cells[0].toString(), QStringLiteral("Rx(RTU N-8-1)"));
            EXPECT_EQ(expected[1].cells[3].toString(), QStringLiteral("04 02 2B 00 64 "));
            EXPECT_FALSE(expected[1].cells[5].toString().contains(QStringLiteral("(Err)")));
            EXPECT_TRUE(expected[2].cells[5].toString().endsWith(QStringLiteral("(Err)")));
            EXPECT_EQ(expected[2].flags, 2);
        })
        // The stop closes the last frame too.
        .WaitFor(3)
        .TableRows(6)
        .Shown([](PASubWindow &window, const pasimtest::Records &) {
            // A click on the response shows the module's detail: its type, address and function,
            // and the hex dump of the data bytes its text cell shows.
            QAbstractItemModel *table = window.Ui()->tableView->model();
            window.on_tableView_clicked(table->index(2, 4));
            const QString detail = window.Ui()->detialEdit->toPlainText();
            for (const char *line : {"Rx(RTU)", "Address= 11", "Function= 03", "[Data Block]", "0h 04 02 2B 00 64 "})
                EXPECT_TRUE(detail.contains(QLatin1String(line))) << line << " in\n" << detail.toStdString();
            // The request's second row (the damaged write's) is a frame of its own: its type again.
            window.on_tableView_clicked(table->index(3, 4));
            const QString write = window.Ui()->detialEdit->toPlainText();
            EXPECT_TRUE(write.contains(QLatin1String("Function= 06"))) << write.toStdString();
            EXPECT_TRUE(write.contains(QLatin1String("0h 00 01 00 03 "))) << write.toStdString();
        });

TEST_F(SimModbusCapture, ModbusChosenInTheProtocolDialogShowsTheExchangesTheAnalyserServes)
{
    RunRow(kModbusRow);
}

} // namespace
} // namespace pawindow_simmodbus_test
