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
#include <QCoreApplication>
#include <QDir>
#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simdpaux_test {
namespace {

using pasimtest::ShownRecord;
namespace P = DPAUXParamBlock;

class SimDPAuxCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimDPAuxCapture() : SimProtocolCapture(P::kProtocolId, &RegisterDpAuxModule, "DP AUX") {}
};

TEST_F(SimDPAuxCapture, DpAuxChosenInTheProtocolDialogShowsTheTransactionsAndTheirRegisters)
{
    dpauxtest::BusWords bus = dpauxtest::DemoCapture();
    // A quiet second after the traffic moves the pending records to the table.
    bus.Idle(1200 * 1000 * dpauxtest::kPeriodsPerUs).Word(0, 1);
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ChooseModule("cDP_AUXSetDlg", [](QWidget *page) {
        ASSERT_TRUE(page);
        auto *detail = page->findChild<QCheckBox *>(QStringLiteral("ckDeatil"));
        ASSERT_TRUE(detail);
        detail->setChecked(true);
    }));
    ASSERT_EQ(window->Session()->ProtocolId(), P::kProtocolId);
    ASSERT_TRUE(window->findChild<QWidget *>(QStringLiteral("DP_AUXFilterWidget")));

    uint8_t *param = window->Session()->GetParamData();
    ASSERT_EQ(param[P::kShowDetail], 1);
    const std::vector<ShownRecord> expected = pasimtest::DecodedAlone(P::kProtocolId, param, bus.stream.Words());
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(expected[0].cells[0].toString(), QStringLiteral("Request"));
    EXPECT_EQ(expected[0].cells[1].toString(), QStringLiteral("Native Read (9)"));
    EXPECT_EQ(expected[1].cells[0].toString(), QStringLiteral("Reply"));
    EXPECT_EQ(expected[2].cells[5].toString(), QStringLiteral("00000h DPCD_REV"));
    EXPECT_EQ(expected.back().cells[1].toString(), QStringLiteral("AUX_PHY_WAKE_ACK Signal"));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(expected.size(), shown, markers);
    EXPECT_EQ(markers, (QStringList{"*** Capture Started", "*** Capture Stopped"}));
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].time, expected[i].time) << i;
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;
    }

    // The reply of the DPCD read selected: its dump and the register breakdown.
    QTableView *table = window->Table(0);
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
    window->ShowRecordDetail();
    const QString detail = window->Ui()->detialEdit->toPlainText();
    EXPECT_TRUE(detail.contains(QStringLiteral("[Raw Data]"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("00000h DPCD_REV"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("0000Fh "))) << detail.toStdString();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../journeys");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/dpaux_window.png"));
}

} // namespace
} // namespace pawindow_simdpaux_test
