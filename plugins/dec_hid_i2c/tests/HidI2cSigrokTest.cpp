// The bus layer against Debian's sigrok-cli i2c decoder on the same generated captures:
// addresses, read/write, ACK/NACK and data bytes with their values, and every element's position.
// A record sits where its element begins, at the end of the one before it: the START at its SDA
// fall and an address at its first clock as sigrok has them; an acknowledge or a data byte at the
// clock before sigrok's; a repeated START and a STOP at the acknowledge before them.
#include "plugins/dec_hid_i2c/tests/HidI2cHostFixture.h"
#include "plugins/dec_i2c/tests/I2cSigrokEvents.h"
#include "plugins/framework/hid/tests/HidDescriptors.h"
#include "testing/RequireOrSkip.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The plug-in's records as bus events: each triple once, HID bytes by the transfer's direction.
std::vector<BusEvent> hidEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos)
{
    std::vector<BusEvent> events;
    bool read = false;
    for (size_t i = 0; i + 2 < codes.size(); i += 3) {
        const uint32_t c = codes[i], x = c & 0xFF;
        const bool nextRead = i + 3 < codes.size() && (codes[i + 3] >> 28) == 0xC && (codes[i + 3] & 1);
        switch (c >> 28) {
        case 0xE: events.push_back({x ? "Sr" : "S", 0, pos[i]}); break;
        case 0xD:
        case 0x6: events.push_back({nextRead ? "AR" : "AW", int(x), pos[i]}); break;
        case 0x7: events.push_back({(x & 1) ? "AR" : "AW", int(x), pos[i]}); read = x & 1; break;
        case 0xC: read = x & 1; break;
        case 0x5: events.push_back({read ? "DR" : "DW", int(x), pos[i]}); break;
        case 0x1:
        case 0xB: events.push_back({x ? "N" : "A", 0, pos[i]}); break;
        case 0x9:
        case 0xA:
        case 0x2:
        case 0x3: events.push_back({read ? "DR" : "DW", int(codes[i + 2] & 0xFF), pos[i]}); break;
        case 0x8: events.push_back({"P", 0, pos[i]}); break;
        default: break;
        }
    }
    return events;
}

// sigrok's events at the positions the plug-in's records take (see the head of the file).
std::vector<BusEvent> atRecordPositions(const std::vector<BusEvent> &sigrok, const QByteArray &raw)
{
    std::vector<int64_t> rises;
    for (int i = 1; i < raw.size(); ++i)
        if ((raw[i] & 1) && !(raw[i - 1] & 1))
            rises.push_back(i);
    std::vector<BusEvent> out;
    for (size_t k = 0; k < sigrok.size(); ++k) {
        BusEvent e = sigrok[k];
        const QString before = k ? sigrok[k - 1].kind : QString();
        const bool address = (e.kind == "AW" || e.kind == "AR") && (before == "S" || before == "Sr");
        if (e.kind == "Sr" || e.kind == "P")
            e.pos = k ? sigrok[k - 1].pos : e.pos;
        else if (e.kind != "S" && !address) {
            const auto at = std::lower_bound(rises.begin(), rises.end(), e.pos);
            e.pos = at == rises.begin() ? e.pos : *(at - 1);
        }
        out.push_back(e);
    }
    return out;
}

class HidI2cSigrokTest : public HidI2cHostTest
{
protected:
    void Compare(const I2cBusGenerator &bus, const QString &options = QString())
    {
        JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
        ASSERT_GT(Run(bus.Build(), 10000000), 0);
        QTemporaryDir dir;
        const QString path = dir.filePath("bus.bin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray raw = bus.Raw();
        f.write(raw);
        f.close();
        const std::vector<BusEvent> sigrok =
            SigrokEvents(SigrokRawInput(path, 10000000), I2cSigrokDecoder("0", "1") + options);
        ASSERT_FALSE(sigrok.empty());
        EXPECT_EQ(hidEvents(host.Codes(), host.Positions()), atRecordPositions(sigrok, raw));
    }
};

} // namespace

TEST_F(HidI2cSigrokTest, SevenBitTrafficAgrees)
{
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus);
    hid.ReadHidDescriptor(hidtest::HidDescriptor(0x3F));
    hid.ReadReportDescriptor(hidtest::ReportDescriptor(hidtest::Device::Mouse));
    hid.Read({0x05, 0x00, 0x01, 0x80, 0x7F});
    hid.GetReport(0x0B, {0x12, 0x34});
    hid.SetPower(1);
    bus.Start();
    bus.Address7(0x3A, false, false); // nobody answers
    bus.Stop();
    bus.Idle(300);
    bus.Start();
    bus.Address7(0x2C, false);
    bus.StretchNext(2000); // the device holds SCL low
    bus.Byte(0x05);
    bus.Byte(0x00, false);
    bus.Stop();
    Compare(bus);
}

TEST_F(HidI2cSigrokTest, EightBitAddressingAgrees)
{
    SetFlags(0x2000000A);
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus, 0x15);
    hid.Read({0x04, 0x00, 0x02, 0xAA});
    hid.SetPower(0);
    Compare(bus, ":address_format=unshifted");
}

// sigrok-cli shows the 11110xx byte as a 7-bit address and the second address byte as data,
// which is how the events above are mapped.
TEST_F(HidI2cSigrokTest, TenBitAddressingAgrees)
{
    SetFlags(0x2000000C);
    I2cBusGenerator bus(0, 1, 50);
    HidI2cTraffic hid(bus, 0x2C5, HidI2cTraffic::Addressing::Bits10);
    hid.WriteRead({0x03, 0x01}, {0x04, 0x00, 0x09, 0x10});
    hid.SetPower(1);
    Compare(bus);
}
