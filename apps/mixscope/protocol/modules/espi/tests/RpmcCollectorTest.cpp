// The RPMC collector driven the way the eSPI parser drives it: the command flags of each
// flash-channel packet, its data bytes, and at the packet's end the fields when it has data,
// then the clear. Every case runs for each of the four flash devices.
#include "apps/mixscope/protocol/modules/espi/RpmcCollector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Texts = std::vector<std::string>;

struct Shown
{
    bool formatted = false;
    Texts names, values;
};

Texts Std(const QStringList &list)
{
    Texts out;
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

// One flash-channel packet: the command, its data bytes, and the end of the packet.
Shown Packet(RpmcCollector &c, uint32_t flags, const Bytes &data = {})
{
    c.OnFlashCommand(flags);
    for (uint8_t b : data)
        c.PushByte(b);
    Shown shown;
    if (c.HasData()) {
        QStringList names, values;
        shown.formatted = c.Format(names, values);
        shown.names = Std(names);
        shown.values = Std(values);
        EXPECT_EQ(names.size(), values.size()) << "the two lists stay parallel";
        c.Clear();
    }
    return shown;
}

uint32_t Op1(int device) { return RpmcFlag::kOp1 | uint32_t(device) << RpmcFlag::kDeviceShift; }
uint32_t Op2(int device) { return RpmcFlag::kOp2 | uint32_t(device) << RpmcFlag::kDeviceShift; }
constexpr uint32_t kFlashRead = 0x81;
constexpr uint32_t kCompletion = 0x40;

Bytes Counting(uint8_t first, int count)
{
    Bytes b;
    for (int i = 0; i < count; ++i)
        b.push_back(uint8_t(first + i));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Up to eight bytes a line, as the value lines read.
Texts Lines(const Bytes &bytes)
{
    Texts lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i && i % 8 == 0) {
            lines.push_back(line);
            line.clear();
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        line += (line.empty() ? "" : " ") + std::string(hex);
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

Texts Join(std::initializer_list<Texts> parts)
{
    Texts all;
    for (const Texts &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Texts Name(const char *name, int lines)
{
    Texts t = {name};
    t.insert(t.end(), size_t(lines - 1), std::string());
    return t;
}

const Bytes kTag = Counting(0x40, 12);
const Bytes kSignature = Counting(0xA0, 32);

Bytes RequestCounter(uint8_t address) { return Cat({{0x9B, 0x03, address, 0x00}, kTag, kSignature}); }
Bytes IncrementCounter(uint8_t address) { return Cat({{0x9B, 0x02, address, 0x00}, {0x00, 0x00, 0x01, 0x00}, kSignature}); }

class RpmcDevices : public ::testing::TestWithParam<int>
{
protected:
    RpmcCollector c;
    int d = GetParam();
};

TEST_P(RpmcDevices, RequestCounterThenFullReadDataThenIncrementThenStatusAlone)
{
    const Shown op1 = Packet(c, Op1(d), RequestCounter(uint8_t(d)));
    ASSERT_TRUE(op1.formatted);
    EXPECT_EQ(op1.names, Join({{"Opcode", "CmdType", "CounterAddr[7:0]", "Reserved[7:0]"}, Name("Tag[95:0]", 2),
                               Name("Signature[255:0]", 4)}));
    EXPECT_EQ(op1.values, Join({{"9B", "Request Monotonic Counter(3)", Lines({uint8_t(d)})[0], "00"}, Lines(kTag),
                                Lines(kSignature)}));
    EXPECT_EQ(c.Device(), d);
    EXPECT_EQ(c.CommandType(), 3);

    // The OP2 request carries no data; its completion carries the read data.
    EXPECT_FALSE(Packet(c, Op2(d)).formatted);
    const Bytes counter = {0x05, 0x00, 0x00, 0x00};
    const Shown read = Packet(c, kCompletion, Cat({{0x80}, kTag, counter, kSignature}));
    ASSERT_TRUE(read.formatted);
    EXPECT_EQ(read.names, Join({{"ExtendedStatus[7:0]", ""}, Name("Tag[95:0]", 2), {"CounterData[31:0]"},
                                Name("Signature[255:0]", 4)}));
    EXPECT_EQ(read.values, Join({{"80", "Successful completion"}, Lines(kTag), {"05 00 00 00"}, Lines(kSignature)}));

    // After an Increment the next read returns the extended status alone.
    ASSERT_TRUE(Packet(c, Op1(d), IncrementCounter(uint8_t(d))).formatted);
    EXPECT_EQ(c.CommandType(), 2);
    EXPECT_FALSE(Packet(c, Op2(d)).formatted);
    const Shown status = Packet(c, kCompletion, Cat({{0x80}, kTag, counter, kSignature}));
    ASSERT_TRUE(status.formatted);
    EXPECT_EQ(status.names, Texts({"ExtendedStatus[7:0]", ""}));
    EXPECT_EQ(status.values, Texts({"80", "Successful completion"}));
}

TEST_P(RpmcDevices, CompletionAnsweringAnOutstandingReadIsNotCollected)
{
    ASSERT_TRUE(Packet(c, Op1(d), RequestCounter(0)).formatted);
    EXPECT_FALSE(Packet(c, Op2(d)).formatted);
    EXPECT_FALSE(Packet(c, kFlashRead).formatted);
    EXPECT_EQ(c.PendingReads(), 1);
    // The first completion answers the flash read: nothing collected, the read consumed.
    const Shown answer = Packet(c, kCompletion, Counting(0x00, 64));
    EXPECT_FALSE(answer.formatted);
    EXPECT_TRUE(answer.names.empty());
    EXPECT_EQ(c.PendingReads(), 0);
    EXPECT_FALSE(c.Collecting());
    // The next completion is the OP2 read data.
    const Shown read = Packet(c, kCompletion, Cat({{0x80}, kTag, {1, 2, 3, 4}, kSignature}));
    ASSERT_TRUE(read.formatted);
    EXPECT_EQ(read.names.front(), "ExtendedStatus[7:0]");
    EXPECT_EQ(read.values[4], "01 02 03 04");
}

TEST_P(RpmcDevices, UnknownCommandTypeShowsNothing)
{
    const Shown shown = Packet(c, Op1(d), Cat({{0x9B, 0x07, 0x00, 0x00}, Counting(0, 40)}));
    EXPECT_FALSE(shown.formatted);
    EXPECT_TRUE(shown.names.empty());
    EXPECT_TRUE(shown.values.empty());
    // The packet is cleared all the same.
    EXPECT_FALSE(c.HasData());
    EXPECT_EQ(c.Length(), 0);
}

TEST_P(RpmcDevices, RootKeyInFourValueLines)
{
    const Shown shown = Packet(c, Op1(d), Cat({{0x9B, 0x00, 0x01, 0x00}, Counting(0x00, 32), Counting(0xC0, 28)}));
    ASSERT_TRUE(shown.formatted);
    EXPECT_EQ(shown.names, Join({{"Opcode", "CmdType", "CounterAddr[7:0]", "Reserved[7:0]"}, Name("RootKey[255:0]", 4),
                                 Name("TruncatedSign[223:0]", 4)}));
    EXPECT_EQ(shown.values[1], "Write Root Key Register(0)");
    EXPECT_EQ(Texts(shown.values.begin() + 4, shown.values.begin() + 8),
              Texts({"00 01 02 03 04 05 06 07", "08 09 0A 0B 0C 0D 0E 0F", "10 11 12 13 14 15 16 17", "18 19 1A 1B 1C 1D 1E 1F"}));
    EXPECT_EQ(shown.values.back(), "D8 D9 DA DB");
}

TEST_P(RpmcDevices, StatusTextsOfTheLastCommandType)
{
    const Shown op1 = Packet(c, Op1(d), Cat({{0x9B, 0x01, 0x00, 0x00}, {1, 2, 3, 4}, kSignature}));
    ASSERT_TRUE(op1.formatted);
    EXPECT_EQ(op1.values[1], "Update HMAC Key Register(1)");
    EXPECT_FALSE(Packet(c, Op2(d)).formatted);
    const Shown read = Packet(c, kCompletion, {0x03});
    ASSERT_TRUE(read.formatted);
    EXPECT_EQ(read.names, Texts({"ExtendedStatus[7:0]", "", ""}));
    EXPECT_EQ(read.values, Texts({"03", "[0]Busy executing OP1 command", "[1]Montonic counter is uninitialized"}));
}

TEST_P(RpmcDevices, FieldCutByTheEndOfThePacketShowsOnlyTheBytesReceived)
{
    // A long packet first leaves its bytes in the buffer.
    ASSERT_TRUE(Packet(c, Op1(d), Cat({{0x9B, 0x00, 0x00, 0x00}, Bytes(60, 0xEE)})).formatted);
    const Shown cut = Packet(c, Op1(d), Cat({{0x9B, 0x02, 0x00, 0x00}, {0x10, 0x20, 0x30, 0x40}, Counting(0x01, 10)}));
    ASSERT_TRUE(cut.formatted);
    EXPECT_EQ(cut.names, Join({{"Opcode", "CmdType", "CounterAddr[7:0]", "Reserved[7:0]", "CounterData[31:0]"},
                               Name("Signature[255:0]", 2)}));
    EXPECT_EQ(cut.values, Texts({"9B", "Increment Monotonic Counter(2)", "00", "00", "10 20 30 40", "01 02 03 04 05 06 07 08",
                                 "09 0A"}));

    // Cut inside the first field of the read data after a Request Monotonic Counter: the status alone.
    ASSERT_TRUE(Packet(c, Op1(d), RequestCounter(0)).formatted);
    EXPECT_FALSE(Packet(c, Op2(d)).formatted);
    const Shown read = Packet(c, kCompletion, {0x80, 0x11, 0x22});
    ASSERT_TRUE(read.formatted);
    EXPECT_EQ(read.names, Texts({"ExtendedStatus[7:0]", "", "Tag[95:0]"}));
    EXPECT_EQ(read.values, Texts({"80", "Successful completion", "11 22"}));

    // An OP1 packet that ends before its CmdType byte cannot choose a table.
    EXPECT_FALSE(Packet(c, Op1(d), {0x9B}).formatted);
}

TEST_P(RpmcDevices, CompletionWithoutOp2IsNotCollected)
{
    ASSERT_TRUE(Packet(c, Op1(d), RequestCounter(0)).formatted);
    // A completion after an OP1 (not an OP2) carries no RPMC read data.
    EXPECT_FALSE(Packet(c, kCompletion, {0x80, 1, 2}).formatted);
    EXPECT_FALSE(c.HasData());
}

INSTANTIATE_TEST_SUITE_P(FourFlashDevices, RpmcDevices, ::testing::Values(0, 1, 2, 3));

TEST(RpmcCollector, DevicesKeepTheirOwnReadState)
{
    RpmcCollector c;
    // Device 1 asks for its counter, device 3 increments; each read shows its own form.
    ASSERT_TRUE(Packet(c, Op1(1), RequestCounter(1)).formatted);
    ASSERT_TRUE(Packet(c, Op1(3), IncrementCounter(3)).formatted);
    EXPECT_FALSE(Packet(c, Op2(1)).formatted);
    EXPECT_EQ(Packet(c, kCompletion, Cat({{0x80}, kTag, {0, 0, 0, 9}, kSignature})).names.size(), 9u);
    EXPECT_FALSE(Packet(c, Op2(3)).formatted);
    EXPECT_EQ(Packet(c, kCompletion, Cat({{0x80}, kTag, {0, 0, 0, 9}, kSignature})).names.size(), 2u);
}

TEST(RpmcCollector, StatusTextsByBitAndCommandType)
{
    struct Case { int commandType; uint8_t status; Texts texts; };
    const std::vector<Case> cases = {
        {0, 0x80, {"Successful completion"}},
        {2, 0x80, {"Successful completion"}},
        {0, 0x00, {}},
        {0, 0x02, {"[1]Root Key Register Overwrite", "  or Counter Address out of range", "  or Truncated Signature mis-match error"}},
        {3, 0x02, {}},
        {2, 0x1C, {"[2]Signature Mismatch", "  or Counter Address out of range", "  or Cmdtype is out of range",
                   "  or Incorrect payload size is received", "[3]HMAC Key Register uninitialized",
                   "  or Monotonic counter uninitialized", "[4]Counter Data Mismatch"}},
        {3, 0x30, {"[5]Fatal Error"}},
        {1, 0x08, {}},
        {7, 0xA5, {"[0]Busy executing OP1 command", "[5]Fatal Error"}},
    };
    for (const Case &k : cases) {
        RpmcCollector c;
        // The command type comes from the last OP1 packet.
        Packet(c, Op1(0), {0x9B, uint8_t(k.commandType), 0, 0});
        EXPECT_EQ(c.CommandType(), k.commandType);
        EXPECT_EQ(Std(c.StatusTexts(k.status)), k.texts) << k.commandType << " " << int(k.status);
    }
}

TEST(RpmcCollector, BufferGrowsByItsStepAndIsBounded)
{
    RpmcCollector c;
    EXPECT_EQ(c.Capacity(), 128);
    c.OnFlashCommand(Op1(0));
    for (int i = 0; i < 300; ++i)
        c.PushByte(uint8_t(i));
    EXPECT_EQ(c.Length(), 300);
    EXPECT_EQ(c.Capacity(), 384);
    for (int i = 0; i < 3 * RpmcCollector::kMaxBytes; ++i)
        c.PushByte(0x55);
    EXPECT_EQ(c.Length(), RpmcCollector::kMaxBytes);
    QStringList names, values;
    ASSERT_TRUE(c.Format(names, values));
    EXPECT_EQ(values[1].toStdString(), "Update HMAC Key Register(1)");
    c.Clear();
    EXPECT_FALSE(c.HasData());
    EXPECT_FALSE(c.Collecting());
    // Not collecting: bytes are ignored.
    c.PushByte(1);
    EXPECT_FALSE(c.HasData());
    EXPECT_FALSE(c.Format(names, values));
    // A command no table row matches stops the collection.
    c.OnFlashCommand(0);
    c.PushByte(1);
    EXPECT_FALSE(c.HasData());
}

} // namespace
