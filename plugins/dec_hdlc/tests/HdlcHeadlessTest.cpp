// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_hdlc/tests/HdlcLineGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(HdlcHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_hdlc"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    HdlcLineGenerator g(HdlcLineGenerator::kNrzi0, 104);
    g.Idle(40);
    g.Frame(HdlcLineGenerator::WithFcs({0x03, 0x10, 0x42}, false), 1);
    const Capture capture = g.Build();
    host.SetCapture(&capture, 1000000);
    EXPECT_GT(host.Analysis(), 8);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
