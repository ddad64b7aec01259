// The connection report: what each kind of row shows, the status names (against Python's byte
// reading of the row layout), the column widths and the title the drivers give it.
#include "apps/mixscope/stacking/report/VisaStatusText.h"
#include "apps/mixscope/stacking/report/cStackConnectReportDlg.h"

#include "platform/visa/VisaApi.h"
#include "testing/ScriptedModalDialogs.h"

#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds one report row by hand. The struct is zeroed first and each copy stops one byte short of
// its array, so both strings stay terminated however long the argument is; strncpy alone does not
// terminate a field it fills.
StackConnectRow ReportRow(int32_t status, bool usb, const char *resource, const char *reply = "")
{
    StackConnectRow row;
    std::memset(&row, 0, sizeof row);
    row.status = status;
    row.usbSearch = usb ? 1 : 0;
    std::strncpy(row.resource, resource, sizeof row.resource - 1);
    std::strncpy(row.identification, reply, sizeof row.identification - 1);
    return row;
}

// Flattens the dialog's model into lists of three cell texts, so that a whole report compares with
// a literal table in one step. The items are dereferenced unchecked, so each row needs an item in
// all three columns, even where the text is empty as in the Command of viRead.
std::vector<QStringList> ReportLines(const cStackConnectReportDlg &dialog)
{
    std::vector<QStringList> lines;
    for (int r = 0; r < dialog.model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << dialog.model()->item(r, c)->text();
        lines.push_back(cells);
    }
    return lines;
}

} // namespace

TEST(StackConnectReport, EachKindOfRowShowsItsCalls)
{
    // Five rows expand into eight lines: the USB row with status 0 gives four (viFindRsrc, viOpen,
    // viWrite, viRead) and the others one each. With status -1 the USB line adds the reply in
    // brackets, while the TCPIP line leaves it out although its row carries one.
    const StackConnectRow rows[] = {
        ReportRow(jxvisa::kErrorResourceNotFound, true, ""),
        ReportRow(-1, true, "USB0::0x0957::0x1796::MY1::INSTR", "SOMEONE,XYZ1000,1,2\n"),
        ReportRow(0, true, "USB0::0x0957::0x1796::MY2::INSTR", "AGILENT,DSO5012A,3,4\n"),
        ReportRow(-1, false, "TCPIP::10.0.0.5::inst0::INSTR", "SOMEONE,XYZ1000,1,2\n"),
        ReportRow(jxvisa::kErrorTimeout, false, "TCPIP::10.0.0.6::inst0::INSTR"),
    };
    cStackConnectReportDlg dialog(rows, 5);
    const std::vector<QStringList> want = {
        {"viFindRsrc", "USB?*INSTR\n", "VI_ERROR_RSRC_NFOUND"},
        {"viFindRsrc", "USB?*INSTR\n", "NOT_SUPPORTED_DEVICE (SOMEONE,XYZ1000,1,2\n)"},
        {"viFindRsrc", "USB?*INSTR\n", "USB0::0x0957::0x1796::MY2::INSTR"},
        {"viOpen", "USB0::0x0957::0x1796::MY2::INSTR", "VI_SUCCESS"},
        {"viWrite", "*idn?\n", "VI_SUCCESS"},
        {"viRead", "", "AGILENT,DSO5012A,3,4\n"},
        {"viOpen", "TCPIP::10.0.0.5::inst0::INSTR", "NOT_SUPPORTED_DEVICE"},
        {"viOpen", "TCPIP::10.0.0.6::inst0::INSTR", "VI_ERROR_TMO"},
    };
    EXPECT_EQ(ReportLines(dialog), want);
    EXPECT_EQ(dialog.model()->headerData(0, Qt::Horizontal).toString(), "VISA Function Call");
    EXPECT_EQ(dialog.model()->headerData(1, Qt::Horizontal).toString(), "Command");
    EXPECT_EQ(dialog.model()->headerData(2, Qt::Horizontal).toString(), "Return");
    EXPECT_EQ(dialog.tableView()->objectName(), "tableView");
    EXPECT_EQ(dialog.size(), QSize(701, 322));
    // The three columns add up to 201 + 201 + 268 = 670 of the dialog's 701 pixels.
    EXPECT_EQ(dialog.tableView()->columnWidth(0), 201);
    EXPECT_EQ(dialog.tableView()->columnWidth(1), 201);
    EXPECT_EQ(dialog.tableView()->columnWidth(2), 268);
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
}

TEST(StackConnectReport, StatusesWithoutANameShowInHexadecimal)
{
    struct Case { int32_t status; const char *text; };
    // A code without a name is written as signed hexadecimal, of which the last eight characters
    // are kept. 0xBFFF0001 is negative as an int32_t, so it becomes a sign and eight digits, and
    // the cut takes the sign; -5 is short enough to keep it.
    const Case cases[] = {
        {-5, "-5"},
        {0x3FFF0099, "VI_SUCCESS_NESTED_SHARED"},
        {0, "VI_SUCCESS"},
        {jxvisa::kSuccessMaxCount, "VI_SUCCESS_MAX_CNT"},
        {int32_t(0xBFFF00A8u), "VI_ERROR_NPERMISSION"},
        {int32_t(0xBFFF0001u), "4000ffff"},   // the last eight characters of "-4000ffff"
        {0x12345, "12345"},
        {int32_t(0x80000000u), "80000000"}, // "-80000000" cut to eight characters
        {-2, "-2"},                           // the end entry is never a match
    };
    for (const Case &c : cases)
        EXPECT_EQ(cStackConnectReportDlg::StatusText(c.status), c.text) << c.status;
}

TEST(StackConnectReport, TheTableHoldsEveryStatusOnceInItsOrder)
{
    EXPECT_STREQ(VisaStatusText[0].text, "VI_SUCCESS");
    EXPECT_STREQ(VisaStatusText[99].text, "VI_ERROR_NPERMISSION");
    // The two entries after the 100 names carry negative codes, so a loop over the names has to
    // stop at 99. -1 is the status that the first test sees as NOT_SUPPORTED_DEVICE.
    EXPECT_EQ(VisaStatusText[100].code, -1);
    EXPECT_EQ(VisaStatusText[101].code, -2);
    // Each pair is compared once, 100 * 99 / 2 = 4950 comparisons, and a duplicate is reported
    // with the name of its earlier entry.
    for (int i = 0; i < 100; ++i)
        for (int j = i + 1; j < 100; ++j)
            EXPECT_NE(VisaStatusText[i].code, VisaStatusText[j].code) << VisaStatusText[i].text;
}

TEST(StackConnectReport, TheDriversShowItTitledThroughTheModalSeam)
{
    ScriptedModalDialogs dialogs;
    QString title;
    int lines = 0;
    // The action has to be set before the report is shown, because it runs while the dialog is
    // open. It copies the title and row count into locals for the checks afterwards. The cast is
    // unchecked and relies on the next dialog being the report.
    dialogs.actOnNextDialog([&](QDialog &d) {
        title = d.windowTitle();
        lines = static_cast<cStackConnectReportDlg &>(d).model()->rowCount();
    });
    const StackConnectRow row = ReportRow(jxvisa::kErrorResourceNotFound, true, "");
    ShowStackConnectReport(&row, 1);
    EXPECT_EQ(title, "DSO Stack Connection Information");
    EXPECT_EQ(lines, 1);
}
