// SDR and legacy I2C traffic against Debian's sigrok-cli i2c decoder on the same raw samples:
// every START, repeated START and STOP (our STOP's idle record at the SDA rise), every address
// and data byte with its direction at its first SCL rise, and each T-bit as sigrok's ACK/NACK.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"

#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Turns decoder records into the kind of event list sigrok gives, dropping record types it has no
// event for. The direction comes from the last address and is held in rnw for the data bytes after
// it, so the records must be in bus order.
std::vector<BusEvent> i3cEvents(const std::vector<I3cRecord> &records)
{
    std::vector<BusEvent> out;
    int rnw = 0;
    for (size_t k = 0; k < records.size(); ++k) {
        const I3cRecord &r = records[k];
        switch (r.type) {
        case 2: out.push_back({"S", 0, r.position}); break;
        case 3: out.push_back({"Sr", 0, r.position}); break;
        case 1:
            // Idle counts as a STOP only right after a type 4 record, and its position is the SDA
            // rise. The k > 0 test keeps the look back inside the list.
            if (k > 0 && records[k - 1].type == 4)
                out.push_back({"P", 0, r.position});
            break;
        case 10: case 11: case 12: case 13:
            rnw = int(r.Value() & 1);
            out.push_back({rnw ? "AR" : "AW", int((r.Value() >> 1) & 0x7F), r.position});
            break;
        case 14: case 15: case 17:
            out.push_back({rnw ? "DR" : "DW", int(r.Value() & 0xFF), r.position});
            break;
        case 8: case 9:
            // To sigrok a 1 in the ninth bit is a NACK, even in a T-bit: the byte 0x00 has T-bit 1
            // and gives N.
            out.push_back({(r.Value() & 1) ? "N" : "A", 0, r.position});
            break;
        default:
            break;
        }
    }
    return out;
}

class I3cSigrokTest : public I3cHostTest
{
protected:
    void Compare(const I3cBus &bus)
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        const std::vector<I3cRecord> records = Records(bus);
        QTemporaryDir dir;
        const QString path = dir.filePath("bus.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bus.Raw());
        f.close();
        // The decoder is told that SCL is channel 0 and SDA channel 1, so the bus passed in must
        // be built on those channels.
        const std::vector<BusEvent> sigrok = SigrokEvents(SigrokRawInput(path, 100000000), I2cSigrokDecoder("0", "1"));
        ASSERT_FALSE(sigrok.empty());
        const std::vector<BusEvent> ours = i3cEvents(records);
        // The loop indexes both lists by k, so a difference in length has to stop the test here.
        // Positions may then differ by one sample.
        ASSERT_EQ(ours.size(), sigrok.size());
        for (size_t k = 0; k < ours.size(); ++k) {
            EXPECT_EQ(ours[k].kind, sigrok[k].kind) << k;
            EXPECT_EQ(ours[k].value, sigrok[k].value) << k << " " << ours[k];
            EXPECT_LE(std::llabs(ours[k].pos - sigrok[k].pos), 1) << k << " " << ours[k] << " " << sigrok[k];
        }
    }
};

TEST_F(I3cSigrokTest, SdrPrivateTransfersAndCccsAgree)
{
    SetLayout1(0);
    I3cBus bus(0, 1, 8);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x00); // ENEC
    bus.Byte(0x0B);
    bus.Restart();
    bus.Address(0x32, 0);
    for (int b : {0x01, 0x80, 0xFF, 0x5A})
        bus.Byte(b);
    bus.Restart();
    bus.Address(0x32, 1);
    // The T-bit of a read byte is 1 while more follows and 0 on the last, so sigrok reports N,
    // then A.
    bus.ReadByte(0xA5, 1);
    bus.ReadByte(0x3C, 0);
    bus.Stop();
    bus.Idle(50);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x90); // GETSTATUS with its defining byte
    bus.Byte(0x00);
    bus.Restart();
    bus.Address(0x30, 1);
    bus.ReadByte(0x00, 1);
    bus.ReadByte(0x21, 0);
    bus.Stop();
    Compare(bus);
}

TEST_F(I3cSigrokTest, LegacyI2cTransfersAgree)
{
    SetLayout1(1); // start in I2C mode
    I3cBus bus(0, 1, 8);
    bus.Start();
    bus.Address(0x50, 0);
    bus.I2cByte(0x00);
    bus.I2cByte(0x10);
    bus.Restart();
    bus.Address(0x50, 1);
    bus.I2cByte(0xDE, 0);
    bus.I2cByte(0xAD, 1);
    bus.Stop();
    bus.Start();
    bus.Address(0x3A, 0, 1); // nobody answers
    bus.Stop();
    Compare(bus);
}

} // namespace
