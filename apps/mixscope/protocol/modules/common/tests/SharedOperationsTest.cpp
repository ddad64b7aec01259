// The frame every module stands on: the shared slot defaults of a module row, the waveform
// sink's forward-only samples, the hexadecimal byte lists of the filter widgets and the copying
// of statistics nodes.
#include "apps/mixscope/protocol/bases/PAStatItem.h"
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/common/HexList.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "core/data/CaptureLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sharedopstest {

// ---- Slot defaults -------------------------------------------------------------------------

struct Param : cProtocolParam
{
    // The base only takes the address of block at first; the header is written in the body, after
    // the array has been zeroed.
    Param() : cProtocolParam(block, 420) { ResetHeader(block, 420, true); }
    bool LoadParam(const uint8_t *stored) override
    {
        ++loads;
        // A null load succeeds here without reaching the base class, so this module keeps its
        // block as it is; only a stored block goes through the base's load.
        return stored ? cProtocolParam::LoadParam(stored) : true;
    }
    bool GetSummary(char *buffer, int) override { return WriteSummaryByte(buffer, block[8] ? 1 : 0); }
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int) override
    {
        // The tag is written before the buffer is looked at, so a refused call still delivers it.
        // The four bytes include the closing zero.
        if (tag)
            std::memcpy(tag, "TST", 4);
        return buffer && size >= 10 ? 1 : 0;
    }
    uint8_t block[420] = {};
    int loads = 0;
};

struct Stat : cProtocolStat
{
    // In a constructor the call goes to this class's own ResetTree, so resets is already 1 when
    // the object is ready. Tests have to compare differences, not absolute counts.
    explicit Stat(PAProtocolSession *s) : cProtocolStat(s) { ResetTree(); }
    void ResetTree() override
    {
        ++resets;
        // Cleared before the root is appended, so repeated resets leave one root and not several.
        ClearTree(m_tree);
        PAStatItem root;
        root.id = 1;
        m_tree.append(root);
    }
    void ResetCounters() override {}
    int resets = 0;
};

struct Filter : cProtocolFilter
{
    explicit Filter(PAProtocolSession *s) : cProtocolFilter(s, block) { ResetBlock(20); }
    void PrepareFilter(int) override { ++prepared; }
    // Flags of exactly 15 pass, which gives the tests one record on each side of the decision; a
    // null record fails.
    bool RecordPasses(const PAReportRecord *r, int) override { return r && r->m_u8Flags == 15; }
    uint8_t block[20] = {};
    int prepared = 0;
};

struct Reader : cPAFWData
{
    using cPAFWData::cPAFWData;
    bool ParseWord() override { return true; }
    void EmitRecord() override {}
};

constexpr uint32_t kId = 2290;   // a built-in id no module of this test binary registers

// Fills the session's four module objects, which the tests later cast back to these types, so the
// types here and in the fixture's accessors must agree. The answer 1 is what session.Create is
// expected to return.
int create(PAProtocolSession *s, uint32_t)
{
    s->m_pFwData = std::make_unique<Reader>(s);
    s->m_pParam = std::make_unique<Param>();
    s->m_pStat = std::make_unique<Stat>(s);
    s->m_pFilter = std::make_unique<Filter>(s);
    return 1;
}
// These four functions answer zero or null and do no work. They give SetUp an address for the
// slots it fills by hand.
int run(PAProtocolSession *, const uint8_t *, int64_t, int) { return 0; }
int fw(PAProtocolSession *, uint8_t **) { return 0; }
cCommonSetDlg *page(PAProtocolSession *) { return nullptr; }
cCommonFilterDlg *filterPage(PAProtocolSession *, int) { return nullptr; }

struct SlotDefaults : ::testing::Test
{
    void SetUp() override
    {
        // Five slots are set and the others are left alone, so whatever else works in the test
        // below comes from the defaults that registration adds.
        PAProtocolOps ops;
        ops.CreateProtocolModule = &create;
        ops.RunProtocolDecode = &run;
        ops.GetFwConfig = &fw;
        ops.CreateSettingWidget = &page;
        ops.CreateFilterWidget = &filterPage;
        ASSERT_TRUE(PARegisterProtocolModule(kId, ops)) << "the record type names have a default";
        ASSERT_EQ(session.Create(kId), 1);
    }
    // The id is released after each test so that the next SetUp can register it again. The session
    // is a member and is destroyed only after this call.
    void TearDown() override { PAUnregisterProtocolModule(kId); }
    Param &param() { return *static_cast<Param *>(session.m_pParam.get()); }
    Filter &filter() { return *static_cast<Filter *>(session.m_pFilter.get()); }
    PAProtocolSession session;
};

TEST_F(SlotDefaults, EverySharedSlotForwardsToTheModuleObjects)
{
    // Read from the table and not from the local ops of SetUp, because the defaults are filled
    // into the registered row. The three slots expected to be null have no default.
    const PAProtocolOps &ops = PAProtocolTableEntry(PAFindProtocolEntry(kId)).ops;
    EXPECT_NE(ops.PreCreateProtocol, nullptr);
    EXPECT_EQ(ops.AttachChart, nullptr);
    EXPECT_EQ(ops.GetCellText, nullptr);
    EXPECT_EQ(ops.GetCapabilities, nullptr);

    // 6, 8: the parameter block copied out (at most the caller's size), and its address.
    EXPECT_EQ(session.GetParamData(), param().Block());
    param().block[100] = 0x5A;
    // The buffer is larger than the 420-byte block, yet only 200 bytes are asked for. Byte 199 is
    // therefore the last that may change, and byte 200 must still hold the fill value.
    std::vector<uint8_t> out(500, 0xEE);
    EXPECT_EQ(session.GetParamBlock(out.data(), 200), 200);
    EXPECT_EQ(out[100], 0x5A);
    EXPECT_EQ(out[200], 0xEE);
    // 7: the parameter set's load (null: defaults).
    EXPECT_TRUE(session.SetParamBlock(nullptr));
    // At least one and not exactly one, since the session may load the parameters at other times
    // too.
    EXPECT_GE(param().loads, 1);
    // 9: the summary.
    char summary[4] = {9, 9, 9, 9};
    param().block[8] = 1;
    // The buffer was filled with 9, so the 0 in the second place shows that the summary is closed
    // after its one byte.
    session.GetParamSummary(summary, 4);
    EXPECT_EQ(summary[0], 1);
    EXPECT_EQ(summary[1], 0);
    // 10: the statistics tree, whatever table is asked.
    EXPECT_EQ(session.GetStatData(0), session.m_pStat->Tree());
    EXPECT_EQ(session.GetStatData(7), session.m_pStat->Tree());
    // 12, 13: the filter block, refused to a short buffer.
    std::vector<uint8_t> fb(20, 0xEE);
    // 19 is one byte less than the filter block needs, so the copy is refused as a whole and not
    // shortened, unlike that of the parameter block above.
    EXPECT_EQ(session.GetFilterBlock(fb.data(), 19, 0), 0);
    EXPECT_EQ(fb[0], 0xEE) << "a short buffer stays untouched";
    EXPECT_EQ(session.GetFilterBlock(fb.data(), 20, 0), 20);
    // The block begins with its own size, which the constructor set to 20.
    EXPECT_EQ(fb[0], 20);
    // Byte 4 switches the filter on. The size in front is still the one just read, so the block is
    // taken back.
    fb[4] = 1;
    EXPECT_TRUE(session.SetFilterBlock(fb.data(), 0));
    EXPECT_TRUE(filter().IsEnabled());
    // 14, 15: preparation and the record test.
    session.PrepareFilter(0);
    EXPECT_EQ(filter().prepared, 1);
    PAReportRecord r;
    r.m_u8Flags = 15;
    EXPECT_TRUE(session.RecordPasses(&r, 0));
    r.m_u8Flags = 0;
    EXPECT_FALSE(session.RecordPasses(&r, 0));
    // 16: an empty type name.
    EXPECT_EQ(session.GetRecordTypeName(0), QString());
    // 17: the hardware configuration, its tag written even to a short buffer.
    char tag[4] = {};
    uint8_t hw[10];
    // The array has 10 bytes but the call states 9, which is below the module's minimum.
    EXPECT_EQ(session.GetHwConfig(hw, 9, tag, 0), 0);
    EXPECT_STREQ(tag, "TST");
    // 18, 22: the reader, and the reset of the statistics with it.
    EXPECT_EQ(session.GetFwData(), session.m_pFwData.get());
    // Taken before the reset, because building the statistics object has already counted at least
    // once.
    const int resets = static_cast<Stat *>(session.m_pStat.get())->resets;
    session.ResetDecode();
    EXPECT_EQ(static_cast<Stat *>(session.m_pStat.get())->resets, resets + 1);
}

// ---- Waveform sink -------------------------------------------------------------------------

struct SinkCase
{
    const char *name;
    int width;                          // sample width of the lists
    std::vector<uint64_t> positions;    // Advance calls, a 4-byte value each (the index + 1)
    bool resetBefore;                   // the lists reset before the last call
    // What each call answers: the position reached so far. A call at 50 after one at 100 answers
    // 100.
    std::vector<uint64_t> returns;
    std::vector<uint64_t> stored;       // positions stored at the end
};

TEST(WaveSink, AdvanceTable)
{
    // In the third case the reset drops the stored 100 as well as the position reached, so 20 is
    // accepted and is the only entry left.
    const SinkCase cases[] = {
        {"equal position stores nothing", 4, {100, 100}, false, {100, 100}, {100}},
        {"earlier position stores nothing", 4, {100, 50}, false, {100, 100}, {100}},
        {"first after a reset stores", 4, {100, 20}, true, {100, 20}, {20}},
        {"width 6 pads with zeros", 6, {5, 6}, false, {5, 6}, {5, 6}},
    };
    for (const SinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        CaptureLists lists;
        lists.m_u16SampleBytes = uint16_t(c.width);
        PAListWaveSink sink(&lists);
        std::vector<uint64_t> got;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            // The reset comes just before the last call, so the earlier calls have already stored
            // something for it to drop.
            if (c.resetBefore && i + 1 == c.positions.size())
                sink.Reset();
            // The low byte carries the call's number and the upper three bytes are fixed. The
            // check below masks the low byte off, because calls that store nothing shift the entry
            // index against the call index.
            const uint32_t value = 0xA1B2C300u + uint32_t(i + 1);
            got.push_back(sink.Advance(c.positions[i], &value, 4));
        }
        EXPECT_EQ(got, c.returns);
        // The lists are made ready for reading before the entries are counted or fetched.
        ASSERT_TRUE(lists.PrepareForRead());
        ASSERT_EQ(lists.EntryCount(), c.stored.size());
        for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
            EXPECT_EQ(lists.TimeStamp(i), c.stored[i]);
            // Filled with a non-zero value first, so a zero in the padding must have come from the
            // record read.
            std::vector<uint8_t> sample(size_t(c.width), 0xEE);
            lists.ReadFixedRecord(int32_t(i), sample.data());
            uint32_t value;
            std::memcpy(&value, sample.data(), 4);
            EXPECT_EQ(value & 0xFFFFFF00u, 0xA1B2C300u);
            // With width 4 there is nothing to check; with width 6 this covers bytes 4 and 5,
            // which lie beyond the 4-byte value.
            for (int k = 4; k < c.width; ++k)
                EXPECT_EQ(sample[size_t(k)], 0) << "padding byte " << k;
        }
    }
}

// ---- Hexadecimal byte lists ----------------------------------------------------------------

TEST(HexList, ParseTable)
{
    // The rows show the parser's limits. Values after the eighth are dropped, and a piece of three
    // digits is skipped while the 4 behind it is kept. Extra blanks add no value, but a piece that
    // is not hexadecimal counts as 0.
    struct Case
    {
        const char *text;
        std::vector<uint32_t> values;
    } cases[] = {
        {"0a 1B ff", {0x0A, 0x1B, 0xFF}},
        {"01 02 03 04 05 06 07 08 09 0A", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"123 4", {0x4}},
        {"", {}},
        {" 5", {0x5}},
        {"a  b", {0xA, 0xB}},
        {"7", {0x7}},
        {"zz 12", {0, 0x12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t values[8];
        // The fill value and the count of -1 make sure that what is compared was written by the
        // parser.
        std::memset(values, 0xEE, sizeof values);
        int count = -1;
        PAParseHexList(QString::fromLatin1(c.text), values, &count);
        ASSERT_EQ(count, int(c.values.size()));
        EXPECT_EQ(std::vector<uint32_t>(values, values + count), c.values);
    }
}

TEST(HexList, FormatWritesEachValueWithABlank)
{
    const uint32_t two[] = {0x0A, 0x1B};
    // No leading zero is written and the last value is followed by a blank as well.
    EXPECT_EQ(PAFormatHexList(two, 2), QStringLiteral("A 1B "));
    EXPECT_EQ(PAFormatHexList(two, 0), QString());
    // Eight digits and a blank for each value would need 8 * 9 = 72 characters, so this input goes
    // over the limit and must be cut.
    const uint32_t big[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_LE(PAFormatHexList(big, 8).size(), 63) << "the text stays within 63 characters";
    // Round trip of byte values.
    const uint32_t bytes[] = {0, 0x7F, 0x80, 0xFF};
    uint32_t back[8];
    int n = 0;
    PAParseHexList(PAFormatHexList(bytes, 4), back, &n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::vector<uint32_t>(back, back + 4), std::vector<uint32_t>(bytes, bytes + 4));
}

// ---- Statistics nodes ----------------------------------------------------------------------

TEST(StatItem, CopyOntoItselfOrASharingNodeKeepsTheRecords)
{
    PAStatItem a;
    a.id = 3;
    a.SetName("Data Frames");
    a.records << 1 << 2 << 3;
    // The address of the first element shows whether two nodes share one list. It is taken with
    // constFirst because a non-const access could detach the list and change the address.
    const int32_t *data = &a.records.constFirst();
    PAStatItem &self = a;
    // The same object stands on both sides here. An assignment that cleared its target before
    // copying would lose the three records.
    a = self;
    EXPECT_EQ(a.records, (QList<int32_t>{1, 2, 3}));
    EXPECT_EQ(&a.records.constFirst(), data) << "the list is untouched";
    EXPECT_STREQ(a.szName, "Data Frames");

    PAStatItem b = a;   // shares the records
    EXPECT_EQ(&b.records.constFirst(), data);
    // The two nodes already share one list, so the assignment must leave both at the same address.
    b = a;
    EXPECT_EQ(&b.records.constFirst(), data);
    EXPECT_EQ(&a.records.constFirst(), data);

    // A copy shares the children list (the pointer only) and every field.
    a.children = std::make_shared<PAStatList>();
    a.key = 0x123;
    a.value1 = 4;
    a.value2 = -1;
    PAStatItem c;
    // The target has a record of its own first, so the assignment must replace that list and not
    // add to it.
    c.records << 9;
    c = a;
    // Equal shared pointers mean that both nodes refer to one children list, so a change made
    // through one is seen through the other. The records behave differently, as the last check
    // shows.
    EXPECT_EQ(c.children, a.children);
    EXPECT_EQ(c.key, 0x123u);
    EXPECT_EQ(c.value1, 4);
    EXPECT_EQ(c.value2, -1);
    EXPECT_EQ(&c.records.constFirst(), data);
    // A change to the copy's records detaches it: the original keeps its list.
    c.records.append(4);
    EXPECT_EQ(a.records, (QList<int32_t>{1, 2, 3}));
}

} // namespace sharedopstest
