// The SMBus module registered the real way: segments decoded from the capture words of the I2C
// engine for lists of bus transactions, the software PEC against Python's crcmod, the statistics
// tree, the filter in list order and the blocks read back by a Python struct reader.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/i2c/tests/I2CBusWords.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyStat.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusModule.h"
#include "apps/mixscope/protocol/modules/smbus/cPASMBus_FWData.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusFilter.h"
#include "apps/mixscope/protocol/modules/smbus/cSMBusParam.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusFamilySession.h"
#include "apps/mixscope/protocol/modules/smbus/tests/SMBusRows.h"
#include "common/crc/Crc8.h"
#include "testing/python/RunPython.h"


#include <cstring>
#include <functional>

namespace B = PAParamBlock;
namespace P = SMBusParamBlock;
namespace F = SMBusFilterBlock;
using i2ctest::BusWords;

namespace smbustest {

// Bus transactions are written into BusWords, decoded by SMBusSession::decode, and then judged by
// what they leave behind: table rows, statistics nodes and filter verdicts. Settings that shape
// decoding, such as PEC checking and the address mode, have to be in the parameter block before
// decode, while filter rules work on the finished list. Two case tables drive the row and tree
// comparisons; other tests feed the reader word by word or look at the blocks and titles directly.
// The expected PEC bytes come from the same Crc8 routine that the crcmod comparison checks
// independently.
uint8_t pec(std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> v(bytes);
    return Crc8::SmbusPec(v.data(), v.size());
}

// A byte needs at most two digits, so four chars hold them and the terminator. Expected PEC cells
// are built from the very constant put on the bus, so the two can't drift apart.
std::string hex2(uint8_t v)
{
    char t[4];
    std::snprintf(t, sizeof t, "%02X", v);
    return t;
}

using Fixture = patest::ModuleSessionFixture<P::kSMBusProtocolId, &SMBusModuleOps, cSMBusParam, cSMBusFilter,
                                             cPASMBus_FWData>;

struct SMBusSession : smbusfamilytest::SMBusFamilySession<Fixture, Row, RowOf>
{
    // The list is emptied before the decoder is reset, so a test that decodes again would number
    // its records from 0. The count returned is that of the call with the data; the empty call
    // that follows it has its result ignored.
    int decode(const BusWords &w)
    {
        list.Clear();
        session.ResetDecode();
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
};

using SegmentCase = smbusfamilytest::BusCase<Row>;

// The PEC of a read runs across the repeated start, so it covers both address bytes, 0x16 and
// 0x17. Flipping one bit guarantees a mismatch whatever the right value is.
const uint8_t kBadVoltagePec = uint8_t(pec({0x16, 0x09, 0x17, 0x34, 0x12}) ^ 0x01);
// A word write has no second address byte, so its PEC covers four bytes only. Both constants are
// computed at start-up and must stay above the table, whose rows use them while it is being
// initialised.
const uint8_t kWordPec = pec({0x16, 0x09, 0x34, 0x12});

// Each row lists the cells from left to right: start kind (0 for a start, 1 for a repeated one),
// address, direction, command, count, data, its characters, PEC, error and information. The
// closing number is 3 for a write, 2 for a read and 0 once the row has an error. The address byte
// 0x16 shows as 0B because the R/W bit is shifted out. A block's first byte moves to the count
// cell only if it equals the number of bytes after it: 3 before A B C does, 4 before A B stays in
// the data.
const SegmentCase kSegmentCases[] = {
    {"ReadWordOfVoltage", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop(); },
     {{"0", "0B", "Wr", "Voltage (09)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "34 12", "4.", "", "", "4660 mV", 2}}},
    {"ReadWordWithWrongPec", true,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12, kBadVoltagePec}).Stop(); },
     {{"0", "0B", "Wr", "Voltage (09)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "34 12", "4.", hex2(kBadVoltagePec), "PEC", "4660 mV", 0}}},
    {"WriteWordWithGoodPec", true, [](BusWords &w) { w.Start().Bytes({0x16, 0x09, 0x34, 0x12, kWordPec}).Stop(); },
     {{"0", "0B", "Wr", "Voltage (09)", "", "34 12", "4.", hex2(kWordPec), "", "4660 mV", 3}}},
    {"BlockReadWithMatchingCount", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x20}).Restart().Bytes({0x17, 0x03, 'A', 'B', 'C'}).Stop(); },
     {{"0", "0B", "Wr", "ManufacturerName (20)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "3", "41 42 43", "ABC", "", "", "ABC", 2}}},
    {"BlockReadCountFourDiffers", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x21}).Restart().Bytes({0x17, 0x04, 'A', 'B'}).Stop(); },
     {{"0", "0B", "Wr", "DeviceName (21)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "04 41 42", "AB", "", "", "AB", 2}}},
    {"BlockWriteThenBlockRead", false,
     [](BusWords &w) {
         // Here both halves carry a count. The write's 3 matches A B C and the read's 2 matches X
         // Y, and the read still gets its text from the command sent in the write half.
         w.Start().Bytes({0x16, 0x21, 0x03, 'A', 'B', 'C'}).Restart().Bytes({0x17, 0x02, 'X', 'Y'}).Stop();
     },
     {{"0", "0B", "Wr", "DeviceName (21)", "3", "41 42 43", "ABC", "", "", "ABC", 3},
      {"1", "0B", "Rd", "", "2", "58 59", "XY", "", "", "XY", 2}}},
    {"ThreeBytesAfterACommandReadAsABlock", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x0A}).Restart().Bytes({0x17, 0x38, 0xFF, 0x00}).Stop(); },
     {{"0", "0B", "Wr", "Current (0A)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "FF 00", "..", "", "", "255 mA", 2}}},
    {"QuickCommand", false, [](BusWords &w) { w.Start().Byte(0x16).Stop(); },
     {{"0", "0B", "Wr", "", "", "", "", "", "", "", 3}}},
    {"HostAddressAndPlainAddress", false,
     [](BusWords &w) { w.Start().Bytes({0x10, 0x01}).Stop().Start().Bytes({0x74, 0x01}).Stop(); },
     {{"0", "08", "Wr", "", "", "01", ".", "", "", "SMBus Host", 3},
      {"0", "3A", "Wr", "", "", "01", ".", "", "", " ", 3}}},
    {"WriteWordOfBatteryModeSplitsItsFlags", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x03, 0x01, 0x80}).Stop(); },
     {{"0", "0B", "Wr", "BatteryMode (03)", "", "01 80", "..", "", "", "Int_Chg_Ctrller_Supt", 3},
      {"", "", "", "", "", "", "", "", "", "Report_in_10mW/10mWh", 3},
      {"", "", "", "", "", "", "", "", "", "(Unit:bitflags)", 3}}},
    {"ReadWordOfBatteryModeKeepsItsText", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x03}).Restart().Bytes({0x17, 0x01, 0x80}).Stop(); },
     {{"0", "0B", "Wr", "BatteryMode (03)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "01 80", "..", "", "", "Int_Chg_Ctrller_Supt Report_in_10mW/10mWh (Unit:bitflags)", 2}}},
    {"BytesBeforeAnyStart", false, [](BusWords &w) { w.Bytes({0x16, 0x09}).Start().Bytes({0x10, 0x01}).Stop(); },
     {{"0", "0B", "Wr", "Voltage (09)", "", "", "", "", "", " ", 3},
      {"0", "08", "Wr", "", "", "01", ".", "", "", "SMBus Host", 3}}},
    {"ClockStretchingIsInformation", false,
     [](BusWords &w) { w.Start().Byte(0x74).Event(13).Byte(0x01).Stop(); },
     {{"0", "3A", "Wr", "", "", "01", ".", "", "", "Clock Stretching", 3}}},
    {"ClockStretchingTimeoutIsAnError", false,
     [](BusWords &w) { w.Start().Byte(0x10).Event(14).Byte(0x01).Stop(); },
     {{"0", "08", "Wr", "", "", "01", ".", "", "Clock Stretching Timeout", "SMBus Host", 0}}},
    {"PositionViolationOnAQuickCommand", false, [](BusWords &w) { w.Start().Byte(0x16).Event(12).Stop(); },
     {{"0", "0B", "Wr", "", "", "", "", "", "", "", 0}}},
    {"FirmwarePecCodeOnlyWithPecAndTwoBytes", false,
     [](BusWords &w) { w.Start().Bytes({0x74, 0x01, 0x02}).Event(1).Stop(); },
     {{"0", "3A", "Wr", "01", "", "02", ".", "", "", " ", 3}}},
    {"NaksMarkOnly", true,
     [](BusWords &w) {
         // The second argument marks a byte as not acknowledged. The address, the last data byte
         // and the PEC each get a star, yet the row keeps its 3 and an empty error cell, since the
         // PEC itself is right and a NAK alone is no error.
         w.Start().Byte(0x16, true).Byte(0x09).Byte(0x34).Byte(0x12, true).Byte(kWordPec, true).Stop();
     },
     {{"0", "0B*", "Wr", "Voltage (09)", "", "34 12*", "4.", hex2(kWordPec) + "*", "", "4660 mV", 3}}},
    {"SpdByteZero", false,
     [](BusWords &w) { w.Start().Bytes({0xA0, 0x00}).Restart().Bytes({0xA1, 0x92}).Stop(); },
     {{"0", "50", "Wr", "Number of Bytes Used/SPD Device Size/CRC Coverage (00)", "", "", "", "", "", " ", 3},
      {"1", "50", "Rd", "", "", "92", ".", "", "", "176/256/0~116", 2}}},
    {"SpdOpenForCustomerUse", false,
     [](BusWords &w) { w.Start().Bytes({0xA0, 0xC8}).Restart().Bytes({0xA1, 0x55}).Stop(); },
     {{"0", "50", "Wr", "Open for Customer Use (C8)", "", "", "", "", "", " ", 3},
      {"1", "50", "Rd", "", "", "55", "U", "", "", " ", 2}}},
    {"UnknownBatteryCommand", false,
     [](BusWords &w) { w.Start().Bytes({0x16, 0x40}).Restart().Bytes({0x17, 0x01, 0x02}).Stop(); },
     {{"0", "0B", "Wr", "Unknown (40)", "", "", "", "", "", " ", 3},
      {"1", "0B", "Rd", "", "", "01 02", "..", "", "", " ", 2}}},
};

// Each case's name becomes part of a test name, so it must be unique and made of letters, digits
// or underscores. The bus lambda runs inside the test, after PEC checking has been set for that
// case.
SMBUS_FAMILY_BUS_CASES(SMBusSegments, SMBusSession, SegmentCase, kSegmentCases);

TEST_F(SMBusSession, SegmentReaching1024BytesIsDropped)
{
    BusWords w;
    // The address and 1024 data bytes make 1025, more than a segment can hold. The whole segment
    // is given up, not cut short, and the next START must begin cleanly: the host write sent after
    // it is the only record.
    w.Start().Byte(0x74);
    for (int i = 0; i < 1024; ++i)
        w.Byte(uint8_t(i));
    w.Start().Bytes({0x10, 0x01}).Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(RowOf(*list.GetAt(0)).info, "SMBus Host");
}

TEST_F(SMBusSession, ParseWordReportsTheOverflow)
{
    cPASMBus_FWData &r = reader();
    r.StartCapture(0, false);
    // All fields are cleared for each word, so nothing is left over from the word before. A start
    // word carries no valid byte and therefore takes no room in the segment.
    const auto word = [&](uint32_t start, uint32_t valid, uint8_t byte) {
        r.m_w = I2CWordFields{};
        r.m_w.start = start;
        r.m_w.byteValid = valid;
        r.m_w.byte = byte;
        return r.ParseWord();
    };
    EXPECT_TRUE(word(1, 0, 0));
    for (int i = 0; i < cPASMBus_FWData::kSegmentBytes; ++i)
        EXPECT_TRUE(word(0, 1, uint8_t(i))) << i;
    // The loop has filled the segment exactly, so this is the first byte without a place.
    // ParseWord must answer false here and go back to true at the next start.
    EXPECT_FALSE(word(0, 1, 0x55));
    EXPECT_TRUE(word(1, 0, 0));   // a new frame opens, nothing was written
    // The frame opened last has no bytes, so closing the capture adds no record; the overfull one
    // has already been lost.
    r.FinishCapture();
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(SMBusSession, PecAgreesWithCrcmod)
{
    // The lists cover a read with its second address byte, an SPD read, a single zero and a run of
    // ones. Besides the value, the helper proves that the reader's check rejects a damaged PEC.
    smbusfamilytest::ExpectPecAgreesWithCrcmod(
        {{0x16, 0x09, 0x17, 0x34, 0x12}, {0xA0, 0x00, 0xA1, 0x92}, {0x00}, {0xFF, 0xFF}}, &cPASMBus_FWData::CheckPec);
    // An empty list passes, even with a null pointer, because there is nothing to disagree.
    EXPECT_TRUE(cPASMBus_FWData::CheckPec(nullptr, 0));
}

TEST(SMBusAddressClasses, TableOrder)
{
    // The class is looked up by the whole address byte, R/W bit included: 0x00 is the general call
    // but 0x01 the START byte, and the alert response address is matched as 0x19, its read form.
    // An ordinary address such as 0x74 or 0x16 has no class and gives a single space, the same
    // text seen in the information cells above.
    struct Case
    {
        uint8_t byte;
        const char *name;
    } cases[] = {{0x00, "General Call Address"}, {0x01, "START byte"}, {0x03, "CBUS address"},
                 {0x05, "Address reserved for different bus format"}, {0x06, "Reserved for future use"},
                 {0x0F, "Reserved for future use"}, {0x50, "Reserved for ACCESS.bus host"},
                 {0x6E, "Reserved for ACCESS.bus default address"}, {0xF1, "10-bit slave addressing"},
                 {0xFE, "Reserved for future use"}, {0x10, "SMBus Host"}, {0x19, "SMBus Alert Response Address"},
                 {0xC2, "SMBus Device Default Address"}, {0x74, " "}, {0x16, " "}};
    for (const Case &c : cases)
        EXPECT_STREQ(cPASMBus_FWData::AddressClassName(cPASMBus_FWData::ClassifyAddress(c.byte)), c.name)
            << int(c.byte);
    EXPECT_EQ(cPASMBus_FWData::ClassifyAddress(0x74), cPASMBus_FWData::kNoAddressClass);
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(SMBusSession, StatisticsTree)
{
    BusWords w;
    w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop();
    w.Start().Bytes({0x10, 0x01}).Stop();
    w.Start().Byte(0x30, true).Stop();
    decode(w);
    const PAStatList &t = *session.GetStatData(0);
    // One root and three nodes for each of the three addresses (the address itself, Read and
    // Write) make 10, so the addresses sit at indexes 1, 4 and 7.
    ASSERT_EQ(t.size(), 10);
    EXPECT_EQ(QString::fromLatin1(t[0].szName), QStringLiteral("SMBus Bus"));
    EXPECT_EQ(t[0].parentId, 3);
    EXPECT_EQ(QString::fromLatin1(t[1].szName), QStringLiteral("7 bit Address: 0B"));
    EXPECT_EQ(t[1].value1, 2);   // two address bytes: the write and the read half
    // Address bytes aren't counted as data: the command 0x09 and the word's 0x34 and 0x12 make 3,
    // split below into 2 read and 1 written.
    EXPECT_EQ(t[1].value2, 3);
    EXPECT_EQ(t[2].value1, 1);   // Read
    EXPECT_EQ(t[2].value2, 2);
    EXPECT_EQ(t[3].value1, 1);   // Write
    EXPECT_EQ(t[3].value2, 1);
    const PAStatList &d = *t[1].children;
    // Only the STOP ends a frame: its last segment's two bytes are the length.
    EXPECT_EQ(d[cI2CFamilyStat::kLength].value1, 1);
    EXPECT_EQ(d[cI2CFamilyStat::kLength].value2, 2);
    // Acknowledgements do include the addresses: 2 address bytes and 3 data bytes give 5.
    EXPECT_EQ(d[cI2CFamilyStat::kAck].value2, 5);
    EXPECT_EQ(QString::fromLatin1(t[4].szName), QStringLiteral("7 bit Address: 08"));
    EXPECT_EQ(QString::fromLatin1(t[7].szName), QStringLiteral("7 bit Address: 18"));
    const PAStatList &n = *t[7].children;
    EXPECT_EQ(n[cI2CFamilyStat::kNack].value2, 1);
    EXPECT_EQ(n[cI2CFamilyStat::kNackAddress].value2, 1);
    EXPECT_EQ(n[cI2CFamilyStat::kLength].value1, 0);   // the address alone has no length
    session.ResetDecode();
    // After a reset the address nodes are gone but the root stays, so the tree is never empty. It
    // is fetched anew here instead of going through the earlier references.
    ASSERT_EQ(session.GetStatData(0)->size(), 1);
    EXPECT_EQ(QString::fromLatin1((*session.GetStatData(0))[0].szName), QStringLiteral("SMBus Bus"));
}

// Every node of the tree: its id, name, frame and byte counts and the records it lists, the
// address nodes' detail lists indented under them.
std::vector<std::string> treeLines(const PAStatList &tree, const std::string &indent = "")
{
    std::vector<std::string> out;
    for (const PAStatItem &n : tree) {
        std::string records;
        for (int32_t r : n.records)
            records += " " + std::to_string(r);
        // A node without records gets no brackets at all; otherwise substr drops the leading blank
        // of the joined numbers. The text thus reads "id name value1/value2 [records]", which is
        // the form the expected trees are written in.
        out.push_back(indent + std::to_string(n.id) + " " + n.szName + " " + std::to_string(n.value1) + "/" +
                      std::to_string(n.value2) + (records.empty() ? "" : " [" + records.substr(1) + "]"));
        // A node's details come right after it and before its siblings, two blanks deeper per
        // level, so a node that moves to another parent also shows up as a difference.
        if (n.children)
            for (const std::string &line : treeLines(*n.children, indent + "  "))
                out.push_back(line);
    }
    return out;
}

// The first record's number is 1 (as in every I2C-family tree), and so is the one after it: the
// record number follows the record count, which the first record makes 1. The lost segment's
// bytes stay counted, but it has no length.
struct TreeCase
{
    const char *name;
    std::function<void(BusWords &)> bus;
    std::vector<std::string> tree;
};

// In the first tree the frame's length is 2, the data bytes of its last segment, so it falls under
// "<= 16". The pair 2/3 on the address node is two address bytes and three data bytes.
const TreeCase kTreeCases[] = {
    {"ReadWordAfterRepeatedStart",
     [](BusWords &w) { w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop(); },
     {"1 SMBus Bus -1/-1", "2 7 bit Address: 0B 2/3 [1 1]", "  5 Acknowledgement 2/5 [1 1]", "  5 ACK 0/5 [1 1]",
      "  6 Address 0/2 [1 1]", "  7 Data 0/3 [1]", "  8 NACK 0/0", "  9 Address 0/0", "  10 Data 0/0",
      "  11 Length 1/2 [1]", "  12 <= 16 1/2 [1]", "  13 <= 64 0/0", "  14 <= 256 0/0", "  15 <= 1024 0/0",
      "  16 > 1024 0/0", "3 Read 1/2 [1]", "4 Write 1/1 [1]"}},
    {"NackedQuickCommandAndLostSegment",
     [](BusWords &w) {
         // A refused address with nothing after it counts as 1/0: one address byte, no data, one
         // NACK and no length.
         w.Start().Byte(0x30, true).Stop();
         w.Start().Byte(0x74);
         // The address takes one of the segment's 1024 places, so only 1023 of these 1024 bytes
         // are counted as data, while the acknowledgements reach 1024.
         for (int i = 0; i < 1024; ++i)
             w.Byte(uint8_t(i));
         // This START closes the lost segment without a STOP and sends no byte of its own, so it
         // adds no further address node.
         w.Start();
     },
     {"1 SMBus Bus -1/-1", "2 7 bit Address: 18 1/0 [1]", "  5 Acknowledgement 1/1 [1]", "  5 ACK 0/0",
      "  6 Address 0/0", "  7 Data 0/0", "  8 NACK 0/1 [1]", "  9 Address 0/1 [1]", "  10 Data 0/0",
      "  11 Length 0/0", "  12 <= 16 0/0", "  13 <= 64 0/0", "  14 <= 256 0/0", "  15 <= 1024 0/0",
      "  16 > 1024 0/0", "3 Read 0/0", "4 Write 1/0 [1]", "2 7 bit Address: 3A 1/1023 [1]",
      "  5 Acknowledgement 1/1024 [1]", "  5 ACK 0/1024 [1]", "  6 Address 0/1 [1]", "  7 Data 0/1023", "  8 NACK 0/0",
      "  9 Address 0/0", "  10 Data 0/0", "  11 Length 0/0", "  12 <= 16 0/0", "  13 <= 64 0/0", "  14 <= 256 0/0",
      "  15 <= 1024 0/0", "  16 > 1024 0/0", "3 Read 0/0", "4 Write 1/1023 [1]"}},
};

class SMBusTrees : public SMBusSession, public ::testing::WithParamInterface<TreeCase>
{
};

// The whole tree is compared as text, so a changed id, name, order, count or record number in any
// node fails the case.
TEST_P(SMBusTrees, WholeTree)
{
    BusWords w;
    GetParam().bus(w);
    decode(w);
    EXPECT_EQ(treeLines(*session.GetStatData(0)), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Cases, SMBusTrees, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase> &i) { return std::string(i.param.name); });

// ---- Filter -----------------------------------------------------------------------------------

TEST_F(SMBusSession, FilterRulesInListOrder)
{
    // The indexes in the remarks below are positions in each case's kept list. A read with a
    // repeated start takes two of them, first the write half and then the read half.
    BusWords w;
    w.Start().Bytes({0x16, 0x03}).Restart().Bytes({0x17, 0x01, 0x00}).Stop();   // 0, 1: BatteryMode
    w.Start().Bytes({0x16, 0x16}).Restart().Bytes({0x17, 0xC0, 0x80}).Stop();   // 2, 3: BatteryStatus
    w.Start().Bytes({0x16, 0x09}).Restart().Bytes({0x17, 0x34, 0x12}).Stop();   // 4, 5: Voltage
    w.Start().Bytes({0x10, 0x01}).Stop();                                       // 6: host, no command
    w.Start().Bytes({0xA0, 0x00}).Restart().Bytes({0xA1, 0x92}).Stop();         // 7, 8: SPD
    w.Start().Byte(0x30, true).Stop();                                          // 9: NACKed 18h
    decode(w);
    ASSERT_EQ(list.GetCount(), 10u);
    struct Case
    {
        const char *name;
        std::function<void(uint8_t *)> set;
        std::vector<bool> kept;
    };
    // Codes are stored as consecutive 32-bit values, and the count must agree with them. The list
    // does nothing until its own switch is set as well, apart from the filter's main switch in
    // byte 4.
    const auto commands = [](uint8_t *b, std::initializer_list<int32_t> list) {
        int i = 0;
        for (int32_t c : list)
            B::Put<int32_t>(b, F::kCmds + 4 * i++, c);
        B::Put<int32_t>(b, F::kCmdCount, i);
        b[F::kCmdOn] = 1;
    };
    // A rule hides what it matches and true means the record stays; the "not" flags turn the match
    // round. Reads 1 and 3 disappear with commands 3 and 16 though their own command cell is
    // empty, because they follow the command of their write half. The host write 6 has no command,
    // so it passes both the command list and its negation.
    const Case cases[] = {
        {"Off", [](uint8_t *) {}, std::vector<bool>(10, true)},
        {"EnabledHidesNothing", [](uint8_t *b) { b[4] = 1; }, std::vector<bool>(10, true)},
        {"Address0B", [](uint8_t *b) { b[4] = 1; B::Put<int32_t>(b, F::kAddr, 0x0B); b[F::kAddrOn] = 1; },
         {false, false, false, false, false, false, true, true, true, true}},
        {"NotAddress0B",
         [](uint8_t *b) { b[4] = 1; B::Put<int32_t>(b, F::kAddr, 0x0B); B::Put<int32_t>(b, F::kAddrNot, 1); b[F::kAddrOn] = 1; },
         {true, true, true, true, true, true, false, false, false, false}},
        {"Commands3And16", [&](uint8_t *b) { b[4] = 1; commands(b, {0x03, 0x16}); },
         {false, false, false, false, true, true, true, true, true, true}},
        {"NotCommand09",
         [&](uint8_t *b) { b[4] = 1; commands(b, {0x09}); B::Put<int32_t>(b, F::kCmdNot, 1); },
         {false, false, false, false, true, true, true, false, false, false}},
        {"Reads", [](uint8_t *b) { b[4] = 1; B::Put<int32_t>(b, F::kRead, 2); },
         {true, false, true, false, true, false, true, true, false, true}},
        {"Writes", [](uint8_t *b) { b[4] = 1; B::Put<int32_t>(b, F::kWrite, 3); },
         {false, true, false, true, false, true, false, false, true, false}},
        {"NotSpd", [](uint8_t *b) { b[4] = 1; b[F::kNotSpd] = 1; },
         {false, false, false, false, false, false, false, true, true, false}},
        {"AddressAcked", [](uint8_t *b) { b[4] = 1; b[F::kAcked] = 1; },
         {false, false, false, false, false, false, false, false, false, true}},
        {"AddressNacked", [](uint8_t *b) { b[4] = 1; b[F::kNacked] = 1; },
         {true, true, true, true, true, true, true, true, true, false}},
    };
    for (const Case &c : cases) {
        // Loading null puts the filter back to its defaults. Without it the rules of earlier cases
        // would add up and hide records the current case expects to keep.
        filter().LoadFilter(nullptr);
        c.set(filter().Block());
        std::vector<bool> kept;
        // The records have to be offered in list order, since a read is judged by the command of
        // the write that came before it.
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            kept.push_back(session.RecordPasses(list.GetAt(i), 0));
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST_F(SMBusSession, FilterPecRules)
{
    // PEC checking has to be on before decoding, because it decides whether the last byte is taken
    // as a PEC or as data.
    setPec(true);
    BusWords w;
    w.Start().Bytes({0x16, 0x09, 0x34, 0x12, kWordPec}).Stop();                 // 0: good PEC
    w.Start().Bytes({0x16, 0x09, 0x34, 0x12, uint8_t(kWordPec ^ 1)}).Stop();    // 1: bad PEC
    w.Start().Byte(0x16).Stop();                                                // 2: no PEC byte
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    // Each call starts from the defaults and sets the main switch plus the one flag under test, so
    // the two PEC rules are never active together.
    const auto kept = [&](int offset) {
        filter().LoadFilter(nullptr);
        filter().Block()[4] = 1;
        filter().Block()[offset] = 1;
        std::vector<bool> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(session.RecordPasses(list.GetAt(i), 0));
        return out;
    };
    // The two rules are not opposites: a record without a PEC byte is neither valid nor invalid
    // and passes both.
    EXPECT_EQ(kept(F::kValidPec), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(kept(F::kInvalidPec), (std::vector<bool>{true, false, true}));
}

TEST_F(SMBusSession, FilterEightBitAddressesForSpd)
{
    // In this mode the address cell holds the full byte, A0 instead of 50. The SPD rule has to
    // allow for that and still keep the first record while hiding the battery's.
    B::Put<int32_t>(block(), P::kAddrMode, 1);
    BusWords w;
    w.Start().Bytes({0xA0, 0x00}).Stop().Start().Bytes({0x16, 0x09}).Stop();
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(RowOf(*list.GetAt(0)).address, "A0");
    filter().Block()[4] = 1;
    filter().Block()[F::kNotSpd] = 1;
    EXPECT_TRUE(session.RecordPasses(list.GetAt(0), 0));
    EXPECT_FALSE(session.RecordPasses(list.GetAt(1), 0));
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(SMBusSession, BlocksReadBackByPython)
{
    // The extended port, PEC on, 8-bit addresses; violation check, 1000 ns at 20 ns a sample.
    expectBlocksReadBackByPython("apps/mixscope/protocol/modules/smbus/tests/smbus_blocks.py", "smbus", "SMBus",
                                 {{"smbus_filter.bin", filter().Block(), F::kSize}}, [](uint8_t *b) {
                                     // These changes are made between two rounds of saving, so the
                                     // reader sees the hardware and firmware blocks once with the
                                     // defaults and once with these values. The time-out comes to
                                     // 1000 / 20 = 50 samples.
                                     b[P::kExtPort] = 1;
                                     B::Put<int32_t>(b, P::kPecOn, 1);
                                     B::Put<int32_t>(b, P::kAddrMode, 1);
                                     b[P::kViolationCheck] = 1;
                                     B::Put<int32_t>(b, P::kTimeoutNs, 1000);
                                     B::Put<int32_t>(b, P::kPeriodNs, 20);
                                 });
}

TEST_F(SMBusSession, ShortHardwareBufferWritesOnlyTheTag)
{
    uint8_t hw[390];
    expectShortHardwareBufferWritesOnlyTheTag("SMBus", hw);
    // A null buffer is refused even when the size is right, and a null tag pointer must be
    // tolerated too.
    EXPECT_EQ(session.m_pParam->GetHwConfig(nullptr, 390, nullptr, 0), 0);
}

TEST_F(SMBusSession, StoredEightBitModeSwitchesTheAddressTitle)
{
    char title[64] = {};
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(7b)");
    // The mode is changed in a copy and handed back through SetParamBlock, because applying a
    // block is what switches the column title; the Command column's title stays the same.
    std::vector<uint8_t> stored(block(), block() + P::kSize);
    B::Put<int32_t>(stored.data(), P::kAddrMode, 1);
    EXPECT_TRUE(session.SetParamBlock(stored.data()));
    ASSERT_TRUE(session.ColumnTitle(2, title, false));
    EXPECT_STREQ(title, "Address(8b)");
    ASSERT_TRUE(session.ColumnTitle(4, title, false));
    EXPECT_STREQ(title, "Command");
    const char *names[] = {"Start", "Repeat Start", "Rd", "Wr", "S", "RS", "P"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(SMBusRecordTypeName(i), QString::fromLatin1(names[i]));
    EXPECT_TRUE(SMBusRecordTypeName(7).isEmpty());
    // The order holds column indexes, so the last of the eight columns is placed first and the
    // others follow in their natural order.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{7, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SMBusSession, DefaultsAndNullLoad)
{
    uint8_t *b = block();
    // PEC is switched on first so that the null load has something to undo; the check for 0 below
    // would otherwise prove nothing.
    B::Put<int32_t>(b, P::kPecOn, 1);
    EXPECT_TRUE(param().LoadParam(nullptr));
    EXPECT_EQ(B::Get<uint32_t>(b, B::kProtocolId), 2390u);
    EXPECT_EQ(b[P::kExtPort], 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kScl), 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kSda), 1);
    EXPECT_EQ(B::Get<int32_t>(b, P::kAddrMode), 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kPecOn), 0);
    EXPECT_EQ(B::Get<int32_t>(b, P::kMarker), 5);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSampleRate), 50000000u);
    // -1 means that no command has been seen yet. It can't be 0, which is a command code in its
    // own right.
    EXPECT_EQ(filter().LastCommand(), -1);
}

// With no words to read, the call must return 0 and not touch the null pointer.
TEST_F(SMBusSession, EmptyBlockParsesNothing) { EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0); }

} // namespace smbustest
