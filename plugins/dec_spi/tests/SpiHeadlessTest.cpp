// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_spi/tests/SpiBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(SpiHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_spi"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    // The defaults: mode 1 with CS on 0, SDA on 2, SCK on 1.
    SpiBusGenerator g({0, 1, 2, -1}, 0, 0);
    g.Select();
    g.Word(0xA5, 0, 8);
    g.Deselect();
    const Capture capture = g.Build();
    host.SetCapture(&capture, 10000000);
    EXPECT_EQ(host.Analysis(), 5);
    EXPECT_EQ(host.Codes()[1], 0xA5u);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
