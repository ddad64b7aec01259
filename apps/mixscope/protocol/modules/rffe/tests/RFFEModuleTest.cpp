// The MIPI RFFE module over a real session: its blocks (read back by a Python reader), the
// sequence reader on capture words written by an independent generator, statistics, filter
// and the register detail texts.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEDetailText.h"
#include "apps/mixscope/protocol/modules/rffe/RFFEModule.h"
#include "apps/mixscope/protocol/modules/rffe/cPARFFE_FWData.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEFilter.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEParam.h"
#include "apps/mixscope/protocol/modules/rffe/cRFFEStat.h"
#include "apps/mixscope/protocol/modules/rffe/tests/RFFEBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace rffemoduletest {

namespace B = PAParamBlock;
namespace P = RFFEParamBlock;
namespace F = RFFEFilterBlock;
using rffetest::BusWords;

// Drops the first byte of the cell and prints the rest as hex. A cell that starts with 3 and has
// at least six bytes is printed as a key and its data instead: bytes 1 to 4, a colon, then
// everything from byte 6 on, with byte 5 left out. The bytes 03 05 02 00 1C 01 85 therefore read
// "K0502001C:85". Invalid and empty cells both give "-".
std::string bytesText(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    const QByteArray b = v.toByteArray();
    if (b.isEmpty())
        return "-";
    if (uint8_t(b[0]) == 3 && b.size() >= 6)
        return "K" + b.mid(1, 4).toHex().toUpper().toStdString() + ":" + b.mid(6).toHex().toUpper().toStdString();
    return b.mid(1).toHex().toUpper().toStdString();
}

// Prints hex without a prefix, so 10 becomes "A". The cast to unsigned turns a negative value into
// eight digits, which still fit the buffer.
std::string intText(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    char t[16];
    std::snprintf(t, sizeof t, "%X", unsigned(v.toInt()));
    return t;
}

std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// type|SA/MID|byte count|address|mask|data|error|information|status
std::string rowOf(const PAReportRecord &r)
{
    // The type is printed in decimal, as is the status at the end, while the byte count and the
    // mask are in hex; expected rows have to follow the same mix.
    const std::string type = r.m_cells[1].isValid() ? std::to_string(r.m_cells[1].toInt()) : "-";
    return type + "|" + textOf(r.m_cells[0]) + "|" + intText(r.m_cells[2]) + "|" + bytesText(r.m_cells[3]) + "|"
           + intText(r.m_cells[4]) + "|" + bytesText(r.m_cells[5]) + "|" + textOf(r.m_cells[6]) + "|"
           + textOf(r.m_cells[7]) + "|" + std::to_string(int(r.m_u8Flags));
}

struct RFFESession : ::testing::Test
{
    // The module has to be registered before Create can find its protocol id. One lock and one
    // list are given for both pairs of arguments, so whatever the reader stores through either
    // pair ends up in the list the tests read.
    void SetUp() override
    {
        ASSERT_TRUE(PARegisterProtocolModule(P::kProtocolId, RFFEModuleOps()));
        ASSERT_EQ(session.Create(P::kProtocolId), 1);
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Undoes the registration of SetUp, so that the next test can register the module again under
    // the same id. The session is a member of the fixture and is still alive at this point.
    void TearDown() override { PAUnregisterProtocolModule(P::kProtocolId); }

    // Runs one whole capture: a reset, the data, then a call without data that ends the capture.
    // The result is that of the data call alone. The list is not emptied here, so a test that
    // decodes repeatedly and compares all rows calls clear() first.
    int decode(const uint8_t *data, int64_t length)
    {
        session.ResetDecode();
        const int n = session.RunProtocolDecode(data, length, 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    int decode(const BusWords &w) { return decode(w.Data(), w.Length()); }
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out.push_back(rowOf(*list.GetAt(i)));
        return out;
    }
    void clear() { list.Clear(); }
    uint8_t *block() { return session.GetParamData(); }
    // The static casts here and in the next two accessors rely on SetUp having created the session
    // for the RFFE protocol; they check nothing at run time.
    cRFFEFilter &filter() { return *static_cast<cRFFEFilter *>(session.m_pFilter.get()); }
    cRFFEStat &stat() { return *static_cast<cRFFEStat *>(session.m_pStat.get()); }
    cPARFFE_FWData &reader() { return *static_cast<cPARFFE_FWData *>(session.GetFwData()); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

using patest::FwResult;
FwResult fwConfig(PAProtocolSession &s, uint32_t mode) { return patest::FirmwareConfig(s, mode, P::kFwSize); }

// Offsets in the firmware block: the program takes the 89 bytes from 48 to 136, the condition set
// starts at 137 and the packet condition covers 140 to 165. This kPacket is not P::kPacket, which
// is an offset in the parameter block. kBlock is the length the module reports and is smaller than
// the 638-byte buffer.
constexpr int kProgram = 48, kConditionSet = 48 + 89, kPacket = kConditionSet + 3, kBlock = 348;

// Tells whether a program was written at all, by looking for one non-zero byte in its range; the
// content itself is not compared.
bool programSet(const FwResult &r)
{
    for (int i = kProgram; i < kConditionSet; ++i)
        if (r.fw[size_t(i)])
            return true;
    return false;
}

// ---- Entry, blocks ---------------------------------------------------------------------------

TEST_F(RFFESession, EntryColumnsAndRecordTypeNames)
{
    // The type names are probed on both sides of the valid range 1 to 14: 0 and 15 have to give an
    // empty text rather than a neighbour's name.
    const PAColumnTable *t = session.m_pColumns.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Count(), 9);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{6, 0, 1, 2, 4, 6, 7}));
    EXPECT_EQ(session.GetRecordTypeName(0), QString());
    EXPECT_EQ(session.GetRecordTypeName(2), QStringLiteral("Register Read"));
    EXPECT_EQ(session.GetRecordTypeName(14), QStringLiteral("Masked Write"));
    EXPECT_EQ(session.GetRecordTypeName(15), QString());
}

// The blocks are written to files and taken apart by a separate script. A check in C++ with the
// same offset constants on both sides would still pass if a constant were wrong, because writer
// and reader would move together.
TEST_F(RFFESession, BlocksReadByPythonAtTheirOffsets)
{
    // A packet condition, a filter of two conditions, channels 3 and 7.
    B::Put<int32_t>(block(), P::kSclkChannel, 3);
    B::Put<int32_t>(block(), P::kSdataChannel, 7);
    block()[P::kTrigPacket] = 1;
    // Each packet byte gets its own value, so a shifted copy shows up. The masks can be followed
    // from it: byte 1 is 0x11 and keeps 0x01, byte 9 is 0x19 and keeps 0x01, while byte 3 arrives
    // unchanged as 0x13.
    for (int k = 0; k < P::kPacketSize; ++k)
        block()[P::kPacket + k] = uint8_t(0x10 + k);
    const FwResult fw = fwConfig(session, 0x12349878);
    EXPECT_EQ(fw.n, kBlock);
    // Filled with 0xEE so that a byte GetHwConfig leaves unwritten stands out as non-zero.
    std::vector<uint8_t> hw(P::kHwRecordSize, 0xEE);
    char tag[32] = {};
    EXPECT_EQ(session.GetHwConfig(hw.data(), int(hw.size()), tag, 0), 1);
    EXPECT_STREQ(tag, "MIPI RFFE");
    uint8_t *f = filter().Block();
    f[F::kActive] = 1;
    f[F::kMode] = 1;
    // Two conditions: slave 5 (stored as 6) with type 2, and type 14 with the slave left at 0 for
    // any. The zero is expected back as filter_slave1.
    B::Put<int32_t>(f, F::kCount, 2);
    B::Put<int32_t>(f, F::kSlave, 6);
    B::Put<int32_t>(f, F::kCommand, 2);
    B::Put<int32_t>(f, F::kCommand + 4, 14);
    // The parameter block as a new module has it.
    cRFFEParam fresh;
    // The parameter file comes from the fresh object, because the session's own block was changed
    // above. That is why SDATA is expected as 1 and the packet option as 0 there, while the
    // hardware and firmware files show channel 7.
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/modules/rffe/tests/rffe_blocks.py"),
        {{QStringLiteral("rffe_param.bin"), QByteArray(reinterpret_cast<const char *>(fresh.Block()), P::kSize)},
         {QStringLiteral("rffe_hw.bin"), QByteArray(reinterpret_cast<const char *>(hw.data()), int(hw.size()))},
         {QStringLiteral("rffe_filter.bin"), QByteArray(reinterpret_cast<const char *>(f), F::kSize)},
         {QStringLiteral("rffe_fw.bin"), QByteArray(reinterpret_cast<const char *>(fw.fw.data()), P::kFwSize)}});
    ASSERT_TRUE(run.ok()) << run;
    const auto v = jxtest::NameValueLines<uint64_t>(run.out);
    const std::pair<const char *, uint64_t> want[] = {
        {"param_length", 464}, {"size", 464}, {"protocol_id", 0}, {"summary_byte", 0}, {"layout", 17},
        {"threshold1", 900}, {"threshold2", 900}, {"rate", 200000000}, {"waveform", 1}, {"channel_mask", 0},
        {"mask_low", ~uint64_t(0)}, {"mask_high", ~uint64_t(0)}, {"byte56_bit1", 0}, {"schmitt", 0},
        {"layout_mark", 2084}, {"header_length", 408}, {"sclk", 0}, {"sdata", 1}, {"cond_a", 0}, {"cond_b", 0},
        {"bus_park", 0}, {"parity", 0}, {"frame", 0}, {"packet", 0}, {"rate_index", 0}, {"packet_defined", 0},
        {"packet_record_sum", 0}, {"packet_name", 0},
        {"hw_length", 390}, {"hw_b0", 1}, {"hw_word", 0x76543210}, {"hw_b129", 1}, {"hw_130", 1}, {"hw_ch0", 3},
        {"hw_ch1", 7}, {"hw_count", 2}, {"hw_other_nonzero", 0},
        {"filter_size", 112}, {"filter_active", 1}, {"filter_mode", 1}, {"filter_count", 2}, {"filter_slave0", 6},
        {"filter_command0", 2}, {"filter_slave1", 0}, {"filter_command1", 14},
        {"fw_sclk", 3}, {"fw_sdata", 7}, {"fw_condition_set", 0},
        // Record byte 0 never reaches the block, byte 1 keeps its low nibble, byte 9 its low 3 bits.
        {"fw_packet_b0", 0}, {"fw_packet_b1", 0x01}, {"fw_packet_b9", 0x01}, {"fw_packet_b3", 0x13},
        {"fw_packet_b25", 0x10 + 25}};
    for (const auto &[name, value] : want) {
        // Stops at a name the script did not print, so that at() below is not called for a missing
        // entry.
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
    EXPECT_GT(v.at("fw_program_nonzero"), 0u);
}

TEST_F(RFFESession, LoadParamWithoutBlockRestoresEveryDefault)
{
    // Copied before the edits below, so it holds the defaults of a new session. The edits then
    // move values in the bus part, the trigger options, the packet record and the rate away from
    // those defaults, so a reset that skips one of these areas leaves a difference.
    std::vector<uint8_t> saved(block(), block() + P::kSize);
    B::Put<int32_t>(block(), P::kSclkChannel, 9);
    block()[P::kTrigParity] = 1;
    block()[P::kPacketDefined] = 1;
    std::memset(block() + P::kPacket, 0x5A, P::kPacketSize);
    B::Put<int32_t>(block(), P::kRateIndex, 3);
    B::Put<uint16_t>(block(), 10, 1500);
    patest::ExpectNullLoadResetsAndStoredLoadCopies(session, saved, P::kSdataChannel);
    patest::ExpectShortHardwareBufferRefused(session, 390, "MIPI RFFE");
}

TEST_F(RFFESession, FirmwareBlockTriggerFlagAndLength)
{
    struct Case
    {
        const char *name;
        int offset;        // the trigger option set (0: none)
        uint32_t mode;
        bool positive;
        bool triggers;     // trigger flag 1: the program and the packet condition are in the block
    };
    // The sign of the length and the presence of the program are separate results. Setting any one
    // option makes the length positive, but in mode 0x12349876 parity and flag B still leave the
    // program out, whereas the packet option brings it in. With the lowest bit set, as in
    // 0x12349877, parity gets its program too. Without an option the length is -348 and there is
    // no program in any mode.
    const Case cases[] = {
        {"none, analyser", 0, 0x12349878, false, false},
        {"none, monitor", 0, 0x12349876, false, false},
        {"none, monitor with flag", 0, 0x12349877, false, false},
        {"packet, monitor without flag", P::kTrigPacket, 0x12349876, true, true},
        {"packet, analyser", P::kTrigPacket, 0x12349878, true, true},
        {"parity, monitor without flag", P::kTrigParity, 0x12349876, true, false},
        {"parity, monitor with flag", P::kTrigParity, 0x12349877, true, true},
        {"frame, analyser", P::kTrigFrame, 0x12349878, true, true},
        {"bus park, analyser", P::kTrigBusPark, 0x12349878, true, true},
        {"flag A, analyser", P::kConditionA, 0x12349878, true, true},
        {"flag B, monitor without flag", P::kConditionB, 0x12349876, true, false},
    };
    for (const Case &c : cases) {
        // Back to the defaults for each case, so that an option set by an earlier case does not
        // add to this one.
        session.SetParamBlock(nullptr);
        // Offset 0 can stand for "none" because the trigger options start at 416.
        if (c.offset)
            block()[c.offset] = 1;
        const FwResult r = fwConfig(session, c.mode);
        EXPECT_EQ(r.n, c.positive ? kBlock : -kBlock) << c.name;
        EXPECT_EQ(programSet(r), c.triggers) << c.name;
        EXPECT_EQ(r.fw[8], 0) << c.name;
        EXPECT_EQ(r.fw[9], 1) << c.name;
    }
    // The condition-set bits, each from the low bit of its byte.
    session.SetParamBlock(nullptr);
    const int offsets[] = {P::kConditionA, P::kConditionB, P::kTrigBusPark, P::kTrigParity, P::kTrigFrame};
    const uint8_t bits[] = {0x40, 0x20, 0x10, 0x08, 0x04};
    for (int i = 0; i < 5; ++i) {
        session.SetParamBlock(nullptr);
        // The value 3 also sets bit 1, which must not leak into the neighbouring condition: for
        // flag A the result has to be exactly 0x40, not 0xC0. The value 2 further down has its low
        // bit clear, so it counts as no condition and the length turns negative.
        block()[offsets[i]] = 3;
        EXPECT_EQ(fwConfig(session, 0x12349878).fw[kConditionSet], bits[i]) << i;
        block()[offsets[i]] = 2;   // only the low bit counts
        EXPECT_EQ(fwConfig(session, 0x12349878).n, -kBlock) << i;
    }
    // Without the packet trigger the packet condition stays zero, whatever the record holds.
    session.SetParamBlock(nullptr);
    // The parity option makes this a block with a trigger. Without it the zeros below would prove
    // little, since a block without a condition has no trigger part to fill.
    block()[P::kTrigParity] = 1;
    std::memset(block() + P::kPacket, 0xFF, P::kPacketSize);
    const FwResult r = fwConfig(session, 0x12349878);
    for (int k = 0; k < P::kPacketSize; ++k)
        EXPECT_EQ(r.fw[size_t(kPacket + k)], 0) << k;
}

// ---- Sequences from the generator --------------------------------------------------------------

TEST_F(RFFESession, GeneratedSequencesListTheirRecords)
{
    // The script prints one case per line: a name, the capture words joined by commas, and the
    // expected rows joined by slashes, or "none".
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/rffe/tests/rffe_sequences.py"));
    ASSERT_TRUE(run.ok()) << run;
    int cases = 0;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.isEmpty())
            continue;
        // Only the first two spaces separate fields. The expected rows may contain spaces
        // themselves, as in "Power Control Module 1 (5)", so everything after the second one is
        // taken whole.
        const int a = line.indexOf(' '), b = line.indexOf(' ', a + 1);
        ASSERT_GT(a, 0);
        ASSERT_GT(b, a);
        const std::string name = line.left(a).toStdString();
        BusWords w;
        for (QByteArray word : line.mid(a + 1, b - a - 1).split(',')) {
            // A trailing t marks the trigger word. It has to be cut off before the conversion,
            // because toUInt returns 0 for a text that is not entirely hex. The loop takes each
            // word by value so that it can be shortened.
            const bool trigger = word.endsWith('t');
            if (trigger)
                word.chop(1);
            w.Word(word.toUInt(nullptr, 16), trigger);
        }
        std::vector<std::string> want;
        const QByteArray expected = line.mid(b + 1);
        if (expected != "none")
            for (const QByteArray &r : expected.split('/'))
                want.push_back(r.trimmed().toStdString());
        // All cases share one session and one list; without this the rows of earlier cases would
        // be compared as well.
        clear();
        decode(w);
        EXPECT_EQ(rows(), want) << name;
        ++cases;
    }
    // Guards against a script that ends early: with no lines at all the loop would compare nothing
    // and the test would pass.
    EXPECT_EQ(cases, 38);
}

TEST_F(RFFESession, TriggerPointMarksTheSequenceRecord)
{
    // The trigger sits on the command word of the middle sequence, so the expected position 1
    // cannot come from a default of 0 or from simply taking the last record. The neighbouring
    // record keeps a plain 15, which shows that the 0x80 bit does not carry over.
    BusWords w;
    w.Sequence(5, {0x7C, 0x85});
    w.Sequence(5, {0x5C, 0xAB}, true, true);
    w.Sequence(5, {0x7C, 0x85});
    decode(w);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(1)->m_u8Flags, 0x80 | 15);
    EXPECT_EQ(list.GetAt(2)->m_u8Flags, 15);
    ASSERT_EQ(reader().TriggerMarkCount(), 1);
    EXPECT_EQ(reader().TriggerMarkAt(0), 1u);
}

TEST_F(RFFESession, EmptyOrMissingBufferGivesNoRecord)
{
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 3), 0);
    // A valid pointer with length 0 is a case of its own: the length alone has to stop the reader,
    // as the null check does not apply.
    const uint8_t none[4] = {};
    EXPECT_EQ(session.RunProtocolDecode(none, 0, 2), 0);
    EXPECT_EQ(list.GetCount(), 0u);
}

// ---- Statistics --------------------------------------------------------------------------------

TEST_F(RFFESession, StatisticsCountTypesRecordsAndDataBytes)
{
    // Mixes counted and uncounted records so that record numbers and item counts differ. The error
    // and the reserved command produce records 2 and 4 without an item, which leaves gaps:
    // Register Write has the numbers 0 and 5, Register Read has 3 and the summary has 6. The
    // commands 0x5C and 0x5D are both Register Write and share one item with two records and two
    // bytes.
    BusWords w;
    w.Sequence(5, {0x5C, 0xAB});            // Register Write: 1 data byte
    w.Sequence(5, {0x21});                  // Extended Register Read ending early: none
    w.Word(RFFEWord::Error(1));             // an error record: not counted
    w.Sequence(5, {0x7C, 0x85, 0x01});      // Register Read: 2
    w.Sequence(4, {0x12, 0x00});            // reserved: not counted
    w.Sequence(5, {0x5D, 0x01});            // Register Write: 1
    w.Sequence(0, {0x1F});                  // Interrupt Summary: counted, no bytes
    decode(w);
    ASSERT_EQ(list.GetCount(), 7u);
    const PAStatList &t = *session.m_pStat->Tree();
    ASSERT_EQ(t.size(), 5);
    EXPECT_STREQ(t[0].szName, "MIPI-RFFE");
    EXPECT_EQ(t[0].id, 1);
    // The root reports its number of command items here: four types were counted, and the tree has
    // five entries with the root.
    EXPECT_EQ(t[0].parentId, 4);
    EXPECT_EQ(t[0].value1, -1);
    struct Item { const char *name; uint32_t key; int32_t records, bytes; QList<int32_t> numbers; };
    const Item want[] = {{"Register Write", 3, 2, 2, {0, 5}},
                         {"Extended Register Read", 6, 1, 0, {1}},
                         {"Register Read", 2, 1, 2, {3}},
                         {"Interrupt Summary and Identification", 8, 1, 0, {6}}};
    for (int i = 0; i < 4; ++i) {
        const PAStatItem &it = t[i + 1];
        EXPECT_STREQ(it.szName, want[i].name) << i;
        // CountRecord does not set the id; the 2 comes from the table node the item is copied
        // from.
        EXPECT_EQ(it.id, 2) << i;
        EXPECT_EQ(it.parentId, 0) << i;
        EXPECT_EQ(it.key, want[i].key) << i;
        EXPECT_EQ(it.value1, want[i].records) << i;
        EXPECT_EQ(it.value2, want[i].bytes) << i;
        EXPECT_EQ(it.records, want[i].numbers) << i;
    }
    // The end of the capture resets the counter; a reset tree holds only the root.
    EXPECT_EQ(stat().m_iRecord, 0);
    session.ResetDecode();
    ASSERT_EQ(session.m_pStat->Tree()->size(), 1);
    // Position 1 is the first place behind the root. Type 20 has no name in the list, so the item
    // gets the fallback name but keeps 20 as its key.
    EXPECT_EQ(stat().CountRecord(20, 3), 1);
    EXPECT_STREQ((*session.m_pStat->Tree())[1].szName, "Invalid CMD");
}

// ---- Filter ------------------------------------------------------------------------------------

TEST_F(RFFESession, FilterConditionsShowOrHide)
{
    BusWords w;
    w.Sequence(5, {0x7C, 0x85});   // 0: Register Read, slave 5
    w.Sequence(6, {0x7C, 0x85});   // 1: Register Read, slave 6
    w.Word(RFFEWord::Error(2));    // 2: frame error: empty cells
    w.Sequence(3, {0x1C, 0x20});   // 3: Master Read of master 3
    decode(w);
    ASSERT_EQ(list.GetCount(), 4u);
    uint8_t *f = filter().Block();
    // Gives one digit per record in list order, so "1000" means that only record 0, the read of
    // slave 5, is shown.
    const auto passes = [this] {
        std::string out;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            out += filter().RecordPasses(list.GetAt(i), 0) ? '1' : '0';
        return out;
    };
    struct Cond { int32_t slave, command; };
    struct Case { const char *name; uint8_t active, mode; std::vector<Cond> conditions; const char *want; };
    // The slave column holds the address plus one. In "either", {7, 2} matches the read of slave 6
    // and {4, 0} matches whatever has slave or master 3, so with mode 0 records 1 and 3 are hidden
    // and the result is "1010". In "off" the same condition as in "SA 5 shown" is present, but the
    // inactive filter lets all four records through. The frame error has empty cells, which count
    // as slave 0 and type 0.
    const Case cases[] = {
        {"off", 0, 1, {{6, 0}}, "1111"},
        {"no conditions", 1, 1, {}, "1111"},
        {"SA 5 shown", 1, 1, {{6, 0}}, "1000"},
        {"SA 5 hidden", 1, 0, {{6, 0}}, "0111"},
        {"SA 0 matches the empty record", 1, 1, {{1, 0}}, "0010"},
        {"any any", 1, 1, {{0, 0}}, "1111"},
        {"Register Read", 1, 1, {{0, 2}}, "1100"},
        {"master 3", 1, 1, {{4, 11}}, "0001"},
        {"either", 1, 0, {{7, 2}, {4, 0}}, "1010"},
    };
    for (const Case &c : cases) {
        // Clears the conditions of the previous case. The pointer f stays valid, because the block
        // is an array inside the filter and is not replaced.
        filter().LoadFilter(nullptr);
        f[F::kActive] = c.active;
        f[F::kMode] = c.mode;
        B::Put<int32_t>(f, F::kCount, int32_t(c.conditions.size()));
        for (size_t i = 0; i < c.conditions.size(); ++i) {
            B::Put<int32_t>(f, F::kSlave + 4 * int(i), c.conditions[i].slave);
            B::Put<int32_t>(f, F::kCommand + 4 * int(i), c.conditions[i].command);
        }
        EXPECT_EQ(passes(), c.want) << c.name;
    }
    // A stored block is taken only at 112 bytes; null resets it.
    std::vector<uint8_t> stored(F::kSize, 0);
    // The first four bytes of a block state its size. With 100 there the block is refused, with
    // 112 it is taken, although the buffer is the same.
    B::Put<int32_t>(stored.data(), 0, 100);
    EXPECT_FALSE(session.SetFilterBlock(stored.data(), 0));
    B::Put<int32_t>(stored.data(), 0, F::kSize);
    stored[F::kActive] = 1;
    EXPECT_TRUE(session.SetFilterBlock(stored.data(), 0));
    // Read through the old pointer, which shows that the stored bytes were copied into the
    // filter's own block.
    EXPECT_EQ(f[F::kActive], 1);
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_EQ(f[F::kActive], 0);
    EXPECT_EQ(B::Get<int32_t>(f, 0), F::kSize);
    // The name contains a digit of its own; the 5 in the parentheses has to win over the 1 of
    // "Module 1".
    EXPECT_EQ(cRFFEFilter::SlaveValueOf(QStringLiteral("Power Control Module 1 (5)")), 5);
    EXPECT_EQ(cRFFEFilter::SlaveValueOf(QStringLiteral("MID (3)")), 3);
    EXPECT_EQ(cRFFEFilter::SlaveValueOf(QString()), 0);
}

// ---- Detail texts ------------------------------------------------------------------------------

std::string plainOf(const QString &html)
{
    // Lets Qt render the HTML, so the expected texts describe lines and wording and do not depend
    // on the markup.
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().toStdString();
}

TEST_F(RFFESession, RegisterDetailTexts)
{
    struct Case
    {
        const char *name;
        // Packs the record's identity: slave or master in the top byte, record type in the next
        // one, register address in the low 16 bits. 0x0502001C is slave 5, type 2 (Register Read),
        // address 0x1C.
        uint32_t key;
        std::vector<uint8_t> data;
        const char *text;   // before the hex dump
    };
    // The field values follow from the bits. 0x85 is 10 000101: the top two bits give power mode
    // 2, and bits 2 and 0 of the rest name Trigger2 and Trigger0. For the bytes 0x34 and 0x5A the
    // upper nibble of the second joins the first to give 534, and its lower nibble A is the USID.
    // With 0x5A alone just the 5 is known, so the line covers bits 11 to 8 only. The nine-byte
    // case expects a blank line after the eighth byte.
    const Case cases[] = {
        {"PM_TRIG 0x85", 0x0502001C, {0x85},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Register Read\nAddress: 1C\nData:\n PM_TRIG[7:0](85)\n"
         "  PWR_MODE[7:6]:Low Power(LOW POWER)(2)\n  TRIG_REG[5:0]:Trigger2(1);Trigger0(1)\n"},
        {"PM_TRIG 0x20", 0x0503001C, {0x20},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Register Write\nAddress: 1C\nData:\n PM_TRIG[7:0](20)\n"
         "  PWR_MODE[7:6]:Normal Operation(ACTIVE)(0)\n  TRIG_REG[5:0]:Trigger Mask2(1)\n"},
        {"MANUFACTURER_ID and USID", 0x0B06001E, {0x34, 0x5A},
         "\nSA(B): Antenna Switch Module 1 (B)\nCommand: Extended Register Read\nAddress: 1E\nData:\n"
         " MANUFACTURER_ID[7:0](34)\n USID[7:0](5A)\n  MANUFACTURER_ID[11:0]:534\n  USID[3:0]:A\n"},
        {"USID alone", 0x0B06001F, {0x5A},
         "\nSA(B): Antenna Switch Module 1 (B)\nCommand: Extended Register Read\nAddress: 1F\nData:\n"
         " USID[7:0](5A)\n  MANUFACTURER_ID[11:8]:5\n  USID[3:0]:A\n"},
        {"three bytes from 0x3E", 0x0F07003E, {0x01, 0x06, 0x77},
         "\nSA(F): PA Module 1 (F)\nCommand: Extended Register Write\nAddress: 3E\nData:\n"
         " EXT_TRIG_A_CNT_9[7:0](01):Counter(R 2)\n EXT_TRIG_A_CNT_10[7:0](06):Counter(W 12)\n"},
        {"user-defined 0x05", 0x05030005, {0x11},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Register Write\nAddress: 5\nData:\n"
         " User-Defined Registers(11)\n"},
        {"nine bytes to 0x1234", 0x0A051234, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         "\nSA(A): Antenna Switch Module 2 (A)\nCommand: Extended Register Write Long\nAddress: 1234\nData: \n"
         " User-Defined Registers(01)\n User-Defined Registers(02)\n User-Defined Registers(03)\n"
         " User-Defined Registers(04)\n User-Defined Registers(05)\n User-Defined Registers(06)\n"
         " User-Defined Registers(07)\n User-Defined Registers(08)\n\n User-Defined Registers(09)\n"},
        {"reserved 0xFE00", 0x0A04FE00, {0xAA},
         "\nSA(A): Antenna Switch Module 2 (A)\nCommand: Extended Register Read Long\nAddress: FE00\nData: \n"
         " Reserved Registers(AA)\n"},
        {"bit list 0", 0x050E002D, {0x00},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Masked Write\nAddress: 2D\nData:\n"
         " EXT_TRIG_A_MASK[7:0](00):\n"},
        {"bit list 0x81 at 0x2F", 0x0507002F, {0x81},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Extended Register Write\nAddress: 2F\nData:\n"
         " EXT_TRIG_B_REG[7:0](81):Reserved(1);Ext Trig Mask11(1)\n"},
        {"BUS_LD 0x1E", 0x0503002B, {0x1E},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Register Write\nAddress: 2B\nData:\n"
         " BUS_LD[7:0](1E):Spare(E)\n"},
        {"master write", 0x070A0020, {0x42},
         "\nMID(3)\nCommand: Master Write\nAddress: 20\nData:\n EXT_PRODUCT_ID[7:0](42)\n"},
        {"keyed cell without data", 0x0502001C, {},
         "\nSA(5): Power Control Module 1 (5)\nCommand: Register Read\nAddress: 1C\nData:\nData: \n"},
    };
    for (const Case &c : cases) {
        // The reader remembers the manufacturer byte between detail texts. A value left by an
        // earlier case would change the line that "USID alone" expects.
        reader().m_iManufacturerId = -1;
        PAReportRecord r;
        // The casts cut the key into its three parts: the second one drops the slave byte that the
        // shift by 16 leaves above the type, and the last one keeps the 16-bit address.
        r.m_cells[5] = cPARFFE_FWData::KeyedCell(uint8_t(c.key >> 24), uint8_t(c.key >> 16), uint16_t(c.key),
                                                 c.data.data(), int(c.data.size()));
        clear();
        list.Append(&r);
        QStandardItemModel model(1, 9);
        QString html;
        session.GetCellText(&list, c.key, QByteArray(), model.index(0, 6), html);
        const std::string text = plainOf(html);
        const std::string head = c.text;
        EXPECT_EQ(text.substr(0, head.size()), head) << c.name << "\n" << text;
        // The hex dump follows (a cell without data bytes has none).
        EXPECT_EQ(text.find("[Raw Data]", head.size()) != std::string::npos, !c.data.empty()) << c.name;
    }
}

TEST_F(RFFESession, ManufacturerIdIsRememberedFromOneDetailToTheNext)
{
    BusWords w;
    // The low nibble of this command is the number of bytes less one. Masking 0x21 to 0x20
    // therefore reads one register, so the manufacturer's low byte arrives without the USID
    // register that follows it.
    w.Sequence(0xB, {0x21 & 0xF0, 0x1E, 0x34});   // Extended Register Read of 0x1E alone
    // 0x7F is a Register Read with the address in its low five bits, here 0x1F; hence type 2 in
    // the key 0x0B02001F used below.
    w.Sequence(0xB, {0x7F, 0x5A});                // Register Read of 0x1F
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    // Decoding alone does not set the value; it is set when the detail text of register 0x1E is
    // built.
    EXPECT_EQ(reader().m_iManufacturerId.load(), -1);
    QStandardItemModel model(2, 9);
    QString first, second, third;
    session.GetCellText(&list, 0x0B06001E, QByteArray(), model.index(0, 6), first);
    EXPECT_EQ(reader().m_iManufacturerId.load(), 0x34);
    // The 5 from 0x5A is joined with the remembered 0x34 to 534. Asking for the same cell again
    // gives only the 5, because the first text used the value up.
    session.GetCellText(&list, 0x0B02001F, QByteArray(), model.index(1, 6), second);
    EXPECT_NE(plainOf(second).find("MANUFACTURER_ID[11:0]:534"), std::string::npos) << plainOf(second);
    // The USID line used it up.
    session.GetCellText(&list, 0x0B02001F, QByteArray(), model.index(1, 6), third);
    EXPECT_NE(plainOf(third).find("MANUFACTURER_ID[11:8]:5"), std::string::npos) << plainOf(third);
    // A new capture forgets it; a cell without bytes writes nothing.
    session.GetCellText(&list, 0x0B06001E, QByteArray(), model.index(0, 6), first);
    // The request just above has stored 0x34 again, so the -1 that follows has to come from the
    // new decode and not from the earlier use.
    decode(w);
    EXPECT_EQ(reader().m_iManufacturerId.load(), -1);
    QString none;
    session.GetCellText(&list, 0, QByteArray(), model.index(0, 8), none);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace rffemoduletest
