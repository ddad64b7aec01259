// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_3wire/tests/ThreeWireBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(ThreeWireHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_3wire"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    ThreeWireBusGenerator g;
    g.Select();
    g.Bits(0x4, 3);
    g.Bits(0x002, 9);
    g.Release();
    const Capture capture = g.Build();
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 4);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}

TEST(ThreeWireHeadless, ABlockOfAnotherLayoutIsLeftAsItWas)
{
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_3wire"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    host.Cfg().dwSize = 1024;
    host.Cfg().iDlgResult = 1;
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 1);
}
