// The held-back record lists in front of real result stores (temporary files in a temp folder).
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/PendingRecords.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

class PendingRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray folder = QFile::encodeName(dir.path() + "/");
        StoreMsgInfo(0, folder.constData());
        codes.Reset();
        positions.Reset();
    }
    void TearDown() override
    {
        codes.Release();
        positions.Release();
        ResetMsgStore();
    }
    QTemporaryDir dir;
    CodeStore codes;
    PositionStore positions;
};

// A long pass: the lists never hold more than 200 entries after an edge, a record withdrawn from
// the back never reaches the stores, and the stores end with every record in order.
TEST_F(PendingRecordsTest, HeldBackAtMostTwoHundredAndStoredInOrder)
{
    PendingRecords pending;
    pending.AddPosition(0); // the record before the first edge
    const int64_t edges = CodeStore::kHalf * 2 + 5000; // enough to spill to the temporary file
    size_t most = 0;
    for (int64_t e = 1; e <= edges; ++e) {
        pending.AddCode(uint32_t(e - 1));
        pending.AddPosition(e * 10);
        if (e % 1000 == 0) { // a guess taken back: code and position replaced
            pending.AddCode(0xDEAD);
            pending.AddPosition(-1);
            ASSERT_TRUE(pending.DropLastPosition());
            ASSERT_TRUE(pending.DropLastCode());
        }
        pending.Settle(codes, positions);
        most = std::max({most, pending.CodeCount(), pending.PositionCount()});
    }
    EXPECT_LE(most, PendingRecords::kHeld);
    EXPECT_EQ(pending.LastPosition(), edges * 10);
    pending.Flush(codes, positions);
    EXPECT_EQ(pending.CodeCount() + pending.PositionCount(), 0u);
    ASSERT_EQ(codes.Count(), edges);
    ASSERT_EQ(positions.Count(), edges + 1);
    codes.Finish();
    positions.Finish();
    for (int64_t i = 0; i < edges; i += 977) {
        EXPECT_EQ(codes.View()[i], uint32_t(i));
        EXPECT_EQ(positions.View()[i], i * 10);
    }
    EXPECT_EQ(positions.View()[edges], edges * 10);
}

TEST_F(PendingRecordsTest, EmptyListsWithdrawNothing)
{
    PendingRecords pending;
    EXPECT_FALSE(pending.DropLastCode());
    EXPECT_FALSE(pending.DropLastPosition());
    EXPECT_EQ(pending.LastPosition(), -1);
    pending.AddCode(5);
    pending.AddPosition(7);
    pending.Clear();
    pending.Flush(codes, positions);
    EXPECT_EQ(codes.Count() + positions.Count(), 0);
}
