// End to end in one process: a protocol-analyser window on a simulated analyser switches to DALI
// in its protocol settings dialog (the DALI page shown and confirmed, the DALI filter widget in
// the filter panel), then captures the DALI words the analyser serves: a query and its answer, a
// group command, a broadcast query, a special command and a 24-bit frame.
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

namespace pawindow_simdali_test {
namespace {

namespace P = DALIParamBlock;

class SimDALICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimDALICapture() : SimProtocolCapture(P::kProtocolId, &RegisterDALIModule, "DALI") {}
};

const pasimtest::SimCaptureRow kDALIRow =
    pasimtest::SimCaptureRow("cDALISetDlg", "DALIFilterWidget", "dali_window.png")
        .Served(pasimtest::DemoCaptureWords(&dalitest::DemoCapture))
        .Decoded(7, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[3].toString(), QStringLiteral("160_QUERY ACTUAL LEVEL"));
            EXPECT_EQ(expected[1].cells[3].toString(), QStringLiteral("level = 254\n(0xFEh)"));
            EXPECT_EQ(expected[2].cells[1].toString(), QStringLiteral("Group (135)"));
            EXPECT_EQ(expected[3].cells[3].toString(), QStringLiteral("144_QUERY STATUS"));
            EXPECT_EQ(expected[4].cells[3].toString(), QStringLiteral("258_INITIALISE = 0(00h)"));
            EXPECT_EQ(expected[5].cells[3].toString(), QStringLiteral("DTR1 = 18, DTR0 = 52"));
        });

TEST_F(SimDALICapture, DaliChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    RunRow(kDALIRow);
}

} // namespace
} // namespace pawindow_simdali_test
