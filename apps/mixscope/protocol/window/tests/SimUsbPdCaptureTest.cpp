// End to end in one process: a protocol-analyser window on a simulated analyser switches to
// USB PD in its protocol settings dialog (the USB PD page shown and confirmed, the USB PD filter
// widget in the filter panel), then captures the symbol words the analyser serves: a
// Source_Capabilities with two objects, a GoodCRC and a Request; a click on a capabilities row
// shows the power object's detail.
#include "apps/mixscope/protocol/modules/usbpd/USB_PDModule.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"
#include "apps/mixscope/protocol/window/PASubWindow.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace pawindow_simusbpd_test {
namespace {

namespace P = USB_PDParamBlock;
using namespace usbpdtest;

class SimUsbPdCapture : public pasimtest::SimProtocolCapture
{
protected:
    SimUsbPdCapture() : SimProtocolCapture(P::kProtocolId, &RegisterUsbPdModule, "USB PD") {}
};

const pasimtest::SimCaptureRow kUsbPdRow =
    pasimtest::SimCaptureRow("cUSB_PDSetDlg", "cUSB_PDFilterWidget", "usbpd_window.png")
        .Served([] {
            patest::CaptureStreamWriter w = WordsOf({Message(kSop, Header(1, 2, 0, 2), {0x0A01912C, 0x0002D0C8}),
                                                     Message(kSop, Header(1, 0, 0, 2, false, false), {}),
                                                     Message(kSop, Header(2, 1, 1, 2, false, false), {0x1004B12C})});
            w.IdleWide(200000);
            return w.Words();
        })
        .Decoded(4, [](const pasimtest::Records &expected) {
            EXPECT_TRUE(expected[0].cells[0].toString().startsWith(QStringLiteral("SOP H:21A1 D[0]:0A01912C")));
            EXPECT_EQ(expected[0].cells[1].toInt(), 49);
            EXPECT_TRUE(expected[1].cells[0].toString().contains(QStringLiteral(" D[1]:0002D0C8 CRC:12345678 EOP")));
            EXPECT_EQ(expected[2].cells[1].toInt(), 17);
            EXPECT_EQ(expected[3].cells[11].toString(), QStringLiteral("D[0]:0A01912C,0;"));
        })
        .WaitFor(4)
        .TableRows(6)
        .Shown([](PASubWindow &window, const pasimtest::Records &) {
            // A click on the first capabilities row (below the start marker) shows its fixed supply.
            window.on_tableView_clicked(window.Ui()->tableView->model()->index(1, 10));
            const QString detail = window.Ui()->detialEdit->toPlainText();
            EXPECT_TRUE(detail.contains(QStringLiteral("Fixed Supply PDO-Source(0A01912C)"))) << detail.toStdString();
            EXPECT_TRUE(detail.contains(QStringLiteral("Voltage(5.00 V)")));
        });

TEST_F(SimUsbPdCapture, UsbPdChosenInTheProtocolDialogShowsTheMessagesTheAnalyserServes)
{
    RunRow(kUsbPdRow);
}

} // namespace
} // namespace pawindow_simusbpd_test
