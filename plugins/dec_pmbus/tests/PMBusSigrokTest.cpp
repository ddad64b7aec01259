// The bus records against Debian's sigrok-cli i2c decoder on the same generated PMBus traffic
// (no glitches): STARTs, repeated STARTs, addresses with their direction, every byte's value
// whatever its PMBus kind, ACK/NACK and STOPs, in order; STARTs also to the sample.
#include "plugins/dec_pmbus/tests/PMBusBusEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

using namespace pmtest;


class PMBusSigrokTest : public PMBusHostFixture
{
};

TEST_F(PMBusSigrokTest, GeneratedTrafficAgrees)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Options(kOptPec);
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.Byte(0x03); g.Stop(); // Send Byte
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.Byte(0x21); g.Byte(0x00); g.Byte(0x0C); g.Byte(0x5C); g.Stop(); // Write Word
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.Byte(0x8B); g.RepeatedStart(); g.Address7(0x40, true); // Read Word
    g.Byte(0x00); g.Byte(0x0C); g.Byte(0x77, false); g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.StretchNext(150); // Block Write, clock stretched
    for (uint8_t b : {0xB0, 0x03, 0xA1, 0xA2, 0xA3})
        g.Byte(b);
    g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.Byte(0xFE); g.Byte(0x10); g.Byte(0x55); g.Stop(); // extended
    g.Idle(300);
    g.Start(); g.Address7(0x40, false); g.Byte(0x1A); g.Byte(0x01); g.Byte(0x8B); // process call
    g.RepeatedStart(); g.Address7(0x40, true); g.Byte(0x01); g.Byte(0xB0, false); g.Stop();
    Run(g.Build(), 1000000);
    std::vector<Record> records;
    const int n = int(host.Positions().size());
    for (int i = 0; i < n; ++i)
        records.emplace_back(host.Codes()[size_t(i)], host.Positions()[size_t(i)]);
    ASSERT_GT(records.size(), 40u);

    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const std::vector<BusEvent> sigrok = SigrokEvents(SigrokRawInput(path, 1000000), I2cSigrokDecoder("0", "1"));
    ASSERT_FALSE(sigrok.empty());

    const std::vector<BusEvent> ours = pmbusEvents(records);
    const QStringList all{"S", "Sr", "P", "A", "N", "AW", "AR", "DW", "DR"};
    EXPECT_EQ(OnlyEvents(ours, all, false), OnlyEvents(sigrok, all, false));
    EXPECT_EQ(OnlyEvents(ours, {"S", "Sr"}, true), OnlyEvents(sigrok, {"S", "Sr"}, true));
}
