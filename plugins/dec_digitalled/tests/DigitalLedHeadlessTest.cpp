// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_digitalled/tests/IseledLine.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(DigitalLedHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_digitalled"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    IseledLine line(100000000);
    line.Gap(40).Bits(UpstreamBits(0x1234, 0x7ABC)).Gap(40).Bits("1");
    const Capture capture = line.ToCapture();
    host.SetCapture(&capture, 100000000);
    // Two opening separators, the packet's five records and its separator (the capture end's is
    // not counted).
    EXPECT_EQ(host.Analysis(), 8);
    EXPECT_EQ(host.Codes()[2], 0x0E000000u);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
