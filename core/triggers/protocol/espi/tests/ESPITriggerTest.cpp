// The eSPI trigger family under the offscreen platform: delay codes, default and reset records
// and dialog states through OK into the record and its firmware block, read back by a Python
// reader written from their byte tables; decode and encode again byte for byte; the packet
// tables against the bus's own op-code and cycle-type lists; the condition editor's pieces,
// labels, patterns and enables; and the single-packet dialog as a settings page drives it.
#include "core/triggers/protocol/espi/eSPI_ClauseStruct.h"
#include "core/triggers/protocol/espi/eSPI_FieldTables.h"
#include "core/triggers/protocol/espi/eSPI_SingleTrigDlg.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"
#include "core/triggers/protocol/espi/eSPI_TrigObjWidget.h"
#include "core/triggers/protocol/espi/eSPI_Trigger.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/kit/cInputEdit.h"
#include "core/triggers/clause/RecordField.h"
#include "testing/python/TriggerBlockReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace jx::triggers;
using namespace jx::triggers::espi;

namespace espitest {

using Fields = std::map<std::string, long long>;

// At the default 200 MHz one sample period is 5 ns, so 15 ns is exactly three periods and the
// expected delay codes are easy to work out by hand.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Hands the record to the Python reader and returns its values by name. A null block with length 0
// reads the record alone; problems come back in error, which callers compare with an empty text
// where it matters.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/espi/tests/read_espi_block.py", record, block,
                                               length, error);
}

// Compares just the names listed in expected, so a case can state the few values it is about. A
// missing name ends this helper at once but not the test that called it.
void ExpectFields(const Fields &got, const Fields &expected, const std::string &what)
{
    for (const auto &[key, value] : expected) {
        const auto it = got.find(key);
        ASSERT_NE(it, got.end()) << what << ": no " << key;
        EXPECT_EQ(it->second, value) << what << ": " << key;
    }
}

// The structure's encoding without editors, as the engine rebuilds a block.
ClauseTrigRecord Encoded(uint64_t rate, int tclqv, bool scope, const std::function<void(eSPI_ClauseStruct &)> &set = {})
{
    // Starts from a zeroed record, so a value that is neither set here nor by the callback comes
    // out at what the structure gives for zeros. The callback runs after the delay is set and may
    // replace it.
    ClauseTrigRecord r = ZeroRecord(rate);
    eSPI_ClauseStruct family(&r, false, scope);
    family.m_iTclqvNs = tclqv;
    if (set)
        set(family);
    family.EncodeProtocol(true);
    return family.m_Record;
}

// Without editors the place of a condition in the program is not filled in by decoding, so it is
// read here from the state masks. An object found in no state gets -1; one found in several gets
// the last of them.
void PlaceObjects(eSPI_ClauseStruct &family, const ClauseTrigRecord &record)
{
    for (int n = 0; n < kEventObjectCount; ++n) {
        family.GetObject(n)->m_iState = -1;
        for (int st = 0; st < kOrdinaryStateCount; ++st)
            if (record.program.states[st].a.mask & (1u << n))
                family.GetObject(n)->m_iState = st;
    }
    // Counters do not appear in the masks: their own in-use flag tells whether the counter state
    // with the same index holds them.
    for (int c = 0; c < 2; ++c)
        family.GetObject(kCounterObject1 + c)->m_iState =
            (record.program.counterStates[c].flags & cst::kInUse) ? kCounterState1 + c : -1;
}

// Decoded into a structure without editors and encoded again.
ClauseTrigRecord ReEncoded(const ClauseTrigRecord &record, bool scope = false)
{
    // The order is decode, place, encode: placing needs the decoded structure, and the encoding
    // writes the program from the placed objects. The record's version is carried over so that it
    // cannot show up as a difference.
    eSPI_ClauseStruct family(&record, false, scope);
    family.EncodeProtocol(false);
    PlaceObjects(family, record);
    family.SetVersion(record.version);
    family.EncodeProtocol(true);
    return family.m_Record;
}

// Returns an empty text for equal records, and otherwise the offset and both values of the first
// differing byte, which says more in a failure than a bare memcmp result.
std::string FirstDifference(const ClauseTrigRecord &a, const ClauseTrigRecord &b)
{
    const uint8_t *x = RecordBytes(a);
    const uint8_t *y = RecordBytes(b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(x[i]) + " became " + std::to_string(y[i]);
    return {};
}

eSPI_TrigObjWidget *Editor(eSPI_Trigger &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

// Label texts in wire order, so that a whole packet layout can be compared as one joined text.
QStringList Labels(eSPI_TrigObjWidget *e, int side)
{
    QStringList texts;
    for (int i = 0; i < e->PieceCount(side); ++i)
        texts << e->Label(side, i)->text();
    return texts;
}

} // namespace espitest

using namespace espitest;

TEST(ESPITrigger, DelayCodesAndScopeVariantReadBack)
{
    // A delay code keeps whole sample periods in the low five bits and eighths of a period above
    // them. At 250 MHz a period is 4 ns: 15 ns is 3 periods and 3 ns, which is 6 eighths, so the
    // code is 6 x 32 + 3 = 0xC3. The scope form uses nibbles instead, 6 x 16 + 3 = 0x63. At 200
    // MHz, 150 ns is 30 periods, 0x1E.
    const struct
    {
        const char *name;
        uint64_t rate;
        int tclqv;
        bool scope;
        Fields expected;
    } cases[] = {
        {"15 ns at 200 MHz", 200000000, 15, false,
         {{"code1", 0x03}, {"code2", 0x03}, {"tclqv", 15}, {"fixed", 0x10}, {"crc_bit", 1}, {"flags", 1}}},
        {"150 ns at 200 MHz", 200000000, 150, false, {{"code1", 0x1E}, {"code2", 0x1E}}},
        {"15 ns at 250 MHz: 3 periods and 6 eighths", 250000000, 15, false,
         {{"code1", 0xC3}, {"code1_whole", 3}, {"code1_eighths", 6}, {"code2", 0xC3}}},
        {"scope: code in +357 alone, packed in nibbles; CRC bit means disabled", 250000000, 15, true,
         {{"code1", 0x63}, {"scope_whole", 3}, {"scope_eighths", 6}, {"code2", 0}, {"fixed", 0}, {"crc_bit", 0}}},
    };
    for (const auto &c : cases) {
        const ClauseTrigRecord r = Encoded(c.rate, c.tclqv, c.scope);
        std::string error;
        ExpectFields(Read(r, nullptr, 0, error), c.expected, c.name);
        EXPECT_EQ(error, "") << c.name;
    }
    // The options and errors of both encodings.
    const auto set = [](eSPI_ClauseStruct &f) {
        // The op-code and response errors stay clear, so an error flag stored in a neighbour's bit
        // would be noticed.
        f.m_iIoMode = kQuad;
        f.m_fAlertFromPin = true;
        f.m_fCrcCheckDisabled = true;
        f.m_fFormatErr = f.m_fStatusErr = f.m_fCrcErr = true;
    };
    std::string error;
    ExpectFields(Read(Encoded(200000000, 15, false, set), nullptr, 0, error),
                 {{"io_mode", 2}, {"alert_pin", 1}, {"crc_bit", 0}, {"err_format", 1}, {"err_opcode", 0},
                  {"err_response", 0}, {"err_status", 1}, {"err_crc", 1}},
                 "analyser options");
    // The same options with CRC checking disabled give 1 here and 0 in the analyser form, as the
    // two forms use the bit with opposite meaning.
    ExpectFields(Read(Encoded(200000000, 15, true, set), nullptr, 0, error), {{"crc_bit", 1}}, "scope options");

    // Negative delays round down to whole periods and the eighths count upwards from there: -2 ns
    // at a period of 5 ns is -1 period plus 3 ns, and 3 / 0.625 = 4.8 is cut to 4 eighths. In the
    // code, -1 fills the low five bits, so 4 x 32 + 31 = 0x9F.
    int eighths = 0, whole = 0;
    eSPI_SplitDelay(200000000, -2000, eighths, whole);
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(eighths, 4);
    EXPECT_EQ(DelayCode(200000000, -2000), 0x9F);
    // An exact multiple leaves no eighths: -5 ns is -1 period and nothing more.
    eSPI_SplitDelay(200000000, -5000, eighths, whole);
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(eighths, 0);
    // Beyond 125 GS/s the period has no eighths: code 0, and nothing divides by zero.
    EXPECT_EQ(DelayCode(200000000000LL, 15000), 0);
}

TEST(ESPITrigger, DefaultAndResetRecordsAndTheBlock)
{
    // A parameter block built by hand at fixed offsets, not through the named constants of the
    // dialog, so that a changed constant makes the test fail.
    uint8_t block[600] = {};
    const uint64_t rate = 200000000;
    std::memcpy(block + 16, &rate, sizeof rate);
    // Bit 7 asks for the automatic delay, and bit 5 of byte 490 says that a packet is stored.
    block[483] = 0x80;
    block[490] = 0x20;
    block[492] = 1;
    // The four selections in block order: command cycle, op-code type, response type, response
    // cycle.
    block[493] = 1;
    block[494] = 3;
    block[495] = 0;
    // Rising values make each of the 55 bytes different, so an entry copied from or to a shifted
    // offset is caught. Op-code byte 1 must read 0x41, and data byte 7, which is byte 46, must
    // read 0x40 + 46.
    for (int i = 0; i < 55; ++i)
        block[497 + i] = uint8_t(0x40 + i);
    // CS# comes first in this list, so the record must show 10 for CS# and 11 for SCLK.
    const int32_t channels[7] = {10, 11, 12, 13, 14, 15, 16};
    ClauseTrigRecord r = ZeroRecord();
    eSPI_Trigger::MakeDefaultRecord(&r, channels, block, int(sizeof block));
    std::string error;
    const Fields automatic = Read(r, nullptr, 0, error);
    // Automatic delay at a 5 ns period: 8 ns is 1 period and 3 ns, cut to 4 eighths, so code1 is 4
    // x 32 + 1 = 0x81. 20 ns is 4 full periods, so code2 is 0x04.
    ExpectFields(automatic,
                 {{"code1", 0x81}, {"periods20", 4}, {"code2", 0x04}, {"tclqv", 8}, {"options", 0}, {"errors", 0},
                  {"fixed", 0}, {"mark_size", 2288}, {"version", 101}, {"flags", 1}, {"rate", 200000000},
                  {"timing_rate", 200000000}, {"sclk", 11}, {"cs", 10}, {"io0", 12}, {"alert", 16}, {"enables", 1},
                  {"c0_op_type", 1}, {"c0_resp_type", 3}, {"c0_op", 0x41}, {"c0_d7", 0x40 + 46}},
                 "automatic delay with a stored packet");
    EXPECT_EQ(std::memcmp(RecordBytes(r) + 364, block + 497, 55), 0);
    // The one-state program owns the first box slot; the last one keeps the all-ones fill.
    EXPECT_EQ(r.boxSlots[0], 0x80000001u);
    EXPECT_EQ(r.boxSlots[15], 0xFFFFFFFFu);

    // Bit 7 is clear and bit 6 set, so the delay is manual: 125 - 128 = -3 ns. The packet bit is
    // cleared too, and since the record is zeroed on each call, nothing of the packet above may
    // remain.
    block[483] = 0x7D;
    block[490] = 0;
    eSPI_Trigger::MakeDefaultRecord(&r, channels, block, int(sizeof block));
    ExpectFields(Read(r, nullptr, 0, error), {{"tclqv", -3}, {"periods20", 0xFF}, {"enables", 0}, {"c0_op", 0}},
                 "manual -3 ns");
    // A short block reads as zeros past its end: the manual delay 0, and the reset channels.
    eSPI_Trigger::MakeDefaultRecord(&r, nullptr, block, 100);
    // The rate lies at bytes 16 to 23, inside the 100 bytes given, so it survives, while the delay
    // at byte 483 is cut off.
    ExpectFields(Read(r, nullptr, 0, error), {{"tclqv", 0}, {"rate", 200000000}, {"code1", 0}, {"cs", 0}, {"sclk", 1}},
                 "short block");

    // Reset channels: seven slots, the parameter bytes stay 0.
    const int eight[8] = {1, 2, 3, 4, 5, 6, 7, 0x55};
    eSPI_Trigger::WriteResetRecordChannels(r, eight, 8);
    ExpectFields(Read(r, nullptr, 0, error),
                 {{"sclk", 1}, {"alert", 7}, {"code1", 0}, {"options", 0}, {"errors", 0}, {"fixed", 0}, {"flags", 1}},
                 "reset channels");

    // The block of a reset record, both banks.
    const struct
    {
        bool bank;
        int channels[7];
        Fields expected;
    } banks[] = {
        {false, {33, 40, 0, 1, 2, 3, 31}, {{"b_sclk", 255}, {"b_cs", 36}, {"b_io0", 0}, {"b_alert", 31}}},
        {true, {2, 9, 3, 4, 5, 6, 7}, {{"b_sclk", 255}, {"b_cs", 5}, {"b_io0", 255}, {"b_alert", 3}}},
    };
    for (const auto &b : banks) {
        eSPI_Trigger::WriteResetRecordChannels(r, b.channels, 7);
        // Byte 803 is the last one of the eight entries, 364 + 8 x 55 - 1. The marker must arrive
        // as the last byte of the block, which shows that the copy runs to the end.
        RecordBytes(r)[803] = 0xA5;
        eSPI_Trigger d(&r, 0, 64);
        // The mode picks the bank, so it has to be set before the block is built.
        d.SetWidgetMode(b.bank);
        auto fw = d.BuildFwBlock();
        ASSERT_EQ(d.GetFwBlockSize(), 584);
        Fields f = Read(r, fw.get(), 584, error);
        ExpectFields(f, b.expected, b.bank ? "bank set" : "bank 0");
        ExpectFields(f, {{"length", 584}, {"header_zero", 1}, {"program_packed", 1}, {"params_copied", 1},
                         {"entries_copied", 1}, {"last_block_byte", 0xA5}},
                     "block");
        // Filled by BuildFwBlock as a side effect: the record's own channel numbers in record
        // order, before any remapping.
        EXPECT_EQ(d.usedChannels, QList<int>(std::begin(b.channels), std::end(b.channels)));
    }
}

TEST(ESPITrigger, RecordsRoundTripByteForByte)
{
    // The fixed seed gives the same 40 records on every run, so a failure can be repeated.
    std::mt19937 rng(125);
    for (int round = 0; round < 40; ++round) {
        ClauseTrigRecord r = ZeroRecord();
        uint8_t *bytes = RecordBytes(r);
        // Random values go into chosen ranges only: the settings and all eight entries up to byte
        // 803. The box slots and the reserved header keep their zeros.
        for (int i = 112; i < 148; ++i)
            bytes[i] = uint8_t(rng());
        for (int i = 329; i < 804; ++i)
            bytes[i] = uint8_t(rng());
        bytes[231] = uint8_t(rng());
        r.captureFlags = 1;
        // Random bits place some of the eight conditions in the first state and leave others out.
        r.program.states[0].a.mask = uint8_t(rng());
        for (bool scope : {false, true}) {
            // The first encode settles the lengths and the delay codes from the fields.
            const ClauseTrigRecord once = ReEncoded(r, scope);
            // The first result is compared with the second, not with the random input: random
            // lengths and delay codes need not fit the masks and the delay, and the first encoding
            // replaces them.
            const ClauseTrigRecord twice = ReEncoded(once, scope);
            EXPECT_EQ(FirstDifference(once, twice), "") << "round " << round;
            // Bits no field owns keep the record's values.
            for (int n = 0; n < 8; ++n) {
                // Entry n begins at 364 + 55 x n. Compared with the random input here are the bits
                // without an owner and bytes 0 to 4 and 6 to 37. Byte 5 is left out because it
                // holds the header lengths, which are worked out again from the masks.
                const uint8_t *a = bytes + 364 + 55 * n;
                const uint8_t *b = RecordBytes(once) + 364 + 55 * n;
                EXPECT_EQ(a[0] & 0x0F, b[0] & 0x0F);
                EXPECT_EQ(a[37] & 0xF0, b[37] & 0xF0);
                EXPECT_EQ(a[38] & 0x30, b[38] & 0x30);
                EXPECT_EQ(std::memcmp(a, b, 5), 0);
                EXPECT_EQ(std::memcmp(a + 6, b + 6, 32), 0);
            }
            // The same rule for the option bytes: the low four bits of byte 358 and bits 1, 6 and
            // 7 of byte 359 must come through unchanged.
            EXPECT_EQ(bytes[358] & 0x0F, RecordBytes(once)[358] & 0x0F);
            EXPECT_EQ(bytes[359] & 0xC2, RecordBytes(once)[359] & 0xC2);
        }
    }
}

TEST(ESPITrigger, ConditionEntryLengthsAndDirections)
{
    ClauseTrigRecord r = ZeroRecord();
    // Works on condition 2 without an editor, so its entry starts 110 bytes after the first.
    eSPI_TrigObj o(0, 2, false);
    // Decoding the zeroed record first gives the members a known start.
    o.Encode(false, &r);
    // A length reaches up to the last byte with a mask. Masks at 0 and 3 give command header
    // length 4, although bytes 1 and 2 are not compared; the mask at response header byte 1 gives
    // 2.
    o.m_CmdHeaderMask[0] = 0xFF;
    o.m_CmdHeaderMask[3] = 0x0F;
    o.m_RespHeaderMask[1] = 1;
    // With response data chosen, data mask byte 2 gives data length 3. The command data set below
    // must be ignored: its byte 7 would otherwise make the length 8 and show up as c2_d7.
    o.m_fRespDirection = true;
    o.m_RespData[2] = 0x5A;
    o.m_RespDataMask[2] = 0xFF;
    o.m_CmdData[7] = 0x11;
    o.m_CmdDataMask[7] = 0xFF;
    o.m_iDataOffset = 4095;
    o.m_fAnyOfs = false;
    o.m_fValueSet = true;
    o.Encode(true, &r);
    std::string error;
    // Enables reads 4 because condition 2 owns bit 2.
    const Fields f = Read(r, nullptr, 0, error);
    ExpectFields(f,
                 {{"c2_cmd_hdr_len", 4}, {"c2_resp_hdr_len", 2}, {"c2_data_len", 3}, {"c2_resp_dir", 1},
                  {"c2_fixed_ofs", 1}, {"c2_offset", 4095}, {"c2_d2", 0x5A}, {"c2_d7", 0}, {"enables", 4}},
                 "response data");
    eSPI_TrigObj back(0, 2, false);
    // A leftover value in the direction the entry does not use. Decoding has to clear it, or it
    // would reappear when the user switches the direction.
    back.m_CmdData[7] = 0x77;
    back.Encode(false, &r);
    EXPECT_EQ(back.m_CmdData[7], 0);
    EXPECT_EQ(back.m_RespData[2], 0x5A);
    // Encoding into an empty record shows that the decoded members alone are enough to rebuild the
    // entry.
    ClauseTrigRecord again = ZeroRecord();
    back.Encode(true, &again);
    EXPECT_EQ(std::memcmp(RecordBytes(r) + 364 + 110, RecordBytes(again) + 364 + 110, 55), 0);
    // All-zero masks store length 0.
    eSPI_TrigObj none(0, 1, false);
    // Entry 1 of this record is still all zeros, so no mask is set and the byte with both header
    // lengths must stay 0.
    none.Encode(false, &again);
    none.Encode(true, &again);
    EXPECT_EQ(RecordBytes(again)[364 + 55 + 5], 0);
}

TEST(ESPITrigger, PacketTablesMatchTheBusLists)
{
    // Records store the row numbers of these tables as selections. A row added or removed in the
    // middle would change the meaning of stored records, so the counts and some rows are pinned
    // down here.
    EXPECT_EQ(kOpCodeTypeCount, 34);
    EXPECT_EQ(kResponseTypeCount, 12);
    EXPECT_EQ(kCycleListCount, 3);
    EXPECT_EQ(kFieldListCount, 31);
    EXPECT_EQ(eSPI_OpCodeTypeText(0), "Any Command (XXh)");
    EXPECT_EQ(eSPI_OpCodeTypeText(1), "PUT_PC (00h)");
    EXPECT_EQ(eSPI_OpCodeTypeText(32), "RESET (FFh)");
    EXPECT_EQ(eSPI_OpCodeTypeText(33), "User-Defined");
    EXPECT_EQ(PacketTypeText(ResponseType(1)), "ACCEPT (08h)");
    // The op-codes of the bus: every command the tables name, with its code.
    const std::map<std::string, int> opcodes = {
        {"PUT_PC", 0x00}, {"GET_PC", 0x01}, {"PUT_NP", 0x02}, {"GET_NP", 0x03}, {"PUT_VWIRE", 0x04},
        {"GET_VWIRE", 0x05}, {"PUT_OOB", 0x06}, {"GET_OOB", 0x07}, {"PUT_FLASH_C", 0x08}, {"GET_FLASH_NP", 0x09},
        {"PUT_FLASH_NP(SAF)", 0x0A}, {"GET_FLASH_C(SAF)", 0x0B}, {"GET_CONFIGURATION", 0x21},
        {"SET_CONFIGURATION", 0x22}, {"GET_STATUS", 0x25}, {"RESET", 0xFF}};
    int shortRows = 0;
    // The first row (any command) and the last one (user-defined) have no fixed code and are left
    // out.
    for (int i = 1; i < 33; ++i) {
        const PacketType &row = OpCodeType(i);
        const std::string name = row.name;
        EXPECT_EQ(row.mask, 0xFF) << name;
        if (name.rfind("PUT_IORD_SHORT", 0) == 0 || name.rfind("PUT_IOWR_SHORT", 0) == 0 ||
            name.rfind("PUT_MEMRD32_SHORT", 0) == 0 || name.rfind("PUT_MEMWR32_SHORT", 0) == 0) {
            // 0x40 + 4 x (I/O read, I/O write, memory read, memory write) + the size code.
            const int group = name[4] == 'I' ? (name[6] == 'R' ? 0 : 1) : (name[7] == 'R' ? 2 : 3);
            // A name with none of the three size words is the 4-byte form. PUT_IOWR_SHORT (1Byte)
            // is group 1 with size 0, so its code is 0x40 + 4 = 0x44.
            const int size = name.find("1Byte") != std::string::npos   ? 0
                             : name.find("2Byte") != std::string::npos ? 1
                             : name.find("Rsv") != std::string::npos   ? 2
                                                                       : 3;
            EXPECT_EQ(row.value, 0x40 + 4 * group + size) << name;
            ++shortRows;
        } else {
            ASSERT_EQ(opcodes.count(name), 1u) << name;
            EXPECT_EQ(row.value, opcodes.at(name)) << name;
        }
    }
    // Four groups of four sizes; with the 16 named op-codes above they account for all 32 rows
    // between the first and the last.
    EXPECT_EQ(shortRows, 16);
    // Cycle types of the channels, and the response codes.
    const std::map<std::string, int> cycles = {
        {"Mem Read 32", 0x00}, {"Mem Write 32", 0x01}, {"Mem Read 64", 0x02}, {"Mem Write 64", 0x03},
        {"Message", 0x10}, {"Msg with Data", 0x11}, {"OOB (SMBus)", 0x21}, {"S.Completion", 0x06},
        {"S.C+Data(M)", 0x09}, {"S.C+Data(F)", 0x0B}, {"S.C+Data(L)", 0x0D}, {"S.C+Data(O)", 0x0F},
        {"U.C (Last)", 0x0C}, {"U.C (Only)", 0x0E}, {"Flash Read", 0x00}, {"Flash Write", 0x01},
        {"Flash Erase", 0x02}};
    // Looked up by name, because codes repeat between channels: Mem Read 32 and Flash Read are
    // both 0x00.
    for (int i = 0; i < kOpCodeTypeCount; ++i)
        for (int k = 0; k < CycleCount(OpCodeType(i)); ++k) {
            const CycleEntry &entry = OpCodeType(i).cycles[k];
            ASSERT_EQ(cycles.count(entry.name), 1u) << entry.name;
            EXPECT_EQ(entry.value, cycles.at(entry.name)) << entry.name;
            EXPECT_EQ(entry.mask, 0xFF);
        }
    const std::map<std::string, int> responses = {{"ACCEPT", 0x08}, {"DEFER", 0x01}, {"NON_FATAL_ERROR", 0x02},
                                                  {"FATAL_ERROR", 0x03}, {"NO_RESPONSE", 0xFF}};
    // The first and the last row are left out again. Names carry a suffix for the data form, such
    // as "ACCEPT (x1 Data)", so only the part before the first space is looked up.
    for (int i = 1; i < 11; ++i) {
        std::string name = ResponseType(i).name;
        name = name.substr(0, name.find(' '));
        ASSERT_EQ(responses.count(name), 1u) << name;
        EXPECT_EQ(ResponseType(i).value, responses.at(name));
    }
    EXPECT_EQ(CommandCycleText(OpCodeType(7), OpCodeType(7).cycles[0]), "OOB (SMBus) (21h)");
    // These compare addresses, not contents: the rows must share one list, so that a change to the
    // list reaches all of them.
    EXPECT_EQ(ResponseType(2).cycles, OpCodeType(9).cycles);
    EXPECT_EQ(OpCodeType(22).fields, OpCodeType(23).fields);
    EXPECT_EQ(OpCodeType(30).fields, OpCodeType(31).fields);

    // The Index and Data pair is repeated four times between Count and CRC, which makes ten fields
    // of one byte and therefore ten pieces.
    QStringList walk;
    for (const FieldDesc *field : WalkFields(OpCodeType(5).fields))
        walk << field->name;
    EXPECT_EQ(walk.join(','), "Count,Index,Data,Index,Data,Index,Data,Index,Data,CRC");
    EXPECT_EQ(PiecesOf(OpCodeType(5).fields).size(), 10u);
    // Mem Write 32 splits into cycle type, tag, two length pieces, four address bytes, eight data
    // bytes and CRC: 1 + 1 + 2 + 4 + 8 + 1 = 17.
    EXPECT_EQ(PiecesOf(FieldListOf(OpCodeType(1), 1)).size(), 17u);
}

TEST(ESPITrigger, EditorPiecesLabelsPatternsAndEnables)
{
    ClauseTrigRecord r = ZeroRecord();
    eSPI_Trigger d(&r, 0, 16);
    eSPI_TrigObjWidget *e = Editor(d, 0);
    e->show();
    // A fresh condition.
    ASSERT_EQ(e->PieceCount(0), 1);
    // Any Command has no further fields, and its single entry is locked at XXh, as there is no
    // value to type.
    EXPECT_EQ(e->Label(0, 0)->text(), "OPCode");
    EXPECT_FALSE(e->Entry(0, 0)->isEnabled());
    EXPECT_EQ(e->Entry(0, 0)->text(), "XXh");
    ASSERT_EQ(e->PieceCount(1), 1);
    EXPECT_EQ(e->Label(1, 0)->text(), "Response");
    EXPECT_FALSE(e->Entry(1, 0)->isEnabled());
    EXPECT_EQ(e->lbDataOfsValue->text(), "0+");
    EXPECT_TRUE(e->ckDataAnyOfs->isChecked());

    // PUT_PC, Mem Write 32.
    e->cbOpCodeType->setCurrentIndex(1);
    // Choosing the cycle type lays the entries out again, so entry pointers have to be fetched
    // after this line.
    e->CycleCombo(0)->setCurrentIndex(1);
    ASSERT_EQ(e->PieceCount(0), 17);
    EXPECT_TRUE(e->CycleCombo(0)->isVisibleTo(e));
    // The cycle combo takes the place of the first entry, which still exists but is hidden, so
    // piece numbers keep counting it.
    EXPECT_FALSE(e->Entry(0, 0)->isVisibleTo(e));
    QStringList labels = Labels(e, 0);
    EXPECT_EQ(labels.mid(0, 8).join(','), "Cycle Type,Tag,Length,Length,Address,Address,Address,Address");
    // The plus sign means that the data may start at this offset or later; with a fixed offset the
    // label loses it.
    EXPECT_EQ(labels[8], "Data (D0+)");
    EXPECT_EQ(labels[15], "Data (D7+)");
    EXPECT_EQ(labels[16], "CRC");
    EXPECT_FALSE(e->Entry(0, 16)->isEnabled());
    EXPECT_EQ(e->Label(0, 8)->styleSheet(), "background-color: #ff7f27;");
    // setChecked does not emit clicked, so the slot is called by hand once both controls are set.
    // With offset 3 the first data byte is labelled D3.
    e->ckDataAnyOfs->setChecked(false);
    e->slDataOfs->setValue(3);
    e->on_ckDataAnyOfs_clicked();
    EXPECT_EQ(Labels(e, 0)[8], "Data (D3)");
    EXPECT_EQ(e->lbDataOfsValue->text(), "3");

    // Typed patterns into the entry, and shown again.
    e->Entry(0, 1)->setText("5h");        // tag
    e->Entry(0, 2)->setText("Ah");        // length, upper four bits
    e->Entry(0, 3)->setText("BCh");       // length, low byte
    e->Entry(0, 4)->setText("12h");       // address, first byte
    e->Entry(0, 8)->setText("1Xh");       // data 0
    e->Entry(0, 9)->setText("XXh");
    QTest::mouseClick(d.bnOK, Qt::LeftButton);
    std::string error;
    const Fields f = Read(r, nullptr, 0, error);
    // The tag 5h and the upper length digit Ah share header byte 1 as 0x5A. The last compared
    // header byte is the first address byte, number 3, so the header length is 4. "1Xh" becomes
    // value 0x10 with mask 0xF0, and as the second data entry is all X, the data length is 1.
    ExpectFields(f,
                 {{"c0_op", 0}, {"c0_op_mask", 0xFF}, {"c0_h0", 1}, {"c0_hm0", 0xFF}, {"c0_h1", 0x5A}, {"c0_hm1", 0xFF},
                  {"c0_h2", 0xBC}, {"c0_h3", 0x12}, {"c0_hm7", 0}, {"c0_cmd_hdr_len", 4}, {"c0_d0", 0x10},
                  {"c0_dm0", 0xF0}, {"c0_dm1", 0}, {"c0_data_len", 1}, {"c0_offset", 3}, {"c0_fixed_ofs", 1},
                  {"c0_op_type", 1}, {"c0_cmd_cycle", 1}, {"c0_resp", 0}, {"c0_resp_mask", 0}},
                 "PUT_PC Mem Write 32");
    EXPECT_EQ(error, "");
    // A second dialog on the saved record has to rebuild the same texts, with the X digits coming
    // back from the masks.
    eSPI_Trigger again(&r, 0, 16);
    eSPI_TrigObjWidget *shown = Editor(again, 0);
    EXPECT_EQ(shown->Entry(0, 8)->text(), "1Xh");
    EXPECT_EQ(shown->Entry(0, 9)->text(), "XXh");
    EXPECT_EQ(shown->Entry(0, 3)->text(), "BCh");
    EXPECT_EQ(shown->CycleCombo(0)->currentText(), "Mem Write 32 (01h)");

    // VWire: repeated data in its own colour.
    e->cbOpCodeType->setCurrentIndex(5);
    // The offset 3 from before is kept. Index and Data entries both count as data bytes, so they
    // run from D3 to D10, while Count and CRC carry no offset.
    EXPECT_EQ(Labels(e, 0).join(','),
              "Count,Index (D3),Data (D4),Index (D5),Data (D6),Index (D7),Data (D8),Index (D9),Data (D10),CRC");
    EXPECT_EQ(e->Label(0, 2)->styleSheet(), "background-color: #ffc90e;");
    EXPECT_TRUE(e->raDataCmd->isChecked());

    // A response-direction op-code: only the response data entries.
    e->cbOpCodeType->setCurrentIndex(8);   // GET_OOB
    e->cbRespType->setCurrentIndex(3);     // ACCEPT (x1 Data)
    // The direction follows the op-code without a click, since GET_OOB brings its data in the
    // response.
    EXPECT_TRUE(e->raDataResp->isChecked());
    ASSERT_EQ(e->PieceCount(1), 4);
    EXPECT_TRUE(e->Entry(1, 0)->isEnabled());
    // Switching the data to the command side locks the response data entry, but the status belongs
    // to no data direction and stays open.
    e->on_raDataCmd_clicked();
    EXPECT_FALSE(e->Entry(1, 0)->isEnabled());
    EXPECT_TRUE(e->Entry(1, 1)->isEnabled());   // status

    // RESET: no response phase to match.
    e->cbOpCodeType->setCurrentIndex(kOpCodeTypeReset);
    // A reset gets no answer from the bus, so the response type, the data offset and the response
    // entries must all be locked.
    EXPECT_FALSE(e->cbRespType->isEnabled());
    EXPECT_FALSE(e->slDataOfs->isEnabled());
    EXPECT_FALSE(e->raDataResp->isEnabled());
    for (int i = 0; i < e->PieceCount(1); ++i)
        EXPECT_FALSE(e->Entry(1, i)->isEnabled());
    // The row before keeps its response controls.
    e->cbOpCodeType->setCurrentIndex(31);
    EXPECT_TRUE(e->cbRespType->isEnabled());
    EXPECT_TRUE(e->Entry(1, 1)->isEnabled());

    // User-defined both ways; ACCEPT With Header and a flash cycle keeps two response header bytes.
    e->cbOpCodeType->setCurrentIndex(33);
    // The op-code itself and eleven header bytes, so piece 11 is header byte 10.
    ASSERT_EQ(e->PieceCount(0), 12);
    e->Entry(0, 0)->setText("9Ah");
    e->Entry(0, 11)->setText("77h");
    e->on_EditKillFocus();   // the entry left, as before a click into the response type
    e->cbRespType->setCurrentIndex(2);
    e->CycleCombo(1)->setCurrentIndex(3);   // S.Completion
    // Checked before typing, as the piece numbers below depend on this layout: cycle type, tag,
    // two length pieces, then the status.
    ASSERT_EQ(e->Label(1, 3)->text(), "Length");
    e->Entry(1, 1)->setText("3h");          // tag
    e->Entry(1, 2)->setText("Ch");          // length, upper
    e->Entry(1, 3)->setText("44h");         // length, low: beyond the two header bytes
    e->Entry(1, 4)->setText("EEh");         // status, low byte
    e->Apply();
    const eSPI_TrigObj &o = *d.ClauseStruct()->Condition(0);
    EXPECT_EQ(o.m_u8OpCode, 0x9A);
    EXPECT_EQ(o.m_u8OpCodeMask, 0xFF);
    EXPECT_EQ(o.m_CmdHeader[10], 0x77);
    // ACCEPT is compared on its low four bits only, hence the mask 0x0F.
    EXPECT_EQ(o.m_u8RespCode, 0x08);
    EXPECT_EQ(o.m_u8RespCodeMask, 0x0F);
    EXPECT_EQ(o.m_RespHeader[0], 0x06);
    // The tag 3h and the upper length digit Ch share this byte. The low length byte 44h would need
    // a third header byte, which the condition does not have.
    EXPECT_EQ(o.m_RespHeader[1], 0x3C);
    EXPECT_EQ(o.m_RespHeaderMask[1], 0xFF);
    // Only the low status byte was typed, so the mask leaves the upper byte uncompared.
    EXPECT_EQ(o.m_u16Status, 0xEE);
    EXPECT_EQ(o.m_u16StatusMask, 0xFF);
    // Builds the entries again from the condition. The low length byte had no place to be stored,
    // so its entry returns to XXh.
    e->Update(true);
    EXPECT_EQ(e->Entry(1, 3)->text(), "XXh");
    jxtest::SaveWidgetGrab(*e, "espi_trigobjwidget");
}

TEST(ESPITrigger, DialogDefaultsTitleOkAndCancel)
{
    // A zeroed record counts as not set up, so the dialog opens with the defaults instead of the
    // record's zeros.
    ClauseTrigRecord r = ZeroRecord();
    {
        eSPI_Trigger d(&r, 0, 16);
        // In signal order, so SCLK is expected on channel 1 and CS# on channel 0.
        const int expected[7] = {1, 0, 2, 3, 4, 5, 6};
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ(d.ChannelBox(s)->value(), expected[s]);
        EXPECT_EQ(d.slTCLQV->value(), 3);
        EXPECT_EQ(d.gbTCLQV->title(), "tCLQV  15ns");
        EXPECT_EQ(d.cbCRCMode->currentIndex(), 0);
        d.ckOPCodeErr->setChecked(true);
        d.cbIOMode->setCurrentIndex(1);
        d.ChannelBox(kAlert)->setValue(9);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        jxtest::SaveWidgetGrab(d, "espi_trigger");
    }
    std::string error;
    ExpectFields(Read(r, nullptr, 0, error),
                 {{"version", 100}, {"flags", 1}, {"sclk", 1}, {"cs", 0}, {"alert", 9}, {"io_mode", 1}, {"crc_bit", 1},
                  {"err_opcode", 1}, {"tclqv", 15}, {"code1", 3}, {"fixed", 0x10}, {"timing_rate", 200000000}},
                 "defaults through OK");
    // Zeros are cut from the decimals alone: 10 keeps its own zero and 0 does not become an empty
    // number.
    EXPECT_EQ(eSPI_Trigger::TclqvTitle(2), "tCLQV  10ns");
    EXPECT_EQ(eSPI_Trigger::TclqvTitle(0), "tCLQV  0ns");

    // A stored 17 ns shows on step 3; OK stores 15.
    kit::RecordView(r).SetI32(kTclqvOffset, 17);
    {
        // 17 / 5 is cut to step 3, and the title follows the slider, not the stored value.
        eSPI_Trigger d(&r, 0, 16);
        EXPECT_EQ(d.slTCLQV->value(), 3);
        EXPECT_EQ(d.gbTCLQV->title(), "tCLQV  15ns");
        EXPECT_EQ(d.ChannelBox(kAlert)->value(), 9);
        d.cbCRCMode->setCurrentIndex(1);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
    }
    ExpectFields(Read(r, nullptr, 0, error), {{"tclqv", 15}, {"crc_bit", 0}}, "17 ns through OK");

    // Cancel after changes leaves the record byte for byte.
    const ClauseTrigRecord before = r;
    {
        eSPI_Trigger d(&r, 0, 16);
        // Changes a delay, an error option and a packet condition, so that the plain settings and
        // the clause part are both covered by the comparison below.
        d.slTCLQV->setValue(20);
        d.ckCRCErr->setChecked(true);
        Editor(d, 0)->cbOpCodeType->setCurrentIndex(4);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(FirstDifference(before, r), "");

    // Channel count 0: every box shows 0, the record keeps its channels until OK.
    {
        // The boxes cannot go above 0 without channels, although the record holds 9 for Alert. The
        // dialog is destroyed without OK, so the record must still hold that 9.
        eSPI_Trigger d(&r, 0, 0);
        EXPECT_EQ(d.ChannelBox(kAlert)->value(), 0);
        EXPECT_EQ(d.ChannelBox(kSclk)->value(), 0);
    }
    // Alert is signal 6, and 6 x 4 bytes puts it 24 bytes after the first channel.
    EXPECT_EQ(kit::RecordView(r).I32(kChannelOffset + 24), 9);
}

TEST(ESPITrigger, SinglePacketDialogFromASettingsPage)
{
    // The page with no packet stored yet.
    uint8_t entry[55] = {};
    // The dialog works with two pieces of page data: the 55-byte entry and this area, which holds
    // the selected list rows.
    uint8_t area[128] = {};
    {
        eSPI_SingleTrigDlg d(entry, area);
        eSPI_TrigObjWidget *e = d.Condition()->EditorWidget();
        EXPECT_EQ(e->cbOpCodeType->currentText(), "Any Command (XXh)");
        EXPECT_EQ(e->cbRespType->currentText(), "Any Response (XXh)");
        EXPECT_TRUE(e->ckDataAnyOfs->isChecked());
        EXPECT_EQ(e->slDataOfs->value(), 0);
        EXPECT_EQ(d.windowTitle(), "eSPI Trigger Settings");
        // The short write has no cycle type, so the entries begin with the two address bytes,
        // followed by the data byte.
        e->cbOpCodeType->setCurrentIndex(20);   // PUT_IOWR_SHORT (1Byte)
        e->Entry(0, 0)->setText("12h");
        e->Entry(0, 1)->setText("34h");
        e->Entry(0, 2)->setText("A5h");
        e->on_EditKillFocus();
        e->cbRespType->setCurrentIndex(1);
        e->Entry(1, 0)->setText("0Fh");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        // The dialog does not write into the caller's arrays; the page copies both results itself
        // after OK.
        std::memcpy(entry, d.Entry().data(), 55);
        std::memcpy(area, d.Area().data(), 128);
        jxtest::SaveWidgetGrab(d, "espi_singletrigdlg");
    }
    // The area keeps the row numbers of the lists, op-code type at byte 12 and response type at
    // byte 20, not the codes sent on the bus.
    EXPECT_EQ(area[12], 20);
    EXPECT_EQ(area[20], 1);
    EXPECT_EQ(area[119], 1);
    // The entry keeps the codes: op-code 0x44 with its mask in bytes 1 and 2, the response code in
    // byte 3, the header from byte 6 and the data from byte 39. Two address bytes give the header
    // length 2 in byte 5.
    EXPECT_EQ(entry[1], 0x44);
    EXPECT_EQ(entry[2], 0xFF);
    EXPECT_EQ(entry[3], 0x08);
    EXPECT_EQ(entry[6], 0x12);
    EXPECT_EQ(entry[7], 0x34);
    EXPECT_EQ(entry[39], 0xA5);
    EXPECT_EQ(entry[32], 0x0F);
    EXPECT_EQ(entry[5], 2);
    EXPECT_EQ(entry[38], 1);   // command data, Any Ofs, one byte
    EXPECT_EQ(eSPI_OpCodeTypeText(area[12]), "PUT_IOWR_SHORT (1Byte) (44h)");

    // Opened again with the stored packet: OK without changes gives the same entry; the bits no
    // field owns come back 0.
    uint8_t stored[55];
    // The copy is taken before stray bits are set in the entry, so it is the expected result. Here
    // those bits are dropped, whereas encoding a whole record keeps them.
    std::memcpy(stored, entry, 55);
    entry[0] |= 0x0F;
    entry[37] |= 0xF0;
    {
        eSPI_SingleTrigDlg d(entry, area);
        EXPECT_EQ(d.Condition()->EditorWidget()->Entry(0, 2)->text(), "A5h");
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        EXPECT_EQ(std::memcmp(d.Entry().data(), stored, 55), 0);
        EXPECT_EQ(std::memcmp(d.Area().data(), area, 128), 0);
    }
    // Default, then OK: nothing compared.
    {
        eSPI_SingleTrigDlg d(entry, area);
        QTest::mouseClick(d.bnDefault, Qt::LeftButton);
        QTest::mouseClick(d.bnOK, Qt::LeftButton);
        // Bytes 2 and 4 are the masks of the op-code and the response code; with both at 0 any
        // packet fits. The row numbers return to the first row, any command and any response.
        EXPECT_EQ(d.Entry()[2], 0);
        EXPECT_EQ(d.Entry()[4], 0);
        EXPECT_EQ(d.Area()[4] | d.Area()[12] | d.Area()[20] | d.Area()[28], 0);
    }
    // Cancel: the page keeps its values (it reads nothing back).
    {
        eSPI_SingleTrigDlg d(entry, area);
        d.Condition()->EditorWidget()->cbOpCodeType->setCurrentIndex(2);
        QTest::mouseClick(d.bnCancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}
