// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// SMBus in its protocol settings dialog (the SMBus page shown and confirmed, the SMBus filter
// widget in the filter panel), then captures the I2C engine's capture words the analyser
// serves: a Smart Battery Voltage read with its repeated START and an SPD byte read.
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simsmbus_test {
namespace {

namespace P = SMBusParamBlock;

class SimSMBusCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSMBusCapture() : SimProtocolCapture(P::kSMBusProtocolId, &RegisterSMBusModule, "SMBus") {}
};

const pasimtest::SimCaptureRow kSMBusRow =
    pasimtest::SimCaptureRow("cSMBusSetDlg", "SMBusFilterWidget", "smbus_window.png")
        .Served([] {
            i2ctest::BusWords bus;
            bus.periods = 25;
            bus.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop();
            bus.Start().Bytes({0xA0, 0x02}).Restart().Bytes({0xA1, 0x0B}).Stop();
            bus.Start().Bytes({0x10, 0x01}).Stop();
            return bus.words;
        })
        .Decoded(5, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("Voltage (09)"));
            EXPECT_EQ(expected[1].cells[9].toString(), QStringLiteral("4660 mV"));
            EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("Key Byte/DRAM Device Type (02)"));
            EXPECT_EQ(expected[3].cells[9].toString(), QStringLiteral("DDR3 SDRAM"));
            EXPECT_EQ(expected[4].cells[9].toString(), QStringLiteral("SMBus Host"));
        })
        .WaitFor(3)
        .TableRows(7);

TEST_F(SimSMBusCapture, SMBusChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    RunRow(kSMBusRow);
}

} // namespace
} // namespace pawindow_simsmbus_test
