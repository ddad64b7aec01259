// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(MicrowireHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_microwire"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    MicrowireBusGenerator g;
    g.Write(0x01, 7, 0x99, 8);
    const Capture capture = g.Build();
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 6);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
