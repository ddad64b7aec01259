// Generated 24-series traffic decoded by the plug-in and by sigrok-cli's i2c and eeprom24xx
// decoders stacked on the same capture: bus conditions, every acknowledge (the last one before a
// STOP included), word addresses and data bytes agree to the sample.
#include "plugins/dec_i2ceeprom/tests/I2cEepromHostFixture.h"
#include "plugins/dec_i2ceeprom/tests/I2cEepromSigrokEvents.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

using G = I2cBusGenerator;

namespace {

// Byte and page writes, current, random and sequential reads, acknowledge polling.
G traffic()
{
    G g;
    g.Start(); // byte write
    g.Byte(0xA0);
    g.Byte(0x10);
    g.Byte(0x5A);
    g.Stop();
    g.Idle(300);
    g.Start(); // acknowledge polling while the write cycle runs
    g.Byte(0xA0, false);
    g.Stop();
    g.Idle(300);
    g.Start(); // page write
    g.Byte(0xA4);
    g.Byte(0x20);
    for (int i = 0; i < 8; ++i)
        g.Byte(uint8_t(0x41 + i));
    g.Stop();
    g.Idle(300);
    g.Start(); // current-address read
    g.Byte(0xA1);
    g.Byte(0x77, false);
    g.Stop();
    g.Idle(300);
    g.Start(); // random read, sequential
    g.Byte(0xA2);
    g.Byte(0x30);
    g.RepeatedStart();
    g.Byte(0xA3);
    g.Byte(0x01);
    g.Byte(0x02);
    g.Byte(0x03, false);
    g.Stop();
    g.Idle(500);
    return g;
}

} // namespace

TEST_F(I2cEepromHostTest, AgreesWithSigrokOnGeneratedTraffic)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    SetOptions(0x402);
    SetGlitchFilter(false); // sigrok has none
    const G g = traffic();
    Decode(g.Build());
    QTemporaryDir dir;
    const QString path = dir.filePath("eeprom.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const std::vector<EepromEvent> theirs =
        SigrokEepromEvents(SigrokRawInput(path, 1000000), "i2c:scl=0:sda=1,eeprom24xx");
    ASSERT_FALSE(theirs.empty());
    const std::vector<EepromEvent> ours = OurEepromEvents(host.Codes(), host.Positions());
    for (const EepromAgreement &a : EepromAgreements(ours, theirs)) {
        EXPECT_GE(a.theirs.size(), 10u) << a.what;
        EXPECT_EQ(a.ours, a.theirs) << a.what;
    }
    // The last acknowledge before each STOP is there on both sides.
    EXPECT_EQ(OnlyEepromEvents(ours, {"A", "N"}, false).size(), 22u);
}
