// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_jvc_ir/tests/JvcSignal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(JvcHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_jvc_ir"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendJvcFrame(train, 0x10, 0x20, true);
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 9);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
