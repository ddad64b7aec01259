// The I2S module registered the real way: sample records decoded from capture words the engine
// would write for lists of bus events, the word-select resynchronisation, the statistics tree,
// the filter and the parameter, firmware and hardware blocks.
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2s/I2SModule.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SFilter.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SParam.h"
#include "apps/mixscope/protocol/modules/i2s/cI2SStat.h"
#include "apps/mixscope/protocol/modules/i2s/cPAI2S_FWData.h"
#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/jXListRAM.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace B = PAParamBlock;
namespace P = I2SParamBlock;
namespace F = I2SFilterBlock;
using i2stest::BusWords;
using i2stest::I2SStream;

namespace i2smodtest {

// A decoded record reduced to its type name and its hex text, so that whole captures compare as
// lists.
struct Row
{
    std::string kind, data;
    bool operator==(const Row &o) const { return kind == o.kind && data == o.data; }
};

// Lets a failed comparison print the rows in readable form instead of raw bytes.
std::ostream &operator<<(std::ostream &o, const Row &r) { return o << "{" << r.kind << "|" << r.data << "}"; }

// Registers the module and opens a session on it for each test. The tests set parameters in the
// session's block, decode bus words and then read the record list, the statistics tree and the
// reader's own state.
struct I2SSession : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(RegisterI2SModule());
        ASSERT_EQ(session.Create(2310), 1);
        // The same list and lock fill both pairs of arguments, so the tests find the records in
        // one place.
        session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    }
    // Undoes the registration, so that the next test's SetUp registers the module afresh.
    void TearDown() override { PAUnregisterProtocolModule(2310); }

    // The parameter field holds the width less one: 16 bits are stored as 15.
    void setBits(int bits) { B::Put<int32_t>(session.GetParamData(), P::kDataBits, bits - 1); }
    int decode(const BusWords &w)
    {
        // Decodes one whole capture. The result is that of the call with the data, the number of
        // new records; the empty call after it does not change it. The list is not cleared, so a
        // second decode adds to the rows of the first.
        const int n = session.RunProtocolDecode(w.Data(), w.Length(), 3);
        session.RunProtocolDecode(nullptr, 0, 0);
        return n;
    }
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        for (uint64_t i = 0; i < list.GetCount(); ++i) {
            const PAReportRecord &r = *list.GetAt(i);
            // Cell 0 holds the channel number, which the session turns into a name; cell 1 is
            // already hex text.
            out.push_back({session.GetRecordTypeName(r.m_cells[0].toInt()).toStdString(),
                           r.m_cells[1].toString().toStdString()});
        }
        return out;
    }
    // The casts here and in filter() hold because the session was created for this module's id.
    cPAI2S_FWData &reader() { return *static_cast<cPAI2S_FWData *>(session.GetFwData()); }
    cI2SFilter &filter() { return *static_cast<cI2SFilter *>(session.m_pFilter.get()); }
    const PAStatList &tree() { return *session.GetStatData(0); }

    PAProtocolSession session;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
};

// ---- Sample words -----------------------------------------------------------------------------

struct SampleCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    int bits;
    bool lsbFirst;
    // Writes the case's capture words; their times must not run backwards.
    std::function<void(BusWords &)> bus;
    std::vector<Row> expected;
    // The value node under the channel's top node: channel, name, key.
    int statChannel;
    // Name and key of the first value node of statChannel, which must have been counted exactly
    // once there.
    const char *statName;
    uint32_t statKey;
};

// In the 12-bit case 0xFC gives only its low nibble, so 0xAB and 0xFC make 0xABC: three digits in
// the record, four in the node's name. In the ignored-words case 0x0FF and 0x1FF carry neither the
// edge nor the valid flag, so the bytes around them still join to 0x1234. In the one-bit case 0xFF
// and 0xFE give 1 and 0, each a word of its own.
const SampleCase kSampleCases[] = {
    {"SixteenBits", 16, false, [](BusWords &w) { w.Byte(0x12, 0, 1).Byte(0x34, 0, 2); }, {{"Right", "1234"}}, 0,
     "Data: 1234", 0x1234},
    {"TwelveBitsTakeTheLowNibbleOfTheLastByte", 12, false, [](BusWords &w) { w.Byte(0xAB, 1, 1).Byte(0xFC, 1, 2); },
     {{"Left", "abc"}}, 1, "Data: 0ABC", 0xABC},
    {"TwentyFourBitsPadToSixDigits", 24, false, [](BusWords &w) { w.Sample(0x000012, 0, 24, 1); },
     {{"Right", "000012"}}, 0, "Data: 0012", 0x12},
    {"ThirtyTwoBitsWithBit31Unsigned", 32, false, [](BusWords &w) { w.Sample(0x80000001u, 1, 32, 1); },
     {{"Left", "80000001"}}, 1, "Data: 80000001", 0x80000001u},
    {"LsbFirstShownAsAssembledCountedReversed", 8, true, [](BusWords &w) { w.Byte(0x01, 0, 1); }, {{"Right", "01"}},
     0, "Data: 80", 0x80},
    {"NineBitsNamedWithTwoDigits", 9, false, [](BusWords &w) { w.Byte(0x80, 0, 1).Byte(0x01, 0, 2); },
     {{"Right", "101"}}, 0, "Data: 101", 0x101},
    {"ValueZeroGetsANodeOfItsOwn", 16, false, [](BusWords &w) { w.Sample(0, 1, 16, 1); }, {{"Left", "0000"}}, 1,
     "Data: 0000", 0},
    {"OneBitWords", 1, false, [](BusWords &w) { w.Byte(0xFF, 0, 1).Byte(0xFE, 1, 2); }, {{"Right", "1"}, {"Left", "0"}},
     0, "Data: 01", 1},
    {"WordsWithoutEdgeOrValidBitAreIgnored", 16, false,
     [](BusWords &w) { w.Word(0x0FF, 1).Byte(0x12, 0, 2).Word(0x1FF, 3).Byte(0x34, 0, 4); }, {{"Right", "1234"}}, 0,
     "Data: 1234", 0x1234},
    {"TheLastChannelBitNamesTheWord", 16, false, [](BusWords &w) { w.Byte(0x12, 0, 1).Byte(0x34, 1, 2); },
     {{"Left", "1234"}}, 1, "Data: 1234", 0x1234},
};

class I2SSamples : public I2SSession, public ::testing::WithParamInterface<SampleCase>
{
};

TEST_P(I2SSamples, RecordsAndValueNodes)
{
    const SampleCase &c = GetParam();
    // Both fields are set before decoding, since the reader looks them up while it takes in the
    // bytes.
    setBits(c.bits);
    B::Put<int32_t>(session.GetParamData(), P::kBitOrder, c.lsbFirst ? 1 : 0);
    BusWords w;
    c.bus(w);
    decode(w);
    EXPECT_EQ(rows(), c.expected);
    const PAStatList &detail = *tree().at(c.statChannel).children;
    // Entry 0 is the "Data" node, so the first value seen sits at entry 1.
    ASSERT_GE(detail.size(), 2);
    EXPECT_STREQ(detail.at(1).szName, c.statName);
    EXPECT_EQ(detail.at(1).key, c.statKey);
    EXPECT_EQ(detail.at(1).value1, 1);
    for (uint64_t i = 0; i < list.GetCount(); ++i) {
        EXPECT_EQ(list.GetAt(i)->m_u8Flags, 15);
        // skip
        EXPECT_FALSE(list.GetAt(i)->m_cells[2].isValid());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, I2SSamples, ::testing::ValuesIn(kSampleCases),
                         [](const ::testing::TestParamInfo<SampleCase> &i) { return std::string(i.param.name); });

// A record carries the time of its first byte however late the second one comes.
TEST_F(I2SSession, RecordTimeIsTheFirstBytesTimeAndAPartialWordIsDropped)
{
    B::Put<int64_t>(session.GetParamData(), B::kSampleRate, 100000000);   // 10,000 ps a period
    BusWords w;
    // The pauses of 35, 60 and 869 periods need gap words, while the 31 from 100 to 131 just fit
    // in the data word. Gap words must move the time on without touching the half-built sample.
    w.Byte(0x12, 0, 5).Byte(0x34, 0, 40).Byte(0x56, 1, 100).Byte(0x78, 1, 131).Byte(0x9A, 0, 1000);
    EXPECT_EQ(decode(w), 2);
    ASSERT_EQ(list.GetCount(), 2u);
    // Five periods of 10,000 ps give 50,000 ps; the second byte at period 40 has no say.
    EXPECT_EQ(list.GetAt(0)->m_u64Time, 5u * 10000);
    EXPECT_EQ(list.GetAt(1)->m_u64Time, 100u * 10000);
    EXPECT_EQ(reader().Count(), 1);   // the last byte waits for a partner that never comes
}

TEST_F(I2SSession, DecoderStateCarriesFromBlockToBlock)
{
    BusWords a, b;
    a.Byte(0x12, 0, 1);
    b.Byte(0x34, 0, 1);
    // Half a word gives no record, but its byte stays in the reader.
    EXPECT_EQ(session.RunProtocolDecode(a.Data(), a.Length(), 3), 0);
    // Flags 2 continue the capture where 3 starts one, so 0x34 completes the 0x12 of the block
    // before.
    EXPECT_EQ(session.RunProtocolDecode(b.Data(), b.Length(), 2), 1);
    EXPECT_EQ(rows(), (std::vector<Row>{{"Right", "1234"}}));
    // A new capture starts from scratch: counts and the tree.
    EXPECT_EQ(session.RunProtocolDecode(a.Data(), a.Length(), 3), 0);
    // The list is back to "Data" alone although the new capture has no full word yet: the tree is
    // rebuilt at the start, not at the first record.
    EXPECT_EQ(tree().at(0).children->size(), 1);
    // Blocks without data, with a null pointer or a length of zero, yield no records.
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 0), 0);
    EXPECT_EQ(session.RunProtocolDecode(b.Data(), 0, 2), 0);
}

// ---- Word-select resynchronisation ----------------------------------------------------------

// 16-bit words a period T apart; each word's edge comes between its two bytes, so an edge sees
// the distance from the previous word's start to this word's start.
struct Resync : I2SSession
{
    // Counted in sample periods, not picoseconds.
    static constexpr uint64_t T = 100;
    // The high byte marks the word and the low byte is zero. With T = 100 the edge comes 50
    // periods after the first byte and the second byte at 51, so the edge finds one byte waiting,
    // which it can drop.
    void word(BusWords &w, uint64_t start, uint8_t hi, bool edge = true)
    {
        w.Byte(hi, 0, start);
        if (edge)
            w.Edge(start + T / 2);
        w.Byte(0x00, 0, start + T / 2 + 1);
    }
};

// Drives the reader through learning, one accepted edge and one rejected edge.
TEST_F(Resync, FiveEdgesLearnThePeriodThenEarlyAndLateEdgesDropThePartialWord)
{
    BusWords w;
    uint64_t t = 1;
    for (uint8_t k = 0; k < 6; ++k, t += T)
        word(w, t, k);   // edges 1-4 counted, the fifth learns T, the sixth keeps it
    // Word 6 starts 0.6 T after word 5: its edge drops it and restarts the count.
    word(w, t - T + 60, 6);
    // Word 5 starts at 501 and the last one at 561, so its edge measures 60 periods, less than 0.7
    // x 100.
    decode(w);
    // The count is set to -1 and raised again by the same edge, which leaves 0.
    EXPECT_EQ(reader().WsEdges(), 0);
    EXPECT_EQ(reader().WsPeriod(), 0);
    // The low byte after the dropping edge starts a new word that stays at one byte, so only words
    // 0 to 5 give rows.
    std::vector<Row> expected;
    for (int k = 0; k < 6; ++k)
        expected.push_back({"Right", QString::asprintf("%02x00", k).toStdString()});
    EXPECT_EQ(rows(), expected);
}

// Checks both limits from either side, with a fresh capture for each distance.
TEST_F(Resync, ThePeriodRuleAtItsBounds)
{
    // Distances of the seventh word's start from the sixth's (T is 100), and whether the seventh
    // word survives its edge: below 0.7 T or at 5 T and beyond it is dropped.
    const struct
    {
        // The smallest distance is above 51, the length of a word, so the last word does not
        // overlap the one before.
        uint64_t distance;
        bool kept;
    } cases[] = {{60, false}, {69, false}, {70, true}, {100, true}, {499, true}, {500, false}, {800, false}};
    for (const auto &c : cases) {
        // Records of earlier captures stay in the list, so it is emptied before each case.
        list.Clear();
        BusWords w;
        uint64_t t = 1;
        for (uint8_t k = 0; k < 6; ++k, t += T)
            word(w, t, k);
        // After the loop t is one T past the sixth word's start, 601 against 501; a distance of 70
        // puts the seventh at 571.
        word(w, t - T + c.distance, 0x66);
        decode(w);
        // The lower limit is kept and the upper one dropped: 70 is not below 0.7 x 100, while 500
        // does reach 5 x 100. A dropped word leaves the six before it.
        EXPECT_EQ(list.GetCount(), c.kept ? 7u : 6u) << c.distance;
        // A period lasts 100,000 ps at the session's default rate, so a kept T reads 10,000,000
        // ps; a drop clears it to 0.
        EXPECT_EQ(reader().WsPeriod(), c.kept ? int64_t(T) * 100000 : 0) << c.distance;
    }
}

// Without data bytes both word starts stay at 0, so every distance the edges measure is 0.
TEST_F(Resync, EdgesAloneCountAndTheDroppingEdgeIsTheFirstOfTheNewCount)
{
    BusWords w;
    for (uint64_t k = 0; k < 5; ++k)
        w.Edge(1 + k);
    decode(w);
    // The count runs from -1 to 4 over five edges. The fifth takes a distance of 0 as the period,
    // which is the same as not learned.
    EXPECT_EQ(reader().WsEdges(), 4);
    EXPECT_EQ(reader().WsPeriod(), 0);
    // Sixth edge with no period learned: d = 0 >= 5 x 0 restarts the count at this edge.
    BusWords v;
    for (uint64_t k = 0; k < 6; ++k)
        v.Edge(1 + k);
    decode(v);
    EXPECT_EQ(reader().WsEdges(), 0);
}

// Runs a regular stream long enough for the spacing check to be at work, and expects it to drop
// nothing.
TEST_F(I2SSession, AStreamInI2SFramingDecodesEveryWord)
{
    I2SStream s;
    s.bits = 24;
    // Forty words alternate from Left, so there is a word-select edge for each. From the second
    // on, an edge falls one clock before its word's first bit, between the second and third byte
    // of the 24-bit word before.
    s.Fill(40, 7);
    setBits(24);
    decode(s.Words());
    ASSERT_EQ(list.GetCount(), 40u);
    for (size_t k = 0; k < 40; ++k) {
        EXPECT_EQ(list.GetAt(k)->m_cells[0].toInt(), s.samples[k].channel) << k;
        // Six digits, since 24 / 4 = 6; small values keep their leading zeros.
        EXPECT_EQ(list.GetAt(k)->m_cells[1].toString(), QString::asprintf("%06x", s.samples[k].value)) << k;
    }
}

// ---- Statistics -------------------------------------------------------------------------------

TEST_F(I2SSession, StatisticsPerChannelAndValueInFirstSeenOrder)
{
    // The position in this table is the record index that the lists of records below refer to.
    BusWords w;
    const struct
    {
        uint16_t value;
        int channel;
    } words[] = {{0x1234, 0}, {0x0001, 1}, {0x1234, 0}, {0x0000, 0}, {0x0001, 1}, {0x1234, 1}};
    uint64_t t = 1;
    for (const auto &s : words) {
        // Each sample takes two words, at t and t + 1, so a step of 4 keeps the times rising.
        w.Sample(s.value, s.channel, 16, t);
        t += 4;
    }
    decode(w);
    const PAStatList &t0 = tree();
    ASSERT_EQ(t0.size(), 2);
    EXPECT_STREQ(t0[0].szName, "Right");
    EXPECT_EQ(t0[0].id, 1);
    EXPECT_EQ(t0[0].parentId, 0);
    EXPECT_STREQ(t0[1].szName, "Left");
    EXPECT_EQ(t0[1].id, 2);
    // The top node counts the distinct values, with the record of each value's first sample.
    EXPECT_EQ(t0[0].value1, 2);
    // 0x1234 first came as record 0 and 0x0000 as record 3; the repeat of 0x1234 at 2 is left out
    // here.
    EXPECT_EQ(t0[0].records, (QList<int32_t>{0, 3}));
    EXPECT_EQ(t0[1].value1, 2);
    const PAStatList &right = *t0[0].children;
    // "Data" and the two distinct values 0x1234 and 0x0000.
    ASSERT_EQ(right.size(), 3);
    EXPECT_STREQ(right[0].szName, "Data");
    EXPECT_EQ(right[0].id, 3);
    // The head node is a fixed entry that samples do not count on.
    EXPECT_EQ(right[0].value1, 0);
    EXPECT_TRUE(right[0].records.isEmpty());
    EXPECT_STREQ(right[1].szName, "Data: 1234");
    EXPECT_EQ(right[1].value1, 2);
    // The value node lists the repeats too, unlike the top node.
    EXPECT_EQ(right[1].records, (QList<int32_t>{0, 2}));
    EXPECT_STREQ(right[2].szName, "Data: 0000");
    EXPECT_EQ(right[2].records, (QList<int32_t>{3}));
    const PAStatList &left = *t0[1].children;
    ASSERT_EQ(left.size(), 3);
    EXPECT_STREQ(left[1].szName, "Data: 0001");
    EXPECT_EQ(left[1].records, (QList<int32_t>{1, 4}));
    // 0x1234 was already counted for Right, but positions are kept per channel, so Left gets a
    // node of its own.
    EXPECT_STREQ(left[2].szName, "Data: 1234");
    auto *stat = static_cast<cI2SStat *>(session.m_pStat.get());
    // The node count includes "Data", so two values make 3.
    EXPECT_EQ(stat->NodeCount(0), 3);
    EXPECT_EQ(stat->NodeCount(1), 3);
    EXPECT_EQ(stat->m_iRecordNumber, 6);
}

// ---- Filter -----------------------------------------------------------------------------------

TEST_F(I2SSession, FilterKeepsTheSelectedChannel)
{
    // Records 0 and 2 are Right, record 1 is Left.
    BusWords w;
    w.Sample(0x1111, 0, 16, 1).Sample(0x2222, 1, 16, 3).Sample(0x3333, 0, 16, 5);
    decode(w);
    // Selection 1 keeps Right and 2 keeps Left. Selection 0 and values outside the range, such as
    // 7 and -1, let everything through, as does a filter that is switched off.
    const struct
    {
        uint8_t active;
        int32_t selection;
        std::vector<bool> shown;
    } cases[] = {{0, 1, {true, true, true}},  {1, 0, {true, true, true}},  {1, 1, {true, false, true}},
                 {1, 2, {false, true, false}}, {1, 7, {true, true, true}}, {1, -1, {true, true, true}}};
    for (const auto &c : cases) {
        filter().Block()[cProtocolFilter::kOnOffset] = c.active;
        B::Put<int32_t>(filter().Block(), F::kSelection, c.selection);
        // The filter is prepared again after each change of its block and before records are
        // tested.
        session.PrepareFilter(0);
        std::vector<bool> shown;
        for (uint64_t i = 0; i < list.GetCount(); ++i)
            shown.push_back(session.RecordPasses(list.GetAt(i), 0));
        EXPECT_EQ(shown, c.shown) << int(c.active) << " " << c.selection;
    }
    // A null record passes even while the filter is on.
    EXPECT_TRUE(filter().RecordPasses(nullptr, 0));
}

// A stored block is taken only if its leading size word says 44; otherwise the filter in use must
// stay as it was.
TEST_F(I2SSession, LoadFilterTakesOnly44ByteBlocks)
{
    uint8_t stored[64] = {};
    uint8_t *b = filter().Block();
    // These settings differ from those in the stored block, so even a partial copy would show.
    b[4] = 1;
    B::Put<int32_t>(b, F::kSelection, 2);
    // Sizes on both sides of 44, the whole buffer, zero and a negative one.
    for (int32_t size : {40, 45, 64, 0, -44}) {
        B::Put<int32_t>(stored, 0, size);
        stored[4] = 0;
        EXPECT_FALSE(session.SetFilterBlock(stored, 0)) << size;
        EXPECT_EQ(b[4], 1) << size;
        EXPECT_EQ(B::Get<int32_t>(b, F::kSelection), 2) << size;
        EXPECT_EQ(B::Get<int32_t>(b, 0), 44) << size;
    }
    B::Put<int32_t>(stored, 0, 44);
    B::Put<int32_t>(stored, F::kSelection, 1);
    EXPECT_TRUE(session.SetFilterBlock(stored, 0));
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(B::Get<int32_t>(b, F::kSelection), 1);
    // A null block counts as success and brings back the defaults, with the size word still 44.
    EXPECT_TRUE(session.SetFilterBlock(nullptr, 0));
    EXPECT_EQ(B::Get<int32_t>(b, 0), 44);
    EXPECT_EQ(B::Get<int32_t>(b, F::kSelection), 0);
    uint8_t out[64];
    // A buffer one byte short gets nothing; a larger one gets just the 44 bytes.
    EXPECT_EQ(session.GetFilterBlock(out, 43, 0), 0);
    EXPECT_EQ(session.GetFilterBlock(out, 64, 0), 44);
}

// ---- Blocks and slots -------------------------------------------------------------------------

TEST_F(I2SSession, ColumnsNamesAndSummary)
{
    ASSERT_EQ(session.ColumnCount(false), 4);
    const char *titles[] = {"Timestamp (h:m:s.ms.us.ns dur)", "Status", "Data(h)", "Information"};
    const int widths[] = {280, 130, 450, 200};
    for (int i = 0; i < 4; ++i) {
        char title[40];
        ASSERT_TRUE(session.ColumnTitle(i, title, false));
        EXPECT_STREQ(title, titles[i]);
        EXPECT_EQ(session.ColumnWidth(i, false), widths[i]);
    }
    EXPECT_EQ(session.ColumnFormat(1, false), 9);
    EXPECT_EQ(session.m_columnOrder, (std::vector<int32_t>{4, 0, 1, 2, 3}));
    EXPECT_EQ(session.GetRecordTypeName(0), QStringLiteral("Right"));
    EXPECT_EQ(session.GetRecordTypeName(1), QStringLiteral("Left"));
    // A type beyond the two channels has an empty name.
    EXPECT_EQ(session.GetRecordTypeName(2), QString());
    // Filled with 9 so that the zeros checked below must have been written by the call.
    char summary[4] = {9, 9, 9, 9};
    session.GetParamSummary(summary, sizeof summary);
    EXPECT_EQ(summary[0], 0);
    EXPECT_EQ(summary[1], 0);
}

TEST_F(I2SSession, HardwareBlockShortBufferAndFramingCodes)
{
    uint8_t hw[400];
    // The fill pattern shows which bytes a call has written.
    std::memset(hw, 0xEE, sizeof hw);
    char tag[8] = {};
    // One byte less than the 390 needed: the call fails and leaves the buffer alone, yet still
    // fills in the tag.
    EXPECT_EQ(session.GetHwConfig(hw, 389, tag, 0), 0);
    EXPECT_STREQ(tag, "I2S");
    EXPECT_EQ(hw[0], 0xEE);
    EXPECT_EQ(session.GetHwConfig(nullptr, 400, nullptr, 0), 0);
    // Framing values map to themselves except 2, which becomes 4.
    const uint32_t codes[4] = {0, 1, 4, 3};
    for (int32_t mode = 0; mode < 4; ++mode) {
        B::Put<int32_t>(session.GetParamData(), P::kFraming, mode);
        ASSERT_EQ(session.GetHwConfig(hw, sizeof hw, tag, 0), 1);
        // The word starts at byte 1, so it is unaligned. For framing 2 it reads 0x04120010.
        EXPECT_EQ(B::Get<uint32_t>(hw, 1), 16u | 0x12u << 16 | codes[mode] << 24) << mode;
    }
    // The first byte after the 390-byte block must still hold the fill pattern.
    EXPECT_EQ(hw[390], 0xEE);
}

// The call swaps the caller's pointer for a newly allocated block of 106 bytes, which the caller
// must free with delete[]. The byte the pointer named before stays untouched.
TEST_F(I2SSession, FirmwareBlockReplacesTheModeWordPointer)
{
    uint8_t mode = 0x77;
    uint8_t *block = &mode;
    ASSERT_EQ(session.GetFwConfig(&block), 106);
    ASSERT_NE(block, &mode);
    EXPECT_EQ(mode, 0x77);
    EXPECT_EQ(block[96], 0x40);
    delete[] block;
    EXPECT_EQ(session.GetFwConfig(nullptr), 0);
}

TEST_F(I2SSession, StoredBlocksAndDefaults)
{
    cI2SParam stored;
    // 23 stands for 24 bits, away from the default of 15, so the load can be told from the
    // defaults.
    B::Put<int32_t>(stored.Block(), P::kDataBits, 23);
    B::Put<int32_t>(stored.Block(), P::kSpeed, 2);
    EXPECT_TRUE(session.SetParamBlock(stored.Block()));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kDataBits), 23);
    // A null block resets the parameters and still reports success.
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kDataBits), 15);
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kSpeed), 0);
    // A stored block larger than the module's is refused and changes nothing.
    uint8_t big[600] = {};
    B::Put<int32_t>(big, 0, 600);
    B::Put<int32_t>(big, P::kDataBits, 3);
    EXPECT_FALSE(session.SetParamBlock(big));
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), P::kDataBits), 15);
}

TEST_F(I2SSession, DataBitsOutsideTheFieldsRangeAreReadAtItsEnds)
{
    // 1000 is read as the widest word, 32 bits, and -5 as the narrowest, one bit.
    B::Put<int32_t>(session.GetParamData(), P::kDataBits, 1000);
    decode(BusWords().Sample(0xDEADBEEF, 0, 32, 1));
    B::Put<int32_t>(session.GetParamData(), P::kDataBits, -5);
    decode(BusWords().Byte(0x01, 1, 1));
    // The list keeps both captures: four bytes made one 32-bit word, then a single byte made a
    // one-bit word.
    EXPECT_EQ(rows(), (std::vector<Row>{{"Right", "deadbeef"}, {"Left", "1"}}));
}

// The blocks read back by Python's struct at their layouts' offsets: the defaults, and a PCM
// set-up with the falling edge, 24 bits and channels 3, 4, 5, and a left-justified one.
TEST_F(I2SSession, BlocksReadByPython)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed ASSERT inside a lambda leaves only the lambda, which therefore has to return
    // nothing.
    const auto save = [&](const char *name, const uint8_t *data, int n) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char *>(data), n), n);
    };
    const auto saveConfig = [&](const char *fw, const char *hw) {
        // The pointer starts as null and receives the new block, which is freed once it is on
        // disk.
        uint8_t *block = nullptr;
        ASSERT_EQ(session.GetFwConfig(&block), 106);
        save(fw, block, 106);
        delete[] block;
        uint8_t h[390];
        char tag[8];
        ASSERT_EQ(session.GetHwConfig(h, sizeof h, tag, 0), 1);
        save(hw, h, sizeof h);
    };
    // The defaults are saved first, before the edits below change the same live block.
    save("i2s_param.bin", session.GetParamData(), P::kSize);
    saveConfig("i2s_fw.bin", "i2s_hw.bin");
    uint8_t *b = session.GetParamData();
    B::Put<int32_t>(b, P::kFraming, 3);
    B::Put<int32_t>(b, P::kClockEdge, 1);
    B::Put<int32_t>(b, P::kDataBits, 23);
    B::Put<int32_t>(b, P::kClk, 3);
    B::Put<int32_t>(b, P::kWs, 4);
    B::Put<int32_t>(b, P::kData, 5);
    saveConfig("i2s_fw_pcm.bin", "i2s_hw_pcm.bin");
    // Only framing and clock edge change here; the 24 bits and the channels 3, 4 and 5 stay from
    // the set-up above.
    B::Put<int32_t>(b, P::kFraming, 1);
    B::Put<int32_t>(b, P::kClockEdge, 0);
    saveConfig("i2s_fw_lj.bin", "i2s_hw_lj.bin");
    // The script gets only the directory, so the file names used above must match those it opens.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/modules/i2s/tests/i2s_blocks.py"), {dir.path()});
    EXPECT_TRUE(run.ok()) << run << run.out.toStdString();
}

} // namespace i2smodtest
