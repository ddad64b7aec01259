// The DALI module over a real session: its blocks (read back by a Python reader), the frame
// reader's records and statistics for the frame kinds as tables, the response texts, the name
// tables against an independent transcription and against the DALI trigger family's tables, and
// the record filter over decoded records.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/dali/DALIModule.h"
#include "apps/mixscope/protocol/modules/dali/DALITables.h"
#include "apps/mixscope/protocol/modules/dali/cDALIFilter.h"
#include "apps/mixscope/protocol/modules/dali/cDALIParam.h"
#include "apps/mixscope/protocol/modules/dali/cDALIStat.h"
#include "apps/mixscope/protocol/modules/dali/cPADALI_FWData.h"
#include "apps/mixscope/protocol/modules/dali/tests/DALIBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "core/triggers/protocol/dali/DALI_CommandTables.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dalimoduletest {

namespace B = PAParamBlock;
namespace P = DALIParamBlock;
namespace F = DALIFilterBlock;
using dalitest::BusWords;

// An unset cell reads "-" and an empty text reads as nothing, so the tables below can tell the two
// apart.
std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// data|type|address|description|error|colour
std::string rowOf(const PAReportRecord &r)
{
    return textOf(r.m_cells[0]) + "|" + textOf(r.m_cells[1]) + "|" + textOf(r.m_cells[2]) + "|" + textOf(r.m_cells[3])
           + "|" + textOf(r.m_cells[4]) + "|" + std::to_string(int(r.m_u8Flags & 15));
}

// Writes one line per node as id, key, name, count and record positions, children directly after
// their parent with one ">" per level. The second counter is not printed.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.id) + "|" + std::to_string(n.key) + "|"
                           + n.szName + "|" + std::to_string(n.value1) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

struct DALISession : patest::ModuleSessionFixture<P::kProtocolId, &DALIModuleOps, cDALIParam, cDALIFilter, cPADALI_FWData>
{
    void decode(const BusWords &w) { decodeAlone(w); }
    std::vector<std::string> rows() { return rowsBy(rowOf); }
    std::vector<std::string> tree()
    {
        std::vector<std::string> out;
        dumpTree(*session.GetStatData(0), 0, out);
        return out;
    }
};

// Nothing is set before the checks, so these are the values the fixture's session starts with. The
// bit rate is kept in two places, and both must start at 1000.
TEST_F(DALISession, EntryColumnsAndDefaults)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 6);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{6, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(session.GetRecordTypeName(0), QString());
    const uint8_t *b = session.GetParamData();
    EXPECT_EQ(B::Get<uint32_t>(b, B::kProtocolId), P::kProtocolId);
    EXPECT_EQ(B::Get<int32_t>(b, B::kSize), P::kSize);
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 1600);
    EXPECT_EQ(B::Get<uint32_t>(b, B::kBitRate), 1000u);
    EXPECT_EQ(b[B::kLaSideCapture], 1);
    EXPECT_EQ(param().Field(P::kLineBit), 6);
    EXPECT_EQ(param().Field(P::kBitRateCopy), 1000);
    EXPECT_EQ(filter().BlockSize(), F::kSize);
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    void (*setup)(cDALIParam &);
    // Names and values the Python reader must print; names left out are not compared, so the later
    // cases list just what matters to them.
    std::map<std::string, long long> expected;
};

// The blocks are read back by a separate script, so an offset error in the C++ code is not hidden
// by reading with the same constants.
TEST_F(DALISession, FirmwareBlockAndDecodeSetupReadByPython)
{
    // At 50 MHz and 1000 bit/s a bit is 50000 samples, hence half 25000 and quarter 12500. Line
    // bit 6 gives 0x40 and D- adds 0x08, while line bit 9 gives 0.
    const BlockCase cases[] = {
        {"defaults", [](cDALIParam &) {},
         {{"fw_length", 318}, {"fw_head_sum", 0}, {"input", 0}, {"half", 25000}, {"quarter", 12500}, {"b139_top", 0},
          {"b142_top", 0}, {"line", 0x40}, {"fw_other_sum", 0}, {"setup_length", 390}, {"first", 1}, {"channel", 0},
          {"constant", 0x08AD6538}, {"mode", 1}, {"decoder", 17}, {"line_channel", 0}, {"inputs", 1},
          {"setup_other_sum", 0}}},
        {"external input", [](cDALIParam &p) { p.Block()[P::kExternal] = 1; },
         {{"input", 14}, {"channel", 14}, {"line_channel", 14}}},
        {"channel 5", [](cDALIParam &p) { B::Put<int32_t>(p.Block(), P::kChannel, 5); },
         {{"input", 5}, {"channel", 5}, {"line_channel", 5}}},
        {"D- with line bit 6", [](cDALIParam &p) { B::Put<int32_t>(p.Block(), P::kPolarity, 1); }, {{"line", 0x48}}},
        {"1 MHz and 1200 bit/s",
         [](cDALIParam &p) {
             // 1000000 / 1200 is 833 samples per bit, so the half is cut to 416 and the quarter to
             // 208.
             B::Put<uint64_t>(p.Block(), B::kSampleRate, 1000000);
             p.SetBitRate(1200);
         },
         {{"half", 416}, {"quarter", 208}}},
        // A stored bit rate of 0 gives no bit period rather than a division by zero.
        {"bit rate 0", [](cDALIParam &p) { p.SetBitRate(0); }, {{"half", 0}, {"quarter", 0}}},
        {"line bit 9", [](cDALIParam &p) { B::Put<int32_t>(p.Block(), P::kLineBit, 9); }, {{"line", 0}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A null block restores the defaults, so no case inherits the changes of the one before.
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        c.setup(param());
        // The pointer handed in refers to a plain variable, and GetFwConfig replaces it with a new
        // array that the caller must delete. The later check that it changed protects the
        // delete[], which would otherwise hit the stack.
        uint32_t mode = 0x12349878;
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), 318);
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&mode));
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), 318);
        delete[] fw;
        // The fill byte is not zero, so a byte that the set-up record leaves unwritten can show up
        // in the sum the script prints.
        QByteArray setup(390, '\xEE');
        char tag[8] = {};
        ASSERT_EQ(session.GetHwConfig(reinterpret_cast<uint8_t *>(setup.data()), 390, tag, 0), 1);
        EXPECT_STREQ(tag, "DALI2");
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/dali/tests/dali_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("setup.bin"), setup}});
        ASSERT_TRUE(run.ok()) << run;
        const auto got = jxtest::NameValueLines<long long>(run.out);
        for (const auto &kv : c.expected) {
            // A missing name ends the test here, before at() would throw.
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

TEST_F(DALISession, ShortSetupBufferAndStoredBlocks)
{
    // One byte short of the 390 the record needs; the tag is written all the same.
    std::vector<uint8_t> buffer(389, 0xEE);
    char tag[8] = {};
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 389, tag, 0), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(389, 0xEE)) << "nothing is copied";
    EXPECT_STREQ(tag, "DALI2");

    // Channel 3 differs from the default 0, so the checks below can tell a kept block from one
    // that was reset.
    B::Put<int32_t>(param().Block(), P::kChannel, 3);
    std::vector<uint8_t> longer(P::kSize + 4, 0);
    std::memcpy(longer.data(), param().Block(), P::kSize);
    // SetParamBlock gets a bare pointer, so the longer size can only be told from the block's own
    // size field.
    B::Put<int32_t>(longer.data(), B::kSize, P::kSize + 4);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
    EXPECT_EQ(param().Field(P::kChannel), 3) << "the current block is kept";
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(param().Field(P::kChannel), 0);
}

// The division comes before the multiplication: 1000000000000 / 1200 is 833333333, and ten times
// that is 8333333330, not 8333333333. An empty stream is enough, because the unit is set at the
// start of the capture.
TEST_F(DALISession, GapUnitIsTenBitPeriods)
{
    param().SetBitRate(1200);
    BusWords w;
    decode(w);
    EXPECT_EQ(reader().GapUnit(), 8333333330ull);
    param().SetBitRate(0);
    decode(w);
    EXPECT_EQ(reader().GapUnit(), 0u) << "no bit period: no time-out";
}

// ---- Frames ----------------------------------------------------------------------------------

struct FrameCase
{
    const char *name;
    std::vector<std::vector<uint8_t>> frames;
    // One line per expected record in the form of rowOf; a frame that gives no record has no line.
    std::vector<std::string> records;
};

// Many cases sit at the edges of the address classes or of the carried state. 0xA2 and 0xE1 miss
// the special range by being even or above 0xDF, and B70B shows its data as 5 because that command
// holds an address in bits 6 to 1.
TEST_F(DALISession, FramesAsRecords)
{
    // The answer 0xA5 has no command before it, so it is read against command 0 and argument 0.
    // After the 24-bit frame the argument is still 160 from 03A0, as frame24 resets the command
    // but not the argument.
    const FrameCase cases[] = {
        {"A5 alone is a backward frame", {{0xA5}}, {"A5|-|-|Res = 0(0xA5h)|-|8"}},
        {"0105", {{0x01, 0x05}}, {"0105|Short Address|0|5_RECALL MAX LEVEL|-|9"}},
        {"00FE", {{0x00, 0xFE}}, {"00FE|Short Address|0|Arc power level = 254|-|9"}},
        {"8700", {{0x87, 0x00}}, {"8700|Group (135)|3|0_OFF|-|9"}},
        {"FF90", {{0xFF, 0x90}}, {"FF90|Broadcast|all|144_QUERY STATUS|-|6"}},
        {"A500 then an answer",
         {{0xA5, 0x00}, {0x12}},
         {"A500|Special CMD|-|258_INITIALISE = 0(00h)|-|13", "12|-|-|Res = 0(0x12h)|-|8"}},
        {"B70B", {{0xB7, 0x0B}}, {"B70B|Special CMD|-|267_PROGRAM SHORT ADDRESS = 5(05h)|-|13"}},
        {"A200", {{0xA2, 0x00}}, {"A200|Unknown CMD|-|-|-|6"}},
        {"E100", {{0xE1, 0x00}}, {"E100|Unknown CMD|-|-|-|6"}},
        {"C13005", {{0xC1, 0x30, 0x05}}, {"C13005|Special CMD|-|DTR0 (DATA) = 5(05h)|-|13"}},
        {"C71234", {{0xC7, 0x12, 0x34}}, {"C71234|Special CMD|-|DTR1 = 18, DTR0 = 52|-|13"}},
        {"C50CFF", {{0xC5, 0x0C, 0xFF}}, {"C50CFF|Special CMD|-|DIRECT WRITE MEMORY (offset = 12, ,data = 255|-|13"}},
        {"03FE30", {{0x03, 0xFE, 0x30}}, {"03FE30|Short Address|1|QUERY DEVICE STATUS|-|9"}},
        {"831000", {{0x83, 0x10, 0x00}}, {"831000|Special CMD|-||-|13"}},
        {"instance command", {{0x05, 0x03, 0x05}}, {"050305|Short Address|2|5_ = 3|-|9"}},
        {"24-bit to another address class", {{0xA0, 0x03, 0x05}}, {"A00305|-|-|5_ = 3|-|0"}},
        {"a query and its answer", {{0x03, 0xA0}, {0xFE}}, {"03A0|Short Address|1|160_QUERY ACTUAL LEVEL|-|9", "FE|-|-|level = 254\n(0xFEh)|-|8"}},
        {"four bytes give no record; the next frame starts clean",
         {{1, 2, 3, 4}, {0x01, 0x05}},
         {"0105|Short Address|0|5_RECALL MAX LEVEL|-|9"}},
        {"an answer after a 24-bit frame reads against command 0",
         {{0x03, 0xA0}, {0x03, 0xFE, 0x30}, {0x07}},
         {"03A0|Short Address|1|160_QUERY ACTUAL LEVEL|-|9", "03FE30|Short Address|1|QUERY DEVICE STATUS|-|9",
          "07|-|-|Res = 160(0x07h)|-|8"}},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        BusWords w;
        for (const auto &f : c.frames)
            w.Frame(f);
        decode(w);
        EXPECT_EQ(rows(), c.records);
    }
}

// Several of these streams are built word by word, since Frame cannot leave out an end mark,
// choose mark B or set the time between bytes.
TEST_F(DALISession, ErrorsEndMarksAndTimeOut)
{
    {
        SCOPED_TRACE("an error byte");
        BusWords w;
        // The code on the second byte alone is enough to mark the record: the colour goes from 9
        // to 6 and the text fills the error cell.
        w.Frame({0x01, 0x05}, {0, 1});
        decode(w);
        EXPECT_EQ(rows(), (std::vector<std::string>{"0105|Short Address|0|5_RECALL MAX LEVEL|Frame Size|6"}));
    }
    {
        SCOPED_TRACE("two erroneous bytes concatenate their texts");
        BusWords w;
        w.Frame({0x01, 0x05}, {2, 3});
        decode(w);
        EXPECT_EQ(rows(), (std::vector<std::string>{"0105|Short Address|0|5_RECALL MAX LEVEL|Forward FrameBackward Frame|6"}));
    }
    {
        SCOPED_TRACE("two end marks, end mark B alike");
        BusWords w;
        // Mark B closes the frame; the bare mark A after it finds no bytes collected and adds no
        // record.
        w.Word(DALIWord::Byte(0x01), 500).Word(DALIWord::Byte(0x05) | DALIWord::kEndB).Word(DALIWord::kEndA);
        decode(w);
        EXPECT_EQ(rows(), (std::vector<std::string>{"0105|Short Address|0|5_RECALL MAX LEVEL|-|9"}));
    }
    {
        // 1000 bit/s and 50 MHz: a bit is 50000 sample periods; the time-out is 1020 bit periods.
        SCOPED_TRACE("a time-out closes the open frame; the late byte starts the next one");
        BusWords w;
        w.Word(DALIWord::Byte(0x01), 500).Word(DALIWord::Byte(0x05));
        // 1021 bit periods is one more than the limit of 1020. Without the time-out the four bytes
        // would form one frame, which gives no record at all.
        w.Word(DALIWord::Byte(0xFF), 1021ull * 50000).Word(DALIWord::Byte(0x90) | DALIWord::kEndA);
        decode(w);
        EXPECT_EQ(rows(), (std::vector<std::string>{"0105|Short Address|0|5_RECALL MAX LEVEL|-|9",
                                                    "FF90|Broadcast|all|144_QUERY STATUS|-|6"}));
    }
    {
        SCOPED_TRACE("a frame after a long idle bus stays whole");
        BusWords w;
        w.Frame({0x01, 0x05});
        // The idle time is longer than the limit, but no frame is open during it. If the time-out
        // were measured from the previous frame's end alone, the second byte would come too late
        // and 0x03 would be listed as an answer.
        w.Word(DALIWord::Byte(0x03), 5000ull * 50000).Word(DALIWord::Byte(0xA0) | DALIWord::kEndA, 20000);
        decode(w);
        EXPECT_EQ(rows(), (std::vector<std::string>{"0105|Short Address|0|5_RECALL MAX LEVEL|-|9",
                                                    "03A0|Short Address|1|160_QUERY ACTUAL LEVEL|-|9"}));
    }
    {
        SCOPED_TRACE("a frame at the very start of the capture");
        BusWords w;
        // With a delta of 0 the frame starts at time 0, which equals the reset value of the last
        // listed start; the reader must not take it for a repeat.
        w.Word(DALIWord::Byte(0x01), 0).Word(DALIWord::Byte(0x05) | DALIWord::kEndA);
        decode(w);
        EXPECT_EQ(rows().size(), 1u);
    }
}

TEST_F(DALISession, StatisticsTree)
{
    BusWords w;
    w.Frame({0x01, 0x05}).Frame({0x03, 0x05}).Frame({0xFE}).Frame({0x87, 0x00}).Frame({0xFF, 0x90});
    // The last frame has an error and is counted twice, as command 6 under short address and under
    // error with its bytes 0x0106 as key 262.
    w.Frame({0xA5, 0x00}).Frame({0x01, 0x06}, {0, 1});
    decode(w);
    // Positions count from 0. The answer is record 2 and is counted at 3, since backward counts it
    // after finish has moved the position on, while forward frames are counted before.
    ASSERT_EQ(list.GetCount(), 7u);
    EXPECT_EQ(tree(), (std::vector<std::string>{
                          "1|0|Short address|3|0,1,6,", ">3|5|CMD 5|2|0,1,", ">3|6|CMD 6|1|6,",
                          "4|0|Group address|1|3,", ">4|0|CMD 0|1|3,",
                          "7|0|Broadcast|1|4,", ">5|144|CMD 144|1|4,",
                          "9|0|Special command|1|5,", ">6|258|CMD 258|1|5,",
                          "11|0|Response|1|3,", ">7|254|0xFEh|1|3,",
                          "12|0|Error|1|6,", ">8|262|Error = 0x0106h|1|6,"}));
    // The six top nodes remain with zero counts; the children and the positions are gone.
    session.ResetDecode();
    EXPECT_EQ(tree(), (std::vector<std::string>{"1|0|Short address|0|", "4|0|Group address|0|", "7|0|Broadcast|0|",
                                                "9|0|Special command|0|", "11|0|Response|0|", "12|0|Error|0|"}));
}

// ---- Responses and bits ------------------------------------------------------------------------

TEST(DALIResponses, DescribeResponseAndExtractBits)
{
    struct Row
    {
        int command;
        uint8_t byte;
        const char *text;
    };
    // The rows are run with argument 9, so "Res = 9" shows that the command has no text for the
    // byte: command 153 names byte 6 but not 7. Command 299 is the last one with a row, and 300 is
    // past the table.
    const Row rows[] = {
        {160, 0xFE, "level = 254\n(0xFEh)"},
        {145, 0xFF, "YES\n(0xFFh)"},
        {145, 0x00, "NO\n(0x00h)"},
        {269, 0x0B, "0AAAAAA1 = 00001011\n(0x0Bh)"},
        {269, 0xFF, "MASK11111111\n(0xFFh)"},
        {153, 6, "device for light-emitting diodes (LED) \n(0x06h)"},
        {153, 7, "Res = 9(0x07h)"},
        {144, 0x5A, "Res = 9(0x5Ah)"},
        {192, 0x80, "not belonging to group, belonging to group1\n(0x80h)"},
        {165, 0x12, "Res = 9(0x12h)"},
        {151, 2, "VERSION NUMBER = 2\n(0x02h)"},
        {300, 1, "Reserved"},
        {299, 1, "Res = 9(0x01h)"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(cPADALI_FWData::DescribeResponse(r.command, r.byte, 9).toStdString(), r.text) << r.command;
    // 0xB4 is 1011 0100, so bits 7 to 4 are 11 in either order of the bounds.
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0xB4, 4, 7), 11);
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0xB4, 7, 4), 11);
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0xB4, -1, 4), -1);
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0xB4, 4, -1), -1);
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0xB4, 31, 0), 0xB4);
    EXPECT_EQ(cPADALI_FWData::ExtractBits(0x80000000u, 31, 31), 1);
}

// ---- Tables --------------------------------------------------------------------------------------

QString nameOf(const std::string &table, int i)
{
    // The special commands are numbered from dali::kFirstSpecial but listed from 0 by the script,
    // so their index is shifted.
    if (table == "command")
        return dali::CommandName(i);
    if (table == "special")
        return dali::SpecialCommandName(dali::kFirstSpecial + i);
    if (table == "device")
        return dali::DeviceCommandName(i);
    if (table == "instance")
        return dali::InstanceCommandName(i);
    if (table == "special24")
        return dali::Special24Name(i);
    return dali::FrameErrorText(i);
}

// Compares the name tables with the output of a script, whose lines hold three tab-separated
// fields: a table name, an index and the text, or "count", a table and its size.
TEST(DALITables, EqualAnIndependentTranscription)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/dali/tests/dali_tables.py"));
    ASSERT_TRUE(run.ok()) << run;
    const std::map<std::string, int> counts = {{"command", dali::kCommandCount}, {"special", dali::kSpecialCount},
                                               {"device", dali::kDeviceCount},   {"instance", dali::kInstanceCount},
                                               {"special24", dali::kSpecial24Count + dali::kSpecial24Fixed},
                                               {"error", 4}};
    int names = 0;
    for (const QByteArray &line : run.out.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 3)
            continue;
        if (f[0] == "count") {
            EXPECT_EQ(counts.at(f[1].toStdString()), f[2].toInt()) << f[1].toStdString();
            continue;
        }
        ++names;
        EXPECT_EQ(nameOf(f[0].toStdString(), f[1].toInt()), QString::fromUtf8(f[2])) << f[0].toStdString() << " " << f[1].toInt();
    }
    // The loop would pass on an empty output, so the number of compared names, 700, shows that the
    // lines really arrived.
    EXPECT_EQ(names, 256 + 32 + 73 + 73 + 262 + 4);
    // Past the ends: empty.
    EXPECT_EQ(dali::CommandName(256), QString());
    EXPECT_EQ(dali::SpecialCommandName(288), QString());
    EXPECT_EQ(dali::Special24Name(262), QString());
    EXPECT_EQ(dali::FrameErrorText(4), QString());
}

// The names the decoder shares with the DALI trigger editor: where the editor's name differs,
// the decoder keeps its own, and these are the only ones.
TEST(DALITables, AgreeWithTheTriggerTablesButForTheirOwnNames)
{
    namespace T = jx::triggers::dali;
    // Collecting the differences in a set, rather than failing on each, lets the test demand
    // exactly the known one: a new difference fails, and so does a vanished one.
    std::set<std::string> differ;
    for (int i = 0; i < 256; ++i)
        if (T::DaliRowName(T::DALI_102Commands, i) != dali::CommandName(i))
            differ.insert("command " + std::to_string(i));
    // The editor's table has these commands 16 rows further down, so command 256 is row 16.
    for (int n = 256; n < 288; ++n)
        if (T::DaliRowName(T::DALI_102SpecialCommands, n - 256 + 16) != dali::SpecialCommandName(n))
            differ.insert("special " + std::to_string(n));
    for (int i = 0; i < 256; ++i)
        if (T::DaliRowName(T::DALI_103SpecialCommands, i) != dali::Special24Name(i))
            differ.insert("special24 " + std::to_string(i));
    for (int i = 0; i < 73; ++i)
        if (T::DaliRowName(T::DALI_103DeviceCommands, i) != dali::DeviceCommandName(i))
            differ.insert("device " + std::to_string(i));
    int instanceNamed = 0;
    for (int i = 0; i < 73; ++i)
        instanceNamed += !T::DaliRowName(T::DALI_103InstanceCommands, i).isEmpty();
    // The 24-bit special 0x21: the editor writes "- NO REPLY", the decoder the instrument's bytes.
    EXPECT_EQ(differ, (std::set<std::string>{"special24 33"}));
    EXPECT_EQ(instanceNamed, 0) << "the editor names no instance command below 73 either";
    EXPECT_EQ(T::DaliRowName(T::DALI_103SpecialCommands, 0x21),
              QStringLiteral("WRITE MEMORY LOCATION - NO REPLY (DTR1, DTR0, data)"));
}

// ---- Filter ------------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    void (*setup)(uint8_t *);
    // Indexes of the records that pass; a missing index is a hidden record.
    std::vector<int> visible;
};

TEST_F(DALISession, FilterCasesOverDecodedRecords)
{
    // 0 "0105", 1 "0005", 2 "0115", 3 "0125", 4 "15", 5 "A500", 6 "C13005", 7 "A200", 8 "8700", 9 "FF90"
    BusWords w;
    w.Frame({0x01, 0x05}).Frame({0x00, 0x05}).Frame({0x01, 0x15}).Frame({0x01, 0x25}).Frame({0x15});
    w.Frame({0xA5, 0x00}).Frame({0xC1, 0x30, 0x05}).Frame({0xA2, 0x00}).Frame({0x87, 0x00}).Frame({0xFF, 0x90});
    decode(w);
    ASSERT_EQ(list.GetCount(), 10u);
    const FilterCase cases[] = {
        {"inactive with entries present",
         [](uint8_t *b) {
             // The entries would hide records 0 and 4, but the active flag is left off.
             PAParamBlock::Put<uint16_t>(b, F::kCommandCount, 1);
             PAParamBlock::Put<int32_t>(b, F::kCommands, 5);
             b[F::kHideResponse] = 1;
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"command 5 listed",
         [](uint8_t *b) {
             // Hides "0105" alone: in "0005" the 5 is a power level, not a command.
             b[F::kActive] = 1;
             PAParamBlock::Put<uint16_t>(b, F::kCommandCount, 1);
             PAParamBlock::Put<int32_t>(b, F::kCommands, 5);
         },
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"special number 258 listed",
         [](uint8_t *b) {
             b[F::kActive] = 1;
             PAParamBlock::Put<uint16_t>(b, F::kCommandCount, 2);
             // The match is in the second entry, so the list must be searched beyond its first
             // one.
             PAParamBlock::Put<int32_t>(b, F::kCommands, 7);
             PAParamBlock::Put<int32_t>(b, F::kCommands + 4, 258);
         },
         {0, 1, 2, 3, 4, 6, 7, 8, 9}},
        {"data range 0x10-0x20 without address bounds",
         [](uint8_t *b) {
             // Only "0115" is hidden: 0x25 is out of the range, and the answer 0x15 stays although
             // its value is inside.
             b[F::kActive] = 1;
             b[F::kRangeCount] = 1;
             b[F::kRangeKinds] = 12;
             b[F::kDataLow] = 0x10;
             b[F::kDataHigh] = 0x20;
         },
         {0, 1, 3, 4, 5, 6, 7, 8, 9}},
        {"kind mask 15 never matches",
         [](uint8_t *b) {
             b[F::kActive] = 1;
             b[F::kRangeCount] = 1;
             b[F::kRangeKinds] = 15;
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"responses hidden",
         [](uint8_t *b) {
             b[F::kActive] = 1;
             b[F::kHideResponse] = 1;
         },
         {0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"special frames hidden, unknown ones pass",
         [](uint8_t *b) {
             b[F::kActive] = 1;
             b[F::kHideSpecial] = 1;
         },
         {0, 1, 2, 3, 4, 7, 8, 9}},
        {"short, group and broadcast hidden",
         [](uint8_t *b) {
             b[F::kActive] = 1;
             b[F::kHideShort] = b[F::kHideGroup] = b[F::kHideBroadcast] = 1;
         },
         {4, 5, 6, 7}},
        {"stored counts beyond the lists",
         [](uint8_t *b) {
             // The counts exceed the lists, so the filter has to limit them itself. Kind mask 15
             // matches nothing, which leaves the hiding to the command list.
             b[F::kActive] = 1;
             b[F::kRangeCount] = 200;
             std::memset(b + F::kRangeKinds, 15, 20);
             PAParamBlock::Put<uint16_t>(b, F::kCommandCount, 0xFFFF);
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 9}},   // 300 numbers read, all 0: "0_OFF" hidden
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A null block clears the previous case's settings, which would otherwise add up.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        c.setup(filter().Block());
        session.PrepareFilter(0);
        std::vector<int> visible;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (session.RecordPasses(list.GetAt(i), 0))
                visible.push_back(int(i));
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(DALISession, StoredFilterBlockOfAnotherSizeIsRefused)
{
    std::vector<uint8_t> block(F::kSize, 0);
    B::Put<int32_t>(block.data(), 0, F::kSize);
    block[F::kActive] = 1;
    block[F::kHideGroup] = 1;
    EXPECT_TRUE(session.SetFilterBlock(block.data(), 0));
    // The refused block has its group flag at 0 where the current one has 1, so the last check
    // would notice if it were copied.
    std::vector<uint8_t> other(F::kSize - 4, 0);
    B::Put<int32_t>(other.data(), 0, F::kSize - 4);
    EXPECT_FALSE(session.SetFilterBlock(other.data(), 0));
    EXPECT_EQ(filter().Block()[F::kHideGroup], 1) << "the current block is kept";
}

} // namespace dalimoduletest
