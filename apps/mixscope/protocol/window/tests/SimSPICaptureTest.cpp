// End to end in one process: a protocol-analyser window on a simulated analyser switches to SPI
// in its protocol settings dialog (the SPI page shown and confirmed, the SPI filter widget in the
// filter panel), then captures the SPI capture words the analyser serves: a frame of three word
// pairs, a frame of nine (wrapped after eight) and a last frame the stop closes.
#include "apps/mixscope/protocol/modules/spi/SPIModule.h"
#include "apps/mixscope/protocol/modules/spi/cSPIParam.h"
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simspi_test {
namespace {

namespace P = SPIParamBlock;

class SimSPICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimSPICapture() : SimProtocolCapture(P::kProtocolId, &RegisterSPIModule, "SPI") {}
};

const pasimtest::SimCaptureRow kSPIRow =
    pasimtest::SimCaptureRow("cSPISetDlg", "SPIFilterWidget", "spi_window.png")
        .Served([] {
            spitest::SPIStream s;
            s.Add({{'O', 0x12}, {'K', 0x34}, {'!', 0x56}});
            s.Add({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
            s.Add({{0xA5, 0x5A}}, false);
            patest::CaptureStreamWriter w = s.Words();
            w.IdleWide(200000);
            return w.Words();
        })
        .Chosen([](PASubWindow &window) {
            // The page confirmed its default choice, 200 MHz.
            ASSERT_EQ(PAParamBlock::Get<uint64_t>(window.Session()->GetParamData(), PAParamBlock::kSampleRate),
                      200000000u);
        })
        .Decoded(8, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toInt(), 0);
            EXPECT_EQ(expected[0].cells[2].toString(), QStringLiteral("OK!"));
            EXPECT_EQ(expected[1].cells[0].toInt(), 1);
            EXPECT_EQ(expected[1].cells[2].toString(), QStringLiteral(".4V"));
            EXPECT_EQ(expected[2].cells[1].toByteArray().size(), 9);
            EXPECT_EQ(expected[4].cells[1].toByteArray().size(), 2);
            EXPECT_EQ(expected[6].cells[1].toByteArray(), QByteArray("\x01\xA5", 2));
        })
        .WaitFor(3)
        .TableRows(10);

TEST_F(SimSPICapture, SPIChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kSPIRow);
}

} // namespace
} // namespace pawindow_simspi_test
