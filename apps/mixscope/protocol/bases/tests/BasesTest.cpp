// The filter and statistics bases: block copies bounded by their sizes, and statistics trees
// whose children lists are shared by plain copies and freed by their last holder.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class Filter12 : public cProtocolFilter
{
public:
    Filter12() : cProtocolFilter(nullptr, block) { ResetBlock(12); }
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *, int) override { return true; }
    uint8_t block[12] = {};
};

class Stat : public cProtocolStat
{
public:
    Stat() : cProtocolStat(nullptr) {}
    void ResetTree() override {}
    void ResetCounters() override {}
    PAStatList &tree() { return m_tree; }
};

// Three levels: root -> two children -> one grandchild each.
PAStatList threeLevels()
{
    PAStatList tree;
    PAStatItem root;
    root.id = 0;
    root.SetName("CAN Bus");
    root.children = std::make_shared<PAStatList>();
    for (int i = 0; i < 2; ++i) {
        PAStatItem child;
        child.id = int16_t(1 + i);
        child.records = {i, i + 10};
        child.children = std::make_shared<PAStatList>();
        PAStatItem grand;
        grand.id = int16_t(10 + i);
        child.children->append(grand);
        root.children->append(child);
    }
    tree.append(root);
    return tree;
}

} // namespace

TEST(FilterBase, SaveBlockNeedsRoomForTheWholeBlock)
{
    Filter12 f;
    std::vector<uint8_t> out(12, 0xEE);
    EXPECT_EQ(f.SaveBlock(out.data(), 11), 0);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(f.SaveBlock(out.data(), 12), 12);
    EXPECT_EQ(out[0], 12);
}

TEST(FilterBase, LoadFilterOfAnotherSizeChangesNothing)
{
    Filter12 f;
    uint8_t other[16] = {16, 0, 0, 0, 1};
    EXPECT_FALSE(f.LoadFilter(other));
    EXPECT_FALSE(f.IsEnabled());
    EXPECT_FALSE(f.LoadFilter(nullptr));
    uint8_t same[12] = {12, 0, 0, 0, 1, 7};
    EXPECT_TRUE(f.LoadFilter(same));
    EXPECT_TRUE(f.IsEnabled());
    EXPECT_EQ(f.block[5], 7);
    f.ResetBlock(12);
    EXPECT_FALSE(f.IsEnabled());
}

TEST(FilterBase, NoBlockMeansOffAndNothingCopied)
{
    class Empty : public cProtocolFilter
    {
    public:
        Empty() : cProtocolFilter(nullptr, nullptr) {}
        void PrepareFilter(int) override {}
        bool RecordPasses(const PAReportRecord *, int) override { return true; }
    } f;
    uint8_t buf[8] = {8};
    EXPECT_FALSE(f.IsEnabled());
    EXPECT_FALSE(f.LoadFilter(buf));
    EXPECT_EQ(f.SaveBlock(buf, 8), 0);
    f.ResetBlock(8);
}

TEST(StatItem, ClearGivesTheResetValues)
{
    PAStatItem n = threeLevels()[0];
    PAStatItem::Clear(n);
    EXPECT_EQ(n.id, -1);
    EXPECT_EQ(n.parentId, 0);
    EXPECT_EQ(n.szName[0], 0);
    EXPECT_EQ(n.key, 0u);
    EXPECT_EQ(n.value1, -1);
    EXPECT_EQ(n.value2, -1);
    EXPECT_FALSE(n.children);
    EXPECT_TRUE(n.records.isEmpty());
}

TEST(StatItem, AssignmentSharesTheChildrenList)
{
    PAStatList tree = threeLevels();
    PAStatItem copy;
    copy = tree[0];
    EXPECT_EQ(copy.children.get(), tree[0].children.get());
    EXPECT_STREQ(copy.szName, "CAN Bus");
}

TEST(StatTree, ClearTreeFreesEveryNestedLevel)
{
    PAStatList tree = threeLevels();
    std::weak_ptr<PAStatList> level1 = tree[0].children;
    std::weak_ptr<PAStatList> level2 = (*tree[0].children)[1].children;
    cProtocolStat::ClearTree(tree);
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(level1.expired());
    EXPECT_TRUE(level2.expired());
}

// Both holders clear the tree they hold; the shared lists are freed once, by the last one
// (AddressSanitizer watches this under CI).
TEST(StatTree, ACopiedTreeFreedFromBothHolders)
{
    auto stat = std::make_unique<Stat>();
    stat->tree() = threeLevels();
    PAStatList copy = stat->tree();   // shares the children lists
    std::weak_ptr<PAStatList> level2 = (*copy[0].children)[0].children;
    cProtocolStat::ClearTree(copy);
    EXPECT_FALSE(level2.expired());   // the statistics object still holds it
    EXPECT_EQ(stat->tree()[0].children->size(), 2);
    EXPECT_EQ((*stat->tree()[0].children)[0].children->size(), 1);
    stat.reset();                     // its destructor clears the tree under its lock
    EXPECT_TRUE(level2.expired());
}

TEST(StatTree, DeepCopySharesNothing)
{
    PAStatList tree = threeLevels();
    PAStatList deep;
    PACopyStatTree(deep, tree);
    ASSERT_EQ(deep.size(), 1);
    EXPECT_NE(deep[0].children.get(), tree[0].children.get());
    EXPECT_EQ((*deep[0].children)[1].records, (QList<int32_t>{1, 11}));
    PAClearStatTree(tree);
    EXPECT_EQ((*(*deep[0].children)[1].children)[0].id, 11);
    PAClearStatTree(deep);
}
