// The plug-in against Debian's sigrok-cli on the same captures: generated ones (positions to the
// sample) and real recordings from devices (bytes, read/write, ACK/NACK).
#include "plugins/dec_i2c/tests/I2cHostFixture.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "testing/sigrok/SigrokSession.h"
#include "testing/RequireOrSkip.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

class I2cSigrokTest : public I2cHostTest
{
protected:
    void Compare(const I2cBusGenerator &g, uint64_t rate)
    {
        Decode(g.Build(), rate);
        ExpectAgreesWithSigrok(g.Raw(), rate, host.Codes(), host.Positions());
    }
};

TEST_F(I2cSigrokTest, GeneratedTrafficAgrees)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x50, false);
    g.Byte(0x00);
    g.Byte(0xFF);
    g.RepeatedStart();
    g.Address7(0x50, true);
    g.Byte(0x12);
    g.Byte(0x34, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x2A, false, false); // nobody answers
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address7(0x77, false);
    g.StretchNext(2000); // the slave holds SCL low
    g.Byte(0xC3, false);
    g.Byte(0x3C);
    g.RepeatedStart(); // START without STOP
    g.Address7(0x01, true);
    g.Byte(0x80, false);
    g.Stop();
    g.Idle(300);
    g.Start();
    g.Address10(0x2C5, false);
    g.Byte(0x42);
    g.Stop();
    Compare(g, 10000000);
}

TEST_F(I2cSigrokTest, EightBitAddressingAgrees)
{
    host.Cfg().dwSettings[0] = 0x40000000;
    I2cBusGenerator g(0, 1, 25);
    g.Start();
    g.Address7(0x68, true);
    g.Byte(0x55);
    g.Byte(0xAA, false);
    g.Stop();
    Compare(g, 2000000);
}

TEST_F(I2cSigrokTest, GlitchShorterThanTheFilterAgreesWithTheCleanBus)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    g.Address7(0x50, false);
    g.Glitch(1, 80, 1); // one-sample SDA pulse while SCL is high
    g.Byte(0xA5);
    g.Stop();
    Decode(g.Build());
    const std::vector<BusEvent> ours = OurEvents(host.Codes(), host.Positions());
    EXPECT_EQ(OnlyEvents(ours, {"AW", "DW"}, false), (std::vector<BusEvent>{{"AW", 0x50, 0}, {"DW", 0xA5, 0}}));
}

TEST_F(I2cSigrokTest, RealCapturesDecodeToTheSameBytes)
{
    // The recordings sit beside the repository.
    const QString root = SigrokDumpsFolder("i2c");
    JX_REQUIRE_OR_SKIP(QDir(root).exists(), "no recordings at " << root.toStdString());
    QDirIterator it(root, {"*.sr"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        SigrokSession session;
        QString error;
        ASSERT_TRUE(LoadSigrokSession(path, &session, &error)) << error.toStdString();
        const QStringList &names = session.probes;
        const int scl = session.Probe("scl"), sda = session.Probe("sda");
        ASSERT_GE(scl, 0);
        ASSERT_GE(sda, 0);
        host.Cfg().iChannelMap[0] = scl;
        host.Cfg().iChannelMap[1] = sda;
        // sigrok has no glitch filter, and some recordings hold SCL high for a single sample
        // (a 400 kHz bus at 2 MS/s), which the default 2-sample filter would swallow.
        host.Cfg().dwSettings[2] &= ~1u;
        Decode(Capture::FromRaw(session.samples, session.unitSize), session.sampleRate);
        const std::vector<BusEvent> ours = OurEvents(host.Codes(), host.Positions());
        const std::vector<BusEvent> theirs = SigrokEvents({"-i", path}, I2cSigrokDecoder(names[scl], names[sda]));
        ASSERT_FALSE(theirs.empty());
        const auto ourBytes = OnlyEvents(ours, {"AW", "AR", "DW", "DR"}, false);
        auto theirBytes = OnlyEvents(theirs, {"AW", "AR", "DW", "DR"}, false);
        // A byte whose acknowledge clock the recording cut off is open and not written (by
        // design); sigrok reports it after its eighth bit.
        if (!theirs.empty() && QStringList({"AW", "AR", "DW", "DR"}).contains(theirs.back().kind))
            theirBytes.pop_back();
        EXPECT_EQ(ourBytes.size(), theirBytes.size());
        for (size_t i = 0; i < std::min(ourBytes.size(), theirBytes.size()); ++i)
            if (!(ourBytes[i] == theirBytes[i])) {
                ADD_FAILURE() << "byte " << i << ": " << ourBytes[i] << " / " << theirBytes[i];
                break;
            }
        EXPECT_EQ(OnlyEvents(ours, {"A", "N"}, false), OnlyEvents(RecordedEvents(theirs, nullptr), {"A", "N"}, false));
        ++files;
    }
    EXPECT_GE(files, 12);
}
