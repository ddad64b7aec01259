// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// SMBus in its protocol settings dialog (the SMBus page shown and confirmed, the SMBus filter
// widget in the filter panel), then captures the I2C engine's capture words the analyser
// serves: a Smart Battery Voltage read with its repeated START and an SPD byte read.
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simsmbus_test {
namespace {

using pasimtest::ShownRecord;
namespace P = SMBusParamBlock;

class SimSMBusCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSMBusCapture() : SimProtocolCapture(P::kSMBusProtocolId, &RegisterSMBusModule, "SMBus") {}
};

TEST_F(SimSMBusCapture, SMBusChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    i2ctest::BusWords bus;
    bus.periods = 25;
    bus.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop();
    bus.Start().Bytes({0xA0, 0x02}).Restart().Bytes({0xA1, 0x0B}).Stop();
    bus.Start().Bytes({0x10, 0x01}).Stop();

    OpenWindowServing(bus.words);
    ASSERT_TRUE(ModuleChosenWithItsPages("cSMBusSetDlg", "SMBusFilterWidget"));

    const uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kSMBusProtocolId, param, bus.words);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("Voltage (09)"));
    EXPECT_EQ(expected[1].cells[9].toString(), QStringLiteral("4660 mV"));
    EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("Key Byte/DRAM Device Type (02)"));
    EXPECT_EQ(expected[3].cells[9].toString(), QStringLiteral("DDR3 SDRAM"));
    EXPECT_EQ(expected[4].cells[9].toString(), QStringLiteral("SMBus Host"));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(3, shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }
    QAbstractItemModel *table = window->Ui()->tableView->model();
    ASSERT_EQ(table->rowCount(), 7);

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/smbus_window.png"));
}

} // namespace
} // namespace pawindow_simsmbus_test
