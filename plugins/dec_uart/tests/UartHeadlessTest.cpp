// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(UartHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_uart"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    UartLineFormat f;
    UartLineGenerator gen(f, 0);
    gen.AddBytes({'o', 'k'});
    const Capture capture = gen.Build();
    host.SetCapture(&capture, f.sampleRate);
    EXPECT_EQ(host.Analysis(), 6);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
