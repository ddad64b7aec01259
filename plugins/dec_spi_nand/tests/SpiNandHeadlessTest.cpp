// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults and decodes; its dialog is refused instead of shown.
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(SpiNandHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_spi_nand"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    SpiNandBusGenerator g;
    g.Select();
    g.HostBytes({0x9F, 0x00});
    g.DeviceByte(0x2C);
    g.DeviceByte(0x14);
    g.Deselect();
    const Capture capture = g.Build();
    host.SetCapture(&capture, 100000000);
    EXPECT_EQ(host.Analysis(), 13); // six pairs (idle, opcode, dummy, two data bytes, idle) and the closing entry
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
