// The self test's report against the simulated analysers: no instrument (the detailed
// enumeration report), instruments connected by their own list index, a bounded report.
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using sim::SimAnalyser;

namespace {

QStringList lines(const char *report)
{
    QStringList l = QString::fromLatin1(report).split("\r\n");
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

// The self test leaves diagnostic dumps in the temporary folder: one of the test's own, removed
// with it, so that runs do not pile dumps up in the machine's.
class SelfTest : public ::testing::Test
{
protected:
    SelfTest() : m_saved(qgetenv("TMPDIR")), m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~SelfTest() override
    {
        if (m_hadTmp)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadTmp;
};

} // namespace

TEST_F(SelfTest, NoInstrumentGivesTheDetailedReport)
{
    SimBench bench;
    AcqlinkLibrary lib;
    std::vector<char> report(65536, 'x');
    const uint64_t before = bench.clock.sleptMs();
    ASSERT_EQ(lib.paDiagTest(0, report.data(), static_cast<int32_t>(report.size())), 1);
    EXPECT_GE(bench.clock.sleptMs() - before, 1000u);
    const QStringList l = lines(report.data());
    ASSERT_GE(l.size(), 8);
    EXPECT_EQ(l[0], "Detected device count = 0");
    EXPECT_EQ(l[1], "Wait 1s for device ready");
    EXPECT_EQ(l[2], "Check class GUID (AE18AA60-7F6A-11D4-97DD-00010229B959)");
    EXPECT_EQ(l[3], "Found device (0)");
    EXPECT_EQ(l[4], "Check class GUID (36FC9E60-C465-11CF-8056-444553540000)");
    EXPECT_EQ(l[6], "Rescan, device count = 0");
    EXPECT_EQ(l.back(), "Initialized Device Count...0");
}

TEST_F(SelfTest, EachInstrumentIsConnectedByItsOwnIndex)
{
    SimBench bench;
    SimAnalyser::Config c;
    c.modelId = 303;
    auto first = bench.plug(c);
    c.serial = "SIM-0002";
    auto second = bench.plug(c);
    AcqlinkLibrary lib;
    std::vector<char> report(65536, 0);
    ASSERT_EQ(lib.paDiagTest(0, report.data(), static_cast<int32_t>(report.size())), 1);
    const QStringList l = lines(report.data());
    SCOPED_TRACE(report.data());
    ASSERT_GE(l.size(), 10);
    EXPECT_EQ(l[0], "Detected device count = 2");
    EXPECT_EQ(l[1], "Device 0");
    EXPECT_EQ(l[2], "Device VID = 0x207D, PID = 0x0100");
    EXPECT_EQ(l[4], "Serial Num = SIM-0001");
    EXPECT_EQ(l[5], "USB Type = USB 3.0");
    EXPECT_EQ(l[6], "Connecting to device...");
    // The stand-in store has no diagnostic pack: the connection fails with its internal texts.
    EXPECT_EQ(l[7], "Failed");
    EXPECT_EQ(l[8], "Internal Error (3157)");
    EXPECT_TRUE(l.contains("Serial Num = SIM-0002"));
    // Both instruments were opened for their own connection attempt: the identity reads match.
    EXPECT_EQ(transfersOf(*first, sim::SimTransfer::ControlIn, 0xB3).size(),
              transfersOf(*second, sim::SimTransfer::ControlIn, 0xB3).size());
}

TEST_F(SelfTest, ReportIsBoundedByTheBuffer)
{
    SimBench bench;
    AcqlinkLibrary lib;
    char report[40];
    std::memset(report, 'x', sizeof report);
    ASSERT_EQ(lib.paDiagTest(0, report, sizeof report), 1);
    EXPECT_EQ(std::strlen(report), sizeof report - 1);
    EXPECT_EQ(std::string(report, 25), "Detected device count = 0");
    EXPECT_EQ(lib.paDiagTest(0, nullptr, 0), 1);
}
