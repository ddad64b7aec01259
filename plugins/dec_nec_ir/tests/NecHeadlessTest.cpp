// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_nec_ir/tests/NecSignal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(NecHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_nec_ir"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendNecFrame(train, 0x10, 0x20);
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    host.SetCapture(&capture, 1000000);
    // Leader, four fields, stop, idle, the closing unknown.
    EXPECT_EQ(host.Analysis(), 8);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
