// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_dmx512/tests/DmxLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(Dmx512Headless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_dmx512"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    DmxLine line(1000000);
    line.MarkUs(100).Packet(100, 12, 0x00, {0x42}).SpaceUs(100).MarkUs(12).Slot(0);
    const Capture capture = line.ToCapture();
    host.SetCapture(&capture, 1000000);
    // MBB, break, MAB, two slots, MBB, break, MAB, the last slot (its stop bits end before the
    // capture does), the stretch after it and the range end.
    EXPECT_EQ(host.Analysis(), 11);
    EXPECT_EQ(host.Codes()[4], 0x40000042u);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
