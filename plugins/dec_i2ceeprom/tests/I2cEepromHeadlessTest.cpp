// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(I2cEepromHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_i2ceeprom"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    I2cBusGenerator g;
    g.Start();
    g.Byte(0xA0);
    g.Byte(0x10);
    g.Stop();
    const Capture capture = g.Build();
    host.SetCapture(&capture, 1000000);
    EXPECT_EQ(host.Analysis(), 9); // S, CC, CS, Wr, A, WA, A, P, end of transfer
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
