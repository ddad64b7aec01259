// The SPD5 hub interpreter over whole transfers as the transaction report hands them to it (the
// address byte with its R/W bit, then the bytes of the transfer): the device and addressing lines,
// the register a write points at and a later read continues from, the step to the next register
// per data byte, memory addressing, and the registers' own spellings.
#include "plugins/dec_smbus/interp/VoSPD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace SMBus;

namespace {

using Lines = std::vector<std::string>;

// One transfer in the report's order: byte 0, then (for a read) the register getter, then the rest.
Lines transfer(VoSPD5 &hub, const std::vector<int> &bytes, bool pec = false)
{
    hub.Reset();
    Lines lines;
    int state = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        InterpretCall call;
        call.index = int(i);
        call.value = bytes[i];
        call.count = int(bytes.size());
        call.pec = pec;
        state = hub.Interpret(call, state, lines);
    }
    return lines;
}

// The lines of the bytes from index `from` on.
Lines from(const Lines &lines, const std::string &prefix)
{
    Lines out;
    for (const std::string &l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            out.push_back(l);
    return out;
}

const Lines kMr5Fields0x03 = {"01 MR5 = 3", "01 [7:2] Reserved = 0", "01 [1] MR6[1] TS_SUPPORT = Supports Temp Sensor(1)",
                              "01 [0] MR6[0] HUB_SUPPORT = Supports Hub function(1)"};

} // namespace

TEST(SMBusSpd5Test, AWritePointsAtARegisterAndAReadContinuesThere)
{
    VoSPD5 hub;
    EXPECT_EQ(transfer(hub, {0xA0, 0x05, 0x12}),
              (Lines{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7] MemReg = 0",
                     "01 [6] Blk Addr[0] = 0", "01 [5:0] Address[5:0] = 5", "02 MR5 = 12", "02 [7:2] Reserved = 4",
                     "02 [1] MR6[1] TS_SUPPORT = Supports Temp Sensor(1)",
                     "02 [0] MR6[0] HUB_SUPPORT = Does not support Hub function(0)"}));
    EXPECT_EQ(hub.SavedWord(), 5);
    Lines read = transfer(hub, {0xA1, 0x03, 0x22});
    EXPECT_EQ(from(read, "00"), (Lines{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] R = 1"}));
    EXPECT_EQ(from(read, "01"), kMr5Fields0x03);
    EXPECT_EQ(from(read, "02"), (Lines{"02 MR6 = 22", "02 [7:4] WR_REC_UNIT = 2(2)", "02 [3:2] Reserved = 0",
                                       "02 [1:0] WR_REC_UNIT_TIME = ms(2)"}));
    // The pointer outlives the transfer; a further read begins at the same register again.
    EXPECT_EQ(from(transfer(hub, {0xA1, 0x03}), "01"), kMr5Fields0x03);
    // The host id bits are shown as they are.
    EXPECT_EQ(transfer(hub, {0xAE})[1], "00 [3:1] HID = 7");
}

TEST(SMBusSpd5Test, DevicesOfTheSidebandBus)
{
    VoSPD5 hub;
    struct Case {
        std::vector<int> bytes;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {{0x52, 0x10}, {}}, // not a device of the module's bus
        {{0x00}, {}},
        {{0x30, 0x05}, {}},
        {{0x24, 0x31}, {"00 [7:4] 0010(TS) = 2", "00 [3:1] HID = 2", "00 [0] W = 0", "01 [7:0] Address[7:0] = 31"}},
        {{0x92, 0x20}, {"00 [7:4] 1001(PMIC) = 9", "00 [3:1] HID = 1", "00 [0] W = 0", "01 [7:0] Address[7:0] = 20"}},
        // a registering clock driver command of nine bytes, then its result read back
        {{0xB0, 0x80, 0x09, 0x00, 0x01, 0x02, 0x40, 0x12, 0x34, 0x56, 0x78},
         {"00 [7:4] 1011(RCD) = B", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7:0] I2C Bus Command = 80",
          "02 [7:0] Byte Count = 9", "03 [7:0] Resrv = 0", "04 [7:0] Dev/Channel Num = 1", "05 [7:0] Page Num [7:0] = 2",
          "06 [7:0] Reg Num [7:0] = 40", "07 [7:0] Wr Data [31:24] = 12", "08 [7:0] Wr Data [23:16] = 34",
          "09 [7:0] Wr Data [15:8] = 56", "10 [7:0] Wr Data [7:0] = 78"}},
        {{0xB0, 0x80, 0x04, 0x00, 0x01, 0x02, 0x40},
         {"00 [7:4] 1011(RCD) = B", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7:0] I2C Bus Command = 80",
          "02 [7:0] Byte Count = 4", "03 [7:0] Resrv = 0", "04 [7:0] Dev/Channel Num = 1", "05 [7:0] Page Num [7:0] = 2",
          "06 [7:0] Reg Num [7:0] = 40"}},
        {{0xB1, 0x05, 0x01, 0xDE, 0xAD, 0xBE, 0xEF},
         {"00 [7:4] 1011(RCD) = B", "00 [3:1] HID = 0", "00 [0] R = 1", "01 [7:0] Byte Count = 5", "02 [7:0] Status = 1",
          "03 [7:0] Rd Data [31:24] = DE", "04 [7:0] Rd Data [23:16] = AD", "05 [7:0] Rd Data [15:8] = BE",
          "06 [7:0] Rd Data [7:0] = EF"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(transfer(hub, c.bytes), c.lines) << std::hex << c.bytes[0];
    }
}

TEST(SMBusSpd5Test, RegisterFieldsAndTheirNames)
{
    VoSPD5 hub;
    // Point at register n, then read one byte from it.
    auto readRegister = [&](int n, int value) {
        transfer(hub, {0xA0, n});
        return from(transfer(hub, {0xA1, value}), "01");
    };
    EXPECT_EQ(readRegister(1, 0x12), (Lines{"01 MR1 = 12", "01 [7:0] LSB_DEV_TYPE = 12"}));
    EXPECT_EQ(readRegister(1, 0x08), (Lines{"01 MR1 = 8", "01 [7:0] LSB_DEV_TYPE = wo/ Temp Sensor(8)"}));
    EXPECT_EQ(readRegister(6, 0xB0)[1], "01 [7:4] WR_REC_UNIT = 50(B)");
    const Lines mr12 = readRegister(12, 0x91);
    ASSERT_EQ(mr12.size(), 9u);
    EXPECT_EQ(mr12[1], "01 [7] WR_BLK_7 = Protected(1)");
    EXPECT_EQ(mr12[2], "01 [6] WP_BLK_6 = Not Protected(0)");
    EXPECT_EQ(mr12[4], "01 [4] WR_BLK_4 = Protected(1)");
    EXPECT_EQ(mr12[8], "01 [0] WP_BLK_0 = Protected(1)");
    const Lines mr13 = readRegister(13, 0x00);
    EXPECT_EQ(mr13[1], "01 [7] WR_BLK_15 = Not Protected(0)");
    EXPECT_EQ(mr13[4], "01 [4] WR_BLK_12 = Not Protected(0)");
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(readRegister(18, v << 2)[5], "01 [3:2] DEF_RD_ADDR_POINT_START = Reserved(" + std::to_string(v) + ")");
    EXPECT_EQ(readRegister(45, 0x5A), (Lines{"01 MR45  Reserved = 5A"}));
    EXPECT_EQ(readRegister(32, 0x70), (Lines{"01 MR32 = 70", "01 [7:0] TS_CRIT_LIMIT_HIGH = 70"}));
    // The write tables' own spellings.
    EXPECT_EQ(from(transfer(hub, {0xA0, 10, 0x00}), "02"), (Lines{"02 MR10  Reserved = 0"}));
    EXPECT_EQ(from(transfer(hub, {0xA0, 32, 0x55}), "02"), (Lines{"02 MR32 = 55", "02 [7:0] TS_CRIT_HIGH_LIMIT_LOW = 55"}));
    // A read with no register held shows the address byte only; a write to MR0 stops at its heading.
    VoSPD5 fresh;
    EXPECT_EQ(transfer(fresh, {0xA1, 0x51}), (Lines{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] R = 1"}));
    EXPECT_EQ(from(transfer(fresh, {0xA0, 0x00, 0x51, 0x18}), "0"),
              (Lines{"00 [7:4] 1010(HUB) = A", "00 [3:1] HID = 0", "00 [0] W = 0", "01 [7] MemReg = 0",
                     "01 [6] Blk Addr[0] = 0", "01 [5:0] Address[5:0] = 0", "02 MR0 = 51"}));
}

TEST(SMBusSpd5Test, SequentialBytesStepThroughTheRegisters)
{
    VoSPD5 hub;
    transfer(hub, {0xA0, 0x06});
    // MR6 (fields), MR7 and MR8 (whole bytes), MR9.
    const Lines lines = transfer(hub, {0xA1, 0x10, 0x01, 0x02, 0x03});
    EXPECT_EQ(from(lines, "02"), (Lines{"02 MR7 Reserved = 1"}));
    EXPECT_EQ(from(lines, "03"), (Lines{"03 MR8 Reserved = 2"}));
    EXPECT_EQ(from(lines, "04"), (Lines{"04 MR9 Reserved = 3"}));
    // A register write runs on the same way: MR18, MR19.
    const Lines write = transfer(hub, {0xA0, 18, 0x80, 0x0F});
    EXPECT_EQ(from(write, "02").front(), "02 MR18 = 80");
    EXPECT_EQ(from(write, "02")[1], "02 [7] PEC_EN = Enable(1)");
    EXPECT_EQ(from(write, "03"), (Lines{"03 MR19 = F", "03 [7:4] Reserved = 0", "03 [3] CLR_TS_CRIT_LOW = Clear MR51 [3](1)",
                                        "03 [2] CLR_TS_CRIT_HIGH = Clear MR51 [2](1)", "03 [1] CLR_TS_LOW = Clear MR51 [1](1)",
                                        "03 [0] CLR_TS_HIGH = Clear MR51 [0](1)"}));
    // The last register has none after it: the bytes beyond print nothing.
    const Lines tail = transfer(hub, {0xA0, 52, 0x01, 0x02});
    EXPECT_EQ(from(tail, "02").size(), 7u);
    EXPECT_TRUE(from(tail, "03").empty());
}

TEST(SMBusSpd5Test, MemoryWritesAddressTheNonVolatileBytes)
{
    VoSPD5 hub;
    // Two address bytes: MemReg 1, Address[5:0] 2 with block 0, then the data of memory byte 2.
    const Lines lines = transfer(hub, {0xA0, 0x82, 0x00, 0x15, 0x07});
    EXPECT_EQ(from(lines, "01"), (Lines{"01 [7] MemReg = 1", "01 [6] Blk Addr[0] = 0", "01 [5:0] Address[5:0] = 2"}));
    EXPECT_EQ(from(lines, "02"), (Lines{"02 [7:4] 0000 = 0", "02 [3:0] Blk Addr[4:1] = 0"}));
    EXPECT_EQ(from(lines, "03"), (Lines{"03 MR2 = 15", "03 [7:6] Reserved = 0", "03 [5:4] DEV_REV_MAJOR = Revision 2(1)",
                                        "03 [3:1] DEV_REV_MINOR = Revision 2(2)", "03 [0] Reserved = 1"}));
    EXPECT_EQ(from(lines, "04").front(), "04 MR3 = 7");
    // The memory copy of the device type shows its high nibble; addresses past the registers print nothing.
    EXPECT_EQ(from(transfer(hub, {0xA0, 0x81, 0x00, 0x18}), "03"), (Lines{"03 MR1 = 18", "03 [7:4] LSB_DEV_TYPE = 1"}));
    EXPECT_TRUE(from(transfer(hub, {0xA0, 0x80, 0x01, 0x18}), "03").empty());
    EXPECT_TRUE(from(transfer(hub, {0xA0, 0xB5, 0x00, 0x18}), "03").empty());
}
