// The I3C clause structure and condition on their record layout: members encoded into the record
// and its 307-byte block, read back by a Python reader written from their byte tables; decoded
// and encoded again byte for byte; the thresholds at rates below, at and above 200 MHz and at 0;
// the right-aligned data of a condition; the HDR flag; the reset and default records.
#include "core/triggers/protocol/i3c/I3C_ClauseStruct.h"
#include "core/triggers/protocol/i3c/I3C_TrigObj.h"
#include "testing/python/TriggerBlockReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::i3c;

namespace i3crecordtest {

using Fields = std::map<std::string, long long>;

ClauseTrigRecord ZeroRecord(uint64_t rate) { return jxtest::ZeroTriggerRecord(rate); }

// The Python script does the decoding, so the expected values do not rest on the C++ encoder under
// test. An empty map means the reader failed and error says why; callers check that before using a
// field. A null block with length 0 reads the record alone.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/i3c/tests/read_i3c_block.py", record, block,
                                               length, error);
}

// The structure's record after its members are set and encoded with the dialog's tag.
ClauseTrigRecord Encoded(uint64_t rate, const std::function<void(I3C_ClauseStruct &)> &set)
{
    // The structure is built from start, but the result is taken from its own m_Record and
    // returned by value, since the structure ends with this function.
    ClauseTrigRecord start = ZeroRecord(rate);
    I3C_ClauseStruct s(&start);
    set(s);
    // The version has to be set before encoding; the first case expects to read it back as 100.
    s.SetVersion(kClauseLayoutVersionEncoded);
    s.EncodeProtocol(true);
    return s.m_Record;
}

} // namespace i3crecordtest

using namespace i3crecordtest;

// Each case is encoded, read by the script, then decoded and encoded again. A case names just the
// fields it cares about, and other fields the reader returns are not compared.
TEST(I3CRecord, MembersEncodeAsTheirByteTablesAndDecodeByteForByte)
{
    // Thresholds count 5 ns steps and the stored words count sample periods, so the two agree at
    // 200 MHz. The values 10 and 11 show the rounding down: both become 5 at 100 MHz, while 250
    // MHz gives 12.5 and 13.75, stored as 12 and 13. The value 57340 would become 71675 at 250 MHz
    // and is held at 65535.
    const auto tenAndEleven = [](I3C_ClauseStruct &s) {
        s.m_Timing.timingViolation = true;
        s.m_Timing.thresholds = {10, 11, 160, 0, 1, 57340, 5, 7};
    };
    const struct
    {
        const char *name;
        uint64_t rate;
        std::function<void(I3C_ClauseStruct &)> set;
        Fields expected;
    } cases[] = {
        {"thresholds at 200 MHz stay as they are; bit 5 of 345", 200000000, tenAndEleven,
         {{"t0", 10}, {"t1", 11}, {"t2", 160}, {"t3", 0}, {"t5", 57340}, {"timing_violation", 1}, {"version", 100},
          {"flags", 1}, {"length", 307}, {"b_program", 1}, {"b_options", 1}, {"b_entries", 1}, {"b_header_zero", 1}}},
        {"100 MHz halves them", 100000000, tenAndEleven, {{"t0", 5}, {"t1", 5}, {"t2", 80}, {"t4", 0}}},
        {"50 MHz quarters them: 10 and 11 both 2", 50000000, tenAndEleven, {{"t0", 2}, {"t1", 2}, {"t2", 40}}},
        {"250 MHz scales them up", 250000000, tenAndEleven,
         {{"t0", 12}, {"t1", 13}, {"t2", 200}, {"t4", 1}, {"t5", 65535}}},
        {"simple events, error types, read DDR NACK in bits 0 and 4, port, channels", 200000000,
         [](I3C_ClauseStruct &s) {
             // The expected 0x2A has three bits set for the three events. In the error byte 0x19,
             // bits 0 and 4 come from the read DDR NACK, which leaves bit 3 for the CRC error.
             s.m_fSimple[I3C_ClauseStruct::kStart] = true;
             s.m_fSimple[I3C_ClauseStruct::kStop] = true;
             s.m_fSimple[I3C_ClauseStruct::kNack] = true;
             s.m_fTE[0] = s.m_fTE[5] = true;
             s.m_fReadDdrNack = true;
             s.m_fCrcError = true;
             s.m_fPortMapping = true;
             s.SetSignalChannel(0, 2);
             s.SetSignalChannel(1, 7);
         },
         {{"simple", 0x2A}, {"errors", 0x19}, {"type_errors", 0x84}, {"port", 1}, {"scl", 2}, {"sda", 7},
          {"b_scl", 2}, {"b_sda", 7}, {"timing_violation", 0}}},
        {"conditions: right-aligned data, the last cared byte decides, offsets in 8 bits, HDR", 200000000,
         [](I3C_ClauseStruct &s) {
             // The shifted address 0x5A is 0xB4, and mask 0xFE ignores its lowest bit. One data
             // byte counts, so it moves to the end of the four-byte field and the end offset is 1
             // + 3 = 4. The acknowledge byte holds the care bits 3 above the values 1, giving
             // 0x31.
             I3C_TrigObj &a = *s.Condition(0);
             a.m_u8Kind = kKindAddress;
             a.m_u8Address = 0x5A << 1;
             a.m_u8AddressMask = 0xFE;
             a.m_Data[0] = 0x5A;
             a.m_DataMask[0] = 0xFF;
             a.m_u8Offset = 3;
             a.m_fFixedOffset = true;
             a.m_u8AckValues = 1;
             a.m_u8AckCare = 3;
             // Bytes 0 and 2 are cared for, so the last one that counts is the third and n is 3,
             // gap included. The data 11 00 33 move one place to the right and read as 0x110033.
             I3C_TrigObj &b = *s.Condition(1);
             b.m_Data[0] = 0x11;
             b.m_Data[2] = 0x33;
             b.m_DataMask[0] = 0xFF;
             b.m_DataMask[2] = 0xFF;
             // All four bytes count, so nothing moves. The end offset 4 + 255 = 259 keeps its low
             // 8 bits, which is 3.
             I3C_TrigObj &c = *s.Condition(2);
             std::memset(c.m_DataMask, 0xFF, 4);
             c.m_u8Offset = 255;
             // This condition alone makes the expected HDR flag 1, as no error member is set in
             // this case. The nibbles 12 and 8 join to 0xC8.
             I3C_TrigObj &d = *s.Condition(3);   // not enabled, still an ENTHDR1
             d.m_u8Kind = kKindCcc;
             d.m_u8Ccc = 0x21;
             d.m_u8CccMask = 0xFF;
             d.m_u16CccSelection = 0x21;
             d.m_u8LowNibble = 8;
             d.m_u8HighNibble = 12;
         },
         {{"c0_kind", 1}, {"c0_addr", 0xB4}, {"c0_addr_mask", 0xFE}, {"c0_data", 0x5A}, {"c0_mask", 0xFF},
          {"c0_end", 4}, {"c0_fixed", 1}, {"c0_ack", 0x31}, {"c0_offset", 3},
          {"c1_data", 0x110033}, {"c1_mask", 0xFF00FF}, {"c1_end", 3},
          {"c2_end", 3}, {"c2_mask", 0xFFFFFFFFLL}, {"c3_kind", 2}, {"c3_ccc", 0x21}, {"c3_selection", 0x21},
          {"c3_nibbles", 0xC8}, {"hdr", 1}, {"errors", 0x10}, {"enables", 0}, {"b_entries", 1}}},
        {"a CCC 0x23 leaves the HDR flag clear", 200000000,
         [](I3C_ClauseStruct &s) {
             s.Condition(5)->m_u8Kind = kKindCcc;
             s.Condition(5)->m_u8Ccc = 0x23;
         },
         {{"hdr", 0}, {"c5_ccc", 0x23}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ClauseTrigRecord record = Encoded(c.rate, c.set);
        const std::unique_ptr<uint8_t[]> block = BuildI3CBlock(record, false);
        std::string error;
        const Fields got = Read(record, block.get(), kFwBlockSize, error);
        ASSERT_FALSE(got.empty()) << error;
        for (const auto &[field, value] : c.expected) {
            // Stops here if the reader lacks the field, because at() on the next line would throw.
            ASSERT_TRUE(got.count(field)) << field;
            EXPECT_EQ(got.at(field), value) << field;
        }
        // Decoded and encoded again, the record is the same to the byte (250 MHz included).
        I3C_ClauseStruct again(&record);
        again.EncodeProtocol(false);
        // The stored word 12 stands for 9.6 steps at 250 MHz, so decoding has to round up to
        // return 10. Rounding down would give 9, which encodes to 11 and changes the record.
        if (c.rate == 250000000) {
            EXPECT_EQ(again.m_Timing.thresholds[0], 10);
        }
        // What must survive is the word, not the threshold: at 100 MHz the 11 was stored as 5,
        // which decodes to 10 and encodes to 5 again.
        again.EncodeProtocol(true);
        EXPECT_EQ(std::memcmp(&again.m_Record, &record, sizeof record), 0);
        // Decoding restores the condition's data at the front.
        EXPECT_EQ(again.Condition(0)->m_Data[0], got.at("c0_mask") != 0 ? 0x5A : 0);
    }
}

TEST(I3CRecord, ARateOfZeroOrAboveTheReferenceKeepsWhatTheWordsCanHold)
{
    ClauseTrigRecord record = ZeroRecord(0);
    // Fills all eight 16-bit words with a recognisable value, so the test can tell untouched words
    // from cleared ones.
    std::memset(RecordBytes(record) + kThresholdOffset, 0x22, 16);
    I3C_ClauseStruct s(&record);
    s.EncodeProtocol(false);
    for (uint16_t t : s.m_Timing.thresholds)
        EXPECT_EQ(t, 0);
    // A nonzero threshold makes sure that an unexpected write would replace the 0x22 pattern.
    s.m_Timing.thresholds[0] = 100;
    s.EncodeProtocol(true);
    EXPECT_EQ(RecordBytes(s.m_Record)[kThresholdOffset], 0x22);   // left as they were, no division

    // A stored rate can be any 64-bit value: the words and thresholds stay within 16 bits.
    EXPECT_EQ(ThresholdWord(100, UINT64_MAX, 0), 0xFFFF);
    // At such a rate the true quotient is far below one step. The result is 1 and not 0, because 0
    // would turn the timing off; a stored 0 on the next line stays 0.
    EXPECT_EQ(ThresholdFromWord(0xFFFF, UINT64_MAX), 1);
    EXPECT_EQ(ThresholdFromWord(0, UINT64_MAX), 0);

    // A read DDR NACK is bit 0; bit 4 alone is the HDR flag.
    ClauseTrigRecord hdrOnly = ZeroRecord(200000000);
    RecordBytes(hdrOnly)[kTimingFlagsOffset] = 0x10;
    I3C_ClauseStruct h(&hdrOnly);
    h.EncodeProtocol(false);
    EXPECT_FALSE(h.m_fReadDdrNack);
    EXPECT_TRUE(h.m_fHdr);
    // Valid signal indexes are 0 for SCL and 1 for SDA; the next one up has no channel and gives
    // -1.
    EXPECT_EQ(h.GetSignalChannel(2), -1);
}

// The two kinds of fresh record differ: reset sets the HDR flag, 0x10 in the error byte, while the
// default record leaves that byte 0. Both have start of frame on, 0x20 in the simple events.
TEST(I3CRecord, ResetAndDefaultRecordsAndTheRemappedBlock)
{
    // Starts with a nonzero rate so that the expected rate of 0 below proves the reset cleared it.
    ClauseTrigRecord reset = ZeroRecord(100000000);
    ResetI3CRecord(reset, true);
    std::string error;
    Fields got = Read(reset, nullptr, 0, error);
    ASSERT_FALSE(got.empty()) << error;
    EXPECT_EQ(got.at("simple"), 0x20);
    EXPECT_EQ(got.at("errors"), 0x10);
    EXPECT_EQ(got.at("scl"), 0);
    EXPECT_EQ(got.at("sda"), 1);
    EXPECT_EQ(got.at("port"), 1);
    EXPECT_EQ(got.at("rate"), 0);
    EXPECT_EQ(got.at("version"), 101);
    EXPECT_EQ(got.at("flags"), 0);

    const int32_t channels[2] = {2, 7};
    // Starts at rate 0, so the 200 MHz read back must come from MakeI3CDefaultRecord.
    ClauseTrigRecord made = ZeroRecord(0);
    MakeI3CDefaultRecord(made, channels, false);
    got = Read(made, nullptr, 0, error);
    EXPECT_EQ(got.at("errors"), 0);
    EXPECT_EQ(got.at("simple"), 0x20);
    EXPECT_EQ(got.at("timing_rate"), 200000000);
    // Bytes 8 and 9 of the block hold the SCL and SDA channels. With remapping, channels 2 and 7
    // come out as 255 and 3.
    const std::unique_ptr<uint8_t[]> remapped = BuildI3CBlock(made, true);
    EXPECT_EQ(remapped[8], 255);
    EXPECT_EQ(remapped[9], 3);
    // Built from the same record after the remapped block, so getting 2 and 7 also shows that
    // remapping changed the block and not the record.
    const std::unique_ptr<uint8_t[]> plain = BuildI3CBlock(made, false);
    EXPECT_EQ(plain[8], 2);
    EXPECT_EQ(plain[9], 7);
}
