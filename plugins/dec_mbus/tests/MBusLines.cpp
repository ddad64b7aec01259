/*
 * Builds M-Bus telegrams as plain byte vectors and turns them into timed UART characters on one or
 * two generated lines. The small encoders feed the record and header builders, whose bytes go into
 * a long frame that adds the length, the check sum and the stop byte. AddTelegram then hands the
 * bytes to a generator one character at a time. Lines holds one generator per line and compares
 * their positions, so the order of the send calls is the order of the traffic in time. Build and
 * Raw merge the Slave line's level changes into the Master line's output.
 */
#include "plugins/dec_mbus/tests/MBusLines.h"

#include <algorithm>

namespace MBusTest {

UartLineFormat Format(double baud, bool idleHigh, uint64_t rate)
{
    return UartLineFormat{rate, baud, 8, 2, 1, idleHigh, false};
}

uint32_t CheckSum(const Bytes &bytes)
{
    // The carry above eight bits is dropped at the end: 53h + FEh + 50h = 1A1h gives A1h.
    uint32_t sum = 0;
    for (uint32_t b : bytes)
        sum += b;
    return sum & 0xFF;
}

Bytes SingleCharacter() { return {0xE5}; }

Bytes ShortFrame(uint32_t c, uint32_t a, bool wrongSum)
{
    // The added one comes before the mask, so a right sum of FFh becomes 00h and still differs
    // from it.
    return {0x10, c, a, (CheckSum({c, a}) + (wrongSum ? 1 : 0)) & 0xFF, 0x16};
}

Bytes ControlFrame(uint32_t c, uint32_t a, uint32_t ci, bool wrongSum)
{
    return {0x68, 3, 3, 0x68, c, a, ci, (CheckSum({c, a, ci}) + (wrongSum ? 1 : 0)) & 0xFF, 0x16};
}

Bytes LongFrame(uint32_t c, uint32_t a, uint32_t ci, const Bytes &userData, bool wrongSum)
{
    // L counts C, A and CI besides the user data, so 62 data bytes give 65 (41h). User data of
    // more than 252 bytes would no longer fit the one-byte field.
    const uint32_t l = uint32_t(3 + userData.size());
    Bytes t{0x68, l, l, 0x68, c, a, ci};
    t.insert(t.end(), userData.begin(), userData.end());
    Bytes summed{c, a, ci};
    summed.insert(summed.end(), userData.begin(), userData.end());
    t.push_back((CheckSum(summed) + (wrongSum ? 1 : 0)) & 0xFF);
    t.push_back(0x16);
    return t;
}

Bytes Binary(uint64_t value, int bytes)
{
    Bytes out;
    // Low byte first: 0421h in two bytes gives 21h, 04h. At most eight bytes, since a shift by 64
    // or more is undefined.
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint32_t((value >> (8 * i)) & 0xFF));
    return out;
}

Bytes Bcd(uint64_t value, int bytes)
{
    Bytes out;
    // Two decimal digits a byte, the lowest pair first: 12345678 in four bytes gives 78h, 56h,
    // 34h, 12h. A short number is filled up with zeros, and digits beyond the given size are
    // dropped.
    for (int i = 0; i < bytes; ++i) {
        const uint32_t low = uint32_t(value % 10);
        value /= 10;
        const uint32_t high = uint32_t(value % 10);
        value /= 10;
        out.push_back(high << 4 | low);
    }
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes VariableHeader(uint32_t ident, uint32_t manufacturer, uint32_t version, uint32_t medium, uint32_t access,
                     uint32_t status)
{
    return Join({Bcd(ident, 4), Binary(manufacturer, 2), {version, medium, access, status, 0, 0}});
}

Bytes DataRecord(uint32_t dif, const Bytes &difes, uint32_t vif, const Bytes &vifes, const Bytes &data)
{
    // The extension bits are the caller's: a DIF followed by DIFEs must already carry bit 7, as
    // 84h does before the DIFE 10h in MeterResponse.
    return Join({{dif}, difes, {vif}, vifes, data});
}

Bytes RequestUd2(uint32_t address) { return ShortFrame(0x5B, address); }

Bytes MeterResponse(uint32_t address)
{
    const Bytes data = Join({
        VariableHeader(12345678, 0x0421, 0x01, 0x07, 0x55, 0x00),
        DataRecord(0x04, {}, 0x13, {}, Binary(12345, 4)),          // volume 12.345 m3 in litres
        DataRecord(0x0C, {}, 0x06, {}, Bcd(12345678, 4)),          // energy, 8-digit BCD, kWh
        DataRecord(0x06, {}, 0x03, {}, Binary(0x010203040506, 6)), // a 6-byte record
        DataRecord(0x07, {}, 0x04, {}, Binary(0x0102030405060708, 8)),
        DataRecord(0x42, {}, 0x6C, {}, {0x01, 0x11}),              // storage 1: a date
        DataRecord(0x84, {0x10}, 0x15, {}, Binary(777, 4)),        // a DIFE: tariff 1
        DataRecord(0x02, {}, 0xFD, {0x17}, {0x00, 0x00}),          // error flags
        {0x0F, 0x01, 0x02, 0x03},                              // manufacturer data
    });
    return LongFrame(0x08, address, 0x72, data);
}

void AddTelegram(UartLineGenerator &line, const Bytes &telegram, double gapBits, const std::vector<size_t> &badParity)
{
    for (size_t i = 0; i < telegram.size(); ++i) {
        UartChar c;
        c.value = telegram[i];
        c.gapBits = i == 0 ? gapBits : 0;
        c.badParity = std::find(badParity.begin(), badParity.end(), i) != badParity.end();
        line.Add(c);
    }
}

Lines::Lines(double bitRate, bool idleHigh, uint64_t sampleRate, bool slaveIdleHigh)
    : rate(sampleRate), baud(bitRate), masterIdle(idleHigh), slaveIdle(slaveIdleHigh),
      master(Format(bitRate, idleHigh, sampleRate), kMasterChannel),
      slave(Format(bitRate, slaveIdleHigh, sampleRate), kSlaveChannel)
{
}

double Lines::GapAfter(const UartLineGenerator &line, const UartLineGenerator &other, double gapBits) const
{
    const double bit = double(rate) / baud;
    return std::max(0.0, double(other.Position() - line.Position()) / bit) + gapBits;
}

void Lines::MasterSends(const Bytes &telegram, double gapBits, const std::vector<size_t> &badParity)
{
    AddTelegram(master, telegram, GapAfter(master, slave, gapBits), badParity);
}

void Lines::SlaveSends(const Bytes &telegram, double gapBits, const std::vector<size_t> &badParity)
{
    AddTelegram(slave, telegram, GapAfter(slave, master, gapBits), badParity);
}

std::vector<LevelChange> Lines::slaveChanges(double tailBits) const
{
    std::vector<LevelChange> more = slave.Changes();
    // Goes to the front because it lies at sample 0, ahead of the generator's changes, and gives
    // the Slave line its level from the start.
    more.insert(more.begin(), LevelChange{0, kSlaveChannel, slaveIdle});
    const double bit = double(rate) / baud;
    // When the Slave line ends last, an entry that repeats its idle level marks the end of the
    // tail after its own traffic.
    if (slave.Position() > master.Position() && tailBits > 0)
        more.push_back({slave.Position() + int64_t(tailBits * bit), kSlaveChannel, slaveIdle});
    return more;
}

Capture Lines::Build(double tailBits) const { return master.Build(tailBits, slaveChanges(tailBits)); }

std::vector<uint8_t> Lines::Raw(double tailBits) const { return master.RawBytes(tailBits, slaveChanges(tailBits)); }

Capture Exchange(double baud, bool idleHigh, int telegrams, uint64_t rate, double gapBits)
{
    UartLineGenerator line(Format(baud, idleHigh, rate), kMasterChannel);
    // Even turns are requests and odd turns responses; the address runs from 1 to 250 and then
    // starts again.
    for (int t = 0; t < telegrams; ++t)
        AddTelegram(line, t % 2 == 0 ? RequestUd2(uint32_t(1 + t % 250)) : MeterResponse(uint32_t(1 + t % 250)),
                    gapBits);
    return line.Build();
}

} // namespace MBusTest
