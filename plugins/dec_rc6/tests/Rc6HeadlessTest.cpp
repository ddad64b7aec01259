// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_rc6/tests/Rc6Signal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(Rc6Headless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_rc6"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendRc6Frame(train, {0, 1, 0x41, 0x42});
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    host.SetCapture(&capture, 1000000);
    // Idle, leader, start, mode, toggle, control, information.
    EXPECT_EQ(host.Analysis(), 7);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
