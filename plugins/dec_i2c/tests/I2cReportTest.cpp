// The transaction and clock-stretch reports, through the host's line callback and through shared
// memory, read back by an independent reader.
#include "plugins/dec_i2c/tests/I2cHostFixture.h"
#include "testing/report/ReportReader.h"

#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

Capture oneWrite(I2cBusGenerator &g)
{
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0xA5);
    g.Stop();
    return g.Build();
}

} // namespace

TEST_F(I2cHostTest, OneWriteReportLine)
{
    I2cBusGenerator g;
    Decode(oneWrite(g));
    EXPECT_TRUE(host.ReportViaCallback());
    const ReportTable r = ReadReport(host.Report());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Status", "Address", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "", "Information"}));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].clock, 100);
    EXPECT_EQ(r.rows[0].cells[0], "Start");
    EXPECT_EQ(r.rows[0].cells[1], "Wr 50");
    EXPECT_EQ(r.rows[0].cells[2], "A5");
    EXPECT_EQ(r.rows[0].cells[11], " ");
    // Header: black on white, then the 16 palette pairs.
    EXPECT_TRUE(host.Report().startsWith("||000000FFFFFF0000003099FF00000099CCFF"));
    // All columns in the data-write colour (pair 4: codes A and B).
    EXPECT_EQ(r.rows[0].codes, QString("AB").repeated(12));
}

TEST_F(I2cHostTest, CallbackAndSharedMemoryReportsAreByteIdentical)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x50, false);
    for (int i = 0; i < 20; ++i)
        g.Byte(uint8_t('A' + i));
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x22, true);
    g.Byte(0x23, false);
    g.Stop();
    host.Cfg().wDecoderFlags |= 0x10 | 0x02;
    host.SetReportRoute(DecodeHost::ReportRoute::Callback);
    Decode(g.Build());
    const QByteArray viaCallback = host.Report();
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    Decode(g.Build());
    EXPECT_FALSE(host.ReportViaCallback());
    const QByteArray viaMemory = host.Report();
    ASSERT_FALSE(viaMemory.isEmpty());
    EXPECT_EQ(viaCallback, viaMemory);
    const ReportTable r = ReadReport(viaMemory);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].cells[10], "ABCDEFGH");
    EXPECT_EQ(r.rows[1].cells[0], " ");
    EXPECT_EQ(r.rows[1].cells[1], " ");
    EXPECT_EQ(r.rows[2].cells[2], "51");
    EXPECT_EQ(r.rows[3].cells[0], "Repeat Start");
    EXPECT_EQ(r.rows[3].cells[1], "Rd 50");
    EXPECT_EQ(r.rows[2].cells[11], " "); // a line followed by a repeated START is not "No Stop"
}

TEST_F(I2cHostTest, SharedMemoryReportIsReplacedAndUnlinked)
{
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    I2cBusGenerator g;
    Decode(oneWrite(g));
    const std::string name = std::string("/") + host.Cfg().szReportName;
    int fd = ::shm_open(name.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ::close(fd);
    Decode(oneWrite(g));
    EXPECT_FALSE(host.Report().isEmpty());
    host.Unload(); // the plug-in's exit closes its last report: the name goes
    fd = ::shm_open(name.c_str(), O_RDONLY, 0);
    EXPECT_LT(fd, 0);
    if (fd >= 0)
        ::close(fd);
}

TEST_F(I2cHostTest, NoStopNackAndLineContinuation)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x10, false);
    for (int i = 0; i < 17; ++i)
        g.Byte(uint8_t(i), i != 3);
    // The bus rests (SCL high 6 ms) without a STOP; the next START is a plain one and the
    // previous line is "No Stop".
    g.RepeatedStart(60000);
    g.Address7(0x11, false, false);
    g.Byte(0x01);
    g.Stop();
    host.Cfg().wDecoderFlags |= 0x02;
    host.Cfg().dwSettings[2] |= 0x100; // 16 columns
    Decode(g.Build());
    const ReportTable r = ReadReport(host.Report());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 3u) << host.Report().toStdString();
    EXPECT_EQ(r.rows[0].cells[5], "03*");
    EXPECT_EQ(r.rows[1].cells[2], "10");   // the 17th byte starts a new line
    EXPECT_EQ(r.rows[1].cells[1], " ");     // without an address
    EXPECT_EQ(r.rows[1].cells[19], "No Stop");
    EXPECT_EQ(r.rows[2].cells[1], "Wr 11*"); // address not acknowledged
}

TEST_F(I2cHostTest, TenBitAddressCell)
{
    I2cBusGenerator g;
    g.Start();
    g.Address10(0x2C5, false);
    g.Byte(0x42);
    g.Stop();
    Decode(g.Build());
    const ReportTable r = ReadReport(host.Report());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cells[1], "10b(11110) Wr  2C5 ");
    EXPECT_EQ(r.rows[0].cells[2], "42");
}

TEST_F(I2cHostTest, ClockStretchReport)
{
    I2cBusGenerator g(0, 1, 100);
    g.Start();
    g.Address7(0x50, false);
    g.StretchNext(100);
    g.Byte(0xA5);
    g.Stop();
    host.Cfg().wDecoderFlags = 0x09;
    host.Cfg().dwSettings[3] = 1;
    host.Cfg().dwSettings[4] = 50;
    host.Cfg().dwSettings[5] = 2;
    Decode(g.Build(), 100000000);
    const ReportTable r = ReadReport(host.Report());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, QStringList{"Duration"});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cells[0], "2.00 us");
    EXPECT_EQ(r.rows[0].codes, "UV");
}

TEST_F(I2cHostTest, NoReportWhenTheHostWantsNone)
{
    host.SetWantReport(false);
    host.SetReportRoute(DecodeHost::ReportRoute::SharedMemory);
    I2cBusGenerator g;
    EXPECT_GT(Decode(oneWrite(g)).size(), 0u);
    EXPECT_TRUE(host.Report().isEmpty());
}
