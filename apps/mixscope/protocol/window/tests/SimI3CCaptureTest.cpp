// End to end in one process: a protocol-analyser window on a simulated analyser behind the USB
// layer switches to MIPI I3C in its protocol settings dialog (the I3C page shown), then captures
// the I3C capture words the analyser serves; the window's table holds the records the words
// encode, in order, between the start and stop markers, and a click on a record shows its
// detail text.
#include "apps/mixscope/protocol/modules/i3c/I3CModule.h"
#include "apps/mixscope/protocol/modules/i3c/I3CSetDlg.h"
#include "apps/mixscope/protocol/modules/i3c/tests/I3CBusWords.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simi3c_test {
namespace {

using pasimtest::ShownRecord;

constexpr uint32_t kI3C = 2460;

class SimI3CCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimI3CCapture() : SimProtocolCapture(kI3C, &RegisterI3CModule, "I3C") {}
    void SetUp() override
    {
        I3CChooseColumnList(false);
        SimProtocolCapture::SetUp();
    }
    void TearDown() override
    {
        SimProtocolCapture::TearDown();
        I3CChooseColumnList(false);
    }
};

// The text a table shows in a cell.
QString i3cCellText(QAbstractItemModel *m, int row, int column)
{
    return m->index(row, column).data(Qt::DisplayRole).toString();
}

TEST_F(SimI3CCapture, I3CChosenInTheProtocolDialogShowsTheFramesTheAnalyserServesAndTheirDetail)
{
    // A broadcast RSTDAA, a GETPID with its six-byte reply from 50h, a private write to 50h.
    i3ctest::BusWords bus;
    bus.periods = 3;
    bus.Start().Addr(0xFC).Wr(0x06).Stop();
    bus.Start().Addr(0xFC).Wr(0x8D).Sr().Addr(0xA1);
    for (uint8_t b : {1, 2, 3, 4, 5, 6})
        bus.Group(b, false);
    bus.Stop();
    bus.Start().Addr(0xA0).Wr({0x11, 0x22}).Stop();

    ASSERT_NO_FATAL_FAILURE(OpenWindowServing(bus.words));
    window->resize(1200, 700);

    // The user picks I3C, sees its page and confirms.
    const bool pageShown = ChooseModuleWithPage([](QDialog &d) { return d.findChild<I3CSetDlg *>() != nullptr; });
    ASSERT_TRUE(pageShown) << "the I3C module's settings page is not shown";
    ASSERT_EQ(window->ProtocolId(), int(kI3C));
    ASSERT_EQ(window->Session()->ProtocolId(), kI3C);

    ActAsRealDevice();
    const std::vector<ShownRecord> expected = DecodedWithWindowBlock(bus.words);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(I3CRecordTypeName(expected[0].cells[1].toInt()), QStringLiteral("RSTDAA(06)"));
    EXPECT_EQ(I3CRecordTypeName(expected[1].cells[1].toInt()), QStringLiteral("GETPID(8D)"));
    EXPECT_EQ(expected[2].cells[6].toString(), QStringLiteral("01 02 03 04 05 06 "));
    EXPECT_EQ(expected[3].cells[6].toString(), QStringLiteral("11 22 "));

    ASSERT_NO_FATAL_FAILURE(CapturesAsExpected(expected));

    // The table shows them by the module's names, between the two markers.
    QAbstractItemModel *table = window->Ui()->tableView->model();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(i3cCellText(table, 0, 1), QStringLiteral("*** Capture Started"));
    EXPECT_EQ(i3cCellText(table, 5, 1), QStringLiteral("*** Capture Stopped"));
    EXPECT_EQ(i3cCellText(table, 1, 1), QStringLiteral("Broadcast"));
    EXPECT_EQ(i3cCellText(table, 1, 2), QStringLiteral("RSTDAA(06)"));
    EXPECT_EQ(i3cCellText(table, 3, 4), QStringLiteral("50h"));
    EXPECT_EQ(i3cCellText(table, 4, 1), QStringLiteral("Private"));

    // A click on the RSTDAA record shows its detail text.
    window->on_tableView_clicked(table->index(1, 1));
    const QString detail = window->Ui()->detialEdit->toPlainText();
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Broadcast - RSTDAA"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Reset Dynamic Address Assignment"))) << detail.toStdString();
}

} // namespace
} // namespace pawindow_simi3c_test
