// The character pass as the host loads it: each octet of generated M-sequences with its side
// flags (a master message's start, the device's reply), at COM1, COM2 and COM3 and on an inverted
// line; replies within the standard's response delay, a parity error after a short gap, the first
// character after the timeout, wake-up requests, a stop error, and the range ending in and after
// a character's stop cell.
#include "plugins/dec_iolink/tests/IOLinkHostFixture.h"

#include <cmath>
#include <string>

using namespace IOLinkTest;

namespace {

constexpr uint32_t kStart = VoIOLink::kMessageStart;
constexpr uint32_t kDevice = VoIOLink::kDevice;

// A page read of direct parameter 1 (MasterCycleTime) in an M-sequence of type 0.
Exchange pageRead(uint8_t value = 0x4A)
{
    Exchange e;
    e.mc = Mc(true, 1, 1);
    e.type = 0;
    e.device = {value};
    return e;
}

struct Octet {
    uint32_t value;
    uint32_t flags; // side flags and error bits of its data record
    bool operator==(const Octet &o) const { return value == o.value && flags == o.flags; }
};
void PrintTo(const Octet &o, std::ostream *out) { *out << std::hex << "{" << o.value << " flags " << o.flags << "}"; }

std::vector<Octet> octets(const std::vector<Record> &records)
{
    std::vector<Octet> out;
    for (const Record &r : records)
        if ((r.first & VoIOLink::kKindMask) == VoIOLink::kDataRecord)
            out.push_back({VoIOLink::DataValue(r.first), r.first & (kStart | kDevice | VoIOLink::kStopError)});
    return out;
}

struct SpeedCase {
    const char *name;
    double bitRate;
    bool idleHigh;
};

class IOLinkSpeedTable : public IOLinkHostTest, public ::testing::WithParamInterface<SpeedCase>
{
};

} // namespace

// Two cycles: each master message opens with its start flag, each reply is the device's.
TEST_P(IOLinkSpeedTable, OctetsCarryTheirSide)
{
    const SpeedCase &c = GetParam();
    IOLinkTraffic t(c.bitRate, kRate, 0, c.idleHigh);
    const SentExchange first = t.Add(pageRead());
    Exchange write;
    write.mc = Mc(false, 0, 0);
    write.type = 1;
    write.master = {0x12, 0x34};
    const SentExchange second = t.Add(write);
    const std::vector<Record> records = Decode(t);
    std::vector<Octet> expected;
    for (const SentExchange *s : {&first, &second}) {
        for (size_t i = 0; i < s->masterOctets.size(); ++i)
            expected.push_back({s->masterOctets[i], i == 0 ? kStart : 0u});
        for (uint8_t d : s->deviceOctets)
            expected.push_back({d, kDevice});
    }
    EXPECT_EQ(octets(records), expected);
    // Each data record stands one bit after its start edge, the start bit's record at the edge.
    const std::vector<Record> data = DataRecords(records);
    ASSERT_EQ(data.size(), first.masterStarts.size() + first.deviceStarts.size() + second.masterStarts.size() +
                               second.deviceStarts.size());
    const double bit = 0.9984 * double(kRate) / c.bitRate;
    EXPECT_NEAR(double(data[0].second), double(first.masterStarts[0]) + bit, 2.0);
    // The first and the last record are idle records, the last at the capture's end.
    EXPECT_TRUE(records.front().first & 0xC0000000u);
    EXPECT_EQ(records.back().first & VoIOLink::kKindMask, VoIOLink::kLongIdle);
    EXPECT_EQ(records.back().second, m_capture.End());
}

INSTANTIATE_TEST_SUITE_P(Cases, IOLinkSpeedTable,
                         ::testing::Values(SpeedCase{"COM1", kCom1, true}, SpeedCase{"COM2", kCom2, true},
                                           SpeedCase{"COM3", kCom3, true}, SpeedCase{"COM2_inverted", kCom2, false}),
                         [](const ::testing::TestParamInfo<SpeedCase> &i) { return std::string(i.param.name); });

namespace {

struct DelayCase {
    const char *name;
    double bitRate;
    double responseBits; // the device's response delay, from the master's last stop bit
    bool openLength;     // messages whose length MC and CKT do not give among them
};

class IOLinkResponseDelayTable : public IOLinkHostTest, public ::testing::WithParamInterface<DelayCase>
{
};

QString hexOctets(const std::vector<uint8_t> &octets)
{
    QStringList out;
    for (uint8_t o : octets)
        out << QString::asprintf("%02X", o);
    return out.join(' ');
}

} // namespace

// The device answers 1 to 10 bit times after the master's last stop bit, the master's own octets
// follow each other within a bit (here a whole one): every reply is the device's and every master
// octet the master's, and each Frame line shows both messages with their check sums right. A type
// 1 write or a type 2 message may carry more octets than MC and CKT say, so its reply is told from
// a master octet only by a longer delay.
TEST_P(IOLinkResponseDelayTable, TheReplyIsTheDevices)
{
    const DelayCase &c = GetParam();
    IOLinkTraffic t(c.bitRate, kRate);
    std::vector<Exchange> exchanges;
    exchanges.push_back(pageRead(0x4A));
    Exchange command;
    command.mc = Mc(false, 1, 0);
    command.master = {0x99};
    exchanges.push_back(command);
    Exchange isdu;
    isdu.mc = Mc(true, 3, 0x10);
    isdu.type = 1;
    isdu.device = {0xD5, 0x41};
    exchanges.push_back(isdu);
    if (c.openLength) {
        Exchange write;
        write.mc = Mc(false, 0, 0);
        write.type = 1;
        write.master = {0x12, 0x34};
        exchanges.push_back(write);
        Exchange process;
        process.mc = Mc(true, 0, 0);
        process.type = 2;
        process.master = {0xA1, 0xA2};
        process.device = {0xB1, 0xB2, 0xC1, 0xC2};
        exchanges.push_back(process);
    }
    std::vector<SentExchange> sent;
    for (Exchange &e : exchanges) {
        e.responseGapBits = c.responseBits;
        e.charGapBits = 1;
        sent.push_back(t.Add(e));
    }
    SetMode(IOLink::kFrame);
    const std::vector<Record> records = Decode(t);
    std::vector<Octet> expected;
    for (const SentExchange &s : sent) {
        for (size_t i = 0; i < s.masterOctets.size(); ++i)
            expected.push_back({s.masterOctets[i], i == 0 ? kStart : 0u});
        for (uint8_t d : s.deviceOctets)
            expected.push_back({d, kDevice});
    }
    EXPECT_EQ(octets(records), expected);
    const std::vector<ReportRow> rows = Rows();
    ASSERT_EQ(rows.size(), sent.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Cell(rows[i], "Master Raw Data"), hexOctets(sent[i].masterOctets)) << "line " << i;
        EXPECT_EQ(Cell(rows[i], "Device Raw Data"), hexOctets(sent[i].deviceOctets)) << "line " << i;
        EXPECT_FALSE(Cell(rows[i], "CKT").contains("Error")) << "line " << i;
        EXPECT_FALSE(Cell(rows[i], "CKS").contains("Error")) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IOLinkResponseDelayTable,
    ::testing::Values(DelayCase{"COM1_2_bits", kCom1, 2, true}, DelayCase{"COM1_8_bits", kCom1, 8, true},
                      DelayCase{"COM1_14_bits", kCom1, 14, true}, DelayCase{"COM2_2_bits", kCom2, 2, true},
                      DelayCase{"COM2_8_bits", kCom2, 8, true}, DelayCase{"COM2_14_bits", kCom2, 14, true},
                      DelayCase{"COM3_2_bits", kCom3, 2, true}, DelayCase{"COM3_8_bits", kCom3, 8, true},
                      DelayCase{"COM3_14_bits", kCom3, 14, true}, DelayCase{"COM1_1_bit", kCom1, 1, false},
                      DelayCase{"COM2_1_bit", kCom2, 1, false}, DelayCase{"COM3_1_bit", kCom3, 1, false}),
    [](const ::testing::TestParamInfo<DelayCase> &i) { return std::string(i.param.name); });

// A parity error after a short gap sets bit 1 of its data record: the bit that opens a message.
TEST_F(IOLinkHostTest, AParityErrorMarksItsOctetAsAMessageStart)
{
    IOLinkTraffic t(kCom2, kRate);
    Exchange e;
    e.mc = Mc(false, 2, 0);
    e.type = 0;
    e.master = {0x5A};
    e.badParity = {2};
    const SentExchange sent = t.Add(e);
    const std::vector<Record> records = Decode(t);
    const std::vector<Octet> got = octets(records);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Octet{sent.masterOctets[0], kStart}));
    EXPECT_EQ(got[1], (Octet{sent.masterOctets[1], 0}));
    EXPECT_EQ(got[2], (Octet{0x5A, kStart})) << "the parity error";
    EXPECT_EQ(got[3].flags, kDevice);
    // Its parity record says so too (at nine bit times; the one of CKT, two octets before, not).
    const double bit = 0.9984 * double(kRate) / kCom2;
    for (const Record &r : records)
        if ((r.first & VoIOLink::kKindMask) == VoIOLink::kParity) {
            if (std::abs(double(r.second - sent.masterStarts[2]) - 9 * bit) < 3) {
                EXPECT_TRUE(r.first & kStart) << "the wrong parity bit";
            }
            if (std::abs(double(r.second - sent.masterStarts[1]) - 9 * bit) < 3) {
                EXPECT_FALSE(r.first & kStart) << "CKT's parity bit";
            }
        }
}

namespace {

struct FirstCase {
    const char *name;
    double gapBits; // idle from sample 0 to the first start edge
    uint32_t flags;
};

class IOLinkFirstCharacterTable : public IOLinkHostTest, public ::testing::WithParamInterface<FirstCase>
{
};

} // namespace

// The first character of the range: a message start more than 31 bit times after sample 0, the
// device's after more than 11, else neither.
TEST_P(IOLinkFirstCharacterTable, TheGapFromSampleZeroDecides)
{
    const FirstCase &c = GetParam();
    IOLinkTraffic t(kCom2, kRate);
    t.Octets({0x95}, c.gapBits);
    const std::vector<Octet> got = octets(Decode(t));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Octet{0x95, c.flags}));
}

INSTANTIATE_TEST_SUITE_P(Cases, IOLinkFirstCharacterTable,
                         ::testing::Values(FirstCase{"after_the_timeout", 40, kStart},
                                           FirstCase{"after_the_response_time", 20, kDevice},
                                           FirstCase{"right_away", 5, 0}),
                         [](const ::testing::TestParamInfo<FirstCase> &i) { return std::string(i.param.name); });

namespace {

struct WakeUpCase {
    const char *name;
    double bitRate;
    double bits; // how long the line is held at the start level
};

class IOLinkWakeUpTable : public IOLinkHostTest, public ::testing::WithParamInterface<WakeUpCase>
{
};

} // namespace

// A wake-up request (the line held at the start level for about a character, or the master's
// 80 us pulse) writes nothing, and the message after it opens with its start flag: at COM1 the
// pulse ends before a start bit's centre, at COM3 it outlasts a character.
TEST_P(IOLinkWakeUpTable, AWakeUpRequestWritesNoCharacter)
{
    const WakeUpCase &c = GetParam();
    IOLinkTraffic t(c.bitRate, kRate);
    t.WakeUp(c.bits, 50);
    // The start-up's first messages after it, enough of them for the format's detection (which
    // a single short pulse among a few characters misleads).
    const SentExchange sent = t.Add(pageRead());
    for (int k = 1; k < 20; ++k)
        t.Add(pageRead(uint8_t(0x11 * k)));
    const std::vector<Octet> got = octets(Decode(t));
    ASSERT_EQ(got.size(), 80u);
    EXPECT_EQ(got[0], (Octet{sent.masterOctets[0], kStart}));
}

INSTANTIATE_TEST_SUITE_P(Cases, IOLinkWakeUpTable,
                         ::testing::Values(WakeUpCase{"COM2_12_bits", kCom2, 12},
                                           WakeUpCase{"COM1_80_us", kCom1, 80e-6 * kCom1},
                                           WakeUpCase{"COM3_80_us", kCom3, 80e-6 * kCom3}),
                         [](const ::testing::TestParamInfo<WakeUpCase> &i) { return std::string(i.param.name); });

// A character whose stop cell is at the start level, and whose value is not 0, is kept with its
// stop error; its label shows it.
TEST_F(IOLinkHostTest, AStopErrorIsKeptAndLabelled)
{
    IOLinkTraffic t(kCom2, kRate);
    UartLineFormat f = t.Format();
    UartLineGenerator line(f, 0, 0);
    UartChar c;
    c.value = 0x3C;
    c.gapBits = 40;
    c.badStop = true;
    line.Add(c);
    c.badStop = false;
    c.gapBits = 2;
    line.Add(c);
    // Characters with one-bit pulses, for the format's detection.
    line.AddBytes({0x55, 0xAA, 0x55});
    const std::vector<Octet> got = octets(PluginHostFixture::Decode(line.Build(40), kRate));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], (Octet{0x3C, kStart | VoIOLink::kStopError}));
    EXPECT_EQ(got[1].flags & VoIOLink::kStopError, 0u);
    host.Cfg().dwRadix = kRadixHex;
    EXPECT_EQ(host.Label(host.Codes()[2]).text.toStdString().back(), '*');
}

namespace {

struct EndCase {
    const char *name;
    double tailBits; // where the capture ends after the last stop cell's end
    bool kept;
};

class IOLinkRangeEndTable : public IOLinkHostTest, public ::testing::WithParamInterface<EndCase>
{
};

} // namespace

// The range ending inside the last character's stop cell drops the character; ending after it,
// keeps it without a stop error.
TEST_P(IOLinkRangeEndTable, TheLastStopCellMustBeInside)
{
    const EndCase &c = GetParam();
    IOLinkTraffic t(kCom2, kRate);
    // Cycles before, for the format's detection.
    for (int k = 0; k < 3; ++k)
        t.Add(pageRead(uint8_t(0x31 * k)));
    t.Octets({0x95, 0x21}, 40);
    const std::vector<Octet> got = octets(Decode(t, c.tailBits));
    ASSERT_EQ(got.size(), 3 * 4 + (c.kept ? 2u : 1u));
    EXPECT_EQ(got[12], (Octet{0x95, kStart}));
    if (c.kept) {
        EXPECT_EQ(got.back(), (Octet{0x21, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IOLinkRangeEndTable,
                         ::testing::Values(EndCase{"before_the_stop_centre", -0.7, false},
                                           EndCase{"after_the_stop_centre", -0.2, false},
                                           EndCase{"at_the_cell_end", 0.02, true}, EndCase{"well_after", 5, true}),
                         [](const ::testing::TestParamInfo<EndCase> &i) { return std::string(i.param.name); });

// A line without edges: the closing records only.
TEST_F(IOLinkHostTest, AQuietLineHasItsClosingRecordsOnly)
{
    IOLinkTraffic t(kCom2, kRate);
    const std::vector<Record> records = Decode(t, 200);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, VoIOLink::kLongIdle);
    EXPECT_EQ(records[1].first, VoIOLink::kLongIdle);
}
