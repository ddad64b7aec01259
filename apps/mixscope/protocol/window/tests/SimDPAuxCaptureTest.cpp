// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// DisplayPort AUX in its protocol settings dialog (the page shown, the detail rows ticked and
// confirmed, the AUX filter widget in the filter panel), then captures the AUX traffic the
// analyser serves: DPCD reads and writes, an EDID read, a sideband message, NACK and DEFER
// replies and a PHY wake. The detail pane of the DPCD read's reply shows its register breakdown.
#include "apps/mixscope/protocol/modules/dpaux/DPAuxModule.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXParam.h"
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXSetDlg.h"
#include "apps/mixscope/protocol/modules/dpaux/tests/DPAuxBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCheckBox>
#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>


namespace pawindow_simdpaux_test {
namespace {

namespace P = DPAUXParamBlock;

class SimDPAuxCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimDPAuxCapture() : SimProtocolCapture(P::kProtocolId, &RegisterDpAuxModule, "DP AUX") {}
};

const pasimtest::SimCaptureRow kDPAuxRow =
    pasimtest::SimCaptureRow("cDP_AUXSetDlg", "DP_AUXFilterWidget", "dpaux_window.png")
        .Served([] {
            dpauxtest::BusWords bus = dpauxtest::DemoCapture();
            // A quiet second after the traffic moves the pending records to the table.
            bus.Idle(1200 * 1000 * dpauxtest::kPeriodsPerUs).Word(0, 1);
            bus.stream.IdleWide(200);
            return bus.stream.Words();
        })
        .OnPage([](QWidget *page) {
            ASSERT_TRUE(page);
            auto *detail = page->findChild<QCheckBox *>(QStringLiteral("ckDeatil"));
            ASSERT_TRUE(detail);
            detail->setChecked(true);
        })
        .Chosen([](PASubWindow &window) { ASSERT_EQ(window.Session()->GetParamData()[P::kShowDetail], 1); })
        .Decoded(0, [](const pasimtest::Records &expected) {
            ASSERT_GT(expected.size(), 100u);
            EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("Request"));
            EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("Native Read (9)"));
            EXPECT_EQ(expected[1].cells[0].toString(), QStringLiteral("Reply"));
            EXPECT_EQ(expected[2].cells[5].toString(), QStringLiteral("00000h DPCD_REV"));
            EXPECT_EQ(expected.back().cells[1].toString(), QStringLiteral("AUX_PHY_WAKE_ACK Signal"));
        })
        .Shown([](PASubWindow &window, const pasimtest::Records &) {
            // The reply of the DPCD read selected: its dump and the register breakdown.
            QTableView *table = window.Table(0);
            ASSERT_TRUE(table);
            int replyRow = -1;
            for (int r = 0; r < table->model()->rowCount() && replyRow < 0; ++r)
                for (int c = 0; c < table->model()->columnCount(); ++c)
                    if (table->model()->index(r, c).data().toString() == QLatin1String("Reply")) {
                        replyRow = r;
                        break;
                    }
            ASSERT_GE(replyRow, 0);
            table->setCurrentIndex(table->model()->index(replyRow, 1));
            window.ShowRecordDetail();
            const QString detail = window.Ui()->detialEdit->toPlainText();
            EXPECT_TRUE(detail.contains(QStringLiteral("[Raw Data]"))) << detail.toStdString();
            EXPECT_TRUE(detail.contains(QStringLiteral("00000h DPCD_REV"))) << detail.toStdString();
            EXPECT_TRUE(detail.contains(QStringLiteral("0000Fh "))) << detail.toStdString();
        });

TEST_F(SimDPAuxCapture, DpAuxChosenInTheProtocolDialogShowsTheTransactionsAndTheirRegisters)
{
    RunRow(kDPAuxRow);
}

} // namespace
} // namespace pawindow_simdpaux_test
