// End to end in one process: a protocol-analyser window on a simulated analyser switches to UART
// in its protocol settings dialog (the UART page shown and confirmed, the UART filter widget in
// the filter panel), then captures the characters the serial receivers serve on Tx and Rx: a
// line of text on Tx, its answer on Rx and a character with a parity error, each closed by its
// line going idle.
#include "apps/mixscope/protocol/modules/uart/UARTModule.h"
#include "apps/mixscope/protocol/modules/uart/cUARTParam.h"
#include "apps/mixscope/protocol/modules/uart/tests/UARTBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simuart_test {
namespace {

using pasimtest::ShownRecord;
namespace P = UARTParamBlock;

class SimUARTCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimUARTCapture() : SimProtocolCapture(P::kProtocolId, &RegisterUARTModule, "UART") {}
};

TEST_F(SimUARTCapture, UARTChosenInTheProtocolDialogShowsTheLinesTheAnalyserServes)
{
    // The page stores the capture rate of its 9600 baud when it is confirmed.
    cUARTParam rate;
    rate.SetSampleRate(cProtocolParam::SampleRateForBitRate(9600));
    uarttest::Traffic t;
    t.samplesPerBit = int(rate.SampleRate() / 9600);
    t.Add(0, {'A', 'T', 0x0D}, 10);
    t.Add(1, {'O', 'K'}, 400);
    t.Add(0, {'!'}, 900).Error(5, 1);
    // The receivers report each line going idle: the "Idle, Break" option the page keeps on
    // closes the records while the capture runs.
    t.idles = {{1, 450}, {0, 950}};
    patest::CaptureStreamWriter w = t.Words();
    w.IdleWide(200000);

    OpenWindowServing(w.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("cUARTSetDlg", "UARTFilterWidget"));

    uint8_t *param = window->Session()->GetParamData();
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, w.Words());
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[0].cells[0].toInt(), 0);
    EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("41 54 0D "));
    EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("AT."));
    EXPECT_EQ(expected[1].cells[0].toInt(), 1);
    EXPECT_EQ(expected[1].cells[2].toString(), QStringLiteral("OK"));
    EXPECT_EQ(expected[2].cells[3].toString(), QStringLiteral("D0 "));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(3, shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/uart_window.png"));
}

} // namespace
} // namespace pawindow_simuart_test
