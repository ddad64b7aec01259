// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// PMBus in its protocol settings dialog (the PMBus page shown and confirmed, the PMBus filter
// widget in the filter panel), then captures the I2C engine's capture words the analyser
// serves: VOUT_MODE, VOUT_COMMAND, and a STATUS_WORD read with its repeated START.
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/pmbus/PMBusModule.h"
#include "apps/mixscope/protocol/modules/pmbus/cPMBusParam.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simpmbus_test {
namespace {

namespace P = PMBusParamBlock;

class SimPMBusCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimPMBusCapture() : SimProtocolCapture(P::kProtocolId, &RegisterPMBusModule, "PMBus") {}
};

const pasimtest::SimCaptureRow kPMBusRow =
    pasimtest::SimCaptureRow("cPMBusSetDlg", "PMBusFilterWidget", "pmbus_window.png")
        .Served([] {
            i2ctest::BusWords bus;
            bus.periods = 25;
            bus.Start().Bytes({0xB4, 0x20, 0x17}).Stop();
            bus.Start().Bytes({0xB4, 0x21, 0x00, 0x0A}).Stop();
            bus.Start().Bytes({0xB4, 0x79}).Restart().Bytes({0xB5, 0x42, 0x80}).Stop();
            bus.Start();
            return bus.words;
        })
        .Decoded(4, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[4].toString(), QStringLiteral("VOUT_MODE (20)"));
            EXPECT_EQ(expected[1].cells[4].toString(), QStringLiteral("VOUT_COMMAND (21)"));
            EXPECT_EQ(expected[2].cells[4].toString(), QStringLiteral("STATUS_WORD (79)"));
            EXPECT_EQ(expected[3].cells[0].toInt(), 1);
            EXPECT_EQ(expected[3].cells[2].toInt(), 2);
        })
        // The stop closes the last frame.
        .WaitFor(3)
        .TableRows(6)
        .Shown([](PASubWindow &window, const pasimtest::Records &) {
            // A click on the read half's data shows the status bits of the write half's command,
            // and the VOUT_COMMAND data its voltage after the VOUT_MODE before it.
            QAbstractItemModel *table = window.Ui()->tableView->model();
            window.on_tableView_clicked(table->index(4, 6));
            QString detail = window.Ui()->detialEdit->toPlainText();
            EXPECT_TRUE(detail.contains(QStringLiteral("STATUS_WORD(79)"))) << detail.toStdString();
            EXPECT_TRUE(detail.contains(QStringLiteral("8042:\nOFF\nCML\nVOUT"))) << detail.toStdString();
            window.on_tableView_clicked(table->index(2, 6));
            detail = window.Ui()->detialEdit->toPlainText();
            EXPECT_TRUE(detail.contains(QStringLiteral("Voltage(5.00 V)"))) << detail.toStdString();
        });

TEST_F(SimPMBusCapture, PMBusChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    RunRow(kPMBusRow);
}

} // namespace
} // namespace pawindow_simpmbus_test
