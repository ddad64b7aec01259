// The protocol settings archive: its stream form as an independent reader sees it, the read
// back (legacy ids, the older form, refused streams), copies and the statistics trees it keeps.
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace B = PAParamBlock;

namespace {

std::vector<uint8_t> paramBlock(uint32_t id, int size, uint8_t fill)
{
    std::vector<uint8_t> b(static_cast<size_t>(size), fill);
    B::Put<int32_t>(b.data(), B::kSize, size);
    B::Put<uint32_t>(b.data(), B::kProtocolId, id);
    return b;
}

// A set of two protocols: 2240 with a parameter block and two filter blocks, 2330 empty.
struct TwoEntries
{
    PAProtocolSettingsSet set{nullptr, 2};
    TwoEntries()
    {
        set.SetId(0, 2240);
        set.SetName(0, "I2C");
        set.SetId(1, 2330);
        set.SetName(1, "MDIO");
        set.SetStamp(0x0A0B0C0D);
        auto p = paramBlock(2240, 464, 1);
        set.StoreParamBlock(2240, p.data(), 464);
        const uint8_t f0[6] = {6, 0, 0, 0, 1, 0x42};
        const uint8_t f1[5] = {5, 0, 0, 0, 0};
        set.StoreFilterBlock(2240, f0, 6, 0);
        set.StoreFilterBlock(2240, f1, 5, 1);
    }
};

QByteArray saved(const PAProtocolSettingsSet &set, bool compress)
{
    QByteArray bytes;
    jXDataStream s(&bytes, QIODevice::WriteOnly);
    s.setCompressMode(compress);
    EXPECT_TRUE(set.Save(s));
    EXPECT_TRUE(s.finish());
    return bytes;
}

bool loaded(PAProtocolSettingsSet &set, QByteArray bytes)
{
    jXDataStream s(&bytes, QIODevice::ReadOnly);
    return set.Load(s);
}

// Plain-form stream writer for hand-made archives.
struct Form
{
    QByteArray bytes;
    jXDataStream s{&bytes, QIODevice::WriteOnly};
    Form &i(int32_t v)
    {
        s << qint32(v);
        return *this;
    }
    Form &raw(const std::vector<uint8_t> &b)
    {
        s << qint32(int32_t(b.size()));
        s.writeRawData(reinterpret_cast<const char *>(b.data()), int(b.size()));
        return *this;
    }
    QByteArray done()
    {
        s.finish();
        return bytes;
    }
};

} // namespace

TEST(Archive, SavedTwoEntrySetReadByPythonZlibAndStruct)
{
    TwoEntries t;
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(saved(t.set, true));
    f.close();
    const jxtest::PythonRun py =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/protocol/archive/tests/read_archive.py"), {path});
    ASSERT_TRUE(py.ok()) << py;
    // Block sum: 464 bytes of 1 except size (464 = d0 01), id (2240 = c0 08) and the stamp.
    const int sum = (464 - 12) + 0xd0 + 0x01 + 0xc0 + 0x08 + 0x0A + 0x0B + 0x0C + 0x0D;
    const QString expected = QStringLiteral(
                                 "count 2\n"
                                 "entry 0 param 464 id 2240 stamp 168496141 sum %1\nmarker -1\n"
                                 "filter 0 6 060000000142\nfilter 1 5 0500000000\n"
                                 "entry 1 param 0 id None stamp None sum 0\nmarker -1\n"
                                 "filter 0 0 \nfilter 1 0 \n"
                                 "consumed True\n")
                                 .arg(sum);
    EXPECT_EQ(QString::fromUtf8(py.out), expected);
}

TEST(Archive, SaveLoadSaveIsByteIdentical)
{
    TwoEntries t;
    const QByteArray first = saved(t.set, false);
    PAProtocolSettingsSet other(nullptr, 2);
    other.SetId(0, 2240);
    other.SetId(1, 2330);
    ASSERT_TRUE(loaded(other, first));
    EXPECT_EQ(saved(other, false), first);
    EXPECT_EQ(other.ParamBlockSize(2240), 464);
    EXPECT_EQ(other.StoredLaFlag(2240), 1);
}

TEST(Archive, StoreParamBlockStampsTheCallersBlock)
{
    PAProtocolSettingsSet set(nullptr, 1);
    set.SetId(0, 2240);
    set.SetStamp(77);
    auto p = paramBlock(2240, 464, 0);
    EXPECT_TRUE(set.StoreParamBlock(2240, p.data(), 464));
    EXPECT_EQ(B::Get<uint32_t>(p.data(), B::kModelFlags), 77u);
    EXPECT_FALSE(set.StoreParamBlock(2241, p.data(), 464));
    EXPECT_FALSE(set.StoreParamBlock(2240, nullptr, 464));
    EXPECT_FALSE(set.StoreParamBlock(2240, p.data(), 0));
    EXPECT_TRUE(set.HasParamBlock(2240));
    EXPECT_FALSE(set.HasParamBlock(2241));
}

TEST(Archive, LegacyIdLandsUnderItsNewIdOrIsDropped)
{
    const QByteArray form = Form().i(1).raw(paramBlock(106, 100, 3)).i(-1).i(0).i(0).done();
    PAProtocolSettingsSet with(nullptr, 2);
    with.SetId(0, 2240);
    with.SetId(1, 330);
    ASSERT_TRUE(loaded(with, form));
    EXPECT_EQ(with.ParamBlockSize(330), 100);
    PAProtocolSettingsSet without(nullptr, 1);
    without.SetId(0, 2240);
    ASSERT_TRUE(loaded(without, form));
    EXPECT_EQ(without.ParamBlockSize(2240), 0);
    EXPECT_EQ(without.ParamBlockSize(106), 0);
}

TEST(Archive, LoadSearchesEverySlotButNeverId0)
{
    PAProtocolSettingsSet set(nullptr, 1);
    set.SetId(0, 2240);
    set.SetId(3, 2330);   // past the count
    const QByteArray form =
        Form().i(2).raw(paramBlock(2330, 80, 1)).i(-1).i(0).i(0).raw(paramBlock(0, 80, 1)).i(-1).i(0).i(0).done();
    ASSERT_TRUE(loaded(set, form));
    EXPECT_EQ(set.IndexOf(2330), -1);
    set.SetId(0, 2330);
    EXPECT_EQ(set.ParamBlockSize(2330), 0);   // slot 0 itself received nothing
}

TEST(Archive, OldFormReplacesTable0FilterAndLeavesTable1)
{
    TwoEntries t;
    const std::vector<uint8_t> filter = {5, 0, 0, 0, 1};
    const QByteArray form = Form().i(1).raw(paramBlock(2240, 464, 9)).raw(filter).done();
    ASSERT_TRUE(loaded(t.set, form));
    const uint8_t *f0 = t.set.FindExtraBlock(2240, 0);
    ASSERT_NE(f0, nullptr);
    EXPECT_EQ(f0[4], 1);
    const uint8_t *f1 = t.set.FindExtraBlock(2240, 1);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1[0], 5);
    uint8_t buf[8] = {};
    EXPECT_EQ(t.set.CopyFilterBlock(2240, buf, sizeof buf, 1), 5);
    EXPECT_EQ(t.set.CopyFilterBlock(2240, buf, 4, 1), 0);   // too small: nothing copied
}

TEST(Archive, TruncatedAndOversizedStreamsAreRefusedAndChangeNothing)
{
    TwoEntries t;
    const QByteArray before = saved(t.set, false);
    const QByteArray good = Form().i(1).raw(paramBlock(2240, 464, 7)).i(-1).i(0).i(0).done();
    const std::vector<QByteArray> bad = {
        good.left(good.size() - 3),                                              // ends inside the last size
        good.left(100),                                                          // ends inside the block
        Form().i(1).i(-5).done(),                                                // negative size
        Form().i(1).i(40961).done(),                                             // above 40960
        Form().i(1).raw(paramBlock(2240, 464, 7)).i(-1).i(50000).done(),         // oversized filter block
        Form().i(1).raw(paramBlock(2240, 464, 7)).i(-9).done(),                  // negative old-form size
        Form().i(51).done(),                                                     // more entries than the set holds
        Form().i(-1).done(),
        QByteArray(),
    };
    for (size_t k = 0; k < bad.size(); ++k) {
        EXPECT_FALSE(loaded(t.set, bad[k])) << k;
        EXPECT_EQ(saved(t.set, false), before) << k;
    }
}

TEST(Archive, CopiesKeepTheirOwnBlocksAndTrees)
{
    TwoEntries t;
    PAStatList tree;
    PAStatItem root;
    root.id = 0;
    root.SetName("Bus");
    root.children = std::make_shared<PAStatList>();
    PAStatItem leaf;
    leaf.id = 1;
    root.children->append(leaf);
    tree.append(root);
    t.set.StoreStatTree(2240, &tree, 0);
    PAClearStatTree(tree);

    PAProtocolSettingsSet copy(nullptr, t.set);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Name(1), "MDIO");
    EXPECT_EQ(copy.ParamBlockSize(2240), 464);
    EXPECT_NE(copy.FindParamBlock(2240), t.set.FindParamBlock(2240));
    PAStatList restored;
    copy.RestoreStatTree(2240, &restored, 0);
    ASSERT_EQ(restored.size(), 1);
    ASSERT_TRUE(restored[0].children);
    EXPECT_EQ(restored[0].children->size(), 1);
    EXPECT_STREQ(restored[0].szName, "Bus");
    PAClearStatTree(restored);

    // Assigning a smaller set keeps the entries above its count (and frees them with the set).
    PAProtocolSettingsSet small(nullptr, 1);
    small.SetId(0, 2330);
    copy = small;
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.IdAt(1), 2330u);
    copy.FreeStatTrees(0);
}

TEST(Archive, PrepareEntryAsksTheModuleForItsSizes)
{
    RegisterAllTestModules();
    PAProtocolSession session;
    ASSERT_EQ(session.Create(2240), 1);
    PAProtocolSettingsSet set(&session, 1);
    set.SetId(0, 2240);
    set.SetStamp(9);
    set.PrepareEntry(2240);
    set.PrepareEntry(1);   // not in the set: nothing
    EXPECT_EQ(set.ParamBlockSize(2240), 464);
    EXPECT_EQ(B::Get<uint32_t>(set.FindParamBlock(2240), B::kModelFlags), 9u);
    EXPECT_EQ(B::Get<uint32_t>(set.FindParamBlock(2240), B::kProtocolId), 0u);   // zero-filled
    uint8_t buf[32];
    EXPECT_EQ(set.CopyFilterBlock(2240, buf, sizeof buf, 0), 16);
    PAStatList restored;
    restored.append(PAStatItem());
    set.RestoreStatTree(2240, &restored, 1);
    EXPECT_TRUE(restored.isEmpty());
    UnregisterAllTestModules();
}
