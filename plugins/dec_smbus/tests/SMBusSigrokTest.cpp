// The published records against Debian's sigrok-cli i2c decoder on the same generated SMBus
// traffic: STARTs, repeated STARTs, addresses with their direction, every byte's value whatever
// its SMBus kind, ACK/NACK and STOPs, in order; STARTs and addresses also to the sample.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "plugins/dec_smbus/tests/SMBusBusEvents.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

using namespace smbustest;


class SMBusSigrokTest : public SMBusHostFixture
{
};

TEST_F(SMBusSigrokTest, GeneratedTrafficAgrees)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Options(0x0004);
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Byte(0x5A); g.Stop(); // Write Byte
    g.Idle(300);
    g.Start(); g.Address7(0x0B, false); g.Byte(0x09); g.RepeatedStart(); g.Address7(0x0B, true); // Read Word
    g.Byte(0x34); g.Byte(0x12); g.Byte(0x77, false); g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x16, false); // Block Write, clock stretched
    g.StretchNext(200);
    for (uint8_t b : {0x40, 0x03, 0xA1, 0xA2, 0xA3, 0x55})
        g.Byte(b);
    g.Stop();
    g.Idle(300);
    g.Start(); g.Address7(0x0C, false); g.Stop(); // Quick Command
    g.Idle(300);
    g.Start(); g.Address7(0x0B, true); g.Byte(0x99, false); g.Stop(); // Receive Byte
    const std::vector<Record> records = Bus(g);
    ASSERT_FALSE(records.empty());

    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const std::vector<BusEvent> sigrok = SigrokEvents(SigrokRawInput(path, 1000000), I2cSigrokDecoder("0", "1"));
    ASSERT_FALSE(sigrok.empty());

    const std::vector<BusEvent> ours = smbusEvents(records);
    const QStringList all{"S", "Sr", "P", "A", "N", "AW", "AR", "DW", "DR"};
    EXPECT_EQ(OnlyEvents(ours, all, false), OnlyEvents(sigrok, all, false));
    EXPECT_EQ(OnlyEvents(ours, {"S"}, true), OnlyEvents(sigrok, {"S"}, true));
}
