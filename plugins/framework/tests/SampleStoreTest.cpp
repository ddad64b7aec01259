// The result stores: halves, spilling to the temporary file, the read window, the mapped view,
// and forwarding to an outside host's streams.
#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/samples/SampleStore.h"
#include "testing/decodehost/StreamHost.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

class SampleStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray folder = QFile::encodeName(dir.path() + "/");
        StoreMsgInfo(0, folder.constData());
    }
    void TearDown() override { ResetMsgStore(); }
    qint64 fileSize(const std::string &path) { return QFileInfo(QString::fromStdString(path)).size(); }
    // Both stores forward to the host's streams, which it declared as the decoders' two.
    static void bindToHost(StreamHost &host, CodeStore &codes, PositionStore &positions)
    {
        codes.BindHostStream(host.Streams(), kHostStreamCodes);
        positions.BindHostStream(host.Streams(), kHostStreamPositions);
        host.Streams()->pfnDeclare(host.Streams()->user, 0, 8);
        host.Streams()->pfnDeclare(host.Streams()->user, 1, 4);
    }
    QTemporaryDir dir;
};

// What fits the two halves never touches a file: the view is the halves, in order across both.
TEST_F(SampleStoreTest, WhatFitsTheHalvesStaysInMemory)
{
    for (const int64_t n : {int64_t(1), PositionStore::kHalf, 2 * PositionStore::kHalf - 1}) {
        SCOPED_TRACE(n);
        PositionStore store;
        store.Reset();
        for (int64_t i = 0; i < n; ++i)
            ASSERT_EQ(store.Append(i * 3), i);
        EXPECT_EQ(store.Last(), (n - 1) * 3);
        store.Finish();
        ASSERT_NE(store.View(), nullptr);
        EXPECT_TRUE(store.Path().empty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        for (int64_t i : {int64_t(0), n / 2, n - 1})
            EXPECT_EQ(store.View()[i], i * 3) << i;
        store.Set(n - 1, 5); // the view is the published array: overwrites show in it
        EXPECT_EQ(store.View()[n - 1], 5);
        EXPECT_EQ(store.Get(n), store.View()[0]); // past the total: element 0
        // The next decode starts empty in the same halves.
        store.Reset();
        EXPECT_EQ(store.View(), nullptr);
        store.Append(9);
        store.Finish();
        ASSERT_NE(store.View(), nullptr);
        EXPECT_EQ(store.View()[0], 9);
        EXPECT_EQ(store.Count(), 1);
    }
}

TEST_F(SampleStoreTest, AnEmptyStorePublishesNoView)
{
    CodeStore store;
    store.Finish();
    EXPECT_EQ(store.View(), nullptr);
    store.Reset();
    store.Finish();
    EXPECT_EQ(store.View(), nullptr);
    store.Reset();
    store.Append(1);
    store.DropLast();
    store.Finish();
    EXPECT_EQ(store.View(), nullptr);
}

TEST_F(SampleStoreTest, SpillsAndReadsBackInOrder)
{
    CodeStore store;
    store.Reset();
    const int64_t n = 2 * CodeStore::kHalf + 1000;
    for (int64_t i = 0; i < 2 * CodeStore::kHalf - 1; ++i)
        store.Append(uint32_t(i ^ 0x5A5A));
    EXPECT_TRUE(store.Path().empty()); // one slot left in the halves, nothing spilled yet
    for (int64_t i = 2 * CodeStore::kHalf - 1; i < n; ++i)
        store.Append(uint32_t(i ^ 0x5A5A));
    ASSERT_FALSE(store.Path().empty());
    EXPECT_EQ(store.Path().rfind(QFile::encodeName(dir.path()).toStdString(), 0), 0u);
    EXPECT_EQ(fileSize(store.Path()), CodeStore::kHalf * 4); // the first half went to the file
    // Spilled elements come back through the aligned window; newer ones from memory.
    EXPECT_EQ(store.Get(70000), uint32_t(70000 ^ 0x5A5A));
    EXPECT_EQ(store.Get(5), uint32_t(5 ^ 0x5A5A));
    EXPECT_EQ(store.Get(CodeStore::kHalf + 7), uint32_t((CodeStore::kHalf + 7) ^ 0x5A5A));
    EXPECT_EQ(store.Get(n - 1), uint32_t((n - 1) ^ 0x5A5A));
    store.Set(3, 99);
    store.Set(n - 2, 98);
    EXPECT_EQ(store.Get(3), 99u);
    EXPECT_EQ(store.Get(n - 2), 98u);
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    for (int64_t i : {int64_t(0), int64_t(4), CodeStore::kHalf - 1, CodeStore::kHalf, 2 * CodeStore::kHalf, n - 1})
        if (i != 3 && i != n - 2) {
            EXPECT_EQ(store.View()[i], uint32_t(i ^ 0x5A5A)) << i;
        }
    EXPECT_EQ(store.View()[3], 99u);
    EXPECT_EQ(store.Get(n), store.View()[0]); // past the total: element 0
    EXPECT_EQ(fileSize(store.Path()), n * 4);
    // The next decode empties the file, keeps its name, and one that fits the halves leaves it so.
    const std::string path = store.Path();
    store.Reset();
    EXPECT_EQ(store.View(), nullptr);
    EXPECT_EQ(fileSize(path), 0);
    store.Append(4);
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    EXPECT_EQ(store.View()[0], 4u);
    EXPECT_EQ(fileSize(path), 0);
    store.Reset();
    for (int64_t i = 0; i < n; ++i)
        store.Append(uint32_t(i));
    EXPECT_EQ(store.Path(), path);
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    EXPECT_EQ(store.View()[n - 1], uint32_t(n - 1));
    store.Release();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

TEST_F(SampleStoreTest, ResetRewindsWithoutShortening)
{
    CodeStore store;
    store.Reset();
    for (int64_t i = 0; i < 2 * CodeStore::kHalf + 1; ++i)
        store.Append(1);
    const std::string path = store.Path();
    const qint64 before = fileSize(path);
    EXPECT_EQ(before, CodeStore::kHalf * 4);
    store.Reset();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(fileSize(path), before);
    EXPECT_EQ(store.Path(), path); // the name is kept across decodes
    store.Append(7);
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    EXPECT_EQ(store.View()[0], 7u);
    store.Release();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

// The decoder object outlives its host: the next host's folder takes the file, and the old one
// may be gone.
TEST_F(SampleStoreTest, FinishedStoreFollowsTheNextHostsFolder)
{
    const int64_t n = 2 * CodeStore::kHalf + 2;
    CodeStore store;
    store.Reset();
    for (int64_t i = 0; i < n; ++i)
        store.Append(5);
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    QTemporaryDir next;
    StoreMsgInfo(0, QFile::encodeName(next.path() + "/").constData());
    ASSERT_TRUE(dir.remove());
    for (int round = 0; round < 2; ++round) {
        store.Reset();
        for (int64_t i = 0; i < n; ++i)
            store.Append(uint32_t(6 + i));
        store.Finish();
        ASSERT_NE(store.View(), nullptr) << round;
        EXPECT_EQ(store.View()[n - 1], uint32_t(6 + n - 1));
        EXPECT_EQ(store.Path().rfind(QFile::encodeName(next.path()).toStdString(), 0), 0u);
    }
}

// A store that cannot make its spill file keeps what fits the halves, publishes it, and refuses
// what does not fit rather than lose order.
TEST_F(SampleStoreTest, WithoutASpillFileTheHalvesAreKeptAndTheRestRefused)
{
    StoreMsgInfo(0, "/nonexistent-folder-of-the-host/");
    ASSERT_FALSE(QFileInfo::exists("/nonexistent-folder-of-the-host"));
    CodeStore store;
    store.Reset();
    for (int64_t i = 0; i < 2 * CodeStore::kHalf; ++i)
        ASSERT_GE(store.Append(uint32_t(i)), 0);
    EXPECT_FALSE(store.Refused());
    EXPECT_EQ(store.Append(1), -1);
    EXPECT_TRUE(store.Refused());
    store.Finish();
    ASSERT_NE(store.View(), nullptr);
    EXPECT_EQ(store.Count(), 2 * CodeStore::kHalf);
    EXPECT_EQ(store.View()[2 * CodeStore::kHalf - 1], uint32_t(2 * CodeStore::kHalf - 1));
}

// Runs of a few values, appended at once, leave the stores as one Append each would: for every
// run length and lead-in, so that some run ends exactly at a half's end, across the switch to
// the second half, the spill and the view.
TEST_F(SampleStoreTest, RunsAppendAsTheirValuesOneByOne)
{
    for (const int n : {3, 4, 5}) {
        for (int lead = 0; lead < n; ++lead) {
            SCOPED_TRACE(testing::Message() << "runs of " << n << " after " << lead);
            CodeStore runs, single;
            PositionStore copies, singlePositions;
            runs.Reset();
            single.Reset();
            copies.Reset();
            singlePositions.Reset();
            int64_t made = 0;
            for (; made < lead; ++made) {
                runs.Append(uint32_t(made));
                single.Append(uint32_t(made));
                copies.Append(made);
                singlePositions.Append(made);
            }
            uint32_t run[5];
            while (made < 2 * CodeStore::kHalf + 2 * n) {
                for (int i = 0; i < n; ++i)
                    run[i] = uint32_t(made + i) * 2654435761u;
                ASSERT_TRUE(runs.AppendEach(run, n));
                ASSERT_TRUE(copies.AppendCopies(made, n));
                for (int i = 0; i < n; ++i) {
                    single.Append(run[i]);
                    singlePositions.Append(made);
                }
                made += n;
            }
            ASSERT_EQ(runs.Count(), made);
            ASSERT_EQ(copies.Count(), made);
            runs.Finish();
            single.Finish();
            copies.Finish();
            singlePositions.Finish();
            ASSERT_NE(runs.View(), nullptr);
            ASSERT_NE(copies.View(), nullptr);
            EXPECT_EQ(std::memcmp(runs.View(), single.View(), size_t(made) * 4), 0);
            EXPECT_EQ(std::memcmp(copies.View(), singlePositions.View(), size_t(made) * 8), 0);
        }
    }
}

// Bound to a host's streams, a run goes to the host value by value.
TEST_F(SampleStoreTest, RunsGoToTheHostsStreams)
{
    StreamHost host;
    CodeStore codes;
    PositionStore positions;
    bindToHost(host, codes, positions);
    codes.Reset();
    const uint32_t run[3] = {7, 8, 9};
    EXPECT_TRUE(codes.AppendEach(run, 3));
    EXPECT_TRUE(positions.AppendCopies(500, 3));
    EXPECT_EQ(host.Codes(), (std::vector<uint32_t>{7, 8, 9}));
    EXPECT_EQ(host.Positions(), (std::vector<int64_t>{500, 500, 500}));
    codes.Release();
    positions.Release();
}

TEST_F(SampleStoreTest, DropLastAndEmptyStore)
{
    PositionStore store;
    EXPECT_EQ(store.Last(), 0);
    store.Reset();
    store.Append(1);
    store.Append(2);
    EXPECT_EQ(store.Last(), 2);
    store.DropLast();
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Last(), 1);
    // Appends after a drop go where the dropped one was.
    store.Append(3);
    store.Append(4);
    EXPECT_EQ(store.Get(1), 3);
    EXPECT_EQ(store.Last(), 4);
    EXPECT_EQ(store.Count(), 3);
}

TEST_F(SampleStoreTest, HostStreamsGetEveryOperation)
{
    StreamHost host;
    CodeStore codes;
    PositionStore positions;
    bindToHost(host, codes, positions);
    codes.Reset();
    EXPECT_EQ(codes.Append(10), 1); // the host's count
    EXPECT_EQ(codes.Append(11), 2);
    positions.Append(1000);
    EXPECT_EQ(codes.Last(), 11u);
    EXPECT_EQ(positions.Last(), 1000);
    // Reads and overwrites by index go to the host when it serves them.
    EXPECT_EQ(codes.Get(0), 10u);
    codes.Set(0, 42);
    EXPECT_EQ(codes.Get(0), 42u);
    EXPECT_EQ(host.Codes(), (std::vector<uint32_t>{42, 11}));
    codes.Finish(); // nothing to finish
    EXPECT_EQ(codes.View(), nullptr);
    codes.Release();
    EXPECT_EQ(host.Codes().size(), 0u);
}

TEST_F(SampleStoreTest, HostStreamsWithoutReadsGiveZero)
{
    StreamHost host(false);
    CodeStore codes;
    codes.BindHostStream(host.Streams(), kHostStreamCodes);
    host.Streams()->pfnDeclare(host.Streams()->user, 1, 4);
    codes.Append(5);
    EXPECT_EQ(codes.Get(0), 0u);
    codes.Set(0, 6); // ignored, never dereferenced
    EXPECT_EQ(host.Codes(), (std::vector<uint32_t>{5}));
}

TEST(VoI64Array, GrowsInDoublingSteps)
{
    VoI64Array a;
    for (int64_t i = 0; i < 5000; ++i)
        ASSERT_EQ(a.Add(i * i), i);
    EXPECT_EQ(a.Count(), 5000);
    EXPECT_EQ(a[4999], 4999 * 4999);
}
