// End to end in one process: a protocol-analyser window on a simulated analyser switches to eSPI
// in its protocol settings dialog (the eSPI page shown and confirmed, the eSPI filter widget in
// the filter panel), then captures the eSPI capture words the analyser serves: GET_STATUS, a
// configuration read, a short I/O write, a virtual wire put and an Alert, with their detail rows;
// and an RPMC command with its completion on the flash channel.
#include "apps/mixscope/protocol/modules/espi/ESPIModule.h"
#include "apps/mixscope/protocol/modules/espi/ceSPIParam.h"
#include "apps/mixscope/protocol/modules/espi/tests/eSPIBusWords.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QTableView>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>


namespace pawindow_simespi_test {
namespace {

using pasimtest::ShownRecord;
namespace P = eSPIParamBlock;

class SimESPICapture : public pasimtest::SimProtocolCapture
{
protected:
    SimESPICapture() : SimProtocolCapture(P::kProtocolId, &RegisterEspiModule, "eSPI") {}
};

// The transactions' own rows of a lone decode, and the detail rows (flag 0x10) between them.
void splitDetailRows(const pasimtest::Records &expected, pasimtest::Records &main, pasimtest::Records &details)
{
    for (const ShownRecord &r : expected)
        (r.flags & 0x10 ? details : main).push_back(r);
}

const pasimtest::SimCaptureRow kESPIRow =
    pasimtest::SimCaptureRow("ceSPISetDlg", "eSPIFilterWidget", "espi_window.png")
        .Served(pasimtest::DemoCaptureWords(&espitest::DemoCapture))
        .Decoded(0, [](const pasimtest::Records &expected) {
            // The transactions' own rows; the detail rows between them tell the status bits of
            // every response, the register's fields and the virtual wire group.
            pasimtest::Records main, details;
            splitDetailRows(expected, main, details);
            ASSERT_EQ(main.size(), 9u);
            EXPECT_EQ(main[0].cells[1].toString(), QStringLiteral("GET_STATUS(25)"));
            EXPECT_EQ(main[1].cells[1].toString(), QStringLiteral("ACCEPT(08)"));
            EXPECT_EQ(main[2].cells[1].toString(), QStringLiteral("GET_CONFIGURATION(21)"));
            EXPECT_EQ(main[2].cells[5].toString(), QStringLiteral("0008"));
            EXPECT_EQ(main[3].cells[6].toString(), QStringLiteral("07 00 00 80"));
            EXPECT_EQ(main[4].cells[1].toString(), QStringLiteral("PUT_IOWR_SHORT(44)"));
            EXPECT_EQ(main[6].cells[6].toString(), QStringLiteral("I = 02, D = 71"));
            EXPECT_EQ(main[8].cells[1].toString(), QStringLiteral("Alert"));
            // Status 030Fh: six bits for each of the four responses; General Capabilities: the
            // register, its fields beside the status bits (one row each, 15 in all); System Event
            // 2: the group and its three wires before that transaction's status bits.
            ASSERT_EQ(details.size(), 6u + 15u + 6u + 4u + 6u);
            EXPECT_EQ(details[0].cells[9].toString(), QStringLiteral("(Bit 9) FLASH_NP_FREE"));
            EXPECT_EQ(details[6].cells[2].toString(), QStringLiteral("General Capabilities and Configurations"));
            EXPECT_EQ(details[6].cells[9].toString(), QStringLiteral("(Bit 9) FLASH_NP_FREE"));
            EXPECT_EQ(details[20].cells[3].toString(), QStringLiteral("OOB Message Channel(7)"));
            EXPECT_EQ(details[27].cells[2].toString(), QStringLiteral("System Event 2"));
            EXPECT_EQ(details[30].cells[3].toString(), QStringLiteral("1(Valid)"));
            EXPECT_EQ(details[36].cells[9].toString(), QStringLiteral("(Bit 0) PC_FREE"));
        });

TEST_F(SimESPICapture, EspiChosenInTheProtocolDialogShowsTheTransactionsTheAnalyserServes)
{
    RunRow(kESPIRow);
}

// RPMC on the flash channel, as the analyser serves it: the OP1's fields, then the completion's
// read data with its extended status text, among the detail rows the window lists.
TEST_F(SimESPICapture, RpmcCommandAndItsCompletionShowTheirFields)
{
    espitest::BusWords bus = espitest::RpmcCapture();
    bus.stream.IdleWide(200);

    OpenWindowServing(bus.stream.Words());
    ASSERT_TRUE(ModuleChosenWithItsPages("ceSPISetDlg", "eSPIFilterWidget"));

    const pasimtest::Records expected = DecodedWithWindowBlock(bus.stream.Words());
    pasimtest::Records main, details;
    splitDetailRows(expected, main, details);
    ASSERT_EQ(main.size(), 6u);
    EXPECT_EQ(main[0].cells[2].toString(), QStringLiteral("eSPI RPMC OP1 (2nd device)(23)"));
    EXPECT_EQ(main[2].cells[2].toString(), QStringLiteral("eSPI RPMC OP2 (2nd device)(24)"));
    EXPECT_EQ(main[5].cells[2].toString(), QStringLiteral("Successful Completion With Data (Only Completion)(0F)"));
    // The OP1's ten field lines before its response; the read data's nine lines beside the
    // completion's status bits.
    ASSERT_EQ(details.size(), 10u + 6u + 6u + 9u);
    EXPECT_EQ(details[1].cells[2].toString(), QStringLiteral("CmdType"));
    EXPECT_EQ(details[1].cells[3].toString(), QStringLiteral("Request Monotonic Counter(3)"));
    EXPECT_EQ(details[22].cells[2].toString(), QStringLiteral("ExtendedStatus[7:0]"));
    EXPECT_EQ(details[22].cells[3].toString(), QStringLiteral("80"));
    EXPECT_EQ(details[23].cells[3].toString(), QStringLiteral("Successful completion"));
    EXPECT_EQ(details[26].cells[2].toString(), QStringLiteral("CounterData[31:0]"));
    EXPECT_EQ(details[26].cells[3].toString(), QStringLiteral("00 00 00 05"));

    std::vector<ShownRecord> shown;
    QStringList markers;
    Capture(expected.size(), shown, markers);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].cells, expected[i].cells) << i;

    // The completion fetch selected: its detail lists the read data under the separator.
    QTableView *table = window->Table(0);
    ASSERT_TRUE(table);
    int fetchRow = -1;
    for (int r = 0; r < table->model()->rowCount() && fetchRow < 0; ++r)
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->index(r, c).data().toString() == QLatin1String("GET_FLASH_C(SAF)(0B)")) {
                fetchRow = r;
                break;
            }
    ASSERT_GE(fetchRow, 0);
    table->setCurrentIndex(table->model()->index(fetchRow, 1));
    window->ShowRecordDetail();
    const QString detail = window->Ui()->detialEdit->toPlainText();
    EXPECT_TRUE(detail.contains(QStringLiteral("============"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("ExtendedStatus[7:0]\t80"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("Successful completion"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("CounterData[31:0]\t00 00 00 05"))) << detail.toStdString();
    // The picture shows the RPMC lines at the end of the detail.
    window->Ui()->detialEdit->moveCursor(QTextCursor::End);
    window->Ui()->detialEdit->ensureCursorVisible();

    SaveWindowPicture("espi_rpmc_window.png");
}

} // namespace
} // namespace pawindow_simespi_test
