// The save request record: channel bits, unit conversions, file-type tables, auto-save names
// and the 40-byte value block the auto-save rows keep.
#include "apps/scopeapp/files/SaveAsSetting.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

namespace {

// 0x8001 has bits 0 and 15 set. The indexes -1 and 32 must be turned down before any shift,
// because shifting a 32-bit value by such a count is undefined in C++.
TEST(SaveOptions, ChannelBitsSelectChannelsFromOne)
{
    SAVEAS_SETTING s;
    s.uiChSel = 0x8001;
    for (int ch = 0; ch < 32; ++ch)
        EXPECT_EQ(s.selectsChannel(ch), ch == 0 || ch == 15) << ch;
    EXPECT_FALSE(s.selectsChannel(-1));
    EXPECT_FALSE(s.selectsChannel(32));
}

// Comparing all 40 bytes also covers the reserved ones, which must be written as zero and not left
// unset.
TEST(SaveOptions, AnUnfilledRecordIsEmptyAndZero)
{
    const SAVEAS_SETTING s;
    EXPECT_TRUE(s.strFilePath.isEmpty());
    EXPECT_EQ(saveopt::valueBlock(s), QByteArray(40, '\0'));
}

// Times come in picoseconds and each unit step divides by 1000: 2500000000 in unit 3 is 2500000000
// / 1000^3 = 2.5. Voltages go the same way, so 1500000 becomes 1500 in unit 1 and 1.5 in unit 2.
TEST(SaveOptions, UnitsDivideTimesAndScaleVoltages)
{
    struct Case
    {
        int64_t ps;
        int unit;
        double expected;
    } times[] = {{2500000000, 3, 2.5}, {2500000000, 0, 2.5e9}, {1500, 1, 1.5}, {3000000, 2, 3.0}, {2000000000000, 4, 2.0}};
    for (const Case &c : times)
        EXPECT_DOUBLE_EQ(saveopt::timeInUnit(c.ps, c.unit), c.expected) << c.unit;
    EXPECT_DOUBLE_EQ(saveopt::voltInUnit(1500000, 2), 1.5);
    EXPECT_DOUBLE_EQ(saveopt::voltInUnit(1500000, 1), 1500.0);
    EXPECT_DOUBLE_EQ(saveopt::voltInUnit(1500000, 0), 1500000.0);
}

// The three picture types differ in extension but share entry 8 and one recent-file key, so a list
// entry cannot be turned back into a single type. The two CSV types share an extension but have
// their own entries and keys.
TEST(SaveOptions, TheTypeTablesAndTheSharedPictureEntry)
{
    struct Row
    {
        int type;
        const char *ext, *prefix, *key;
        int entry;
    } rows[] = {
        {FILE_WFM, ".MOW", "WaveData_", "DSO_WFM_FILE", 0},
        {FILE_TXT, ".txt", "WaveData_", "DSO_TXT_FILE", 1},
        {FILE_CSV, ".csv", "WaveData_", "DSO_CSV_FILE", 2},
        {FILE_CSV_REPORT, ".csv", "ReportData_", "DSO_CSV_REPORT_FILE", 3},
        {FILE_MATLAB, ".m", "WaveData_", "DSO_MATLAB_FILE", 4},
        {FILE_ODT, ".odt", "WaveReport_", "DSO_ODT_FILE", 5},
        {FILE_HTML, ".html", "WaveReport_", "DSO_HTML_FILE", 6},
        {FILE_PDF, ".pdf", "WaveReport_", "DSO_PDF_FILE", 7},
        {FILE_BMP, ".bmp", "WaveImage_", "DSO_IMG_FILE", 8},
        {FILE_PNG, ".png", "WaveImage_", "DSO_IMG_FILE", 8},
        {FILE_JPG, ".jpg", "WaveImage_", "DSO_IMG_FILE", 8},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(saveopt::extensionOf(r.type), QLatin1String(r.ext));
        EXPECT_EQ(saveopt::namePrefixOf(r.type), QLatin1String(r.prefix));
        EXPECT_EQ(saveopt::recentFileKeyOf(r.type), QLatin1String(r.key));
        EXPECT_EQ(saveopt::listEntryOf(r.type), r.entry);
    }
    // These numbers lie just outside the types: the entry is -1 and the extension is empty, so
    // callers must check before using either.
    for (int bad : {-1, 11})
        EXPECT_EQ(saveopt::listEntryOf(bad), -1);
    EXPECT_TRUE(saveopt::extensionOf(11).isEmpty());
}

// Index 0 adds nothing to the name, while 2 adds "_2" before the extension. A slash at the end of
// the folder, or a doubled one inside it, becomes a single slash.
TEST(SaveOptions, AutoSaveNamesCarryTheTimeAndARepeatIndex)
{
    SAVEAS_SETTING s;
    s.iFileType = FILE_HTML;
    // The one-digit month, day, minute and second show that each part is padded to two digits.
    const QDateTime at(QDate(2024, 3, 3), QTime(14, 5, 9));
    EXPECT_EQ(makeAutoSaveFileName(s, QStringLiteral("/save"), at, 0),
              QStringLiteral("/save/WaveReport_20240303_140509.html"));
    EXPECT_EQ(makeAutoSaveFileName(s, QStringLiteral("/save/"), at, 2),
              QStringLiteral("/save/WaveReport_20240303_140509_2.html"));
    s.iFileType = FILE_WFM;
    EXPECT_EQ(makeAutoSaveFileName(s, QStringLiteral("/a//b"), at, 1), QStringLiteral("/a/b/WaveData_20240303_140509_1.MOW"));
}

// Fixes the byte layout that stored rows depend on: moving a field would make existing blocks read
// wrongly.
TEST(SaveOptions, TheValueBlockReadsBackEqualAndIgnoresItsReservedBytes)
{
    SAVEAS_SETTING s;
    s.iFileType = FILE_PNG;
    // The top bit checks that the selection survives as an unsigned value. Low byte first,
    // 0x80000003 is stored as 03 00 00 80.
    s.uiChSel = 0x80000003;
    s.iRange = RANGE_CURSOR;
    s.fIncludeTime = true;
    s.fIncludeUnit = true;
    s.iTimeUnit = 3;
    s.iVoltUnit = 2;
    s.fInvertBackground = true;
    s.iReportOption = REPORT_INC_MATH | REPORT_INC_DECODE;
    s.iReportIdx = 7;
    QByteArray block = saveopt::valueBlock(s);
    ASSERT_EQ(block.size(), 40);
    EXPECT_EQ(block.mid(0, 4), QByteArray::fromHex("09000000"));
    EXPECT_EQ(block.mid(4, 4), QByteArray::fromHex("03000080"));
    EXPECT_EQ(block.at(12), 1);
    EXPECT_EQ(block.at(13), 0);
    EXPECT_EQ(block.at(25), 1);
    // Bytes 26, 27 and 36 to 39 are reserved and written as zero.
    EXPECT_EQ(block.mid(26, 2), QByteArray(2, '\0'));
    EXPECT_EQ(block.mid(36, 4), QByteArray(4, '\0'));
    // Reserved bytes that another writer filled change nothing.
    block[26] = 'x';
    block[39] = 'y';
    SAVEAS_SETTING back;
    ASSERT_TRUE(saveopt::readValueBlock(back, block));
    QByteArray again = saveopt::valueBlock(back);
    // The writer puts zero in reserved bytes, so the two altered ones are reset before comparing.
    // Equal blocks then show that the stored fields came back unchanged.
    block[26] = 0;
    block[39] = 0;
    EXPECT_EQ(again, block);
    // A block one byte short is refused.
    EXPECT_FALSE(saveopt::readValueBlock(back, block.left(39)));
}

} // namespace
