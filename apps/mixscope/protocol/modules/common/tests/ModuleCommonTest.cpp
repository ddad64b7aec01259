// The routines the protocol modules share: the I2C-family frame-length count, the
// reset-or-take filter load and the filter widgets' clear.
#include "apps/mixscope/protocol/modules/common/I2CFamilyStat.h"
#include "apps/mixscope/protocol/modules/common/ModuleFilters.h"
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/pages/cCommonFilterDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <cstring>

namespace modcommontest {

struct Filter44 : cProtocolFilter
{
    // The base gets the address of block before the array is initialised. The zeros are in place
    // by the time the body calls ResetBlock, which has to run here and not earlier.
    Filter44() : cProtocolFilter(nullptr, block) { ResetBlock(44); }
    bool LoadFilter(const uint8_t *stored) override { return LoadFilter44(this, stored); }
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *, int) override { return true; }
    uint8_t block[64] = {};
};

TEST(ModuleFilters, LoadFilter44ResetsOnNullAndTakesOnlyItsSize)
{
    Filter44 f;
    // A non-zero byte first, so that the reset by the null load can be seen.
    f.block[10] = 7;
    EXPECT_TRUE(f.LoadFilter(nullptr));
    EXPECT_EQ(f.block[10], 0);
    EXPECT_EQ(f.BlockSize(), 44);
    uint8_t stored[44] = {};
    // The stored block's size stands in its first four bytes. With 40 instead of 44 the load is
    // refused, and byte 10 must stay 0 and not become 9.
    int32_t size = 40;
    std::memcpy(stored, &size, 4);
    stored[10] = 9;
    EXPECT_FALSE(f.LoadFilter(stored));
    EXPECT_EQ(f.block[10], 0);
    // Only the size differs from the refused block, so the acceptance depends on it alone.
    size = 44;
    std::memcpy(stored, &size, 4);
    EXPECT_TRUE(f.LoadFilter(stored));
    EXPECT_EQ(f.block[10], 9);
}

struct Page : cCommonFilterDlg
{
    Page()
    {
        // Both controls are children of the page, which deletes them. It is also how the shared
        // clear can reach them, since it is given only the base class pointer.
        edit = new QLineEdit(this);
        box = new QCheckBox(this);
    }
    void FilterApply() override {}
    void FilterClear() override {}
    void FilterUpdate2UI() override {}
    QLineEdit *edit;
    QCheckBox *box;
};

TEST(ModuleFilters, FilterClearResetsControlsAndSwitchesTheFilterOff)
{
    Page page;
    page.edit->setText(QStringLiteral("50"));
    page.box->setChecked(true);
    page.m_u8Changed = 1;
    uint8_t block[44] = {};
    block[4] = 1;
    // This is the free function, not the page's own empty FilterClear, so the changes checked
    // below are its work.
    FilterClear(&page, block);
    EXPECT_TRUE(page.edit->text().isEmpty());
    EXPECT_FALSE(page.box->isChecked());
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(page.m_u8Changed, 0);
}

struct Stat : cI2CFamilyStat
{
    Stat() : cI2CFamilyStat(nullptr, "I2C Bus", kI2CNaming) { ResetTree(); }
};

TEST(I2CFamilyStat, FrameLengthBuckets)
{
    // The lengths sit on the edges of the buckets: 16 is still in the first and 17 is in the next,
    // while 1024 has its own bucket and 1025 falls into the open one.
    const struct
    {
        int length;
        int bucket;
    } cases[] = {{1, cI2CFamilyStat::kBucket16},    {16, cI2CFamilyStat::kBucket16},
                 {17, cI2CFamilyStat::kBucket64},   {64, cI2CFamilyStat::kBucket64},
                 {256, cI2CFamilyStat::kBucket256}, {1024, cI2CFamilyStat::kBucket1024},
                 {1025, cI2CFamilyStat::kBucketMore}};
    for (const auto &c : cases) {
        // A new tree for each length, so that each count is expected to be exactly 1.
        Stat s;
        // The address has to be counted before the length, because the length is entered under the
        // address node. Entry 0 of the tree is the root and entry 1 is this address.
        s.CountAddress(0xA0, false, 7);
        s.m_iRecordNumber = 4;
        s.m_iFrameLength = c.length;
        CountFrameLength(&s);
        const PAStatList &d = *s.Tree()->at(1).children;
        EXPECT_EQ(d[cI2CFamilyStat::kLength].value1, 1) << c.length;
        EXPECT_EQ(d[cI2CFamilyStat::kLength].value2, c.length);
        EXPECT_EQ(d[c.bucket].value1, 1) << c.length;
        EXPECT_EQ(d[c.bucket].records, (QList<int32_t>{4}));
        EXPECT_EQ(d[cI2CFamilyStat::kAckData].records, (QList<int32_t>{4}));   // "ACK" has records
        EXPECT_TRUE(d[cI2CFamilyStat::kNackData].records.isEmpty());
    }
}

TEST(I2CFamilyStat, FrameLengthCountsNothingWithoutALengthOrAnAddress)
{
    Stat s;
    s.m_iFrameLength = 3;
    CountFrameLength(&s);   // only the root
    EXPECT_EQ(s.Tree()->size(), 1);
    s.CountAddress(0xA1, true, 7);
    // An address is there now, but a length of 0 still leaves its length node at 0.
    s.m_iFrameLength = 0;
    CountFrameLength(&s);
    EXPECT_EQ((*s.Tree()->at(1).children)[cI2CFamilyStat::kLength].value1, 0);
    // The length is valid again, but no node stands at position 40, so nothing may be counted.
    s.m_iAddressPos = 40;
    s.m_iFrameLength = 2;
    CountFrameLength(&s);
    EXPECT_EQ((*s.Tree()->at(1).children)[cI2CFamilyStat::kLength].value1, 0);
    // Nothing to compare here: the call only has to return on a null pointer.
    CountFrameLength(nullptr);
}

TEST(I2CFamilyStat, HidNamingKeysByTheUpperSevenBits)
{
    cI2CFamilyStat s(nullptr, "HIDOverI2C Bus", cI2CFamilyStat::kHidNaming);
    s.ResetTree();
    // The names show the value shifted right by one: 0xA9 gives 54 and 0x468 gives 234, both
    // hexadecimal. Each address takes three entries, so the second one starts at entry 4 and the
    // tree has 1 + 3 + 3 = 7.
    s.CountAddress(0xA9, false, 8);
    s.CountAddress(0x468, false, 10);
    ASSERT_EQ(s.Tree()->size(), 7);
    EXPECT_STREQ(s.Tree()->at(0).szName, "HIDOverI2C Bus");
    EXPECT_STREQ(s.Tree()->at(1).szName, "7 bit Address: 54");
    EXPECT_STREQ(s.Tree()->at(4).szName, "10 bit Address: 234");
    EXPECT_EQ(s.Tree()->at(0).parentId, 2);
}

} // namespace modcommontest
