// Protocol records: their file image (read back by an independent Python reader), the memory and
// file stores with their pages, reader buffers, clearing and searches.
#include "apps/mixscope/data/tests/TempFolderFixture.h"
#include "apps/mixscope/protocol/records/PARecordStore.h"
#include "testing/python/RunPython.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Cell i is described by row i + 1, the first row being the time. Cell 0 is thus a 16-bit number
// (type 6), cells 1 and 2 are bytes (types 3 and 2) and cell 3 is a 64-bit number (type 8). The
// item bytes expected below depend on this order.
const PAColumnDesc kColumns[] = {{1, 2, "Time", 100, 0, {}}, {6, 3, "Type", 50, 0, {}},   {3, 4, "Data", 300, 1, {}},
                                 {2, 1, "Text", 200, 0, {}}, {8, 2, "Number", 80, 0, {}}, {0, 0, "", 0, 0, {}}};

PARecordContext context()
{
    PARecordContext c;
    c.tables[0] = std::make_shared<PAColumnTable>(kColumns);
    c.tables[1] = c.tables[0];
    return c;
}

// The record follows from i alone, so a test can rebuild what it expects at an index instead of
// keeping what it appended.
PAReportRecord recordOf(uint64_t i)
{
    PAReportRecord r;
    r.m_u64Time = i * 1000;
    r.m_u8Flags = uint8_t(i % 16);
    // The mask keeps the number below 1024, well within the 16 bits its column stores.
    r.m_cells[0] = uint(i & 0x3FF);
    // Every third record has no bytes cell, and the others have 1 to 7 bytes, so the images differ
    // in size and in their number of items.
    if (i % 3)
        r.m_cells[1] = QByteArray(1 + int(i % 7), char(i));
    r.m_cells[2] = QStringLiteral("R%1").arg(i);
    r.m_cells[3] = uint(i * 7);
    return r;
}

QByteArray imageOf(const PAReportRecord &r, const PAColumnTable *t)
{
    QByteArray b(int(r.ImageBytes(t)), '\0');
    // Checks in passing that the size predicted by ImageBytes is the size WriteImage reports.
    EXPECT_EQ(r.WriteImage(b.data(), t), b.size());
    return b;
}

bool sameRecord(const PAReportRecord &a, const PAReportRecord &b)
{
    if (a.m_u64Time != b.m_u64Time || a.m_u8Flags != b.m_u8Flags || a.m_u8Table != b.m_u8Table)
        return false;
    for (int i = 0; i < PAReportRecord::kCells; ++i) {
        if (a.m_cells[i].isValid() != b.m_cells[i].isValid())
            return false;
        // Compared as text, because reading changes the types: a uint from the 64-bit column
        // returns as a qulonglong, and a text from a bytes column as a byte array.
        if (a.m_cells[i].isValid() && a.m_cells[i].toString() != b.m_cells[i].toString())
            return false;
    }
    return true;
}

class FileStore : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        store = std::make_unique<PAFileRecordStore>();
        // Set before the first append, since the page images are written with the column table of
        // this context.
        store->SetContext(context());
    }
    qint64 fileSize() const { return QFileInfo(m_dir.path() + "/" + TempFiles().value(0)).size(); }
    std::unique_ptr<PAFileRecordStore> store;
};

} // namespace

TEST(RecordImage, NoCellsGivesTimeFlagsTableAndEnd)
{
    PAReportRecord r;
    // Eight different bytes make the byte order visible: the time is expected highest byte first,
    // the length before it lowest byte first.
    r.m_u64Time = 0x0102030405060708ull;
    r.m_u8Flags = 0x85;
    r.m_u8Table = 1;
    const PAColumnTable t(kColumns);
    EXPECT_EQ(imageOf(r, &t).toHex(' ').toUpper(), QByteArray("0B 00 00 00 01 02 03 04 05 06 07 08 85 01 FF"));
}

TEST(RecordImage, ByteCellsKeepTheirBytes)
{
    const PAColumnTable t(kColumns);
    PAReportRecord r;
    // A variant holding an empty byte array is valid, so an item with count 0 is written for it;
    // the reader then leaves the cell invalid.
    r.m_cells[1] = QByteArray();          // value type 3
    r.m_cells[2] = QStringLiteral("ABC"); // value type 2
    const QByteArray image = imageOf(r, &t);
    // Type 3, cell 1, count 0; then type 2, cell 2, count 3 and the letters ABC.
    EXPECT_TRUE(image.contains(QByteArray::fromHex("030100000000020200000003414243")));
    PAReportRecord back;
    ASSERT_EQ(back.ReadImage(image.constData()), image.size());
    EXPECT_FALSE(back.m_cells[1].isValid());
    EXPECT_EQ(back.m_cells[2].toString(), QStringLiteral("ABC"));
}

TEST(RecordImage, ATextInAColumnOfNumbersStaysAText)
{
    // A marker row's words in the 16-bit type column and in the 64-bit number column.
    const PAColumnTable t(kColumns);
    PAReportRecord r;
    r.m_u64Time = PAReportRecord::kNoTime;
    r.m_u8Flags = 15;
    r.m_cells[0] = QStringLiteral("*** Capture Started");
    r.m_cells[3] = QStringLiteral("\u00b5s");
    r.m_cells[2] = QStringLiteral("ABC");
    const QByteArray image = imageOf(r, &t);
    // Type 16 (hex 10), cell 0 and a count of 19 (hex 13), the length of the marker text.
    EXPECT_TRUE(image.contains(QByteArray::fromHex("1000") + QByteArray::fromHex("00000013") + "*** Capture Started"));
    // The count is 3 for two characters, because the first takes two bytes in UTF-8.
    EXPECT_TRUE(image.contains(QByteArray::fromHex("100300000003C2B573")));
    PAReportRecord back;
    ASSERT_EQ(back.ReadImage(image.constData()), image.size());
    EXPECT_EQ(back.m_cells[0].userType(), int(QMetaType::QString));
    EXPECT_EQ(back.m_cells[0].toString(), QStringLiteral("*** Capture Started"));
    EXPECT_EQ(back.m_cells[3].toString(), QStringLiteral("\u00b5s"));
    EXPECT_EQ(back.m_cells[2].toString(), QStringLiteral("ABC"));
    // Numbers in those columns are numbers as before.
    r.m_cells[0] = uint(7);
    // Type 6, cell 0 and the 2-byte value 7: the same column goes back to its own type once the
    // cell holds a number.
    EXPECT_TRUE(imageOf(r, &t).contains(QByteArray::fromHex("06000007")));
}

TEST(RecordImage, RefusesImagesBeyondTheirBounds)
{
    struct Case
    {
        const char *name, *hex;
    } cases[] = {
        {"cell index 20", "0E000000 0000000000000000 0000 0114 0000000000000001 FF"},
        {"count beyond the image", "0F000000 0000000000000000 0000 0200 00000010 4142 FF"},
        {"unknown value type", "0D000000 0000000000000000 0000 0F00 FF"},
        {"no end byte", "0A000000 0000000000000000 0000"},
        {"short image", "03000000 000000"},
    };
    for (const Case &c : cases) {
        QByteArray image = QByteArray::fromHex(QByteArray(c.hex).replace(' ', ""));
        image.append(QByteArray(64, '\0')); // room behind: the reader must not use it
        PAReportRecord r;
        // Filled beforehand, so that the check below shows a refused image empties the cells
        // rather than leaving old ones.
        r.m_cells[3] = 5u;
        EXPECT_EQ(r.ReadImage(image.constData()), 0) << c.name;
        EXPECT_FALSE(r.m_cells[3].isValid()) << c.name;
    }
}

TEST_F(FileStore, TempFileReadByPythonGivesTheRecords)
{
    // 10000 records make four full pages of 2048, which is 8192 records, and 1808 more in a fifth.
    for (uint64_t i = 0; i < 10000; ++i) {
        const PAReportRecord r = recordOf(i);
        store->Append(&r);
    }
    ASSERT_FALSE(store->HasFailed());
    const QString path = m_dir.path() + "/" + TempFiles().value(0);
    const jxtest::PythonRun py = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/protocol/records/tests/read_record_pages.py"), {path});
    ASSERT_TRUE(py.ok()) << py;
    const QList<QByteArray> lines = py.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4 * 2048); // the fifth page is still in memory
    for (int i = 0; i < lines.size(); ++i) {
        const PAReportRecord r = recordOf(uint64_t(i));
        // The script's line has time, flags and table, then type:cell:value for the filled cells
        // in index order, with bytes in hex.
        QByteArray want = QByteArray::number(qulonglong(r.m_u64Time)) + ' ' + QByteArray::number(r.m_u8Flags) + " 0";
        want += " 6:0:" + QByteArray::number(r.m_cells[0].toUInt());
        // An empty cell has no item in the image, so the line must not mention it either.
        if (r.m_cells[1].isValid())
            want += " 3:1:" + r.m_cells[1].toByteArray().toHex().toUpper();
        want += " 2:2:" + r.m_cells[2].toString().toUtf8().toHex().toUpper();
        want += " 8:3:" + QByteArray::number(r.m_cells[3].toUInt());
        ASSERT_EQ(lines[i], want) << i;
        // The same record is also read back through the store, so the script and the store's own
        // reader must agree on the file.
        ASSERT_TRUE(sameRecord(*store->GetAt(uint64_t(i)), r)) << i;
    }
}

TEST_F(FileStore, PageGoesToTheFileWithTheFirstRecordOfTheNext)
{
    qint64 pageBytes = 0;
    const PARecordContext c = context();
    for (uint64_t i = 0; i < 2048; ++i) {
        const PAReportRecord r = recordOf(i);
        // Summed from the single images, so the final comparison also shows that a page is those
        // images end to end with nothing between them.
        pageBytes += r.ImageBytes(c.Table(0));
        store->Append(&r);
    }
    // A full page stays in memory until another record arrives; the 2049th sends it to the file.
    EXPECT_EQ(fileSize(), 0);
    const PAReportRecord r = recordOf(2048);
    store->Append(&r);
    EXPECT_EQ(fileSize(), pageBytes);
}

TEST_F(FileStore, ReaderCopiesWhatItLacksThenReadsTheWrittenPage)
{
    for (uint64_t i = 0; i < 10; ++i) {
        const PAReportRecord r = recordOf(i);
        store->Append(&r);
    }
    // This read comes while the list has 10 records, so index 12 further down lies beyond what the
    // reader could have copied by then.
    EXPECT_TRUE(sameRecord(*store->GetAt(9), recordOf(9)));
    for (uint64_t i = 10; i < 15; ++i) {
        const PAReportRecord r = recordOf(i);
        store->Append(&r);
    }
    EXPECT_TRUE(sameRecord(*store->GetAt(12), recordOf(12)));
    // Fills up to 2049 records, one more than a page, so that the page read from memory so far is
    // written out.
    for (uint64_t i = 15; i < 2049; ++i) {
        const PAReportRecord r = recordOf(i);
        store->Append(&r);
    }
    EXPECT_GT(fileSize(), 0);
    // The same index as before, now that its page is in the file; 2047 is the last record of that
    // page.
    EXPECT_TRUE(sameRecord(*store->GetAt(12), recordOf(12)));
    EXPECT_TRUE(sameRecord(*store->GetAt(2047), recordOf(2047)));
    EXPECT_FALSE(store->HasFailed());
}

TEST_F(FileStore, ClearWritesTheNextPagesAfterTheOldContents)
{
    for (uint64_t i = 0; i < 2049; ++i) {
        const PAReportRecord r = recordOf(i);
        store->Append(&r);
    }
    const qint64 first = fileSize();
    store->Clear();
    EXPECT_EQ(store->GetCount(), 0u);
    for (uint64_t i = 0; i < 2049; ++i) {
        // Shifted by 5 so that the new records differ from the old ones at the same index; a read
        // that still found the old page would return record 0 instead of record 5.
        const PAReportRecord r = recordOf(i + 5);
        store->Append(&r);
    }
    // The file grows past its earlier size, as clearing the list does not make the store write
    // over the old pages.
    EXPECT_GT(fileSize(), first);
    EXPECT_TRUE(sameRecord(*store->GetAt(0), recordOf(5)));
}

TEST(RecordStores, FindStopsAtTheBoundAndTheAbortFlag)
{
    PAMemoryRecordStore ram;
    ram.SetContext(context());
    for (uint64_t i = 0; i < 50; ++i) {
        PAReportRecord r = recordOf(i);
        // Puts hits at 7, 17, 27, 37 and 47, which the results below are counted from.
        r.m_cells[2] = i % 10 == 7 ? QStringLiteral("HIT") : QStringLiteral("miss");
        ram.Append(&r);
    }
    PAReportRecord pattern;
    // The pattern's flags stay 0, so all columns are searched for the text in cell 0; the
    // lower-case text must still find "HIT".
    pattern.m_cells[0] = QStringLiteral("hit");
    EXPECT_EQ(ram.FindNext(&pattern, 0), 7);
    EXPECT_EQ(ram.FindNext(&pattern, 8), 17);
    // The bound is exclusive: with 17 the search from 8 covers 8 to 16 and misses the hit at 17 it
    // found just before.
    ram.m_iSearchEnd = 17;
    EXPECT_EQ(ram.FindNext(&pattern, 8), -1);
    ram.m_iSearchEnd = INT64_MAX;
    // Raised before the search begins, so the forward search gives -1 although record 7 would
    // match.
    std::atomic<bool> abort{true};
    ram.m_pfStop = &abort;
    EXPECT_EQ(ram.FindNext(&pattern, 0), -1);
    // Starting from -1 searches back from the end of the list. The flag is still raised here, and
    // the backward searches are expected to return their hits all the same.
    EXPECT_EQ(ram.FindPrev(&pattern, -1), 47);
    EXPECT_EQ(ram.FindPrev(&pattern, 46), 37);
}
