// The SD/SDIO/eMMC clause structure and conditions: each setting encoded into the record and
// block and read back by a Python reader written from their byte tables, in the analyser's and
// the oscilloscope program's layouts; the time-out counts (fractions kept, saturation below
// the "off" value); the tODLY bytes; decode and encode again byte for byte.
#include "core/triggers/protocol/sd/SD_ClauseStruct.h"
#include "core/triggers/protocol/sd/SD_Layout.h"
#include "core/triggers/protocol/sd/SD_TrigObj.h"
#include "core/triggers/clause/RecordField.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/clause/PatternWord.h"
#include "testing/python/TriggerBlockReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace jx::triggers;
using namespace jx::triggers::sd;

namespace sdtest {

using Fields = std::map<std::string, long long>;

// The default rate of 200 MHz gives a trigger clock period of 5000 ps, and the counts expected
// below are worked out from it. Passing another rate changes all of them.
ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000) { return jxtest::ZeroTriggerRecord(rate); }

// Returns every field the Python reader found, keyed by name. An empty map means the reader
// failed, and error then says why, so callers test for that before they look up a field.
Fields Read(const ClauseTrigRecord &record, const uint8_t *block, int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<long long>("core/triggers/protocol/sd/tests/read_sd_block.py", record, block,
                                               length, error);
}

// The structure's objects placed in the states the program names, as the dialog would.
void PlaceObjects(SD_ClauseStruct &family, const ClauseTrigRecord &r)
{
    // An object counts as unplaced (-1) until some ordinary state has its bit n set in the mask.
    // If several states name the same object, the highest-numbered one stands, because the loop
    // does not stop at the first.
    for (int n = 0; n < kEventObjectCount; ++n) {
        family.GetObject(n)->m_iState = -1;
        for (int st = 0; st < kOrdinaryStateCount; ++st)
            if (r.program.states[st].a.mask & (1u << n))
                family.GetObject(n)->m_iState = st;
    }
    // The two counter objects are not found through the masks. Each belongs to one fixed counter
    // state and is placed there only if that state carries the in-use flag.
    for (int c = 0; c < 2; ++c)
        family.GetObject(kCounterObject1 + c)->m_iState =
            (r.program.counterStates[c].flags & cst::kInUse) ? kCounterState1 + c : -1;
}

using jxtest::SameBytes;

} // namespace sdtest

using namespace sdtest;

// Every case takes the same path: decode an empty record, apply the defaults and then the case's
// own settings, encode, build the block, let the reader take both apart, then decode and encode
// once more and compare the records.
TEST(SDTriggerRecord, EncodingsReadBackFromRecordAndBlock)
{
    // A case sets only what differs from the common starting values in the loop, and expected
    // names only the fields that case is about; the other fields the reader returns go unchecked
    // there.
    const struct
    {
        const char *name;
        bool scope;
        std::function<void(SD_ClauseStruct &)> set;
        Fields expected;
    } cases[] = {
        {"error-check defaults: every time-out off", false, [](SD_ClauseStruct &) {},
         {{"w498_count", 0x0FFFFFFF}, {"w502_count", 0x0FFFFFFF}, {"w506_count", 0x0FFFFFFF}, {"w498_b31", 0},
          {"w520", 0x40000000}, {"w578", 0xFFFF0000}, {"w584", 0xFFFF0000}, {"b592", 0x02}, {"zero562", 1},
          {"wr0", 17}, {"wr1", 18}, {"wr2", 24}, {"wr3", 25}, {"rd0", 17}, {"busysel3", 25},
          {"length_code", 32}, {"width_code", 1}, {"width", 1}, {"emmc", 0}, {"w494_b31", 0},
          {"version", 100}, {"flags", 1}, {"crcs_to_x1000", 5000}, {"crcs_to_unit", 2}}},
        {"5 ms data time-out at 200 MHz", false, [](SD_ClauseStruct &f) { f.fChkData2Data = 1; },
         {{"w506_count", 0x000F4240}, {"w506_b31", 1}, {"data_to_x1000", 5000}}},
        {"2.5 us keeps its fraction", false, [](SD_ClauseStruct &f) {
             // 2.5 us is 2,500,000 ps, and at 5000 ps a clock that makes 500. Cutting the value to
             // whole microseconds first would give 400. The record also keeps the typed value in
             // thousandths, here 2500.
             f.fChkData2Crcs = 1;
             f.dCRCStatusTimeout = 2.5;
             f.iCRCStatusTimeoutUnit = 1;
         },
         {{"w498_count", 500}, {"w498_b31", 1}, {"crcs_to_x1000", 2500}, {"crcs_to_unit", 1}}},
        {"20 s saturates below off", false, [](SD_ClauseStruct &f) {
             // 20 s would be 4,000,000,000 clocks, more than the 28-bit field holds. The count
             // stops at 0x0FFFFFFE because 0x0FFFFFFF already means the time-out is off.
             f.fChkCrcs2Data = 1;
             f.dBusyTimeout = 20.0;
             f.iBusyTimeoutUnit = 3;
         },
         {{"w502_count", 0x0FFFFFFE}, {"w502_b31", 1}, {"w502_b30", 0}, {"busy_to_x1000", 20000},
          {"busy_to_unit", 3}}},
        {"busy after a command", false, [](SD_ClauseStruct &f) {
             // Busy after a command uses the same count as the busy time-out after data, w502. Bit
             // 30 marks this use and bit 31 the other. Unit 0 is ns, so 100 ns gives 20 clocks.
             f.fChkCmdBusy = 1;
             f.dCBusyTimeout = 100.0;
             f.iCBusyTimeoutUnit = 0;
         },
         {{"w502_count", 20}, {"w502_b30", 1}, {"w502_b31", 0}, {"cbusy_to_x1000", 100000}}},
        {"tODLY -1200 / +12000 ps", false, [](SD_ClauseStruct &f) {
             // The low digit holds whole periods rounded down, modulo 8, and the high digit the
             // eighths left over. -1200 ps is -1 period (7) plus 3800 ps, or 6 eighths: 0x67.
             // 12000 ps is 2 periods plus 2000 ps, or 3 eighths: 0x32.
             f.iHostODLY = -1200;
             f.iDeviceODLY = 12000;
         },
         {{"host_odly", 0x67}, {"dev_odly", 0x32}, {"host_ps", -1200}, {"dev_ps", 12000}}},
        {"tODLY -5000 ps", false, [](SD_ClauseStruct &f) { f.iHostODLY = -5000; }, {{"host_odly", 0x07}}},
        {"32-byte blocks, 4 lines, DDR, eMMC, command only", false, [](SD_ClauseStruct &f) {
             // The length code counts units of 16 bytes, so 32 bytes give 2 and the usual 512 give
             // 32. The width code is 1 for both one and four lines, so the separate width field
             // has to tell those two apart.
             f.iDataLength = 32;
             f.iDataWidth = 4;
             f.fDataDDR = 1;
             f.fProtocolSD = 0;
             f.fCmdResp = 0;
         },
         {{"length_code", 2}, {"width_code", 1}, {"width", 4}, {"ddr", 1}, {"emmc", 1}, {"w494_b31", 1},
          {"w498_b29", 0}}},
        {"8 lines", false, [](SD_ClauseStruct &f) { f.iDataWidth = 8; }, {{"width_code", 2}, {"width", 8}}},
        {"width 0: one line, DAT1-DAT7 on DAT0", false, [](SD_ClauseStruct &f) {
             // With width 0 the channel of DAT0 is written for all the data lines. The 12 given to
             // DAT3 here must therefore read back as 5.
             f.iDataWidth = 0;
             f.SetSignalChannel(kSdDat0, 5);
             f.SetSignalChannel(kSdDat0 + 3, 12);
         },
         {{"width", 1}, {"width_code", 1}, {"ch2", 5}, {"ch5", 5}, {"ch9", 5}, {"b_ch9", 5}}},
        {"CMD gap 3 ms on", false, [](SD_ClauseStruct &f) {
             // The CMD gap numbers its units differently from the time-outs: 3 stands for ms here
             // and for s there.
             f.fLongIdle = 1;
             f.dLongIdle = 3.0;
             f.iLongIdleUnit = 3;
         },
         {{"w494_b30", 1}, {"w494_count", 600}, {"long_idle_x1000", 3000}, {"long_idle_unit", 3}}},
        {"CRC checks", false, [](SD_ClauseStruct &f) {
             f.fTrigCRC7Err = 1;
             f.fTrigCRC16Err = 1;
             f.fAuxCRCOff = 1;
             f.fByPassCmd13 = 1;
         },
         {{"b510", 0x43}, {"bypass13", 1}}},
        {"channels, AUX, a CMD 17 condition", false, [](SD_ClauseStruct &f) {
             f.SetSignalChannel(kSdClk, 0);
             f.SetSignalChannel(kSdCmd, 1);
             f.SetSignalChannel(kSdAux, 10);
             f.fUsedAUX = 1;
             SD_TrigObj *c = f.Condition(0);
             c->SetUsedAUX(true);
             // SetField takes the first frame bit, the number of bits, the value and the mask.
             // Start bit 0, direction bit 1 and the six-bit index 17 (010001) join to 01010001,
             // the 0x51 expected below.
             c->SetField(0, 1, 0, 1);
             c->SetField(1, 1, 1, 1);
             c->SetField(2, 6, 17, 0x3F);
             c->RecountMaskBytes();
             c->fCommand = 1;
             c->fProtocolSD = 1;
             c->iListIndex = 17;
             c->fData0Care = 1;
             c->fData0High = 1;
         },
         {{"c0_v0", 0x51}, {"c0_m0", 0xFF}, {"c0_mask_bytes", 1}, {"c0_auxbit", 1}, {"c0_dat0_care", 1},
          {"c0_dat0_high", 1}, {"c0_list", 17}, {"c0_kind", 0x11}, {"aux", 1}, {"ch21", 10}, {"slot21", 10},
          {"b_ch21", 10}, {"b_ch1", 1}}},
        {"scope layout: the same settings two bytes earlier", true, [](SD_ClauseStruct &f) {
             // Field names are the same for both layouts, so the expected values can be compared
             // directly. Two results differ from the analyser's: command only also sets bit 29 of
             // w498, and the condition's AUX bit stays 0 although AUX is in use.
             f.fChkData2Data = 1;
             f.fChkData2Crcs = 1;
             f.dCRCStatusTimeout = 2.5;
             f.iCRCStatusTimeoutUnit = 1;
             f.iHostODLY = -1200;
             f.fCmdResp = 0;
             f.fUsedAUX = 1;
             SD_TrigObj *c = f.Condition(0);
             c->SetUsedAUX(true);
             c->SetField(2, 6, 17, 0x3F);
             c->RecountMaskBytes();
         },
         {{"length", 528}, {"w506_count", 0x000F4240}, {"w498_count", 500}, {"w498_b29", 1}, {"w494_b31", 1},
          {"host_odly", 0x67}, {"w520", 0x40000000}, {"w578", 0xFFFF0000}, {"w584", 0xFFFF0000},
          {"b592", 0x02}, {"c0_v0", 0x11}, {"c0_auxbit", 0}, {"c0_mask_bytes", 1}, {"wr0", 17}}},
        {"scope layout: 20 s clamps at 10^10 ps", true, [](SD_ClauseStruct &f) {
             // The scope layout limits the time itself before dividing: 20 s is cut to 10^10 ps,
             // and 10^10 / 5000 gives 2,000,000. The analyser layout lets the same time run up to
             // the 28-bit limit.
             f.fChkData2Data = 1;
             f.dDataTimeout = 20.0;
             f.iDataTimeoutUnit = 3;
         },
         {{"w506_count", 2000000}}},
    };
    for (const auto &c : cases) {
        const SdRecordLayout &layout = c.scope ? ScopeSdLayout() : AnalyserSdLayout();
        ClauseTrigRecord r = ZeroRecord();
        SD_ClauseStruct family(&r, layout, false);
        // EncodeProtocol(false) reads the record into the members and EncodeProtocol(true) writes
        // them back. Decoding comes first because it would overwrite any settings made before it.
        family.EncodeProtocol(false);
        family.SetErrChkDefaults();
        family.iDataLength = 512;
        family.iDataWidth = 1;
        family.fProtocolSD = 1;
        family.fCmdResp = 1;
        // Runs after the defaults, so that a case's own values are the ones that stand.
        c.set(family);
        // The conditions carry the bus settings, as the dialog hands them on.
        for (int k = 0; k < kEventObjectCount; ++k) {
            family.Condition(k)->fProtocolSD = family.fProtocolSD;
            family.Condition(k)->fCmdResp = family.fCmdResp;
            // This replaces whatever the case gave the condition itself, so a case that wants AUX
            // in a condition also has to set fUsedAUX on the family.
            family.Condition(k)->SetUsedAUX(family.fUsedAUX);
        }
        family.SetVersion(kClauseLayoutVersionEncoded);
        family.EncodeProtocol(true);
        // The block is built from the encoded record, not from the family's members, so it must
        // follow the encode above.
        auto block = kit::BuildFwBlock(SdFamily(layout), family.m_Record, false);
        std::string error;
        const Fields f = Read(family.m_Record, block.get(), layout.blockSize, error);
        // Stops here if the reader failed, since every at() below would throw on an empty map.
        ASSERT_FALSE(f.empty()) << c.name << ": " << error;
        // at() throws for a name the reader does not return, so a misspelt field cannot pass as a
        // zero.
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(f.at(key), value) << c.name << ": " << key;
        EXPECT_EQ(f.at("length"), layout.blockSize) << c.name;
        EXPECT_EQ(f.at("header_zero"), 1) << c.name;
        EXPECT_EQ(f.at("program_packed"), 1) << c.name;
        EXPECT_EQ(f.at("params_copied"), 1) << c.name;
        EXPECT_EQ(f.at("conditions_copied"), 1) << c.name;
        // The channel list has 40 entries in both layouts, however few signals the case assigns.
        EXPECT_EQ(kit::TrigChannelList(SdFamily(layout), family.m_Record).size(), 40) << c.name;

        // Decoded and encoded again: byte for byte.
        SD_ClauseStruct again(&family.m_Record, layout, false);
        again.EncodeProtocol(false);
        // The states are taken from the program just written and must be in place before the
        // second encode, so that it works from the same placement.
        PlaceObjects(again, family.m_Record);
        again.EncodeProtocol(true);
        std::string where;
        EXPECT_TRUE(SameBytes(family.m_Record, again.m_Record, where)) << c.name << ": " << where;
        // Equal bytes alone would not show that the members were decoded properly, so a few are
        // compared directly. The time-out can be compared exactly because 2.5 is stored as 2500
        // thousandths.
        EXPECT_EQ(again.iDataLength, family.iDataLength) << c.name;
        EXPECT_EQ(again.fCmdResp, family.fCmdResp) << c.name;
        EXPECT_EQ(again.fProtocolSD, family.fProtocolSD) << c.name;
        EXPECT_EQ(again.dCRCStatusTimeout, family.dCRCStatusTimeout) << c.name;
    }
}

TEST(SDTriggerRecord, CountsAndOdlyCodes)
{
    const double period = SdPeriodPs(200000000);
    EXPECT_EQ(period, 5000.0);
    // The clamp is in ps. The two values near 1.342 s lie on either side of the 28-bit limit:
    // 1.3421772 s is 268,435,440 clocks and is kept, while 1.3421773 s would be 268,435,460 and
    // saturates at 268,435,454. Negative times count as 0.
    const struct
    {
        double value;
        int unit;
        double clamp;
        uint32_t count;
    } timeouts[] = {
        {5.0, 2, 1e13, 1000000}, {2.5, 1, 1e13, 500}, {0.5, 2, 1e13, 100000}, {20.0, 3, 1e13, 0x0FFFFFFE},
        {1.3421773e6, 1, 1e13, 0x0FFFFFFE}, {1.3421772e6, 1, 1e13, 268435440}, {-3.0, 2, 1e13, 0}, {0.0, 0, 1e13, 0}, {20.0, 3, 1e10, 2000000},
    };
    for (const auto &t : timeouts)
        EXPECT_EQ(SdTimeoutCount(t.value, t.unit, period, t.clamp), t.count) << t.value << " unit " << t.unit;
    // The CMD gap counts its time in ns over the period in ps, and saturates the same way.
    EXPECT_EQ(SdLongIdleCount(3.0, 3, period, 1e13), 600u);
    // 4000 s is 4 x 10^12 ns, which over 5000 gives 800,000,000, well past the limit.
    EXPECT_EQ(SdLongIdleCount(4000.0, 4, period, 1e13), 0x0FFFFFFEu);
    // 2.5 us is 2500 ns, and 2500 / 5000 is cut down to 0, not rounded up.
    EXPECT_EQ(SdLongIdleCount(2.5, 2, period, 1e13), 0u);
    // Bits 3 and 7 of the previous byte survive and the rest is replaced. 4999 ps is 0 periods and
    // 7 eighths, 0x70, and the 0x88 kept from 0xFF makes it 0xF8.
    const struct
    {
        int32_t ps;
        uint8_t previous, code;
    } odly[] = {{-1200, 0, 0x67}, {12000, 0, 0x32}, {-5000, 0, 0x07}, {0, 0x88, 0x88}, {4999, 0xFF, 0xF8}};
    for (const auto &o : odly)
        EXPECT_EQ(SdOdlyByte(o.ps, period, o.previous), o.code) << o.ps;
    // A 10 GHz capture runs the trigger clock at 333 MHz.
    EXPECT_NEAR(SdPeriodPs(10000000000ull), 1e12 / 333000000.0, 1e-6);
}

TEST(SDTriggerRecord, DecodingEdges)
{
    ClauseTrigRecord r = ZeroRecord();
    SD_ClauseStruct family(&r, AnalyserSdLayout(), false);
    family.EncodeProtocol(false);
    EXPECT_EQ(family.iDataLength, 512); // a length field of 0
    EXPECT_EQ(family.fSettingsValid, 0);
    family.SetErrChkDefaults();
    family.fErrChkStored = 1;
    // 300 does not fit in a byte, so after decoding it comes back as 44.
    family.SetSignalChannel(kSdCmd, 300);
    family.SetSignalChannel(22, 7);     // outside the signals: ignored
    EXPECT_EQ(family.GetSignalChannel(22), -1);
    EXPECT_EQ(family.GetSignalChannel(-1), -1);
    // Only condition 3 is marked as set, so that the decode below can show the mark returns to
    // that condition and not to its neighbour.
    family.Condition(3)->m_fValueSet = true;
    family.Condition(3)->m_iState = 0;
    family.EncodeProtocol(true);
    EXPECT_EQ(family.m_Record.captureFlags & 0x11u, 0x11u);

    SD_ClauseStruct decoded(&family.m_Record, AnalyserSdLayout(), false);
    decoded.EncodeProtocol(false);
    EXPECT_EQ(decoded.fSettingsValid, 1);
    EXPECT_EQ(decoded.fErrChkStored, 1);
    EXPECT_EQ(decoded.GetSignalChannel(kSdCmd), 300 & 0xFF); // the byte copy wins
    EXPECT_TRUE(decoded.Condition(3)->m_fValueSet);
    EXPECT_FALSE(decoded.Condition(2)->m_fValueSet);

    ClauseTrigRecord marked = family.m_Record;
    // A nonzero byte here makes the decoder treat the settings as not present, although the rest
    // of the record is the valid one encoded above.
    RecordBytes(marked)[222] = 1;
    SD_ClauseStruct notPresent(&marked);
    notPresent.EncodeProtocol(false);
    EXPECT_EQ(notPresent.fSettingsValid, 0);

    // A mask-byte count beyond the frame is cut to its 17 bytes.
    ClauseTrigRecord wide = family.m_Record;
    RecordBytes(wide)[596 + 1] = 0x1F;
    SD_TrigObj c(0, 0);
    // A condition can be decoded on its own, straight from a record, without the clause structure
    // around it.
    c.Encode(false, &wide);
    EXPECT_EQ(c.iMaskBytes, kSdFrameBytes);
}

TEST(SDTriggerRecord, FramePatternsInFrameBitOrder)
{
    // "10X1b" in a 4-bit field: value 0x9, mask 0xD; placed at frame bits 8-11.
    uint32_t value = 0, mask = 0;
    // The X clears its bit in both value and mask: 10X1 becomes value 1001 and mask 1101.
    ReadPattern(QStringLiteral("10X1b"), 4, value, mask);
    EXPECT_EQ(value, 0x9u);
    EXPECT_EQ(mask, 0xDu);
    SD_TrigObj c(0, 0);
    c.SetField(8, 4, value, mask);
    // Frame bit 0 is the top bit of byte 0, so bits 8-11 are the upper half of byte 1 and 0x9
    // lands there as 0x90.
    EXPECT_EQ(c.abValue[1], 0x90);
    EXPECT_EQ(c.abMask[1], 0xD0);
    c.RecountMaskBytes();
    // The count runs from the start of the frame to the last byte with a mask bit, so byte 0 is
    // included although nothing in it is compared.
    EXPECT_EQ(c.iMaskBytes, 2);
    uint32_t v = 0, m = 0;
    c.GetField(8, 4, v, m);
    EXPECT_EQ(v, 0x9u);
    EXPECT_EQ(m, 0xDu);
    // The last bit of a 136-bit frame, and a field cut at the frame's end.
    c.SetField(135, 4, 0xF, 0xF);
    // Bit 135 is the lowest bit of byte 16. The other three bits of the field would fall past the
    // frame and are dropped.
    EXPECT_EQ(c.abValue[16], 0x01);
    EXPECT_EQ(c.abMask[16], 0x01);
    c.RecountMaskBytes();
    EXPECT_EQ(c.iMaskBytes, 17);
}
