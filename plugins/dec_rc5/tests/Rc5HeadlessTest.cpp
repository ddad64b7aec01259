// A host process with no Qt application and no display: the plug-in still loads and decodes; its
// dialog is refused instead of shown.
#include "plugins/dec_rc5/tests/Rc5Signal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(Rc5Headless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_rc5"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    PulseTrain train(1000000, true);
    train.Space(20000000);
    AppendRc5Frame(train, {1, 0, 7, 5});
    train.Space(20000000);
    const Capture capture = train.ToCapture(0);
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 6);
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
