// The module table and the session: selection by id, forwarding, what a session answers without
// a module, the column-table accessors, the settings folder and the clause block holder.
#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/protocol/session/ClauseFwBlockHolder.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "common/triggers/ProtocolFwBlock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts with all test modules registered and the global counters at zero. The session
// is a member, so it is destroyed only after TearDown has unregistered the modules.
struct Session : ::testing::Test
{
    void SetUp() override
    {
        RegisterAllTestModules();
        g_testCounters = {};
    }
    void TearDown() override { UnregisterAllTestModules(); }
    PAProtocolSession s;
};

} // namespace

TEST_F(Session, CreateSelectsTheEntryAndCountsItsTables)
{
    // Create answers with the number of column tables the module has: 1 here, 2 for the two ids
    // further down, and 0 for an id it cannot find.
    EXPECT_EQ(s.Create(2240), 1);
    EXPECT_EQ(s.EntryIndex(), 0);
    EXPECT_EQ(g_testCounters.lastId, 2240u);
    EXPECT_EQ(g_testCounters.preCreated, 1);
    EXPECT_EQ(g_testCounters.resets, 1);   // the decode is reset after creation
    EXPECT_EQ(s.Create(68158840), 2);
    EXPECT_EQ(s.Create(68158890), 2);
    EXPECT_EQ(s.EntryIndex(), 27);
    // Each successful Create makes a module, also when it replaces one, so the three calls above
    // count three.
    EXPECT_EQ(g_testCounters.created, 3);
}

// A failed Create must leave the running module alone: the entry index, the reader pointer and the
// counters all stay as the earlier Create(2460) left them, so a caller may go on using what it
// had.
TEST_F(Session, AnUnknownIdChangesNothing)
{
    ASSERT_EQ(s.Create(2460), 1);
    cPAFWData *reader = s.GetFwData();
    const TestModuleCounters before = g_testCounters;
    EXPECT_EQ(s.Create(1234), 0);
    EXPECT_EQ(s.EntryIndex(), 1);
    EXPECT_EQ(s.GetFwData(), reader);
    EXPECT_EQ(g_testCounters.preCreated, before.preCreated);
    EXPECT_EQ(g_testCounters.created, before.created);
}

TEST_F(Session, AModuleThatHasNotRegisteredIsNotInTheTable)
{
    // 2260 is a built-in id whose fixed data stays in place; taking away only its registration is
    // enough for both Create and the offer check to refuse it.
    PAUnregisterProtocolModule(2260);
    EXPECT_EQ(s.Create(2260), 0);
    EXPECT_FALSE(PAProtocolOffered(2260, 0));
    EXPECT_FALSE(s.HasModule());
}

struct OfferedCase
{
    uint32_t id;
    uint32_t mask;
    bool offered;
};

// Derives from Session because PAProtocolOffered looks only at registered modules; without the
// fixture's SetUp every case would answer false.
class Offered : public Session, public ::testing::WithParamInterface<OfferedCase>
{
};

TEST_P(Offered, ByProductFlags)
{
    EXPECT_EQ(PAProtocolOffered(GetParam().id, GetParam().mask), GetParam().offered);
}

// 2240 needs no product bit. 2520 is refused at 0x10 but offered at 0x30, so it is bit 0x20 that
// lets it in. 68158940 stays refused even with all bits set, and id 0 must not match the all-zero
// terminator entry.
INSTANTIATE_TEST_SUITE_P(Table, Offered,
                         ::testing::Values(OfferedCase{2420, 0, false}, OfferedCase{2420, 0x10, true},
                                           OfferedCase{2240, 0, true}, OfferedCase{2520, 0x10, false},
                                           OfferedCase{2520, 0x30, true}, OfferedCase{68158940, 0, false},
                                           OfferedCase{68158940, 0xFFFFFFFF, false}, OfferedCase{0, 0, false}));

TEST_F(Session, OnlyMiiAnd10BaseT1sOfferPcap)
{
    EXPECT_FALSE(PAProtocolSession::HasPcapSupport(nullptr));
    EXPECT_FALSE(PAProtocolSession::HasPcapSupport(&s));   // no module yet
    // One session walks through the whole table, so each Create also replaces the module before
    // it, and the PCAP answer has to follow the new one.
    for (int k = 0; k < kPAProtocolCount; ++k) {
        const uint32_t id = PAProtocolFixedEntry(k).id;
        ASSERT_GT(s.Create(id), 0) << id;
        EXPECT_EQ(PAProtocolSession::HasPcapSupport(&s), id == 2530 || id == 68158740) << id;
    }
}

TEST_F(Session, RegistrationKeepsTheFixedOptionalSlots)
{
    PAProtocolOps ops;
    EXPECT_FALSE(PARegisterProtocolModule(2240, ops));   // mandatory operations missing
    EXPECT_FALSE(PARegisterProtocolModule(1234, ops));
    // A PCAP-capable row under I2C's id is refused: only MII and 10BASE-T1S fill slot 24.
    ASSERT_TRUE(RegisterTestModule(2530));
    // A copy of the complete row registered for 2530, so a slot can be blanked below without
    // touching the table.
    PAProtocolOps mii = PAProtocolTableEntry(23).ops;
    EXPECT_FALSE(PARegisterProtocolModule(2240, mii));
    mii.GetCapabilities = nullptr;
    EXPECT_FALSE(PARegisterProtocolModule(2530, mii));   // slot 24 listed but empty
    EXPECT_EQ(PAProtocolTableEntry(19).ops.ProductFlags, 0x10u);   // SVID
}

TEST_F(Session, ForwardingAfterReleaseAnswersWithoutAModule)
{
    ASSERT_EQ(s.Create(2410), 1);   // eSPI fills slots 20 and 21
    // Larger than the 464 bytes this module's block takes, so the buffer size does not limit the
    // answer.
    uint8_t buf[600] = {};
    EXPECT_EQ(s.GetParamBlock(buf, sizeof buf), 464);
    EXPECT_EQ(s.AdjustCellText("x"), "x!");
    const int preBefore = g_testCounters.preCreated;
    s.Release();
    // Release runs the pre-create step once more, which is why the counter goes up although no new
    // module is made.
    EXPECT_EQ(g_testCounters.preCreated, preBefore + 1);
    EXPECT_FALSE(s.HasModule());
    EXPECT_EQ(s.GetParamBlock(buf, sizeof buf), 0);
    EXPECT_FALSE(s.SetParamBlock(buf));
    EXPECT_EQ(s.GetParamData(), nullptr);
    EXPECT_EQ(s.GetFwData(), nullptr);
    EXPECT_EQ(s.GetStatData(0), nullptr);
    EXPECT_EQ(s.RunProtocolDecode(buf, 8, 3), 0);
    uint8_t *block = buf;
    EXPECT_EQ(s.GetFwConfig(&block), 0);
    EXPECT_EQ(s.GetFilterBlock(buf, sizeof buf, 0), 0);
    PAReportRecord rec;
    EXPECT_FALSE(s.RecordPasses(&rec, 0));
    EXPECT_EQ(s.CreateSettingWidget(3), nullptr);
    EXPECT_EQ(s.AdjustCellText("x"), "x");
    // The text is filled beforehand to show that a call without a module leaves the caller's
    // string as it was, rather than clearing it.
    QString out = "kept";
    s.GetCellText(nullptr, 1, QByteArray(), QModelIndex(), out);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(s.ColumnCount(false), 0);
    EXPECT_EQ(s.ColumnFormat(0, false), -1);
    EXPECT_FALSE(PAProtocolSession::HandleDetailLink(&s, "x", nullptr));
}

TEST_F(Session, OptionalSlotsAnswerFalseOrNullWhenEmpty)
{
    ASSERT_EQ(s.Create(2240), 1);
    EXPECT_FALSE(s.AttachChart(nullptr));
    EXPECT_FALSE(s.GetCapabilityBit0(5));
    // The device slot is stored even though the module leaves the capability slot empty and the
    // answer is false.
    EXPECT_EQ(CurrentDeviceSlot, 5);
    EXPECT_FALSE(s.BackgroundHook(nullptr, nullptr));
    EXPECT_EQ(s.CreateRuntimeWidget(2, nullptr, 0), nullptr);
    QStringList items{"old"};
    s.GetItemTexts(3, items);
    // Unlike GetCellText, which leaves its output alone, GetItemTexts empties the list when the
    // module has no operation for it.
    EXPECT_TRUE(items.isEmpty());
    QString out = "kept";
    s.GetCellText(nullptr, 1, QByteArray(), QModelIndex(), out);   // I2C leaves slot 21 empty
    EXPECT_EQ(out, "kept");
    ASSERT_EQ(s.Create(2460), 1);
    s.GetCellText(nullptr, 7, QByteArray(), QModelIndex(), out);
    EXPECT_EQ(out, "cell 7");
    ASSERT_EQ(s.Create(2370), 1);   // PWM binds a chart
    EXPECT_TRUE(s.AttachChart(nullptr));
    ASSERT_EQ(s.Create(68158840), 2);
    EXPECT_TRUE(PAProtocolSession::HandleDetailLink(&s, "x", nullptr));
    EXPECT_FALSE(PAProtocolSession::HandleDetailLink(nullptr, "x", nullptr));
}

TEST_F(Session, PagesStoreTheirDeviceSlotFirst)
{
    ASSERT_EQ(s.Create(2240), 1);
    // The test owns the pages through unique_ptr, so they are gone before TearDown unregisters the
    // modules and before the session is destroyed.
    std::unique_ptr<cCommonSetDlg> page(s.CreateSettingWidget(7));
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(CurrentDeviceSlot, 7);
    std::unique_ptr<cCommonFilterDlg> filter(s.CreateFilterWidget(9, 0));
    EXPECT_NE(filter, nullptr);
    EXPECT_EQ(CurrentDeviceSlot, 9);
}

TEST_F(Session, SummaryIsZeroFilledAndBounded)
{
    ASSERT_EQ(s.Create(2240), 1);
    char buf[8];
    // Filling with 'x' first makes the zero fill visible: "test" and its terminator take bytes 0
    // to 4, and byte 7 would still be 'x' if the rest were left alone.
    std::memset(buf, 'x', sizeof buf);
    s.GetParamSummary(buf, sizeof buf);
    EXPECT_STREQ(buf, "test");
    EXPECT_EQ(buf[7], 0);
}

TEST_F(Session, SecondTableFlagOnASingleTableModule)
{
    ASSERT_EQ(s.Create(2240), 1);
    // With one table, the questions about a column (format, count, title, detail column) fall back
    // to the first table, while ColumnTableOf and ColumnOrderOf report that there is no second
    // one.
    EXPECT_EQ(s.ColumnFormat(2, true), 4);     // the first table answers
    EXPECT_EQ(s.ColumnTableOf(true), nullptr);
    EXPECT_NE(s.ColumnTableOf(false), nullptr);
    EXPECT_TRUE(s.ColumnOrderOf(true).empty());
    EXPECT_EQ(s.ColumnCount(true), 3);
    EXPECT_EQ(s.DetailColumn(true), 2);
    char title[32];
    ASSERT_TRUE(s.ColumnTitle(1, title, true));
    EXPECT_STREQ(title, "Type");
    // With a real second table the same flag reaches that table: 2 columns instead of 3, and
    // detail column 0 instead of 2.
    ASSERT_EQ(s.Create(68158990), 2);
    EXPECT_EQ(s.ColumnCount(true), 2);
    EXPECT_EQ(s.ColumnWidth(1, true), 400);
    EXPECT_EQ(s.ColumnOrderOf(true), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(s.DetailColumn(true), 0);
}

TEST_F(Session, ReplaceColumnsNeedsAFirstTable)
{
    // Neither the empty last column nor the 99 that closes the order shows up in the result, which
    // is three columns and the order {2, 1, 0}.
    const PAColumnDesc cols[] = {{1, 2, "T", 10, 0, {}}, {2, 1, "A", 20, 0, {}}, {2, 1, "B", 30, 0, {}}, {}};
    const int32_t order[] = {2, 1, 0, 99};
    PAProtocolSession::ReplaceColumns(nullptr, cols, order);
    // Without a module there is no first table to replace, so the call does nothing and the count
    // stays 0.
    PAProtocolSession::ReplaceColumns(&s, cols, order);
    EXPECT_EQ(s.ColumnCount(false), 0);
    ASSERT_EQ(s.Create(2240), 1);
    PAProtocolSession::ReplaceColumns(&s, cols, order);
    EXPECT_EQ(s.ColumnCount(false), 3);
    EXPECT_EQ(s.ColumnOrderOf(false), (std::vector<int32_t>{2, 1, 0}));
}

TEST(SettingsFolder, SlashesAndOneTrailingSeparatorAndTheFolderMade)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/work\\sub";
    PASetSettingsFolderBase(base);
    const QString folder = PASettingsFolder();
    EXPECT_EQ(folder, dir.path() + "/work/sub/");
    EXPECT_TRUE(QDir(folder).exists());
    PASetSettingsFolderBase(dir.path() + "/again//");
    EXPECT_EQ(PASettingsFolder(), dir.path() + "/again/");
    // Besides testing the empty base, this keeps the temporary folder, deleted when the test ends,
    // from staying behind as the base for later tests, since the base is shared by the whole
    // process.
    PASetSettingsFolderBase(QString());
    EXPECT_EQ(PASettingsFolder(), QString());
}

TEST(ClauseFwBlock, RefusesAnOutputBufferThatCannotHoldTheBlock)
{
    const jx::triggers::ProtocolFwLayout *layout = jx::triggers::FindProtocolFwLayout(9);
    ASSERT_NE(layout, nullptr);
    const int length = layout->BlockLength();
    ClauseFwBlockHolder holder(9);
    const uint8_t channels[2] = {0, 1};
    // Four bytes more than the block needs, all 0xEE, so that any write in the refused call or
    // past the block's end shows.
    std::vector<uint8_t> out(size_t(length) + 4, 0xEE);
    // One byte too few is refused before anything is written, to the buffer or to the holder,
    // whose length stays 0.
    EXPECT_EQ(BuildClauseFwBlock(holder, out.data(), length - 1, channels, 2, nullptr, nullptr, 0, false), 0);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(holder.Length(), 0);
    EXPECT_EQ(BuildClauseFwBlock(holder, out.data(), length, channels, 2, nullptr, nullptr, 0, false), length);
    EXPECT_EQ(holder.Length(), length);
    EXPECT_EQ(std::memcmp(out.data(), holder.Block(), size_t(length)), 0);
    EXPECT_EQ(out[size_t(length)], 0xEE);
    ClauseFwBlockHolder none(-5);
    // The buffer is more than long enough for the block of 9, so the 0 here comes from the
    // holder's id and not from the size.
    EXPECT_EQ(BuildClauseFwBlock(none, out.data(), int(out.size()), channels, 2, nullptr, nullptr, 0, false), 0);
}
