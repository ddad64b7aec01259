// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_ledctrl/tests/LedLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(LedCtrlHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_ledctrl"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    LedLine line(100000000);
    line.LowUs(300).Byte(0x12).Byte(0xAB).Byte(0xFF);
    const Capture capture = line.ToCapture(300);
    host.SetCapture(&capture, 100000000);
    EXPECT_EQ(host.Analysis(), 6);
    EXPECT_EQ(host.Codes()[3], 0xD00001ABu);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
