// The file-backed record list: pages in a temporary file, the write page read before it is
// written, records read alone or on in any order, a broken image in the file, and page buffers
// per reading thread.
#include "core/data/jXListFileExt.h"
#include "apps/mixscope/data/tests/TempFolderFixture.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <thread>

namespace {

// A record of variable image size.
struct TextRecord {
    int32_t id = -1;
    QByteArray text;

    int WriteImage(char *buffer) const
    {
        const uint32_t n = uint32_t(4 + text.size());
        for (int b = 0; b < 4; ++b)
            buffer[b] = char(n >> (8 * b));
        std::memcpy(buffer + 4, &id, 4);
        std::memcpy(buffer + 8, text.constData(), size_t(text.size()));
        return int(n + 4);
    }
    int ReadImage(const char *buffer)
    {
        uint32_t n = 0;
        for (int b = 3; b >= 0; --b)
            n = (n << 8) | uint8_t(buffer[b]);
        std::memcpy(&id, buffer + 4, 4);
        text = QByteArray(buffer + 8, int(n - 4));
        return int(n + 4);
    }
    bool operator==(const TextRecord &o) const { return id == o.id && text == o.text; }
};

TextRecord Make(int i)
{
    return TextRecord{i, QByteArray(i % 37, char('a' + i % 26))};
}

class FileExtList : public TempFolderTest
{
};

TEST_F(FileExtList, RecordsReadBackAcrossWrittenPagesAndTheWritePage)
{
    jXListFileExt<TextRecord> list;
    for (int i = 0; i < 5000; ++i) {
        const TextRecord r = Make(i);
        list.Append(&r);
    }
    ASSERT_EQ(list.GetCount(), 5000u);
    EXPECT_FALSE(list.HasFailed());
    for (int i : {0, 1, 2047, 2048, 4095, 4096, 4999, 17, 3000})
        EXPECT_EQ(*list.GetAt(uint64_t(i)), Make(i)) << i;
    ASSERT_EQ(TempFiles().size(), 1); // two pages written, the third in memory

    const TextRecord late = Make(5000);
    list.Append(&late); // the write page grows under a reader that already holds it
    EXPECT_EQ(*list.GetAt(5000), late);

    const TextRecord pattern = Make(3000);
    EXPECT_EQ(list.FindNext(&pattern, 0), 3000);
    EXPECT_EQ(list.FindPrev(&pattern, -1), 3000);
    list.m_iSearchEnd = 3000;
    EXPECT_EQ(list.FindNext(&pattern, 0), -1);

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    for (int i = 0; i < 2100; ++i) {
        const TextRecord r = Make(i + 100);
        list.Append(&r);
    }
    EXPECT_EQ(*list.GetAt(5), Make(105));
    EXPECT_EQ(*list.GetAt(2099), Make(2199));
}

TEST_F(FileExtList, EachReadingThreadKeepsItsOwnPage)
{
    jXListFileExt<TextRecord> list;
    for (int i = 0; i < 3 * 2048; ++i) {
        const TextRecord r = Make(i);
        list.Append(&r);
    }
    const TextRecord *mine = list.GetAt(10); // page 0 for this thread
    std::thread other([&] {
        for (int i = 2048; i < 3 * 2048; i += 97)
            EXPECT_EQ(*list.GetAt(uint64_t(i)), Make(i));
        list.ReleaseReader();
    });
    other.join();
    EXPECT_EQ(*mine, Make(10)); // not overwritten by the other thread's pages
    list.ReleaseReader();
}

TEST_F(FileExtList, RecordsReadInAnyOrderStayValidWhileTheirPageIsHeld)
{
    jXListFileExt<TextRecord> list;
    for (int i = 0; i < 4 * 2048 + 10; ++i) {
        const TextRecord r = Make(i);
        list.Append(&r);
    }
    // Alone (random), on from the record before (read ahead), backwards, across pages.
    const TextRecord *first = list.GetAt(2048 + 700);
    EXPECT_EQ(*first, Make(2048 + 700));
    for (int i : {2048 + 5, 2048 + 6, 2048 + 7, 2048 + 2047, 2048 + 2046, 2048 + 699, 2048 + 701})
        EXPECT_EQ(*list.GetAt(uint64_t(i)), Make(i)) << i;
    EXPECT_EQ(*first, Make(2048 + 700));   // the same page: still what it was
    for (int i = 0; i < 4 * 2048 + 10; i += 1 + i % 300)
        ASSERT_EQ(*list.GetAt(uint64_t(i)), Make(i)) << i;
    for (int i = 4 * 2048 + 9; i >= 0; i -= 1 + i % 211)
        ASSERT_EQ(*list.GetAt(uint64_t(i)), Make(i)) << i;
    EXPECT_FALSE(list.HasFailed());
}

TEST_F(FileExtList, AnImageBrokenInTheFileReadsEmptyAndTheListReportsIt)
{
    jXListFileExt<TextRecord> list;
    for (int i = 0; i < 2049; ++i) {
        const TextRecord r = Make(i);
        list.Append(&r);
    }
    // Record 3's length word, in the file: records 0 to 2 take 8, 9 and 10 image bytes.
    ASSERT_EQ(TempFiles().size(), 1);
    QFile file(QDir(m_dir.path()).filePath(TempFiles()[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(8 + 9 + 10));
    ASSERT_EQ(file.write(QByteArray("\xff\xff\x00\x00", 4)), 4);
    file.close();
    EXPECT_EQ(*list.GetAt(3), TextRecord());
    EXPECT_TRUE(list.HasFailed());
    EXPECT_EQ(*list.GetAt(2), Make(2));
    EXPECT_EQ(*list.GetAt(4), Make(4));
    for (int i = 5; i < 40; ++i)   // read on past the broken one
        EXPECT_EQ(*list.GetAt(uint64_t(i)), Make(i)) << i;
}

TEST_F(FileExtList, TemporaryFileIsRemovedWithTheList)
{
    {
        jXListFileExt<TextRecord> list;
        for (int i = 0; i < 2049; ++i) {
            const TextRecord r = Make(i);
            list.Append(&r);
        }
        EXPECT_EQ(TempFiles().size(), 1);
    }
    EXPECT_TRUE(TempFiles().isEmpty());
}

} // namespace
