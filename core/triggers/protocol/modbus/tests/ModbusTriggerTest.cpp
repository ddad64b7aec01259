// The Modbus trigger's record side: the line settings, simple triggers and timing through the
// clause structure into the record and its 416-byte block, read back by a Python reader written
// from their byte tables; ASCII and RTU conditions with their skip counts; the reset and default
// records; the channel remap; every stored record decoded and encoded again byte for byte.
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"
#include "core/triggers/protocol/modbus/ModBus_Record.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"
#include "testing/python/TriggerBlockReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::modbus;

namespace modbustest {

using Fields = std::map<std::string, long long>;

ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/modbus/tests/read_modbus_block.py", record,
                                               block, length, error);
}

// The record encoded by a clause structure after set, then decoded and encoded once more by a
// second one: both encodings must be the same bytes.
ClauseTrigRecord Encoded(const ClauseTrigRecord &start, const std::function<void(ModBus_ClauseStruct &)> &set,
                         bool &stable)
{
    ModBus_ClauseStruct first(&start);
    first.EncodeProtocol(false);
    set(first);
    first.SetVersion(kClauseLayoutVersionEncoded);
    first.EncodeProtocol(true);
    ModBus_ClauseStruct again(&first.m_Record);
    again.EncodeProtocol(false);
    for (int n = 0; n < kTrigObjectCount; ++n)
        again.GetObject(n)->m_iState = first.GetObject(n)->m_iState;
    again.SetVersion(kClauseLayoutVersionEncoded);
    again.EncodeProtocol(true);
    stable = std::memcmp(&first.m_Record, &again.m_Record, sizeof(ClauseTrigRecord)) == 0;
    return first.m_Record;
}

} // namespace modbustest

using namespace modbustest;

TEST(ModbusTrigger, SettingsConditionsAndTimingIntoTheRecordAndBlock)
{
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(ModBus_ClauseStruct &)> set;
        Fields expected;
    } cases[] = {
        {"9600 bit/s at 200 MHz", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 9600; },
         {{"spb_low", 0x5161}, {"spb_high", 0}, {"half_low", 0x28B1}, {"half_high", 0}, {"bit_rate", 9600},
          {"flags", 1}, {"tag", 100}, {"length", 416}, {"b_header_zero", 1}, {"b_program", 1}, {"b_settings", 1},
          {"b_entries", 1}}},
        {"110 bit/s at 200 MHz", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 110; },
         {{"spb_low", 0xBE46}, {"spb_high", 0x1B}, {"half_low", 0xDF23}, {"half_high", 0x0D}}},
        {"9600 bit/s at 100 MHz", 100000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 9600; },
         {{"spb_low", 0x28B1}, {"half_low", 5208}}},
        {"a bit rate of 0 writes no timing", 200000000, [](ModBus_ClauseStruct &s) { s.m_u32BitRate = 0; },
         {{"spb_low", 0}, {"spb_high", 0}, {"half_low", 0}, {"half_high", 0}, {"bit_rate", 0}}},
        {"line settings as whole bytes, every trigger, RTU, UART port", 200000000,
         [](ModBus_ClauseStruct &s) {
             s.m_iDataBitsCode = 5;
             s.m_iParity = 2;
             s.m_iStopBits = 1;
             s.m_fIdleLow = s.m_fParityError = s.m_fEndOfFrame = s.m_fStartOfFrame = s.m_fBreakFrame = true;
             s.m_iMode = 1;
             s.m_fOneStopBit = true;
             s.m_fUartPort = true;
         },
         {{"data_bits", 5}, {"parity", 2}, {"stop_bits", 1}, {"line", 0x88}, {"frames", 0x68}, {"mode", 1},
          {"one_stop", 1}, {"port", 1}, {"b_settings", 1}}},
        {"a data-bits code of 0x13 keeps its low four bits", 200000000,
         [](ModBus_ClauseStruct &s) { s.m_iDataBitsCode = 0x13; }, {{"data_bits", 3}}},
        {"condition 2: A and 1 as text on Rx", 200000000,
         [](ModBus_ClauseStruct &s) {
             ModBus_TrigObj *c = s.Condition(2);
             c->m_fRx = true;
             c->m_fHex = false;
             c->m_iDataSize = 2;
             c->m_Values[0] = 'A';
             c->m_Values[1] = '1';
             c->m_Masks[0] = c->m_Masks[1] = 0x7F;
         },
         {{"c2_b0", 1}, {"c2_b2", 2}, {"c2_v0", 0x41}, {"c2_v1", 0x31}, {"c2_m0", 0x7F}, {"c2_m1", 0x7F},
          {"c2_m2", 0}, {"text_bits", 4}, {"b_entries", 1}}},
        {"an RTU condition skipping 5 after a break, one skipping without bypass", 200000000,
         [](ModBus_ClauseStruct &s) {
             ModBus_TrigObj *c = s.Condition(0);
             c->m_fBypass = true;
             c->m_iSkipCount = 5;
             c->m_iDataSize = 16;
             c->m_Values[15] = 0x1A5;
             c->m_Masks[15] = 0x1FF;
             ModBus_TrigObj *d = s.Condition(3);
             d->m_iSkipCount = 9;
             d->m_iDataSize = 1;
         },
         {{"c0_skip", 5}, {"skip0", 5}, {"c0_bypass", 1}, {"c0_size", 16}, {"c0_v15", 0x1A5}, {"c0_m15", 0x1FF},
          {"c3_skip", 0}, {"skip3", 9}, {"c3_bypass", 0}, {"text_bits", 0}, {"b_entries", 1}}},
        {"condition 6 stays in the record", 200000000,
         [](ModBus_ClauseStruct &s) {
             ModBus_TrigObj *c = s.Condition(6);
             c->m_iDataSize = 3;
             c->m_Values[0] = 0x77;
             c->m_Masks[0] = 0xFF;
         },
         {{"c6_size", 3}, {"c6_v0", 0x77}, {"b_entries", 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool stable = false;
        const ClauseTrigRecord record = Encoded(ZeroRecord(c.rate), c.set, stable);
        EXPECT_TRUE(stable);
        const std::unique_ptr<uint8_t[]> block = BuildFwBlock(record, false);
        std::string error;
        const Fields got = Read(record, block.get(), kFwBlockSize, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // Entries 4 to 7 do not reach the block.
        EXPECT_EQ(std::memcmp(block.get() + 148, RecordBytes(record) + 348, 268), 0);
    }
}

TEST(ModbusTrigger, DecodingReadsTextBitsChannelsAndTheValidFlag)
{
    ClauseTrigRecord record = ZeroRecord();
    RecordBytes(record)[113] = 0x20;
    RecordBytes(record)[348] = 0x61;   // Rx, with bits 5 and 6 that decoding clears
    ModBus_ClauseStruct family(&record);
    family.EncodeProtocol(false);
    EXPECT_FALSE(family.m_fValid);
    EXPECT_FALSE(family.Condition(5)->m_fHex);
    EXPECT_TRUE(family.Condition(0)->m_fHex);
    EXPECT_TRUE(family.Condition(0)->m_fRx);
    EXPECT_EQ(RecordBytes(family.m_Record)[348], 0x01);
    family.SetSignalChannel(0, 4);
    family.SetSignalChannel(2, 9);
    EXPECT_EQ(family.GetSignalChannel(0), 4);
    EXPECT_EQ(family.GetSignalChannel(1), 9);
    EXPECT_EQ(family.GetSignalChannel(2), 9);
    EXPECT_EQ(TrigChannels(family.m_Record), (QList<int>{4, 9}));
}

TEST(ModbusTrigger, ResetAndDefaultRecordsTriggerOnTheStartOfAFrame)
{
    for (bool port : {true, false}) {
        ClauseTrigRecord record = ZeroRecord(100000000);
        std::memset(RecordBytes(record) + 100, 0x55, 600);
        ResetRecord(record, port);
        std::string error;
        const Fields got = Read(record, nullptr, 0, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] :
             Fields{{"tx", port ? 14 : 0}, {"rx", port ? 15 : 1}, {"port", port}, {"reset_port", port},
                    {"frames", 0x20}, {"bit_rate", 9600}, {"spb_low", 0x28B1}, {"half_low", 5208},
                    {"timing_rate", 50000000}, {"rate", 100000000}, {"flags", 0}, {"data_bits", 0}, {"mode", 0},
                    {"version", 101}})
            EXPECT_EQ(got.at(field), value) << port << " " << field;
    }
    uint8_t params[440] = {};
    params[432] = 0x03;
    const uint16_t channels[2] = {6, 7};
    for (const auto &[block, length, line] :
         std::initializer_list<std::tuple<const uint8_t *, int, int>>{{params, 440, 0x80}, {nullptr, 0, 0}}) {
        ClauseTrigRecord record = ZeroRecord(0);
        MakeDefaultRecord(record, channels, 9600, false, block, length);
        std::string error;
        const Fields got = Read(record, nullptr, 0, error);
        for (const auto &[field, value] :
             Fields{{"tx", 6}, {"rx", 7}, {"data_bits", 3}, {"parity", 0}, {"stop_bits", 0}, {"flags", 0},
                    {"line", line}, {"frames", 0x20}, {"rate", 200000000}, {"timing_rate", 200000000},
                    {"spb_low", 0x5161}, {"reset_port", 0}, {"bit_rate", 9600}})
            EXPECT_EQ(got.at(field), value) << field;
    }
}

TEST(ModbusTrigger, TheRemapModeMapsTxAndRx)
{
    ClauseTrigRecord record = ZeroRecord();
    ModBus_ClauseStruct family(&record);
    family.SetSignalChannel(0, 2);
    family.SetSignalChannel(1, 7);
    const std::unique_ptr<uint8_t[]> on = BuildFwBlock(family.m_Record, true);
    const std::unique_ptr<uint8_t[]> off = BuildFwBlock(family.m_Record, false);
    EXPECT_EQ(on[8], 255);
    EXPECT_EQ(on[9], 3);
    EXPECT_EQ(off[8], 2);
    EXPECT_EQ(off[9], 7);
}
