// The MIPI SPMI module over a real session: its blocks (read back by a Python reader), the
// sequence reader on capture words written by an independent generator, statistics, filter
// and the detail texts.
#include "apps/mixscope/protocol/modules/common/testing/GeneratorLines.h"
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/spmi/SPMIModule.h"
#include "apps/mixscope/protocol/modules/spmi/cPASPMI_FWData.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilter.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIFilterWidget.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIParam.h"
#include "apps/mixscope/protocol/modules/spmi/cSPMIStat.h"
#include "apps/mixscope/protocol/modules/spmi/tests/SPMIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>
#include <QStandardItemModel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace spmimoduletest {

namespace B = PAParamBlock;
namespace P = SPMIParamBlock;
namespace F = SPMIFilterBlock;
using spmitest::Arbitration;
using spmitest::BusWords;

// A missing value and an empty text both print as a dash, so an expected row does not tell them
// apart.
std::string textOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    const QString t = v.toString();
    return t.isEmpty() ? "-" : t.toStdString();
}

std::string dataOf(const QVariant &v)
{
    // The cell has a six-byte head before the data. Bytes 1 to 4 are printed as address, command
    // and two register bytes; bytes 0 and 5 are left out. A write of A5 to register 05 of slave 3
    // prints as K03450005:A5.
    const QByteArray b = v.toByteArray();
    if (!v.isValid() || b.size() < 6)
        return "-";
    return "K" + b.mid(1, 4).toHex().toUpper().toStdString() + ":" + b.mid(6).toHex().toUpper().toStdString();
}

// arbitration|command|address|register|byte count|data|error|status
std::string rowOf(const PAReportRecord &r)
{
    // The error cell is printed as it is, so a record without an error leaves the field empty
    // where the other cells show a dash. The status is the flag byte in decimal: the capture tests
    // below expect 4 for a good record, 0 for one with an error and 132 (128 + 4) for a good one
    // with the trigger mark.
    return textOf(r.m_cells[0]) + "|" + textOf(r.m_cells[1]) + "|" + textOf(r.m_cells[2]) + "|"
           + textOf(r.m_cells[3]) + "|" + textOf(r.m_cells[4]) + "|" + dataOf(r.m_cells[5]) + "|"
           + r.m_cells[6].toString().toStdString() + "|" + std::to_string(int(r.m_u8Flags));
}

struct SPMISession : patest::ModuleSessionFixture<P::kProtocolId, &SPMIModuleOps, cSPMIParam, cSPMIFilter, cPASPMI_FWData>
{
    void decode(const uint8_t *data, int64_t length) { decodeCapture(data, length); }
    void decode(const BusWords &w) { decodeCapture(w.Data(), w.Length()); }
    std::vector<std::string> rows() { return rowsBy(rowOf); }
    // The cast is not checked at run time, so the session must hold a cSPMIStat.
    cSPMIStat &stat() { return *static_cast<cSPMIStat *>(session.m_pStat.get()); }
    const PAStatList &tree() { return *stat().Tree(); }
    // The name must match exactly. An unknown name, or a parent without a child list, gives null,
    // and the callers dereference the result directly.
    const PAStatItem *child(const PAStatItem &parent, const char *name)
    {
        if (!parent.children)
            return nullptr;
        for (const PAStatItem &i : *parent.children)
            if (std::string(i.szName) == name)
                return &i;
        return nullptr;
    }
};

using patest::FwResult;
FwResult fwConfig(PAProtocolSession &s, uint32_t mode) { return patest::FirmwareConfig(s, mode, P::kFwSize); }

// The value is a priority bit and not a number: 1 is MPL0, 2 is MPL1, 4 is MPL2 and 8 is MPL3.
const Arbitration kMpl0{Arbitration::Master, 1};

// ---- Entry, blocks ---------------------------------------------------------------------------

TEST_F(SPMISession, EntryColumnsAndRecordTypeNames)
{
    const PAColumnTable *t = session.m_pColumns.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Count(), 9);
    // The nine columns have the indices 0 to 8, so the leading 9 is not one of them.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(session.GetRecordTypeName(0), QStringLiteral("Extended Register Write"));
    // Valid record types run from 0 to 18. The checks on 19 and -1 below cover both sides of that
    // range and expect an empty name.
    EXPECT_EQ(session.GetRecordTypeName(8), QStringLiteral("Reserved"));
    EXPECT_EQ(session.GetRecordTypeName(18), QStringLiteral("Register 0 Write"));
    EXPECT_EQ(session.GetRecordTypeName(19), QString());
    EXPECT_EQ(session.GetRecordTypeName(-1), QString());
    EXPECT_EQ(PAFindProtocolEntry(P::kProtocolId) >= 0, true);
}

TEST_F(SPMISession, BlocksReadByPythonAtTheirOffsets)
{
    B::Put<int32_t>(block(), P::kSclkChannel, 3);
    B::Put<int32_t>(block(), P::kSdataChannel, 7);
    block()[P::kArbitrationOff] = 1;
    // The buffer starts out as 0xEE so that a byte GetHwConfig fails to write shows up: the reader
    // script's hw_other_nonzero is expected to be 0.
    std::vector<uint8_t> hw(P::kHwRecordSize, 0xEE);
    char tag[32] = {};
    EXPECT_EQ(session.GetHwConfig(hw.data(), int(hw.size()), tag, 0), 1);
    EXPECT_STREQ(tag, "MIPI SPMI");
    uint8_t *f = filter().Block();
    f[F::kActive] = 1;
    f[F::kMode] = 1;
    // Condition 0 tests command, register and error, and condition 1 tests the address alone, with
    // -1 for any command and any error. The fields are parallel arrays: entry 1 lies 4 bytes
    // further for the int32 fields and 1 byte further for the address and its mask.
    B::Put<int32_t>(f, F::kCount, 2);
    B::Put<int32_t>(f, F::kCommand, 21);
    B::Put<int32_t>(f, F::kCommand + 4, -1);
    f[F::kAddress + 1] = 0x13;
    f[F::kAddressMask + 1] = 0x0F;
    B::Put<uint16_t>(f, F::kRegister, 0x1004);
    B::Put<uint16_t>(f, F::kRegisterMask, 0xF00F);
    B::Put<int32_t>(f, F::kError, 6);
    B::Put<int32_t>(f, F::kError + 4, -1);
    // The parameter file comes from an untouched object, so the script sees the defaults (channels
    // 0 and 1), while the hardware record comes from the session block and carries channels 3 and
    // 7.
    cSPMIParam fresh;
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/spmi/tests/spmi_blocks.py"),
        {{QStringLiteral("spmi_param.bin"), QByteArray(reinterpret_cast<const char *>(fresh.Block()), P::kSize)},
         {QStringLiteral("spmi_hw.bin"), QByteArray(reinterpret_cast<const char *>(hw.data()), int(hw.size()))},
         {QStringLiteral("spmi_filter.bin"), QByteArray(reinterpret_cast<const char *>(f), F::kSize)}});
    ASSERT_TRUE(run.ok()) << run;
    const auto v = jxtest::NameValueLines<uint64_t>(run.out);
    // The hardware mode 0x1100 combines the default version 1 (0x100) with the arbitration flag
    // set above (0x1000). The values are compared as unsigned 64-bit numbers, so a stored int32 of
    // -1 is expected as 0xFFFFFFFF.
    const std::pair<const char *, uint64_t> want[] = {
        {"param_length", 488}, {"size", 488}, {"protocol_id", 0}, {"layout", 17}, {"threshold1", 900},
        {"threshold2", 900}, {"rate", 500000000}, {"waveform", 1}, {"channel_bits", 0}, {"mask_low", ~uint64_t(0)},
        {"mask_high", ~uint64_t(0)}, {"byte56_bit1", 0}, {"schmitt", 0}, {"sclk", 0}, {"sdata", 1},
        {"packet_trigger", 0}, {"option_flags", 0}, {"timeout", 19200}, {"cmd_frame", 0}, {"cmd_parity", 0},
        {"addr_parity", 0}, {"data_parity", 0}, {"bus_park", 0}, {"nack", 0}, {"arb_format", 0}, {"arb_off", 0},
        {"version", 1}, {"packet_set", 0}, {"packet_sum", 0}, {"tail_sum", 0},
        {"hw_length", 390}, {"hw_b0", 1}, {"hw_mode", 0x1100}, {"hw_word5", 0x365491A0}, {"hw_word9", 0x78B2},
        {"hw_b129", 1}, {"hw_130", 1}, {"hw_ch0", 3}, {"hw_ch1", 7}, {"hw_count", 2}, {"hw_other_nonzero", 0},
        {"filter_length", 160}, {"filter_size", 160}, {"filter_on", 1}, {"filter_mode", 1}, {"filter_count", 2},
        {"filter_command0", 21}, {"filter_address0", 0}, {"filter_register0", 0x1004},
        {"filter_register_mask0", 0xF00F}, {"filter_error0", 6}, {"filter_command1", 0xFFFFFFFF},
        {"filter_address1", 0x13}, {"filter_address_mask1", 0x0F}, {"filter_error1", 0xFFFFFFFF}};
    for (const auto &[name, value] : want) {
        // The assertion ends the test at a missing name, before at() would throw for it.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
}

TEST_F(SPMISession, LoadParamAndHardwareRecord)
{
    // The copy is taken before the four writes below, so the block differs from it in a channel,
    // an error trigger, an option flag and the time-out when the load helper starts.
    std::vector<uint8_t> saved(block(), block() + P::kSize);
    B::Put<int32_t>(block(), P::kSclkChannel, 9);
    block()[P::kTrigNack] = 1;
    block()[P::kOptionC] = 1;
    B::Put<int32_t>(block(), P::kTimeout, 5);
    patest::ExpectNullLoadResetsAndStoredLoadCopies(session, saved, P::kSdataChannel);

    // Version and arbitration bits of the mode word.
    struct Case
    {
        int32_t version;
        uint8_t arbitrationOff;
        uint32_t mode;
    };
    // The last case shows that the version is compared with 1 and not treated as a flag: version 2
    // leaves 0x100 clear. The other four go through both settings together and show that their
    // bits do not affect each other.
    const Case cases[] = {{1, 0, 0x100}, {0, 0, 0}, {0, 1, 0x1000}, {1, 1, 0x1100}, {2, 0, 0}};
    for (const Case &c : cases) {
        B::Put<int32_t>(block(), P::kVersion, c.version);
        block()[P::kArbitrationOff] = c.arbitrationOff;
        uint8_t hw[P::kHwRecordSize];
        char name[16] = {};
        ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, name, 0), 1);
        EXPECT_EQ(B::Get<uint32_t>(hw, 1), c.mode) << c.version << "/" << int(c.arbitrationOff);
    }
    patest::ExpectShortHardwareBufferRefused(session, 390, "MIPI SPMI");
}

TEST_F(SPMISession, FirmwareBlockLengthOptionsAndTriggerFlag)
{
    struct Case
    {
        const char *name;
        int offset;    // the trigger option set (0: none)
        uint32_t mode;
        int length;
        int flag;
        uint8_t option1;
    };
    // The length comes back negative when no trigger condition is set. The flag also depends on
    // the mode: in plain monitor mode, the value ending in 6, an error trigger gives 0 but the
    // packet trigger gives 1. In the modes ending in 7 and 8 both give 1. The last column is
    // option byte 1, where the packet trigger has no bit.
    const Case cases[] = {
        {"defaults, monitor", 0, 0x12349876, -464, 0, 0},
        {"defaults, analyser", 0, 0x12349878, -464, 0, 0},
        {"non ack, monitor", P::kTrigNack, 0x12349876, 464, 0, 0x02},
        {"non ack, monitor with trigger", P::kTrigNack, 0x12349877, 464, 1, 0x02},
        {"non ack, analyser", P::kTrigNack, 0x12349878, 464, 1, 0x02},
        {"bus park", P::kTrigBusPark, 0x12349878, 464, 1, 0x04},
        {"data parity", P::kTrigDataParity, 0x12349878, 464, 1, 0x08},
        {"address parity", P::kTrigAddrParity, 0x12349878, 464, 1, 0x10},
        {"command parity", P::kTrigCmdParity, 0x12349878, 464, 1, 0x20},
        {"command frame", P::kTrigCmdFrame, 0x12349878, 464, 1, 0x40},
        {"arbitration format", P::kTrigArbitration, 0x12349878, 464, 1, 0x80},
        {"packet, monitor", P::kTrigPacket, 0x12349876, 464, 1, 0},
        {"packet, monitor with trigger", P::kTrigPacket, 0x12349877, 464, 1, 0},
        {"packet, analyser", P::kTrigPacket, 0x12349878, 464, 1, 0},
        // An option flag alone is no trigger condition.
        {"option flag A", P::kOptionA, 0x12349878, -464, 0, 0},
    };
    for (const Case &c : cases) {
        // Loading null restores the defaults, so that the trigger option of the previous case does
        // not add to this one.
        session.SetParamBlock(nullptr);
        // A stored condition whose byte 0 is set: it never reaches the block.
        for (int k = 0; k < P::kPacketSize; ++k)
            block()[P::kPacket + k] = uint8_t(0x40 + k);
        if (c.offset)
            block()[c.offset] = 1;
        const FwResult r = fwConfig(session, c.mode);
        EXPECT_EQ(r.n, c.length) << c.name;
        EXPECT_EQ(param().TriggerFlag(c.mode), c.flag) << c.name;
        uint8_t options[P::kOptionsSize];
        param().BuildOptions(options);
        EXPECT_EQ(options[1], c.option1) << c.name;
        uint8_t condition[P::kPacketSize];
        param().BuildCondition(condition);
        // The three checks cover the ends of the record. Byte 0 was stored as 0x40 and must still
        // come out as 0. Bytes 1 and 39 come out as stored, 0x41 and 0x67, when the packet trigger
        // is on, and as 0 when it is off, although the stored condition is the same in both cases.
        EXPECT_EQ(condition[0], 0) << c.name;
        EXPECT_EQ(condition[1], c.offset == P::kTrigPacket ? 0x41 : 0) << c.name;
        EXPECT_EQ(condition[39], c.offset == P::kTrigPacket ? 0x40 + 39 : 0) << c.name;
        EXPECT_EQ(r.fw[8], 0) << c.name;
        EXPECT_EQ(r.fw[9], 1) << c.name;
    }
    // Option byte 0 and the time-out: 32767 fills bits 0-14, bit 15 stays clear.
    struct OptionCase
    {
        int offset;
        uint8_t bit;
    };
    // The bit order does not follow the block order: option C is bit 2, B is bit 3, A is bit 5 and
    // D is bit 7. Bit 1 belongs to the version.
    const OptionCase bits[] = {{P::kArbitrationOff, 0x01}, {P::kOptionC, 0x04}, {P::kOptionB, 0x08},
                               {P::kOptionA, 0x20},        {P::kOptionD, 0x80}};
    for (const OptionCase &c : bits) {
        session.SetParamBlock(nullptr);
        // The default version 1 would add 0x02 to the byte, which is compared as a whole, so the
        // version is cleared first.
        B::Put<int32_t>(block(), P::kVersion, 0);
        block()[c.offset] = 1;
        uint8_t o[P::kOptionsSize];
        param().BuildOptions(o);
        EXPECT_EQ(o[0], c.bit) << c.offset;
    }
    // The last loop pass left option D set and the version at 0; both have to go before the
    // defaults are checked.
    session.SetParamBlock(nullptr);
    uint8_t o[P::kOptionsSize];
    param().BuildOptions(o);
    EXPECT_EQ(o[0], 0x02);   // version 2.0
    EXPECT_EQ(B::Get<uint16_t>(o, 2), 19200);
    B::Put<int32_t>(block(), P::kTimeout, 32767);
    param().BuildOptions(o);
    EXPECT_EQ(B::Get<uint16_t>(o, 2), 0x7FFF);
    // The three bytes are joined with OR, so one nonzero byte among them is enough to fail the
    // check.
    EXPECT_EQ(o[4] | o[5] | o[6], 0);
}

// ---- The reader on the generator's sequences --------------------------------------------------

struct GeneratedCase
{
    std::string name;
    BusWords words;
    std::vector<std::string> records;
};

std::vector<GeneratedCase> generatedCases()
{
    std::vector<GeneratedCase> out;
    // A generator line has three fields: the case name, the capture words in hex separated by
    // commas, and the expected records.
    for (const std::vector<std::string> &parts :
         jxtest::GeneratorLines(QStringLiteral("apps/mixscope/protocol/modules/spmi/tests/spmi_sequences.py"), 3)) {
        GeneratedCase c;
        c.name = parts[0];
        for (const std::string &w : jxtest::SplitGeneratorField(parts[1], ",")) {
            // A trailing t marks the word that carries the trigger. It is not a hex digit, so it
            // cannot be mistaken for part of the number: 1C5t is the word 0x1C5 with the trigger
            // set.
            const bool trigger = !w.empty() && w.back() == 't';
            c.words.Word(uint32_t(std::stoul(trigger ? w.substr(0, w.size() - 1) : w, nullptr, 16)), trigger);
        }
        c.records = jxtest::GeneratedRecords(parts[2]);
        out.push_back(std::move(c));
    }
    return out;
}

TEST_F(SPMISession, GeneratedSequencesGiveTheirRecords)
{
    const std::vector<GeneratedCase> cases = generatedCases();
    // Without a minimum count, a generator that printed nothing would leave the loop empty and the
    // test would pass without checking a record.
    ASSERT_GE(cases.size(), 35u);
    for (const GeneratedCase &c : cases) {
        session.SetParamBlock(nullptr);
        // The prefix of a case name selects the settings it is decoded with: v1- is version 1.0,
        // stored as 0, and aoff- turns arbitration off. Cases with neither prefix run on the
        // defaults restored just before.
        if (c.name.rfind("v1-", 0) == 0)
            B::Put<int32_t>(block(), P::kVersion, 0);
        if (c.name.rfind("aoff-", 0) == 0)
            block()[P::kArbitrationOff] = 1;
        // rows() covers the whole list, so the records of the previous case have to be removed
        // first.
        list.Clear();
        decode(c.words);
        EXPECT_EQ(rows(), c.records) << c.name;
        if (c.name.rfind("aoff-", 0) == 0) {
            // With arbitration off, the reader must not pass through either of the states recorded
            // in the two lowest bits.
            EXPECT_EQ(reader().VisitedStates() & 3u, 0u) << c.name;
        }
    }
}

TEST_F(SPMISession, ArbitrationOffRecordsTakeTheSequenceStartTime)
{
    block()[P::kArbitrationOff] = 1;
    BusWords w;
    w.Sequence({Arbitration::None, 0}, 3, 0x45, {0x01});
    // The idle stretch sets the two sequences apart in time. The records are otherwise alike
    // except for their data byte, so the time comparison below depends on it.
    w.stream.IdleWide(1000);
    w.Sequence({Arbitration::None, 0}, 3, 0x45, {0x02});
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_LT(list.GetAt(0)->m_u64Time, list.GetAt(1)->m_u64Time);
    // The first record must have a time as well, although there is no arbitration word before it
    // to take one from.
    EXPECT_GT(list.GetAt(0)->m_u64Time, 0u);
}

TEST_F(SPMISession, CommandParityAndStatusWord)
{
    // The status the statistics get: a bad parity adds the error, a NACK its code on top (7).
    BusWords w;
    // The low four bits of the command hold the byte count less one: 0x0B asks for 11 + 1 = 12
    // bytes. The first frame, 0x12, is the register address and the twelve zeros are the data. Bad
    // parity and a refused acknowledge are sent together to reach the combined error code.
    w.Sequence(kMpl0, 3, 0x0B, {0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 2);
    decode(w);
    ASSERT_EQ(list.GetCount(), 1u);
    // The two errors appear in different cells: the asterisk after ERW stands for the bad command
    // parity, and the error cell names the NACK.
    EXPECT_EQ(rowOf(*list.GetAt(0)), "MPL0|ERW*|SA(3)|12|11(12)|K030B0012:000000000000000000000000|NACK|0");
    // Six head bytes and twelve data bytes make 18.
    EXPECT_EQ(list.GetAt(0)->m_cells[5].toByteArray().size(), 18);
    const PAStatItem &root = tree()[0];
    // The combined code is counted under both errors, so each of the two items gets 1 from the
    // same record.
    EXPECT_EQ(child(root, "Command Parity Error")->value1, 1);
    EXPECT_EQ(child(root, "NACK")->value1, 1);
    // This item is a heading and is not counted itself, so it keeps the -1 it was created with.
    EXPECT_EQ(child(root, "Error")->value1, -1);
    EXPECT_EQ(child(root, "Extended Register Write")->value1, 1);
    // The register address frame is not a data byte: 13 frames were sent after the command and 12
    // are counted.
    EXPECT_EQ(child(root, "Extended Register Write")->value2, 12);
}

// ---- Statistics ----------------------------------------------------------------------------------

TEST_F(SPMISession, StatisticsTreeByArbitrationCommandAndError)
{
    BusWords w;
    w.Sequence({Arbitration::Master, 2}, 3, 0x45, {0x11});        // MPL1, Register Write
    w.Sequence({Arbitration::Master, 2}, 3, 0x10, {}, false, 2);  // MPL1, Reset not acknowledged
    w.Sequence({Arbitration::Slave, 3}, 2, 0x85, {});             // SA(3), Register 0 Write
    // Priority value 6 has two bits set and so matches no single master, which leaves the item
    // with its general name.
    w.Sequence({Arbitration::Master, 6}, 2, 0x18, {});            // "Arbitration", reserved
    // This sequence still gives a record, the fifth in the list, but the statistics count finished
    // sequences, so the root stays at 4 and no MPL0 item appears.
    w.Sequence(kMpl0, 2, 0x45, {0x11}, false, -1, false);          // open at the end: not counted
    decode(w);
    EXPECT_EQ(list.GetCount(), 5u);
    const PAStatList &t = tree();
    ASSERT_EQ(t.size(), 4);
    EXPECT_STREQ(t[0].szName, "MIPI SPMI");
    EXPECT_EQ(t[0].id, 1);
    // On the root, parentId holds the number of arbitration items: MPL1, SA(3) and Arbitration.
    EXPECT_EQ(t[0].parentId, 3);
    EXPECT_EQ(t[0].value1, 4);
    EXPECT_EQ(t[0].value2, 2);   // the register write's byte and the register 0 write's
    EXPECT_STREQ(t[1].szName, "MPL1");
    EXPECT_EQ(t[1].value1, 2);
    // The key joins the kind of arbitration with its value: bit 16 and priority value 2 give
    // 0x10002. For the slave below, bit 17 and address 3 give 0x20003.
    EXPECT_EQ(t[1].key, 0x10002u);
    EXPECT_EQ(t[1].records, (QList<int32_t>{0, 1}));
    EXPECT_STREQ(t[2].szName, "SA(3)");
    EXPECT_EQ(t[2].value1, 1);
    EXPECT_EQ(t[2].key, 0x20003u);
    EXPECT_STREQ(t[3].szName, "Arbitration");
    EXPECT_EQ(t[3].key, 0x10006u);
    const PAStatItem &root = t[0];
    ASSERT_TRUE(root.children);
    EXPECT_EQ(root.children->size(), 27);
    EXPECT_EQ(child(root, "Reset")->value1, 1);
    // A reset carries no data. The item starts at -1 in this column, and adding 0 bytes leaves it
    // there.
    EXPECT_EQ(child(root, "Reset")->value2, -1);
    EXPECT_EQ(child(root, "NACK")->value1, 1);
    EXPECT_EQ(child(root, "NACK")->records, (QList<int32_t>{1}));
    EXPECT_EQ(child(root, "Register 0 Write")->value2, 1);
    EXPECT_EQ(child(root, "Reserved")->value1, 1);
    // Bit 18 (0x40000) and the command code 0x17 in bits 8 to 15 make up this key; the mask
    // 0x4FF00 in the statistics picks out those bits.
    EXPECT_EQ(child(root, "Reserved")->key, 0x41700u);
    EXPECT_EQ(child(root, "Register Write")->value1, 1);
    EXPECT_EQ(child(t[1], "Reset")->value1, 1);
    EXPECT_EQ(child(t[1], "NACK")->value1, 1);
    EXPECT_EQ(child(t[2], "Register 0 Write")->records, (QList<int32_t>{2}));
    // The reset of the tree gives the bare root again.
    session.ResetDecode();
    EXPECT_EQ(tree().size(), 1);
    EXPECT_EQ(tree()[0].value1, 0);
}

// ---- Filter --------------------------------------------------------------------------------------

TEST_F(SPMISession, FilterConditionsAsTable)
{
    // The eight records differ so that each kind of condition separates some of them: two slave
    // addresses, three master ids, three register addresses, one NACK and two bad command
    // parities. The number in each comment is the record's place in the expected strings below.
    BusWords w;
    w.Sequence(kMpl0, 3, 0x65, {0x01});         // 0 RR SA(3) 05
    w.Sequence(kMpl0, 3, 0x65, {0x01}, true);   // 1 RR* SA(3)
    w.Sequence(kMpl0, 5, 0x45, {0x01});         // 2 RW SA(5) 05
    w.Sequence(kMpl0, 3, 0x15, {0x12, 0x01});   // 3 MR MID(3) 12
    w.Sequence(kMpl0, 1, 0x15, {0x12, 0x01});   // 4 MR MID(1)
    w.Sequence(kMpl0, 2, 0x16, {0x34, 0x01});   // 5 MW MID(2) 34
    w.Sequence(kMpl0, 3, 0x10, {}, false, 2);   // 6 RST SA(3) NACK
    w.Sequence(kMpl0, 3, 0x10, {}, true);       // 7 RST* SA(3)
    decode(w);
    ASSERT_EQ(list.GetCount(), 8u);
    struct Condition
    {
        int32_t command;
        uint8_t address, mask;
        uint16_t reg, regMask;
        int32_t error;
    };
    // The expected string is read from left to right in record order. A command condition of 21
    // matches records 0 and 1, so showing the matches gives 11000000 and hiding them gives the
    // reverse, 00111111.
    struct Case
    {
        const char *name;
        uint8_t mode;
        std::vector<Condition> conditions;
        std::string passing;   // one character per record
    };
    // Address and register conditions reject just the records they can be compared with. SA(3)
    // drops record 2, which goes to slave 5, but lets the master commands 3 to 5 pass. MID(1) has
    // bit 4 set and drops the masters 3 and 2 in records 3 and 5, while all slave records pass.
    // Register 05 drops the registers 12, 12 and 34; the resets in records 6 and 7 have no
    // register and pass.
    const Case cases[] = {
        {"no conditions", 1, {}, "11111111"},
        {"register read, show", 1, {{21, 0, 0, 0, 0, -1}}, "11000000"},
        {"register read, hide", 0, {{21, 0, 0, 0, 0, -1}}, "00111111"},
        {"SA(3)", 1, {{-1, 0x03, 0x0F, 0, 0, -1}}, "11011111"},
        {"MID(1)", 1, {{-1, 0x11, 0x0F, 0, 0, -1}}, "11101011"},
        {"register 05 exactly", 1, {{-1, 0, 0, 0x05, 0xFFFF, -1}}, "11100011"},
        {"NACK", 1, {{-1, 0, 0, 0, 0, 6}}, "00000010"},
        {"command parity error", 1, {{-1, 0, 0, 0, 0, 1}}, "00000000"},
        {"reset or master write", 1, {{1, 0, 0, 0, 0, -1}, {7, 0, 0, 0, 0, -1}}, "00000111"},
        {"hide without a match", 0, {{5, 0, 0, 0, 0, -1}}, "11111111"},
    };
    for (const Case &c : cases) {
        // Loading a null block clears the filter, so conditions of the previous case do not remain
        // behind a smaller count.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        uint8_t *f = filter().Block();
        EXPECT_EQ(B::Get<int32_t>(f, 0), 160);
        f[F::kActive] = 1;
        f[F::kMode] = c.mode;
        B::Put<int32_t>(f, F::kCount, int32_t(c.conditions.size()));
        for (size_t i = 0; i < c.conditions.size(); ++i) {
            const Condition &k = c.conditions[i];
            B::Put<int32_t>(f, F::kCommand + 4 * int(i), k.command);
            f[F::kAddress + i] = k.address;
            f[F::kAddressMask + i] = k.mask;
            B::Put<uint16_t>(f, F::kRegister + 2 * int(i), k.reg);
            B::Put<uint16_t>(f, F::kRegisterMask + 2 * int(i), k.regMask);
            B::Put<int32_t>(f, F::kError + 4 * int(i), k.error);
        }
        std::string got;
        for (uint64_t r = 0; r < list.GetCount(); ++r)
            got += session.RecordPasses(list.GetAt(r), 0) ? '1' : '0';
        // Several conditions are joined with OR: reset or master write passes records 5, 6 and 7,
        // though none of them meets both. An empty condition list passes everything even when
        // matches are to be shown.
        EXPECT_EQ(got, c.passing) << c.name;
    }
    // Switched off: everything passes.
    filter().Block()[F::kActive] = 0;
    EXPECT_TRUE(session.RecordPasses(list.GetAt(0), 0));
}

TEST_F(SPMISession, OneFilterWidgetForBothTables)
{
    // The widgets are created without a parent here, so the unique pointers own and delete them.
    std::unique_ptr<cCommonFilterDlg> a(session.CreateFilterWidget(0, 0));
    std::unique_ptr<cCommonFilterDlg> b(session.CreateFilterWidget(0, 1));
    auto *wa = dynamic_cast<cSPMIFilterWidget *>(a.get());
    auto *wb = dynamic_cast<cSPMIFilterWidget *>(b.get());
    // A widget of another class would come out of the casts as null; the assertion stops the test
    // before the pointers are used.
    ASSERT_TRUE(wa && wb);
    // Both tables must edit the one filter object of the session, or a condition set for one table
    // would not reach the other.
    EXPECT_EQ(wa->Filter(), &filter());
    EXPECT_EQ(wb->Filter(), &filter());
}

// ---- Detail texts --------------------------------------------------------------------------------

TEST_F(SPMISession, DetailTextOfTheDataCell)
{
    BusWords w;
    // The long form has a two-byte register address, so 12 34 is the register and AA BB the data.
    w.Sequence(kMpl0, 4, 0x31, {0x12, 0x34, 0xAA, 0xBB});   // ERWL of 1234
    // In a master read the address nibble names a master, so the text is expected to say MID(2)
    // and not SA(2).
    w.Sequence(kMpl0, 2, 0x15, {0x21, 0x99});               // MR of 21
    w.Sequence(kMpl0, 2, 0x10, {});                         // Reset: no data cell
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    // The model is left empty and supplies just the row and column of a cell, so the text has to
    // come from the record list.
    QStandardItemModel model(3, 9);
    const auto detail = [&](int row) {
        // The starting text shows whether GetCellText wrote anything: a row without data must
        // leave it as it is. A written text is HTML and is turned into plain text, so that the
        // checks can look for line breaks between a heading and its value.
        QString out = QStringLiteral("unchanged");
        // The data is cell 5 of the record but column 6 of the table.
        session.GetCellText(&list, 0, QByteArray(), model.index(row, 6), out);
        QTextDocument d;
        d.setHtml(out);
        return out == QStringLiteral("unchanged") ? out : d.toPlainText();
    };
    const QString erwl = detail(0);
    EXPECT_TRUE(erwl.contains(QStringLiteral("[Command]\nExtended Register Write Long"))) << erwl.toStdString();
    EXPECT_TRUE(erwl.contains(QStringLiteral("[Address]\nSA(4)"))) << erwl.toStdString();
    EXPECT_TRUE(erwl.contains(QStringLiteral("[Register Address]\n1234"))) << erwl.toStdString();
    EXPECT_TRUE(erwl.contains(QStringLiteral("[Raw Data]"))) << erwl.toStdString();
    EXPECT_TRUE(erwl.contains(QStringLiteral("AA BB"))) << erwl.toStdString();
    const QString mr = detail(1);
    EXPECT_TRUE(mr.contains(QStringLiteral("[Address]\nMID(2)"))) << mr.toStdString();
    EXPECT_TRUE(mr.contains(QStringLiteral("[Register Address]\n21"))) << mr.toStdString();
    EXPECT_EQ(detail(2), QStringLiteral("unchanged"));
    // The packed word reads 02 10 00 00: address 2, command 0x10 and register 0. Called directly
    // with no data, the function still prints a register address, as 00.
    EXPECT_TRUE(SPMIDetailText(0x02100000u, QByteArray()).contains(QStringLiteral("[Register Address]\n00")));
}

TEST_F(SPMISession, DemoCaptureAndTriggerMark)
{
    BusWords w = spmitest::DemoCapture();
    // A sixth sequence is added to the demonstration capture, with the trigger on its command
    // word.
    w.Sequence(kMpl0, 3, 0x45, {0x66}, false, -1, true, true);
    decode(w);
    // The short commands hold their operand in the command byte itself: 0x45 and 0x65 end in
    // register 05, while 0x85 ends in the data value 05, which is why that row has no register but
    // shows a data byte. The last status is 132, the normal 4 plus 128 for the trigger.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "MPL0|RW|SA(3)|05|-|K03450005:A5||4", "MPL0|RR|SA(3)|05|-|K03650005:5A||4",
                          "SA(7)|ERW|SA(7)|12|1(2)|K07010012:BEEF||4", "MPL0|R0W|SA(2)|-|-|K02850000:05||4",
                          "MPL0|RST|SA(4)|-|-|-|NACK|0", "MPL0|RW|SA(3)|05|-|K03450005:66||132"}));
    EXPECT_EQ(reader().TriggerMarkCount(), 1);
    // Marks refer to records counted from 0, so 5 is the sixth record, the one added above.
    EXPECT_EQ(reader().TriggerMarkAt(0), 5u);
}

} // namespace spmimoduletest
