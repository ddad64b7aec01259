// A host process with no Qt application and no display: the plug-in still loads, takes its
// defaults, detects the format and decodes with its report; its dialog is refused instead of
// shown.
#include "plugins/dec_lin/tests/LinSignal.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(LinHeadless, DecodesWithoutADisplay)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath("dec_lin"))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    LinBus bus(1000000, 9600);
    LinFrameSpec f;
    f.data = {0x01, 0x02};
    bus.Frame(f);
    const Capture capture = bus.Build(30);
    host.SetCapture(&capture, 1000000);
    // Lead-in, break, delimiter, sync, then PID, two data bytes and the checksum each after its
    // gap, the gap to the end and the closing record: 14 records and the leading position.
    EXPECT_EQ(host.Analysis(), 15);
    EXPECT_EQ(host.Codes()[size_t(host.Codes().size() - 2)], 0xB0000000u);
    EXPECT_FALSE(host.Report().isEmpty());
    host.Bind().ConfigDialog(&host.Cfg());
    EXPECT_EQ(host.Cfg().iDlgResult, 2);
}
