// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_irda/tests/IrdaGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(IrdaHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_irda"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    host.Cfg().dwSettings[2] = 1; // SIR
    host.Cfg().dwSettings[3] = 115200;
    IrdaGenerator gen(16000000, 115200);
    gen.SirChar('k');
    const Capture capture = gen.Build();
    host.SetCapture(&capture, 16000000);
    EXPECT_EQ(host.Analysis(), 6);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
