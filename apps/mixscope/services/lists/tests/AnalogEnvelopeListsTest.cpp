/*
 * Pins down the container's contract: empty when fresh, sized by reset, emptied by release, clear
 * and moving, and tolerant of channels outside its range.
 */
#include "apps/mixscope/services/lists/AnalogEnvelopeLists.h"

#include <gtest/gtest.h>

#include <utility>

TEST(AnalogEnvelopeLists, FreshContainerHasNoLists)
{
    AnalogEnvelopeLists lists;
    lists.clear();
    EXPECT_EQ(lists.count(), 0);
    EXPECT_FALSE(lists.hasLists());
    EXPECT_TRUE(lists.maxima(0).isEmpty());
    // With a count of 0 even channel 0 is out of range, so the block must be dropped without
    // touching the null arrays.
    lists.appendBlock(0, 1, 0);
    EXPECT_TRUE(lists.minima(0).isEmpty());
}

TEST(AnalogEnvelopeLists, ResetGivesEmptyListsPerChannelAndDropsTheOldOnes)
{
    AnalogEnvelopeLists lists;
    lists.reset(2);
    lists.appendBlock(1, 900, 100);
    lists.appendBlock(1, 910, 90);
    EXPECT_EQ(lists.maxima(1), (QVector<quint16>{900, 910}));
    EXPECT_EQ(lists.minima(1), (QVector<quint16>{100, 90}));

    lists.reset(4);
    ASSERT_EQ(lists.count(), 4);
    ASSERT_TRUE(lists.hasLists());
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_TRUE(lists.maxima(channel).isEmpty());
        EXPECT_TRUE(lists.minima(channel).isEmpty());
    }

    // With 4 channels, 3 is the last valid index, while 4 and -1 lie just outside either end.
    // 65535 and 0 are the limits of quint16.
    lists.appendBlock(3, 65535, 0);
    lists.appendBlock(4, 1, 1);
    lists.appendBlock(-1, 1, 1);
    EXPECT_EQ(lists.maxima(3), QVector<quint16>{65535});
    EXPECT_EQ(lists.minima(3), QVector<quint16>{0});
    EXPECT_TRUE(lists.maxima(4).isEmpty());
    EXPECT_TRUE(lists.minima(-1).isEmpty());
}

TEST(AnalogEnvelopeLists, ReleaseAndClearLeaveNoListsBehind)
{
    AnalogEnvelopeLists lists;
    lists.reset(3);
    lists.release();
    EXPECT_EQ(lists.count(), 0);
    EXPECT_FALSE(lists.hasLists());

    lists.reset(3);
    lists.appendBlock(0, 2, 1);
    lists.clear();
    EXPECT_EQ(lists.count(), 0);
    EXPECT_FALSE(lists.hasLists());

    // A size of 0 allocates no arrays, so hasLists stays false.
    lists.reset(0);
    EXPECT_FALSE(lists.hasLists());
}

TEST(AnalogEnvelopeLists, MovingHandsTheListsOver)
{
    AnalogEnvelopeLists engine;
    engine.reset(1);
    engine.appendBlock(0, 700, 300);

    AnalogEnvelopeLists area = std::move(engine);
    EXPECT_EQ(area.count(), 1);
    EXPECT_EQ(area.maxima(0), QVector<quint16>{700});
    EXPECT_EQ(area.minima(0), QVector<quint16>{300});
    // The moved-from object is read on purpose: the move constructor promises count 0 and null
    // arrays.
    EXPECT_EQ(engine.count(), 0);
    EXPECT_FALSE(engine.hasLists());
}
