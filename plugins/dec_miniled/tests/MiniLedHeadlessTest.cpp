// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_miniled/tests/MiniLedLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(MiniLedHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_miniled"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    host.Cfg().dwSettings[0] |= 1u << 19;
    MiniLedLine line(40);
    line.Idle(100).Words({0x5A, 0xA5}, 8, 1);
    const Capture capture = line.ToCapture();
    host.SetCapture(&capture, 10000000);
    // The start separator, the one before the first bit, two words and the end.
    EXPECT_EQ(host.Analysis(), 5);
    EXPECT_EQ(host.Codes()[2], 0xD000005Au);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
