/*
 * Fixes the byte layout of a .kzr file and what the readers make of regular, odd and missing
 * content. Write tests compare the raw bytes of the file, while read tests start from bytes
 * written by hand, so an error shared by writer and reader would still show. Readers return 0 for
 * a key that was found and 1 otherwise, preparePath returns 0 when the file is ready, and writers
 * return true on success.
 */
#include "KzrTestFile.h"

#include "testing/PlainUser.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <cstdint>

using FormatTest = KzrFileTest;

TEST_F(FormatTest, IntegerSectionIsKeyLineValueSemicolonLine)
{
    // The store starts on an empty file that exists, as the writers do not create one.
    EnvSettingsFile store = storeWith({});
    ASSERT_TRUE(store.writeInt("Count", 3));
    EXPECT_EQ(bytes(), QByteArray("[Count]\r\n3;\r\n"));
    // A second write replaces the value in its section instead of adding another section.
    ASSERT_TRUE(store.writeInt("Count", 4));
    EXPECT_EQ(bytes(), QByteArray("[Count]\r\n4;\r\n"));
}

TEST_F(FormatTest, NumberFormsRoundTrip)
{
    EnvSettingsFile store = storeWith({});
    store.writeInt("Neg", -5);
    store.writeUInt("Big", 4294967295u);
    // This number is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating
    // point would change it.
    store.writeInt64("Wide", INT64_C(-9007199254740993));
    EXPECT_EQ(bytes(), QByteArray("[Neg]\r\n-5;\r\n[Big]\r\n4294967295;\r\n[Wide]\r\n-9007199254740993;\r\n"));

    int i = 0;
    int64_t w = 0;
    EXPECT_EQ(store.readInt("Neg", i, 0), 0);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(store.readInt64("Wide", w, 0), 0);
    EXPECT_EQ(w, INT64_C(-9007199254740993));
    // The largest 32-bit unsigned value does not fit a signed int, so it is read back through the
    // 64-bit reader.
    EXPECT_EQ(store.readInt64("Big", w, 0), 0);
    EXPECT_EQ(w, INT64_C(4294967295));
}

TEST_F(FormatTest, ByteBlockBreaksAfterEvery16thGroup)
{
    EnvSettingsFile store = storeWith({});
    uint8_t block[20];
    for (int i = 0; i < 20; ++i)
        block[i] = uint8_t(i);
    block[19] = 0xff;
    ASSERT_TRUE(store.writeBytes("K", block, 20));
    // Each byte is a lower-case hex number padded to two places and followed by a blank. The 20
    // bytes make one line of 16 groups and one of 4, and the ";" follows the last blank.
    EXPECT_EQ(bytes(), QByteArray("[K]\r\n"
                                  " 0  1  2  3  4  5  6  7  8  9  a  b  c  d  e  f \r\n"
                                  "10 11 12 ff ;\r\n"));

    uint8_t back[20] = {};
    ASSERT_EQ(store.readBytes("K", back, 20), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(back), 20), QByteArray(reinterpret_cast<char *>(block), 20));
    // The value 10 is also the code of a line feed; written as the hex digit "a" it cannot be
    // mistaken for a line break.
    EXPECT_EQ(back[10], 0x0A);
}

TEST_F(FormatTest, ByteBlockOfExactly16HasNoTrailingBreakAndEmptyBlockNoLine)
{
    EnvSettingsFile store = storeWith({});
    uint8_t block[16] = {};
    block[0] = 0xAB;
    store.writeBytes("S", block, 16);
    store.writeBytes("E", nullptr, 0);
    // After exactly 16 groups the ";" follows on the same line. An empty block has not even the
    // line break after its key.
    EXPECT_EQ(bytes(), QByteArray("[S]\r\n"
                                  "ab  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ;\r\n"
                                  "[E];\r\n"));
    // Starting from 7 shows that an empty block still counts as found and fills the buffer with
    // zeros.
    uint8_t e[2] = {7, 7};
    EXPECT_EQ(store.readBytes("E", e, 2), 0);
    EXPECT_EQ(e[0], 0);
    EXPECT_EQ(e[1], 0);
}

TEST_F(FormatTest, ShortBlockFillsWithZerosAndLongBlockIsCut)
{
    // Two bytes are stored: asking for four adds two zeros, asking for one leaves the second place
    // of the buffer alone.
    EnvSettingsFile store = storeWith("[Two]\r\n 1 fe ;\r\n");
    uint8_t four[4] = {9, 9, 9, 9};
    ASSERT_EQ(store.readBytes("Two", four, 4), 0);
    EXPECT_EQ(four[0], 1);
    EXPECT_EQ(four[1], 0xfe);
    EXPECT_EQ(four[2], 0);
    EXPECT_EQ(four[3], 0);

    uint8_t one[2] = {9, 9};
    ASSERT_EQ(store.readBytes("Two", one, 1), 0);
    EXPECT_EQ(one[0], 1);
    EXPECT_EQ(one[1], 9); // beyond n: untouched

    uint8_t untouched[2] = {5, 5};
    // An absent block returns 1 and leaves the buffer as it was, so the caller must fill in its
    // own default beforehand.
    EXPECT_EQ(store.readBytes("Absent", untouched, 2), 1);
    EXPECT_EQ(untouched[0], 5);
}

// Readers on hand-written files: what the C conversions and the section search give.
TEST_F(FormatTest, ReadsOfHandWrittenFiles)
{
    struct IntCase
    {
        const char *raw;
        const char *key;
        int result;
        int value;
    };
    const IntCase ints[] = {
        {"[K]\n5;\n", "K", 0, 5},                       // LF only
        {"[K]\r\n12ab;\r\n", "K", 0, 12},               // stops at the first non-digit
        {"[K]\r\nab;\r\n", "K", 0, 0},                  // no digits at all
        {"[K]\r\n  -42", "K", 0, -42},                  // no ";": runs to the end of the file
        {"[K]\r\n3000000000;\r\n", "K", 0, INT_MAX},    // saturates as the C conversion does
        {"[A]\r\nx[K]7;\r\n[K]\r\n9;\r\n", "K", 0, 7},  // first occurrence anywhere wins
        {"[count]\r\n1;\r\n", "Count", 1, -1},          // case-sensitive: default
    };
    for (const IntCase &c : ints) {
        EnvSettingsFile store = storeWith(c.raw);
        // 99 is neither an expected value nor the default -1, so a reader that sets nothing would
        // be noticed.
        int value = 99;
        EXPECT_EQ(store.readInt(c.key, value, -1), c.result) << c.raw;
        EXPECT_EQ(value, c.value) << c.raw;
    }

    // A zero byte is a character of the text: what follows it reads as well.
    static const char zeroInside[] = "[K]\r\n5;\r\n\0[J]\r\n6;\r\n";
    // The size is given because a QByteArray made from the pointer alone would end at the inner
    // zero byte; the - 1 leaves out the zero that ends the literal.
    EnvSettingsFile zeroStore = storeWith(QByteArray(zeroInside, int(sizeof(zeroInside)) - 1));
    int afterZero = 99;
    EXPECT_EQ(zeroStore.readInt("J", afterZero, -1), 0);
    EXPECT_EQ(afterZero, 6);

    struct TextCase
    {
        const char *raw;
        const char *value;
    };
    // A text starts two characters after the "]", where "\r\n" normally stands. In "[K]\nabc;"
    // these two are the line feed and "a", which leaves "bc"; the number case with a lone line
    // feed above loses nothing.
    const TextCase texts[] = {
        {"[K]\r\nhello;\r\n", "hello"},
        {"[K]\nabc;\n", "bc"}, // the first character is taken for the second line-break character
        {"[K]\r\nto the end", "to the end"},
        {"[K]\r\n;\r\n", ""},
        {"[K]\r\n\xc3\xa4\xe6\xb5\x8b;\r\n", "\xc3\xa4\xe6\xb5\x8b"},
    };
    for (const TextCase &c : texts) {
        EnvSettingsFile store = storeWith(c.raw);
        QString value;
        EXPECT_EQ(store.readString("K", value, "default"), 0) << c.raw;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.raw;
    }

    // The first number is the largest 64-bit value and must come back exactly; the second has 20
    // digits, lies below the range and ends at the smallest value.
    EnvSettingsFile store = storeWith("[K]\r\n9223372036854775807;\r\n[L]\r\n-99999999999999999999;\r\n");
    int64_t wide = 0;
    EXPECT_EQ(store.readInt64("K", wide, 0), 0);
    EXPECT_EQ(wide, INT64_MAX);
    EXPECT_EQ(store.readInt64("L", wide, 0), 0);
    EXPECT_EQ(wide, INT64_MIN);
}

TEST_F(FormatTest, AbsentKeyGivesDefaultMissingFileLeavesValue)
{
    EnvSettingsFile store = storeWith("[A]\r\n1;\r\n");
    int value = 0;
    EXPECT_EQ(store.readInt("B", value, 17), 1);
    EXPECT_EQ(value, 17);
    QString text;
    EXPECT_EQ(store.readString("B", text, "dflt"), 1);
    EXPECT_EQ(text, "dflt");

    store.remove();
    EXPECT_FALSE(QFileInfo::exists(m_path));
    // Two failures share the result 1 but differ in effect: an absent key sets the default, 17
    // above, while a missing file leaves the variable at 5. A caller therefore has to initialise
    // it.
    value = 5;
    EXPECT_EQ(store.readInt("A", value, 17), 1);
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(store.writeInt("A", 2));
    EXPECT_FALSE(QFileInfo::exists(m_path)) << "writes never create the file";
}

TEST_F(FormatTest, TextsThatWouldCutTheirSectionAreRefused)
{
    EnvSettingsFile store = storeWith("[T]\r\nold;\r\n");
    // ";" ends a value and "[" opens a key, so either one inside a text would break the section
    // when it is read back. The old value must survive the refusal.
    EXPECT_FALSE(store.writeString("T", "a;b"));
    EXPECT_FALSE(store.writeString("T", "x[y"));
    EXPECT_EQ(bytes(), QByteArray("[T]\r\nold;\r\n"));
    EXPECT_TRUE(store.writeString("T", QString::fromUtf8("Prüfung 测试")));
    QString back;
    store.readString("T", back, {});
    EXPECT_EQ(back, QString::fromUtf8("Prüfung 测试"));
}

TEST_F(FormatTest, PreparePathCreatesFolderAndFileUnlessTold)
{
    const QString nested = m_dir.path() + "/a/b/Env.kzr";
    EnvSettingsFile noCreate;
    // With 1 the folders are made but the file is not, so the result is 1; with 0 below, an empty
    // file is created as well.
    EXPECT_EQ(noCreate.preparePath(nested, 1), 1);
    EXPECT_TRUE(QFileInfo(m_dir.path() + "/a/b").isDir());
    EXPECT_FALSE(QFileInfo::exists(nested));

    EnvSettingsFile create;
    EXPECT_EQ(create.preparePath(nested, 0), 0);
    EXPECT_TRUE(QFileInfo::exists(nested));
    EXPECT_EQ(QFileInfo(nested).size(), 0);
    // The call that failed above succeeds now, because the file exists.
    EXPECT_EQ(create.preparePath(nested, 1), 0);

    // The folder part is what precedes the last "/": "C:/x" is made below the current folder,
    // a name with "\" only has none.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    EnvSettingsFile relative;
    EXPECT_EQ(relative.preparePath("C:/x/y.kzr", 0), 0);
    EXPECT_TRUE(QFileInfo("C:/x").isDir());
    EnvSettingsFile backslashed;
    // "\" is an ordinary character in a file name here, so the whole text is one name in the
    // current folder and no folder "D:" appears.
    EXPECT_EQ(backslashed.preparePath("D:\\x\\y.kzr", 1), 1);
    EXPECT_FALSE(QFileInfo::exists("D:"));
    // The current folder belongs to the whole process, so later tests would otherwise run inside a
    // deleted folder.
    QDir::setCurrent(previous);
}

TEST_F(FormatTest, PreparePathDoesNotEmptyAnUnreadableFile)
{
    JX_RUN_AS_PLAIN_USER(); // root reads every file
    setBytes("[A]\r\n1;\r\n");
    QFile::setPermissions(m_path, QFileDevice::WriteOwner);
    EnvSettingsFile store;
    // The 0 allows creating a file, yet one that exists and cannot be read must not be taken for
    // missing, as creating it again would empty it.
    EXPECT_EQ(store.preparePath(m_path, 0), 1);
    // Read permission has to come back before bytes(), which would otherwise give "<missing>".
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\n1;\r\n"));
}
