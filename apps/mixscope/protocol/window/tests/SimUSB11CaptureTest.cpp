// End to end in one process: a protocol-analyser window on a simulated analyser switches to USB
// 1.1 in its protocol settings dialog (the USB 1.1 page shown and confirmed, the USB 1.1 filter
// widget in the filter panel), then captures the packets the USB receiver serves: a start of
// frame, a GET_DESCRIPTOR of the device descriptor with its data and status stages, and an IN
// answered by NAK.
#include "apps/mixscope/protocol/modules/usb11/USB11Module.h"
#include "apps/mixscope/protocol/modules/usb11/cUSB11Param.h"
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"
#include "apps/mixscope/protocol/window/tests/SimProtocolCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace pawindow_simusb11_test {
namespace {

namespace P = USB11ParamBlock;
using namespace usb11test;

class SimUSB11Capture : public pasimtest::SimProtocolCapture
{
protected:
    SimUSB11Capture() : SimProtocolCapture(P::kProtocolId, &RegisterUSB11Module, "USB 1.1") {}
};

const pasimtest::SimCaptureRow kUSB11Row =
    pasimtest::SimCaptureRow("cUSB11SetDlg", "USB11FilterWidget", "usb11_window.png")
        .Served([] {
            Traffic t;
            t.packets.push_back(Sof(0x234));
            std::vector<uint8_t> device(18);
            for (size_t i = 0; i < device.size(); ++i)
                device[i] = uint8_t(0x10 + i);
            for (const Packet &p : ControlRead(5, {0x80, 0x06, 0x00, 0x01, 0x00, 0x00, 0x12, 0x00}, device))
                t.packets.push_back(p);
            t.packets.push_back(Token(0x69, 5, 1));
            t.packets.push_back(Handshake(0x5A));
            patest::CaptureStreamWriter w = t.Words(16);
            w.IdleWide(200000);
            return w.Words();
        })
        .Decoded(18, [](const pasimtest::Records &expected) {
            EXPECT_EQ(expected[0].cells[0].toInt(), 0);
            EXPECT_EQ(expected[0].cells[5].toString(),
                      QStringLiteral("Frame No.:564;CRC5:") + expected[0].cells[5].toString().right(2));
            EXPECT_EQ(expected[1].cells[0].toInt(), 3);
            EXPECT_EQ(expected[1].cells[1].toInt(), 5);
            EXPECT_EQ(expected[2].cells[3].toByteArray().left(5), QByteArray("\x03\x61\x2D\x00\x08", 5));
            EXPECT_EQ(expected[17].cells[0].toInt(), 7);
        })
        .WaitFor(18);

TEST_F(SimUSB11Capture, USB11ChosenInTheProtocolDialogShowsThePacketsTheAnalyserServes)
{
    RunRow(kUSB11Row);
}

} // namespace
} // namespace pawindow_simusb11_test
