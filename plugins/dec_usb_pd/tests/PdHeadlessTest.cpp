// A host process with no Qt application and no display: the plug-in still loads and decodes.
#include "plugins/dec_usb_pd/tests/PdSignal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(PdHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_usb_pd"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    PdSignal s(50000000);
    PdPacket p;
    p.header = 0x0041;
    s.Quiet(100).Packet(p);
    s.Quiet(100);
    const Capture capture = s.ToCapture();
    host.SetCapture(&capture, 50000000);
    // Preamble, SOP, Header, two CRC halves, EOP, Idle.
    EXPECT_EQ(host.Analysis(), 7);
}
