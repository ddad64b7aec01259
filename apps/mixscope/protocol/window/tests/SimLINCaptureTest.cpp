// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer switches to LIN in its protocol settings dialog (the LIN page confirmed with 19200
// bit/s), then captures the LIN capture words the analyser serves; the window's table holds the
// frame and error records the words encode, in order, between the start and stop markers.
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "apps/mixscope/protocol/modules/lin/LINModule.h"
#include "apps/mixscope/protocol/modules/lin/cLINParam.h"
#include "apps/mixscope/protocol/modules/lin/tests/LINBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simlin_test {
namespace {

namespace B = PAParamBlock;
using pasimtest::ShownRecord;

constexpr uint32_t kLIN = 2320;

class SimLINCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimLINCapture() : SimProtocolCapture(kLIN, &RegisterLINModule, "LIN") {}
};

TEST_F(SimLINCapture, LinChosenInTheProtocolDialogShowsTheFramesTheAnalyserServes)
{
    using lintest::LinChecksum;
    using lintest::LinPid;
    lintest::BusWords bus;
    bus.periods = 3;
    bus.Break().Byte(0x55).Byte(0x7C).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);
    bus.Break().Byte(0x55).Byte(0x7C, 2).Byte(0x41).Byte(0x42).Byte(0x3A).Byte(0x00, 0, true);
    bus.Frame(LinPid(0x11), {0x20, 0x21, 0x22}, LinChecksum(LinPid(0x11), {0x20, 0x21, 0x22}, true));
    bus.Break().Byte(0x55).Byte(0x85).Byte(0x01).Status(3);
    bus.Frame(LinPid(0x05), {1, 2, 3, 4, 5, 6, 7, 8}, 0x5A);

    OpenWindowServing(bus.words);
    // The user picks LIN, sets 19200 bit/s on its page and confirms.
    const bool pageShown = ChooseModule("cLINSetDlg", [](QWidget *page) {
        if (page)
            if (auto *rates = page->findChild<QComboBox *>("m_DataRateCombo"))
                rates->setCurrentText(QStringLiteral("19200"));
    });
    ASSERT_TRUE(pageShown) << "the LIN module's settings page is not shown";
    ASSERT_EQ(window->ProtocolId(), int(kLIN));
    ASSERT_EQ(window->Session()->ProtocolId(), kLIN);
    uint8_t *param = window->Session()->GetParamData();
    EXPECT_EQ(B::Get<int32_t>(param, LINParamBlock::kBitRate), 19200);
    EXPECT_EQ(B::Get<int64_t>(param, B::kSampleRate), 1000000);

    param[284] = 0;
    const std::vector<ShownRecord> expected = DecodedWithWindowBlock(bus.words);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("3C (7C)"));
    EXPECT_EQ(expected[1].cells[4].toString(), QStringLiteral("[7c:Parity error]"));
    EXPECT_EQ(expected[3].cells[4].toString(), QStringLiteral("CheckSum error"));
    EXPECT_EQ(expected[4].cells[0].toString(), QStringLiteral("05 (85)"));

    ASSERT_NO_FATAL_FAILURE(CapturesAsExpected(expected));
    EXPECT_GE(window->DataModel(0)->rowCount(), int(expected.size()));
}

} // namespace
} // namespace pawindow_simlin_test
