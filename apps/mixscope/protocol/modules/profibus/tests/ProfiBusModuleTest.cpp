// The PROFIBUS module over a real session: the telegram rows and statistics against a Python
// model of the FDL telegrams, the blocks (read back by a Python reader), the kind filter over
// records in list order, and the bounds of a telegram.
#include "apps/mixscope/protocol/modules/common/testing/ModuleSessionFixture.h"
#include "apps/mixscope/protocol/modules/profibus/ProfiBusModule.h"
#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusFilter.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusParam.h"
#include "apps/mixscope/protocol/modules/profibus/cProfiBusStat.h"
#include "apps/mixscope/protocol/modules/profibus/tests/ProfiBusBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace profibusmoduletest {

namespace B = PAParamBlock;
namespace P = ProfiBusParamBlock;
namespace F = ProfiBusFilterBlock;
using profibustest::BusWords;
using profibustest::Telegram;

// An absent cell becomes empty text, so it shows as two bars in a row, as in "SD4 (DC)|220||Start
// Delimiter|15".
std::string cellText(const QVariant &v) { return v.isValid() ? v.toString().toStdString() : ""; }

// Joins the first four cells and the flags into one line, so a failed comparison prints a readable
// row. A fifth cell is not compared.
std::string rowOf(const PAReportRecord &r)
{
    return cellText(r.m_cells[0]) + "|" + cellText(r.m_cells[1]) + "|" + cellText(r.m_cells[2]) + "|"
           + cellText(r.m_cells[3]) + "|" + std::to_string(int(r.m_u8Flags));
}

// Writes the tree depth first, one '>' per level. The root and the telegram kinds share one list
// and get no mark; the field nodes below a kind get one. Each line holds the name, both counters
// and the record numbers, each followed by a comma.
void dumpTree(const PAStatList &list, int depth, std::vector<std::string> &out)
{
    for (const PAStatItem &n : list) {
        std::string line = std::string(size_t(depth), '>') + n.szName + "|" + std::to_string(n.value1) + "|"
                           + std::to_string(n.value2) + "|";
        for (int32_t r : n.records)
            line += std::to_string(r) + ",";
        out.push_back(line);
        if (n.children)
            dumpTree(*n.children, depth + 1, out);
    }
}

// Binds the shared session fixture to the PROFIBUS operations, parameters and filter, and adds
// text forms of rows and tree so that tests can compare whole lists of strings.
struct ProfiBusSession : patest::ModuleSessionFixture<P::kProtocolId, &ProfiBusModuleOps, cProfiBusParam, cProfiBusFilter>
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

TEST_F(ProfiBusSession, EntryColumnsAndNoRecordTypeNames)
{
    ASSERT_NE(session.m_pColumns, nullptr);
    EXPECT_EQ(session.m_pColumns->Count(), 5);
    EXPECT_EQ(static_cast<cPAProfiBus_FWData *>(session.GetFwData())->ColumnCount(), 5);
    // The order lists four of the five columns. Column 4 is absent from it, yet its title can
    // still be asked for below.
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{3, 0, 1, 2}));
    char title[128] = {};
    ASSERT_TRUE(session.ColumnTitle(4, title, false));
    EXPECT_STREQ(title, "Information");
    // The numbers lie inside and outside the column range, so an empty name is expected for
    // plausible and for absurd types alike.
    for (int i : {-1, 0, 1, 2, 5, 1000})
        EXPECT_TRUE(session.GetRecordTypeName(i).isEmpty()) << i;
    EXPECT_EQ(B::Get<uint32_t>(session.GetParamData(), B::kProtocolId), P::kProtocolId);
    // A fresh tree holds the root alone, its counters -1.
    EXPECT_EQ(tree(), (std::vector<std::string>{"ProfiBus|-1|-1|"}));
}

// The Python script prints cases as JSON, each with its telegrams and the rows and tree lines
// expected from them. The telegrams are replayed as capture words and both results compared as
// text, so the expected values do not come from the C++ decoder.
TEST_F(ProfiBusSession, RowsAndStatisticsEqualThePythonModel)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/modules/profibus/tests/profibus_model.py"));
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(run.out).array();
    // Guards against an empty or unparsable output, with which the loop would run zero times and
    // the test would pass without checking anything.
    ASSERT_GE(cases.size(), 20);
    for (const QJsonValue &c : cases) {
        const QJsonObject o = c.toObject();
        SCOPED_TRACE(o.value("name").toString().toStdString());
        // A new stream for every case, so no words of the previous case are decoded again.
        BusWords w;
        for (const QJsonValue &t : o.value("telegrams").toArray()) {
            const QJsonObject to = t.toObject();
            Telegram tg;
            for (const QJsonValue &b : to.value("bytes").toArray())
                tg.bytes.push_back(uint8_t(b.toInt()));
            for (const QJsonValue &e : to.value("errors").toArray())
                tg.errors.push_back({e.toArray()[0].toInt(), e.toArray()[1].toInt()});
            // A telegram without an "end" entry counts as closed. The start mark is not read from
            // the model and stays at its default of true.
            tg.end = to.value("end").toBool(true);
            w.Add(tg);
        }
        decode(w);
        std::vector<std::string> expected;
        for (const QJsonValue &r : o.value("rows").toArray()) {
            const QJsonArray a = r.toArray();
            // The model gives the decimal cell either as text or as a number; both are brought to
            // the same text before the comparison.
            const std::string dec = a[1].isString() ? a[1].toString().toStdString() : std::to_string(a[1].toInt());
            expected.push_back(a[0].toString().toStdString() + "|" + dec + "|" + a[2].toString().toStdString() + "|"
                               + a[3].toString().toStdString() + "|" + std::to_string(a[4].toInt()));
        }
        EXPECT_EQ(rows(), expected);
        std::vector<std::string> expectedTree;
        for (const QJsonValue &l : o.value("tree").toArray())
            expectedTree.push_back(l.toString().toStdString());
        EXPECT_EQ(tree(), expectedTree);
    }
}

// With 100 idle periods and 11 per byte the words of the four bytes lie at 100, 111, 122 and 133.
// The first two rows share the time 100, and 133 is no row's time.
TEST_F(ProfiBusSession, RowTimesAreTheByteStarts)
{
    BusWords w;
    Telegram t = profibustest::Whole(profibustest::SD4(1, 2));
    t.idlePeriods = 100;
    w.Add(t);
    decode(w);
    ASSERT_EQ(list.GetCount(), 4u);
    // One sample period of 100 ns, counted in picoseconds.
    const uint64_t period = 100000;   // 10 MHz
    // Row 0 at the start mark's word; row i at the word of byte i - 1.
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 100 * period);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 100 * period);
    EXPECT_EQ(list.GetAt(2)->m_u64Time, 111 * period);
    EXPECT_EQ(list.GetAt(3)->m_u64Time, 122 * period);
}

// Covers the edges of a telegram: one byte more than the limit, a word outside any telegram, and a
// telegram divided between two decode calls.
TEST_F(ProfiBusSession, TelegramsLongerThan255BytesAreDropped)
{
    BusWords w;
    // 256 bytes is the shortest length over the limit. The first byte makes it an SD2 telegram,
    // and it carries both marks, so only its length can get it dropped.
    std::vector<uint8_t> longer(256, 0x11);
    longer[0] = 0x68;
    w.Add(profibustest::Whole(longer));
    // The token behind it shows that decoding recovers at the next start mark.
    w.Add(profibustest::Whole(profibustest::SD4(1, 2)));
    decode(w);
    EXPECT_EQ(rows().size(), 4u) << "only the token after it";
    EXPECT_EQ(rows().front(), "SD4 (DC)|220||Start Delimiter|15");
    // Words outside a telegram are ignored; a telegram may span two blocks.
    BusWords a, b;
    // This word has neither mark and stands before the first start mark, so it must leave no row.
    a.stream.AddWide(5, false, ProfiBusWord::Byte(0x33));
    const auto token = profibustest::SD4(3, 4);
    // The first block ends after DA without an end mark, and the second goes on with SA without a
    // start mark. Only decoder state kept between the calls can join them.
    a.Add(profibustest::Part({token[0], token[1]}, true, false));
    b.Add(profibustest::Part({token[2], token[3]}, false, true));
    // The list and the decoder are both reset, so the rows compared below come from the divided
    // token alone.
    list.Clear();
    session.ResetDecode();
    // The last argument is the number of words: the stray one and two of the token here, then two
    // in the second block.
    session.RunProtocolDecode(a.Data(), a.Length(), 3);
    session.RunProtocolDecode(b.Data(), b.Length(), 2);
    session.RunProtocolDecode(nullptr, 0, 0);
    // "Addr 04->03" needs the DA of the first block and the SA of the second, which proves that
    // the address was carried over.
    EXPECT_EQ(rows(), (std::vector<std::string>{"SD4 (DC)|220||Start Delimiter|15", "DA (03)|3|||15",
                                                "SA (04)|4||Addr 04->03|15", "ED (16)|22||End Delimiter|15"}));
}

// ---- Filter ----------------------------------------------------------------------------------

struct FilterCase
{
    const char *name;
    std::vector<int> options;   // option bytes set (0 hide SD1, 1 keep SD1, ... 8 hide SC, 9 keep SC)
    std::string shown;          // one letter per row: the telegram kind of a shown row
};

// Decodes five telegrams once, then runs different option sets over the same 29 rows. The expected
// text has one letter for each row that passes, so it shows both which telegrams remain and where
// one is cut.
TEST_F(ProfiBusSession, FilterFollowsTelegramsInListOrder)
{
    // SD1 (6 rows), SD2 with a bare ED byte (12 rows), SC, SD1, SD4 (4 rows).
    BusWords w;
    w.Add(profibustest::Whole(profibustest::SD1(2, 1, 0x49)));
    // The data byte 0xED makes a row whose text is a bare "ED", in the middle of the telegram.
    w.Add(profibustest::Whole(profibustest::SD2(0x02, 0x01, 0x6D, {0xED, 0x40, 0x11})));
    w.Add(profibustest::Whole({0xE5}));
    w.Add(profibustest::Whole(profibustest::SD1(3, 1, 0x49)));
    w.Add(profibustest::Whole(profibustest::SD4(5, 6)));
    decode(w);
    // Only delimiter rows get a letter here. The SD2 telegram has two, at its rows 0 and 3,
    // because its start delimiter is repeated after the length bytes.
    std::string kinds;
    for (const auto &r : rows())
        kinds += r.rfind("SD1", 0) == 0 ? 'a' : r.rfind("SD2", 0) == 0 ? 'b' : r.rfind("SC", 0) == 0 ? 'c'
                 : r.rfind("SD4", 0) == 0 ? 'd' : '.';
    ASSERT_EQ(kinds, "a....." "b..b........" "c" "a....." "d...");
    const FilterCase cases[] = {
        {"nothing set", {}, "aaaaaabbbbbbbbbbbbcaaaaaadddd"},
        // The bare "ED" byte of the SD2 telegram ends it for the filter: its last rows show.
        {"hide SD2", {2}, "aaaaaa" "bbbbc" "aaaaaadddd"},
        {"hide SD1 and SD2", {0, 2}, "bbbbc" "dddd"},
        {"keep SD1, the first keep option wins", {1, 3}, "aaaaaaaaaaaa"},
        {"keep SC", {9}, "c"},
        {"hide SC and keep SC", {8, 9}, ""},
        {"hide SD4 and keep SD4", {6, 7}, ""},
        {"keep SD4", {7}, "dddd"},
    };
    // Unlike kinds above, this gives every row the letter of its telegram, so a row index can be
    // turned into its kind.
    const std::string rowKinds = "aaaaaabbbbbbbbbbbbcaaaaaadddd";
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a reset block. Otherwise "keep SD4" would still carry the hide
        // byte of the case before it and show nothing.
        ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
        filter().ClearStates();
        for (int o : c.options)
            filter().Block()[F::kOptions + o] = 1;
        filter().Block()[F::kEnabled] = 1;
        session.PrepareFilter(0);
        std::string shown;
        // The rows are asked in list order because whether a field row passes depends on the
        // telegram it follows.
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            if (session.RecordPasses(list.GetAt(i), 0))
                shown += rowKinds[size_t(i)];
        EXPECT_EQ(shown, c.shown);
    }
    // Off: everything.
    ASSERT_TRUE(session.SetFilterBlock(nullptr, 0));
    // Hide SD2 is set but the enable byte is not. Row 6 is the first SD2 row, so it would be
    // hidden if the filter were on.
    filter().Block()[F::kOptions + 2] = 1;
    EXPECT_TRUE(session.RecordPasses(list.GetAt(6), 0));
    // Stored blocks of another size are refused.
    std::vector<uint8_t> stored(F::kSize, 0);
    // The first four bytes hold the block's size. The buffer stays the same, and only this number
    // decides whether it is accepted.
    B::Put<int32_t>(stored.data(), 0, 53);
    EXPECT_FALSE(session.SetFilterBlock(stored.data(), 0));
    B::Put<int32_t>(stored.data(), 0, F::kSize);
    EXPECT_TRUE(session.SetFilterBlock(stored.data(), 0));
}

// ---- Blocks ----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    std::function<void(cProfiBusParam &)> setup;
    std::map<std::string, long long> expected;
};

// Each case changes the parameter block, has the module build its firmware block and its decode
// setup, and lets a Python script read both back as named numbers.
TEST_F(ProfiBusSession, FirmwareBlockAndDecodeSetupReadByPython)
{
    const BlockCase cases[] = {
        {"defaults", nullptr,
         {{"fw_length", 748}, {"fw_head_sum", 0}, {"channel", 0}, {"second", 0}, {"s", 1041}, {"half", 520},
          {"shift", 64}, {"polarity", 0}, {"fw_other_sum", 0}, {"setup_length", 390}, {"setup_first", 1},
          {"w1", 0x54321000}, {"w5", 0x0CBA9876}, {"rate", 9600}, {"b129", 1}, {"w130", 1}, {"line", 0},
          {"inputs", 1}, {"setup_other_sum", 0}}},
        {"RS-485 port with the start bit high",
         [](cProfiBusParam &p) {
             p.Block()[P::kPort] = 1;
             p.SetField(P::kPolarity, 1);
         },
         {{"channel", 14}, {"second", 15}, {"polarity", 0x80}, {"line", 12}, {"w5", 0x4CBA9876}}},
        {"channel 9", [](cProfiBusParam &p) { p.SetField(P::kChannel, 9); }, {{"channel", 9}, {"line", 9}}},
        {"9600 at 100 kHz",
         [](cProfiBusParam &p) { p.SetSampleRate(96000); },
         {{"s", 10}, {"half", 5}}},
        {"sample rate above the engine clock", [](cProfiBusParam &p) { B::Put<uint64_t>(p.Block(), B::kSampleRate, 400000000); },
         {{"s", 0}, {"half", 0}}},
        {"sample rate 0", [](cProfiBusParam &p) { B::Put<uint64_t>(p.Block(), B::kSampleRate, 0); }, {{"s", 0}}},
        {"bit rate 0", [](cProfiBusParam &p) { p.SetBitRate(0); }, {{"s", 0}, {"half", 0}, {"rate", 0}}},
        {"exponent out of range", [](cProfiBusParam &p) { p.SetField(P::kExponent, 40); }, {{"shift", 0}}},
    };
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.SetParamBlock(nullptr));
        if (c.setup)
            c.setup(param());
        uint32_t mode = 0x12349878;
        // The pointer goes in aimed at the mode word and comes back aimed at a newly allocated
        // block, which the caller has to free. The ASSERT_NE below makes sure it changed, since
        // delete[] on a local variable would be undefined.
        uint8_t *fw = reinterpret_cast<uint8_t *>(&mode);
        ASSERT_EQ(session.GetFwConfig(&fw), 748);
        ASSERT_NE(fw, reinterpret_cast<uint8_t *>(&mode));
        // QByteArray makes its own copy here, so the block can be released on the next line.
        QByteArray fwBytes(reinterpret_cast<const char *>(fw), 748);
        delete[] fw;
        // Filled with a value other than zero, so that bytes the module does not write cannot pass
        // for zeros.
        QByteArray setup(390, '\xEE');
        char tag[32] = {};
        ASSERT_EQ(session.GetHwConfig(reinterpret_cast<uint8_t *>(setup.data()), 390, tag, 0), 1);
        EXPECT_STREQ(tag, "ProfiBus");
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/modules/profibus/tests/profibus_blocks.py"),
            {{QStringLiteral("fw.bin"), fwBytes}, {QStringLiteral("setup.bin"), setup}});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        const auto got = jxtest::NameValueLines<long long>(run.out);
        for (const auto &kv : c.expected) {
            // Checked first because at() throws on a missing name, which would hide which value
            // the script failed to print.
            ASSERT_TRUE(got.count(kv.first)) << kv.first;
            EXPECT_EQ(got.at(kv.first), kv.second) << kv.first;
        }
    }
}

// 389 bytes is one less than the setup needs. The call returns 0 and leaves the first byte at
// 0xEE, and a parameter block that states four bytes too many leaves the default sample rate in
// place.
TEST_F(ProfiBusSession, HwConfigRefusesShortBuffersAndLongerStoredBlocks)
{
    std::vector<uint8_t> buffer(389, 0xEE);
    char tag[32] = {};
    EXPECT_EQ(session.GetHwConfig(buffer.data(), 389, tag, 0), 0);
    EXPECT_STREQ(tag, "ProfiBus") << "the tag is written whatever the size";
    EXPECT_EQ(buffer[0], 0xEE);
    std::vector<uint8_t> longer(P::kSize + 4, 0);
    B::Put<int32_t>(longer.data(), 0, P::kSize + 4);
    EXPECT_FALSE(session.SetParamBlock(longer.data()));
    EXPECT_EQ(param().SampleRate(), P::kDefaultRate);
}

} // namespace profibusmoduletest
