// End to end in one process: a protocol-analyser window on a simulated analyser switches to UART
// in its protocol settings dialog (the UART page shown and confirmed, the UART filter widget in
// the filter panel), then captures the characters the serial receivers serve on Tx and Rx: a
// line of text on Tx, its answer on Rx and a character with a parity error, each closed by its
// line going idle.
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/tests/UARTBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simuart_test {
namespace {

namespace P = UARTParamBlock;

class SimUARTCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimUARTCapture() : SimProtocolCapture(P::kProtocolId, &RegisterUARTModule, "UART") {}
};

const pasimtest::SimCaptureRow kUARTRow =
    pasimtest::SimCaptureRow("cUARTSetDlg", "UARTFilterWidget", "uart_window.png")
        .Served([] {
            // The page stores the capture rate of its 9600 baud when it is confirmed.
            cUARTParam rate;
            rate.SetSampleRate(cProtocolParam::SampleRateForBitRate(9600));
            uarttest::Traffic t;
            t.samplesPerBit = int(rate.SampleRate() / 9600);
            t.Add(0, {'A', 'T', 0x0D}, 10);
            t.Add(1, {'O', 'K'}, 400);
            t.Add(0, {'!'}, 900).Error(5, 1);
            // The receivers report each line going idle: the "Idle, Break" option the page keeps
            // on closes the records while the capture runs.
            t.idles = {{1, 450}, {0, 950}};
            patest::CaptureStreamWriter w = t.Words();
            w.IdleWide(200000);
            return w.Words();
        })
        .Decoded(3, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toInt(), 0);
            EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("41 54 0D "));
            EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("AT."));
            EXPECT_EQ(expected[1].cells[0].toInt(), 1);
            EXPECT_EQ(expected[1].cells[2].toString(), QStringLiteral("OK"));
            EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("D0 "));
        })
        .WaitFor(3);

TEST_F(SimUARTCapture, UARTChosenInTheProtocolDialogShowsTheLinesTheAnalyserServes)
{
    RunRow(kUARTRow);
}

} // namespace
} // namespace pawindow_simuart_test
