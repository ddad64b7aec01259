// The BiSS-C module over a real session: its blocks (read back by a Python reader), the
// control-frame reader against the Python model of the frames, the edge cases of the records
// and of the statistics tree as one table, and the record filter over decoded records.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/bissc/BissCModule.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCFilter.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCParam.h"
#include "apps/mixscope/protocol/modules/bissc/cBissCStat.h"
#include "apps/mixscope/protocol/modules/bissc/cPABissC_FWData.h"
#include "apps/mixscope/protocol/modules/bissc/tests/BissCBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bisscmoduletest {

namespace B = PAParamBlock;
namespace P = BissCParamBlock;
namespace F = BissCFilterBlock;
using bissctest::BusWords;
using bissctest::CommandWords;
using bissctest::RegisterWords;

std::string hexOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    char t[16];
    std::snprintf(t, sizeof t, "%X", v.toUInt());
    return t;
}

// The data cell in its paired form: byte 2, the data, then one mark per byte.
std::string bytesOf(const QVariant &v)
{
    if (!v.isValid())
        return "-";
    const QByteArray cell = v.toByteArray();
    const int n = (cell.size() - 1) / 2;
    return cell.mid(1, n).toHex().toUpper().toStdString();
}

std::string textOf(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : "-"; }

// cts|id|address|status|data|error|information|flags, as the model writes them.
std::string rowOf(const PAReportRecord &r)
{
    return hexOf(r.m_cells[0]) + "|" + hexOf(r.m_cells[1]) + "|" + hexOf(r.m_cells[2]) + "|" + hexOf(r.m_cells[3]) + "|"
           + bytesOf(r.m_cells[4]) + "|" + textOf(r.m_cells[5]) + "|" + textOf(r.m_cells[6]) + "|"
           + std::to_string(int(r.m_u8Flags));
}

// One line per node: its depth, key, sub-entries, name, both counts and the record numbers.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + std::to_string(n.key) + "|" + std::to_string(n.parentId)
                           + "|" + n.szName + "|" + std::to_string(n.value1) + "|" + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

std::string repeated(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::vector<std::string> split(const std::string &s, const std::string &sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, from)) {
        out.push_back(s.substr(from, at - from));
        from = at + sep.size();
    }
    out.push_back(s.substr(from));
    return out;
}

struct BissCSession : patest::ModuleSessionFixture<P::kProtocolId, &BissCModuleOps, cBissCParam, cBissCFilter>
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

// ---- Entry -----------------------------------------------------------------------------------

TEST_F(BissCSession, EntryColumnsAndRecordTypeNames)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 8);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{6, 0, 1, 2, 3, 4, 5}));
    const char *names[] = {"Non-implement", "Write", "Read", "Non-implement", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(session.GetRecordTypeName(i), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(session.GetRecordTypeName(-1), QString());
    EXPECT_EQ(B::Get<uint32_t>(session.GetParamData(), B::kProtocolId), P::kProtocolId);
    const uint8_t *b = session.GetParamData();
    EXPECT_EQ(B::Get<uint16_t>(b, P::kThreshold), 2500);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSampleRate), P::kDefaultRate);
    EXPECT_EQ(b[B::kLaSideCapture], 1);
    EXPECT_EQ(B::Get<uint64_t>(b, B::kChannelMask), ~uint64_t(0));
    EXPECT_EQ(B::Get<uint64_t>(b, B::kSecondMask), ~uint64_t(0));
    EXPECT_EQ(b[P::kHeaderFlags] & 0x0F, 1);
    EXPECT_EQ(param().Field(P::kExponent), 6);
    EXPECT_EQ(param().Field(P::kMaChannel), 0);
    EXPECT_EQ(param().Field(P::kSloChannel), 1);
    EXPECT_EQ(param().Field(P::kBitLength), 12);
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    void (*setup)(cBissCParam &);
    std::map<std::string, long long> expected;
};

TEST_F(BissCSession, FirmwareBlockAndDecodeSetupsReadByPython)
{
    const BlockCase cases[] = {
        {"defaults", [](cBissCParam &) {},
         {{"fw_length", 638}, {"fw_head_sum", 0}, {"ma", 0}, {"slo", 1}, {"w137", 2000}, {"w139", 100}, {"bits", 12},
          {"clock", 64}, {"b143", 0x80}, {"fw_other_sum", 0}, {"setup_length", 1170},
          {"r0_first", 1}, {"r0_mode", 0xC200}, {"r1_mode", 0xC000}, {"r2_mode", 0xC100},
          {"r0_order", 0x76543210}, {"r1_order", 0x76543210}, {"r2_order", 0x76543210},
          {"r0_w9", 8}, {"r2_w9", 8}, {"r1_bits_mode", 1}, {"r2_decoder", 1}, {"r0_ma", 0}, {"r0_slo", 1},
          {"r2_ma", 0}, {"r2_slo", 1}, {"r0_inputs", 2}, {"r1_inputs", 2},
          {"r0_other_sum", 0}, {"r1_other_sum", 0}, {"r2_other_sum", 0}}},
        {"24 bits, channels 5 and 9",
         [](cBissCParam &p) {
             B::Put<int32_t>(p.Block(), P::kBitLength, 24);
             B::Put<int32_t>(p.Block(), P::kMaChannel, 5);
             B::Put<int32_t>(p.Block(), P::kSloChannel, 9);
         },
         {{"bits", 24}, {"ma", 5}, {"slo", 9}, {"r0_mode", (24 << 12) | 0x200}, {"r1_mode", 24 << 12}, {"r2_mode", (24 << 12) | 0x100},
          {"r1_ma", 5}, {"r1_slo", 9}}},
        {"exponent 3", [](cBissCParam &p) { B::Put<int32_t>(p.Block(), P::kExponent, 3); }, {{"clock", 8}}},
        // A stored exponent beyond a byte's bits gives no divider rather than a bad shift.
        {"exponent 40", [](cBissCParam &p) { B::Put<int32_t>(p.Block(), P::kExponent, 40); }, {{"clock", 0}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        c.setup(param());
        uint32_t mode = 0x12349878;
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), 638);
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&mode));
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), 638);
        delete[] fw;
        QByteArray setup(P::kHwSize, '\xEE');
        char names[3 * P::kNameSize] = {};
        ASSERT_EQ(session.GetHwConfig(reinterpret_cast<uint8_t *>(setup.data()), P::kHwSize, names, 0), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_STREQ(names + k * P::kNameSize, "BiSS-C") << k;
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/bissc/tests/bissc_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("setup.bin"), setup}});
        ASSERT_TRUE(run.ok()) << run;
        const auto got = jxtest::NameValueLines<long long>(run.out);
        for (const auto &kv : c.expected) {
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

TEST_F(BissCSession, ShortSetupBufferWritesTheNamesButCopiesNothing)
{
    std::vector<uint8_t> buffer(P::kHwSize - 1, 0xEE);
    char tags[3][8] = {}, labels[3][16] = {};
    char *t[3] = {tags[0], tags[1], tags[2]}, *l[3] = {labels[0], labels[1], labels[2]};
    EXPECT_EQ(param().GetHwConfig(buffer.data(), P::kHwSize - 1, t, l), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(P::kHwSize - 1, 0xEE)) << "nothing is copied";
    const char *want[3] = {"Decode-SCD", "Decode-CDM", "Decode-CDS"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_STREQ(tags[k], "BiSS-C") << k;
        EXPECT_STREQ(labels[k], want[k]) << k;
    }
    EXPECT_EQ(param().GetHwConfig(nullptr, 0, nullptr, nullptr), 0);
    std::vector<uint8_t> whole(P::kHwSize, 0xEE);
    EXPECT_EQ(param().GetHwConfig(whole.data(), P::kHwSize, nullptr, l), 3) << "names are optional";
}

TEST_F(BissCSession, StoredParameterBlocks)
{
    B::Put<int32_t>(param().Block(), P::kBitLength, 20);
    std::vector<uint8_t> longer(P::kSize + 4, 0);
    std::memcpy(longer.data(), param().Block(), P::kSize);
    B::Put<int32_t>(longer.data(), B::kSize, P::kSize + 4);
    B::Put<int32_t>(longer.data(), P::kBitLength, 30);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
    EXPECT_EQ(param().Field(P::kBitLength), 20) << "the current block is kept";

    std::vector<uint8_t> same(param().Block(), param().Block() + P::kSize);
    B::Put<int32_t>(same.data(), P::kBitLength, 16);
    EXPECT_TRUE(session.SetParamBlock(same.data()));
    EXPECT_EQ(param().Field(P::kBitLength), 16);
    ASSERT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(param().Field(P::kBitLength), 12);
    EXPECT_EQ(param().SampleRate(), P::kDefaultRate);
}

// ---- Records against the model ----------------------------------------------------------------

struct ModelCase
{
    std::string name;
    BusWords words;
    std::vector<std::string> records;
};

std::vector<ModelCase> modelCases()
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/bissc/tests/bissc_model.py"));
    EXPECT_TRUE(run.ok()) << run;
    std::vector<ModelCase> out;
    for (const QByteArray &line : run.out.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const std::vector<std::string> parts = split(line.toStdString(), "\t");
        if (parts.size() != 3) {
            ADD_FAILURE() << line.toStdString();
            continue;
        }
        ModelCase c;
        c.name = parts[0];
        for (const std::string &w : split(parts[1], ","))
            c.words.Word(uint32_t(std::stoul(w, nullptr, 16)));
        if (parts[2] != "none")
            c.records = split(parts[2], " / ");
        out.push_back(std::move(c));
    }
    return out;
}

TEST_F(BissCSession, RecordsEqualTheModelsForEveryCase)
{
    const std::vector<ModelCase> cases = modelCases();
    ASSERT_GE(cases.size(), 20u);
    for (const ModelCase &c : cases) {
        decode(c.words);
        EXPECT_EQ(rows(), c.records) << c.name;
    }
}

TEST_F(BissCSession, TheTestWordsAreTheModelsWords)
{
    // The C++ writer the benches and the window test use writes the frames as the model does.
    const std::vector<ModelCase> cases = modelCases();
    std::map<std::string, std::vector<uint32_t>> mine = {
        {"write-12-id3-A5", RegisterWords(3, 0x12, 1, {0xA5})},
        {"read-05-three", RegisterWords(1, 0x05, 2, {0x11, 0x80, 0xFF})},
        {"broadcast", CommandWords(0x9C, 3, true, 0, 0x12)},
        {"addressed", CommandWords(0x40, 1, false, 0x3C, 0x21)},
        {"long-idl-register", RegisterWords(0, 0x01, 1, {0x42}, 0xFF, true)},
    };
    int seen = 0;
    for (const ModelCase &c : cases) {
        auto it = mine.find(c.name);
        if (it == mine.end())
            continue;
        ++seen;
        BusWords w;
        w.Word(BissCWord::Cycle(0, 0)).Word(BissCWord::Cycle(0, 0)).Add(it->second);
        EXPECT_EQ(w.stream.Words(), c.words.stream.Words()) << c.name;
    }
    EXPECT_EQ(seen, 5);
}

// ---- Edge cases: records and whole statistics trees -------------------------------------------

struct EdgeCase
{
    const char *name;
    std::vector<std::vector<uint32_t>> frames;
    std::vector<std::string> records;
    std::vector<std::string> tree;
};

// A group's seven size-list lines with Data, Length and "<= 16" as given.
std::vector<std::string> withSizes(std::vector<std::string> head, const std::string &data, const std::string &length,
                                   const std::string &small, const std::vector<std::string> &members)
{
    head.push_back(">0|5|Data|" + data);
    head.push_back(">0|5|Length|" + length);
    head.push_back(">0|0|<= 16|" + small);
    for (const char *n : {"<= 64", "<= 256", "<= 1024", "> 1024"})
        head.push_back(std::string(">0|0|") + n + "|0|0|");
    head.insert(head.end(), members.begin(), members.end());
    return head;
}

// The heads take the record count when the access starts (the first access of a capture counts
// as record 1); the length is counted after the record is listed, so it takes the count then.
TEST_F(BissCSession, EdgeCasesOfRecordsAndStatistics)
{
    const std::vector<std::string> root0 = {"0|0|BiSS-C Bus|0|0|"};
    const EdgeCase cases[] = {
        {"write of A5 to 0x12 with ID 3",
         {RegisterWords(3, 0x12, 1, {0xA5})},
         {"1|3|12|1|A5||IDL = 5A|15"},
         withSizes({"0|1|BiSS-C Bus|0|0|", "18|2|Address: 12|1|1|1,"}, "1|1|1,", "1|1|1,", "1|1|1,",
                   {"0|0|Read|0|0|", "0|0|Write|1|1|1,"})},
        {"read of 3 bytes and write of 1 byte at 0x05",
         {RegisterWords(1, 0x05, 2, {1, 2, 3}), RegisterWords(1, 0x05, 1, {4})},
         {"1|1|5|2|010203||IDL = 5A|15", "1|1|5|1|04||IDL = 5A|15"},
         withSizes({"0|1|BiSS-C Bus|0|0|", "5|2|Address: 05|2|4|1,1,"}, "2|4|1,1,", "2|4|1,2,", "2|4|1,2,",
                   {"0|0|Read|1|3|1,", "0|0|Write|1|1|1,"})},
        {"status 0 and 3 end the frame and count on the head only",
         {RegisterWords(2, 0x20, 0), RegisterWords(2, 0x20, 3)},
         {"1|2|20|0|-||IDL = 5A|15", "1|2|20|3|-||IDL = 5A|15"},
         withSizes({"0|1|BiSS-C Bus|0|0|", "32|2|Address: 20|2|0|1,1,"}, "0|0|", "0|0|", "0|0|",
                   {"0|0|Read|0|0|", "0|0|Write|0|0|"})},
        {"a broadcast command ends at its 17th bit and is not counted",
         {CommandWords(0x9C, 3, true, 0, 0x12)},
         {"0|9C|3|-|-||IDL = 12; Broadcast Command;|15"},
         root0},
        {"an addressed command",
         {CommandWords(0x40, 1, false, 0x3C, 0x21)},
         {"0|40|1|-|-||IDL = 21; Addressed Command; IDA = 3C|15"},
         root0},
        {"a long IDL takes the place of a command's ID",
         {CommandWords(0x77, 2, true, 0, 0x0F, true)},
         {"0|-|2|-|-||IDL = 0F;IDL = 01F; Broadcast Command;|15"},
         root0},
        {"two addresses in the order they appear, later records numbered by the list",
         {CommandWords(0x9C, 3, true), RegisterWords(1, 0x40, 2, {9}), RegisterWords(1, 0x02, 2, std::vector<uint8_t>(17, 1))},
         {"0|9C|3|-|-||IDL = 33; Broadcast Command;|15", "1|1|40|2|09||IDL = 5A|15",
          "1|1|2|2|" + repeated("01", 17) + "||IDL = 5A|15"},
         [] {
             std::vector<std::string> t = withSizes({"0|2|BiSS-C Bus|0|0|", "64|2|Address: 40|1|1|1,"}, "1|1|1,",
                                                    "1|1|2,", "1|1|2,", {"0|0|Read|1|1|1,", "0|0|Write|0|0|"});
             std::vector<std::string> second = {"2|2|Address: 02|1|17|2,", ">0|5|Data|1|17|2,", ">0|5|Length|1|17|3,",
                                                ">0|0|<= 16|0|0|",          ">0|0|<= 64|1|17|3,", ">0|0|<= 256|0|0|",
                                                ">0|0|<= 1024|0|0|",        ">0|0|> 1024|0|0|",   "0|0|Read|1|17|2,",
                                                "0|0|Write|0|0|"};
             t.insert(t.end(), second.begin(), second.end());
             return t;
         }()},
    };
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.name);
        BusWords w;
        for (const auto &f : c.frames)
            w.Add(f);
        decode(w);
        EXPECT_EQ(rows(), c.records);
        EXPECT_EQ(tree(), c.tree);
    }
}

TEST_F(BissCSession, AFrameCutAtTheEndOfTheCaptureIsListedOnce)
{
    std::vector<uint32_t> words = RegisterWords(1, 0x33, 2, {0x10, 0x20});
    words.resize(30);
    BusWords w;
    for (uint32_t x : words)
        w.Word(x);
    decode(w);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1|1|33|2|10||IDL = 5A|15"}));
    // A second end of the pass finds nothing held.
    session.RunProtocolDecode(nullptr, 0, 0);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(BissCSession, TheRecordTimeIsTheFrameStart)
{
    BusWords w;
    w.Word(BissCWord::Cycle(0, 0));
    w.stream.AddWide(10, false, BissCWord::Cycle(0, 0));
    w.Add(RegisterWords(3, 0x12, 1, {0xA5}));
    w.Add(RegisterWords(3, 0x12, 1, {0xA5}));
    decode(w);
    ASSERT_EQ(list.GetCount(), 2u);
    const uint64_t period = session.GetFwData()->SamplePeriod();
    ASSERT_GT(period, 0u);
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 12 * period);
    const uint64_t frame = RegisterWords(3, 0x12, 1, {0xA5}).size() + 2;
    EXPECT_EQ(list.GetAt(1)->m_u64Time, (12 + frame) * period);
}

// ---- Filter ----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    void (*setup)(uint8_t *);
    std::vector<int> visible;   // record indexes that pass
};

TEST_F(BissCSession, FilterCasesOverDecodedRecords)
{
    // 0 write 0x05, 1 read 0x1A, 2 read 0x30, 3 broadcast, 4 addressed, 5 status 3 at 0x30
    BusWords w;
    w.Add(RegisterWords(1, 0x05, 1, {1})).Add(RegisterWords(1, 0x1A, 2, {2})).Add(RegisterWords(1, 0x30, 2, {3}));
    w.Add(CommandWords(0x9C, 3, true)).Add(CommandWords(0x40, 1, false, 0x3C)).Add(RegisterWords(1, 0x30, 3));
    decode(w);
    ASSERT_EQ(list.GetCount(), 6u);
    const auto addresses = [](uint8_t *b, std::vector<int32_t> a, bool negate) {
        b[F::kEnabled] = 1;
        b[F::kAddressOn] = 1;
        for (size_t i = 0; i < a.size(); ++i)
            B::Put<int32_t>(b, F::kAddresses + 4 * int(i), a[i]);
        B::Put<int32_t>(b, F::kAddressCount, int32_t(a.size()));
        B::Put<int32_t>(b, F::kAddressNot, negate ? 1 : 0);
    };
    const FilterCase cases[] = {
        {"off", [](uint8_t *) {}, {0, 1, 2, 3, 4, 5}},
        {"on without criteria", [](uint8_t *b) { b[F::kEnabled] = 1; }, {0, 1, 2, 3, 4, 5}},
        {"addresses 05 and 1A hidden", [](uint8_t *) {}, {2, 3, 4, 5}},
        {"with Not only they are shown", [](uint8_t *) {}, {0, 1, 3, 4}},
        {"an empty address list passes accesses", [](uint8_t *) {}, {0, 1, 2, 3, 4, 5}},
        {"read accesses hidden",
         [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kReadSlot, 2);
         },
         {0, 3, 4, 5}},
        {"write and non-implement hidden",
         [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kWriteSlot, 1);
             B::Put<int32_t>(b, F::kNonImplSlot, 3);
         },
         {1, 2, 3, 4}},
        {"addressed commands hidden",
         [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kHideAddressed, 1);
         },
         {0, 1, 2, 3, 5}},
        {"broadcast commands hidden",
         [](uint8_t *b) {
             b[F::kEnabled] = 1;
             B::Put<int32_t>(b, F::kHideBroadcast, 1);
         },
         {0, 1, 2, 4, 5}},
        {"the address criterion alone decides for accesses", [](uint8_t *) {}, {1, 2, 3, 5}},
        {"a stored count beyond the list reads the list only", [](uint8_t *) {}, {1, 2, 3, 4, 5}},
    };
    int k = 0;
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        uint8_t *b = filter().Block();
        c.setup(b);
        if (k == 2)
            addresses(b, {0x05, 0x1A}, false);
        if (k == 3)
            addresses(b, {0x05, 0x1A}, true);
        if (k == 4)
            addresses(b, {}, false);
        if (k == 9) {
            addresses(b, {0x05}, false);
            B::Put<int32_t>(b, F::kReadSlot, 2);   // not read for accesses while addresses decide
            B::Put<int32_t>(b, F::kHideAddressed, 1);
        }
        if (k == 10) {
            addresses(b, {0x05}, false);
            B::Put<int32_t>(b, F::kAddressCount, 1000);
        }
        ++k;
        session.PrepareFilter(0);
        std::vector<int> visible;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (session.RecordPasses(list.GetAt(i), 0))
                visible.push_back(int(i));
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(BissCSession, StoredFilterBlockOfAnotherSizeIsRefused)
{
    std::vector<uint8_t> block(F::kSize, 0);
    B::Put<int32_t>(block.data(), 0, F::kSize);
    block[F::kEnabled] = 1;
    B::Put<int32_t>(block.data(), F::kHideBroadcast, 1);
    EXPECT_TRUE(session.SetFilterBlock(block.data(), 0));
    EXPECT_TRUE(filter().IsEnabled());
    std::vector<uint8_t> other(F::kSize + 4, 0);
    B::Put<int32_t>(other.data(), 0, F::kSize + 4);
    EXPECT_FALSE(session.SetFilterBlock(other.data(), 0));
    EXPECT_EQ(B::Get<int32_t>(filter().Block(), F::kHideBroadcast), 1) << "the current block is kept";
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_FALSE(filter().IsEnabled());
    EXPECT_EQ(filter().BlockSize(), F::kSize);
}

} // namespace bisscmoduletest
