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

// An EEPROM's reset and acknowledge polling, as a recorded power-up shows them: nine clocks with
// SDA high and a START at once cancelled by a STOP, then acknowledge polls S 50 W N P until the
// write cycle ends and one is acknowledged, and after one more cancelled START the next write.
// sigrok-cli reads the same transfers; it starts a transfer that follows a cancelled START at the
// cancelled one, the decoder at the START its address follows.
TEST_F(SMBusSigrokTest, TransfersAfterACancelledStartAgree)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    I2cBusGenerator g(0, 1, 5); // 100 kHz at 1 MS/s
    std::vector<int64_t> starts;
    auto start = [&] {
        g.Start();
        starts.push_back(g.LastSdaFall());
    };
    start(); g.Address7(0x50, false); g.Byte(0x00); g.Byte(0x3C); g.Stop(); // a write before the reset
    g.Idle(200);
    for (int k = 0; k < 9; ++k)
        g.ClockBit(true, 0);
    g.StartStop();
    g.Idle(200);
    for (int k = 0; k < 3; ++k) {
        start(); g.Address7(0x50, false, false); g.Stop();
        g.Idle(150);
    }
    start(); g.Address7(0x50, false); g.Stop();
    g.StartStop();
    g.Idle(150);
    start(); g.Address7(0x50, false); g.Byte(0x10); g.Byte(0xA5); g.Stop();
    const std::vector<Record> records = Bus(g);

    QTemporaryDir dir;
    const QString path = dir.filePath("bus.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const std::vector<BusEvent> sigrok = SigrokEvents(SigrokRawInput(path, 1000000), I2cSigrokDecoder("0", "1"));
    const std::vector<BusEvent> ours = smbusEvents(records);
    const QStringList all{"S", "Sr", "P", "A", "N", "AW", "AR", "DW", "DR"};
    EXPECT_EQ(OnlyEvents(ours, all, false), OnlyEvents(sigrok, all, false));
    EXPECT_EQ(OnlyEvents(ours, {"AW", "A", "N", "DW"}, true), OnlyEvents(sigrok, {"AW", "A", "N", "DW"}, true));
    std::vector<int64_t> ourStarts;
    for (const BusEvent &e : ours)
        if (e.kind == "S")
            ourStarts.push_back(e.pos);
    EXPECT_EQ(ourStarts, starts);
}
