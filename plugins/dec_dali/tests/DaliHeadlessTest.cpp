// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_dali/tests/DaliLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(DaliHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_dali"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    DaliLine line(1000000);
    line.IdleUs(20000).Frame({0xFF, 0x90}).IdleUs(5500).Frame({0xA5});
    const Capture capture = line.ToCapture(20000);
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 13);
    EXPECT_EQ(host.Codes()[8], 0xA00090A5u);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
