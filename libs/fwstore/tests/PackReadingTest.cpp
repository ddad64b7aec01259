// Packs written by the independent Python writer, read through the loaded library.

#include "FwStoreLibrary.h"
#include "PythonPack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace {

// What a test puts into a mode and expects back from the library. An empty image or demo means
// that the mode is written without that block.
struct ModeContent
{
    uint32_t uid;
    QString name;
    std::vector<uint8_t> image;
    std::vector<uint8_t> demo;
};

// A test describes a pack in JSON with mode and spec, has the Python writer produce it through
// write, and opens it through the library's C interface. Writer and reader share no code, so an
// error in one is not hidden by the same error in the other.
class PackReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls a null export
        // pointer.
        ASSERT_TRUE(lib.loaded()) << lib.error;
        ASSERT_TRUE(dir.isValid());
        // No patch list of the user's may take part.
        qputenv("JX_FWSTORE_PATCH_DIR", dir.path().toLocal8Bit());
        // The library holds one open pack at a time and refuses another, so each test begins with
        // none open.
        lib.FW_Close();
    }
    // Also covers tests that leave their pack open or stop early at a failed assertion.
    void TearDown() override { lib.FW_Close(); }

    // Writes the blocks to files and returns the JSON entry that refers to them. Tests add further
    // keys, such as alias or mask, to the returned object.
    QJsonObject mode(const ModeContent &content, int type = 1)
    {
        // The running number keeps file names apart when two modes have the same uid, as in the
        // duplicate test.
        const QString stem = dir.filePath(QString::number(content.uid) + "_" + QString::number(++files));
        QJsonObject object{{"uid", static_cast<qint64>(content.uid)}, {"type", type}, {"name", content.name}};
        if (!content.image.empty())
            object["image"] = writeBytes(stem + ".img", content.image);
        if (!content.demo.empty())
            object["demo"] = writeBytes(stem + ".demo", content.demo);
        return object;
    }

    // Layout and version are separate arguments so that a test can pair a layout with a version
    // word that does not belong to it. The other values are the defaults, which tests override in
    // the returned object.
    static QJsonObject spec(const QString &layout, int version, const QJsonArray &modes)
    {
        return QJsonObject{{"layout", layout},
                           {"version", version},
                           {"innerVersion", 2000},
                           {"key", defaultKeyHex()},
                           {"counter", defaultCounterHex()},
                           {"nameConstant", defaultNameConstant()},
                           {"modes", modes}};
    }

    // Writes the pack; an empty path when the writer failed.
    QString write(const QJsonObject &packSpec)
    {
        // Each call gets a new file name, so a test can hold several packs side by side.
        const QString path = dir.filePath("pack" + QString::number(++files) + ".bin");
        QString error;
        EXPECT_TRUE(writePythonPack(packSpec, path, error)) << error.toStdString();
        return path;
    }

    bool open(const QString &path) { return lib.FW_Init(path.toLocal8Bit().constData()) == 1; }

    // Three modes: an incompressible image (its zlib block is larger than the image), a
    // compressible one, and a third behind both.
    std::vector<ModeContent> threeModes()
    {
        return {{200, "LA 200", randomBytes(5000, 1), patternBytes(30000, 3)},
                {300, "PA 300", patternBytes(20000, 5), randomBytes(777, 7)},
                {1300, "Fifteen chars..", randomBytes(4096, 9), patternBytes(4096, 11)}};
    }

    FwStoreLibrary lib;
    QTemporaryDir dir;
    int files = 0;
};

// One pairing of table layout and version word for the parameterised tests.
struct LayoutCase
{
    const char *layout;
    int version;
};

// gtest uses this operator to print the parameter in its messages.
std::ostream &operator<<(std::ostream &out, const LayoutCase &c)
{
    return out << c.layout << " layout, version " << c.version;
}

class PackLayouts : public PackReading, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(PackLayouts, DeliverTheWrittenImagesDemoDataAndNames)
{
    const std::vector<ModeContent> modes = threeModes();
    QJsonArray array;
    // Type 2 differs from the helper's default of 1, so the type check below cannot pass on a
    // constant.
    for (const ModeContent &content : modes)
        array.append(mode(content, 2));
    ASSERT_TRUE(open(write(spec(GetParam().layout, GetParam().version, array))));

    ASSERT_EQ(lib.FW_GetModeNum(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lib.FW_GetUniqueID(i), modes[i].uid);
        EXPECT_EQ(lib.FW_GetIndex(modes[i].uid), i);
        EXPECT_EQ(lib.FW_GetType(i), 2);
        EXPECT_EQ(lib.name(i), modes[i].name.toStdString());
        // The size and the content come from different exports and are checked separately; code()
        // alone would not show a reported size that is too large.
        EXPECT_EQ(lib.FW_GetCodeSize(i), static_cast<int32_t>(modes[i].image.size()));
        EXPECT_EQ(lib.code(i), modes[i].image);
        EXPECT_EQ(lib.FW_GetDemoSize(i), static_cast<int32_t>(modes[i].demo.size()));
        EXPECT_EQ(lib.demo(i), modes[i].demo);
    }
    // Asked twice on purpose: a failed lookup must not change what the next one returns.
    EXPECT_EQ(lib.FW_GetIndex(4242), -1);
    EXPECT_EQ(lib.FW_GetIndex(4242), -1);
}

INSTANTIATE_TEST_SUITE_P(OldAndFormat2000, PackLayouts,
                         ::testing::Values(LayoutCase{"old", 1002}, LayoutCase{"old", 1003},
                                           LayoutCase{"old", 1004}, LayoutCase{"old", 1999},
                                           LayoutCase{"2000", 2000}),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) {
                             // gtest allows only letters, digits and underscores in these names:
                             // "old" with 1002 gives old_1002.
                             return std::string(info.param.layout) + "_" + std::to_string(info.param.version);
                         });

TEST_F(PackReading, VersionWordOutsideBothLayoutsIsRefused)
{
    struct Case
    {
        const char *layout;
        int version;
        bool opens;
    } const cases[] = {{"old", 1001, false}, {"old", 1002, true}, {"old", 1999, true},
                       {"2000", 2000, true}, {"2000", 2001, false}, {"old", 2001, false}};
    // The cases sit on both sides of each limit: 1001 and 1002 below, 1999 and 2000 where the
    // layouts meet, 2001 above. 2001 is refused with either table behind it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        const std::vector<ModeContent> modes = threeModes();
        const QString path = write(spec(c.layout, c.version, {mode(modes[0]), mode(modes[1])}));
        EXPECT_EQ(open(path), c.opens);
        EXPECT_EQ(lib.FW_GetModeNum(), c.opens ? 2 : 0);
        // The path is recorded even when the version is then refused.
        EXPECT_EQ(lib.packPath(), path.toStdString());
        // Without closing, the next round's FW_Init would be refused because a pack is already
        // open, whatever its version.
        lib.FW_Close();
    }
}

TEST_F(PackReading, OldLayoutInnerVersionMustLieIn1999To3999)
{
    // Both limits are inclusive, so each is tested together with its neighbour outside.
    const std::pair<int, bool> cases[] = {{1998, false}, {1999, true}, {3999, true}, {4000, false}};
    for (const auto &[inner, opens] : cases) {
        SCOPED_TRACE(inner);
        const std::vector<ModeContent> modes = threeModes();
        QJsonObject packSpec = spec("old", 1004, {mode(modes[0]), mode(modes[1])});
        packSpec["innerVersion"] = inner;
        EXPECT_EQ(open(write(packSpec)), opens);
        lib.FW_Close();
    }
}

TEST_F(PackReading, OldLayoutCodeAliasServesTheNamedRecordsImage)
{
    const std::vector<ModeContent> modes = threeModes();
    // Record 2 has an image of its own size but takes record 0's image.
    ModeContent third{1300, "alias", randomBytes(6000, 13), patternBytes(100, 1)};
    // The record is written with its own 6000-byte image first; codeAlias then redirects the image
    // alone, and the demo data stays its own.
    QJsonObject aliased = mode(third);
    aliased["codeAlias"] = 0;
    ASSERT_TRUE(open(write(spec("old", 1004, {mode(modes[0]), mode(modes[1]), aliased}))));

    EXPECT_EQ(lib.FW_GetCodeSize(2), 6000); // its own code end - code start
    // The size says 6000 but 5000 bytes arrive. The helper allocates 6144 bytes from the reported
    // size and cuts the vector to the returned count.
    EXPECT_EQ(lib.code(2), modes[0].image);
    EXPECT_EQ(lib.demo(2), third.demo);
}

TEST_F(PackReading, AliasLargerThanTheReportedSizeIsNotWritten)
{
    const std::vector<ModeContent> modes = threeModes();
    ModeContent small{1300, "alias", randomBytes(100, 13), patternBytes(100, 1)};
    QJsonObject aliased = mode(small);
    aliased["codeAlias"] = 0; // record 0's image has 5000 bytes
    ASSERT_TRUE(open(write(spec("old", 1004, {mode(modes[0]), mode(modes[1]), aliased}))));

    // A caller sizes its buffer from these 100 bytes, so the 5000 bytes of record 0 would run past
    // its end. The library has to return 0 instead.
    ASSERT_EQ(lib.FW_GetCodeSize(2), 100);
    // The buffer is larger than the aliased image, so a wrong write would stay inside it and show
    // up as a changed 0xEE byte.
    std::vector<uint8_t> buffer(6000, 0xEE);
    EXPECT_EQ(lib.FW_GetCode(2, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(6000, 0xEE));
}

TEST_F(PackReading, AliasedModesLeaveTheOffsetsOfLaterModesIntact)
{
    for (const char *layout : {"old", "2000"}) {
        SCOPED_TRACE(layout);
        const std::vector<ModeContent> modes = threeModes();
        // The entry brings no blocks of its own. Unlike codeAlias, alias shares both the image and
        // the demo data of record 0.
        QJsonObject aliased = mode({2730, "alias", {}, {}});
        aliased["alias"] = 0;
        ASSERT_TRUE(open(write(spec(layout, std::string(layout) == "old" ? 1004 : 2000,
                                    {mode(modes[0]), aliased, mode(modes[1])}))));
        EXPECT_EQ(lib.FW_GetUniqueID(1), 2730u);
        EXPECT_EQ(lib.code(1), modes[0].image);
        EXPECT_EQ(lib.demo(1), modes[0].demo);
        // The alias sits between two full modes and adds no data, so this fails if offsets are
        // worked out as if it did.
        EXPECT_EQ(lib.code(2), modes[1].image);
        EXPECT_EQ(lib.demo(2), modes[1].demo);
        lib.FW_Close();
    }
}

TEST_F(PackReading, DuplicateUidsGiveTheFirstIndexAndStayReachable)
{
    ASSERT_TRUE(open(write(spec("2000", 2000,
                                {mode({77, "first", randomBytes(10, 1), {}}), mode({77, "second", randomBytes(20, 2), {}}),
                                 mode({78, "other", randomBytes(30, 3), {}})}))));
    // The lookup by uid stops at index 0. The second mode with uid 77 can still be read through
    // index 1, and uid 78 keeps index 2.
    EXPECT_EQ(lib.FW_GetIndex(77), 0);
    EXPECT_EQ(lib.name(0), "first");
    EXPECT_EQ(lib.name(1), "second");
    EXPECT_EQ(lib.FW_GetCodeSize(1), 20);
    EXPECT_EQ(lib.FW_GetIndex(78), 2);
}

TEST_F(PackReading, Format2000WithoutEntriesOpensEmpty)
{
    ASSERT_TRUE(open(write(spec("2000", 2000, {}))));
    EXPECT_EQ(lib.FW_GetModeNum(), 0);
    EXPECT_EQ(lib.FW_GetIndex(200), -1);
    // With no entries, index 0 is already out of range and yields size 0.
    EXPECT_EQ(lib.FW_GetCodeSize(0), 0);
}

TEST_F(PackReading, CountsPointingOutsideThePackAreRefused)
{
    for (const char *layout : {"old", "2000"}) {
        // 1000 entries reach past the end of these small files. 0x7FFFFFFF is the largest positive
        // 32-bit value, and 0xFFFFFFFF reads as -1 when signed; either one overflows 32 bits when
        // multiplied by an entry size.
        for (qint64 count : {1000ll, 0x7FFFFFFFll, 0xFFFFFFFFll}) {
            SCOPED_TRACE(std::string(layout) + " " + std::to_string(count));
            const std::vector<ModeContent> modes = threeModes();
            QJsonObject packSpec = spec(layout, std::string(layout) == "old" ? 1004 : 2000, {mode(modes[0]), mode(modes[1])});
            packSpec["countOverride"] = count;
            EXPECT_FALSE(open(write(packSpec)));
            EXPECT_EQ(lib.FW_GetModeNum(), 0);
            lib.FW_Close();
        }
    }
}

TEST_F(PackReading, TruncatedPackIsRefusedOrItsCutModesAre)
{
    const std::vector<ModeContent> modes = threeModes();
    // Inside the table: refused.
    for (const char *layout : {"old", "2000"}) {
        SCOPED_TRACE(layout);
        QJsonObject packSpec = spec(layout, std::string(layout) == "old" ? 1004 : 2000, {mode(modes[0]), mode(modes[1])});
        // The value is the number of bytes kept: 600 for the old layout and 364 for format 2000.
        packSpec["truncate"] = std::string(layout) == "old" ? 600 : 64 + 300;
        EXPECT_FALSE(open(write(packSpec)));
        lib.FW_Close();
    }
    // Inside the data: the pack opens, the cut mode delivers nothing, the whole one is served.
    for (const char *layout : {"old", "2000"}) {
        SCOPED_TRACE(layout);
        QJsonObject full = spec(layout, std::string(layout) == "old" ? 1004 : 2000, {mode(modes[0]), mode(modes[1])});
        // The complete pack is written once to learn its size, then written again without its last
        // 100 bytes. These belong to the demo data of mode 1, the last block.
        const qint64 size = QFileInfo(write(full)).size();
        full["truncate"] = size - 100;
        ASSERT_TRUE(open(write(full)));
        EXPECT_EQ(lib.code(0), modes[0].image);
        // A block that reaches past the end of the file reports size 0, and fetching it gives 0 as
        // well.
        EXPECT_EQ(lib.FW_GetDemoSize(1), 0);
        std::vector<uint8_t> buffer(modes[1].demo.size() + 512);
        EXPECT_EQ(lib.FW_GetDemoData(1, buffer.data()), 0);
        lib.FW_Close();
    }
}

TEST_F(PackReading, CorruptedZlibBlockIsReportedAsFailure)
{
    for (const char *layout : {"old", "2000"}) {
        SCOPED_TRACE(layout);
        const std::vector<ModeContent> modes = threeModes();
        QJsonObject packSpec = spec(layout, std::string(layout) == "old" ? 1004 : 2000,
                                    {mode(modes[0]), mode(modes[1]), mode(modes[2])});
        // Damages the image of mode 1 and nothing else. The pack still opens, since a block is
        // unpacked when it is asked for.
        packSpec["corruptCode"] = 1;
        ASSERT_TRUE(open(write(packSpec)));
        std::vector<uint8_t> buffer(static_cast<size_t>(lib.FW_GetCodeSize(1)) + 512, 0);
        // The failure stays with this one block: the images on both sides and the demo data of the
        // same mode are still delivered.
        EXPECT_EQ(lib.FW_GetCode(1, buffer.data()), 0);
        EXPECT_EQ(lib.code(0), modes[0].image);
        EXPECT_EQ(lib.code(2), modes[2].image);
        EXPECT_EQ(lib.demo(1), modes[1].demo);
        lib.FW_Close();
    }
}

TEST_F(PackReading, OldNamesWithoutTerminatorAreEmpty)
{
    const std::vector<ModeContent> modes = threeModes();
    QJsonObject unterminated = mode(modes[1]);
    // 16 bytes, none equal to the name constant.
    QByteArray raw(16, static_cast<char>(defaultNameConstant() ^ 0x41));
    // rawName gives the stored bytes directly. A stored byte equal to the name constant would be
    // the terminator; these differ from it by 0x41, so the name never ends within its 16 bytes.
    unterminated["rawName"] = QString::fromLatin1(raw.toHex());
    ASSERT_TRUE(open(write(spec("old", 1004, {mode(modes[0]), unterminated}))));
    EXPECT_EQ(lib.name(0), "LA 200");
    char name[16];
    // Filled with x first, so the zero found afterwards must have been written by the library.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(lib.FW_GetName(1, name), 0);
    EXPECT_EQ(name[0], '\0');
}

TEST_F(PackReading, Format2000NameOfSixteenCharactersHasNoTerminator)
{
    // Sixteen characters are accepted here, where the old layout needs the last byte for a
    // terminator. name() copes because it relies on the returned length.
    ASSERT_TRUE(open(write(spec("2000", 2000, {mode({5, "ABCDEFGHIJKLMNOP", randomBytes(8, 1), {}})}))));
    EXPECT_EQ(lib.name(0), "ABCDEFGHIJKLMNOP");
}

TEST_F(PackReading, OldLayoutListsAreCopiedUpToTheirEnd)
{
    const std::vector<ModeContent> modes = threeModes();
    QJsonObject first = mode(modes[0]);
    // All 32 places are used, so no end entry follows and the count has to stop at the size of the
    // list.
    QJsonArray full;
    for (int i = 1; i <= 32; ++i)
        full.append(i * 1000000);
    first["normalFreq"] = full;
    first["trFreq"] = QJsonArray{500000000, 250000000};
    first["normalChMode"] = "ABCD";
    first["trChMode"] = QString(32, 'Z');
    // Word 0 sets bits 0 and 2, and word 2 sets its bit 0, which is bit 64 of the whole mask. That
    // makes three triggers, two of them named "Edge".
    first["mask"] = QJsonArray{0x5, 0, 0x1, 0, 0, 0, 0, 0};
    QJsonObject second = mode(modes[1]);
    // 0x80003000 sets bits 12, 13 and 31. The cast keeps the value positive, as JSON numbers here
    // have no unsigned 32-bit form.
    second["mask"] = QJsonArray{static_cast<qint64>(0x80003000u), 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(open(write(spec("old", 1004, {first, second}))));

    uint32_t freq[33] = {};
    EXPECT_EQ(lib.FW_GetNomalFreqSize(0), 32);
    EXPECT_EQ(lib.FW_GetNomalFreq(0, freq), 32);
    EXPECT_EQ(freq[31], 32000000u);
    EXPECT_EQ(lib.FW_GetTrFreqSize(0), 2);
    EXPECT_EQ(lib.FW_GetTrFreq(0, freq), 2);
    EXPECT_EQ(freq[1], 250000000u);

    char text[40];
    // The filler shows how far the call writes: four letters arrive and no terminator follows
    // them.
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(lib.FW_GetNomalChModeSize(0), 4);
    EXPECT_EQ(lib.FW_GetNomalChMode(0, text), 4);
    EXPECT_EQ(std::string(text, 5), "ABCD#"); // the byte after the last character is untouched
    EXPECT_EQ(lib.FW_GetTrChMode(0, text), 32);

    // Eight mask words of 32 bits allow at most 256 names, so the array has room for each possible
    // bit.
    const char *names[256] = {};
    EXPECT_EQ(lib.FW_GetTrigListSize(0), 3);
    ASSERT_EQ(lib.FW_GetTrigList(0, names), 3);
    EXPECT_STREQ(names[0], "Edge");
    EXPECT_STREQ(names[1], "I2C");
    EXPECT_STREQ(names[2], "Edge");

    // Bit 12 has a name; bits 13 and 31 have none and still count, as "".
    ASSERT_EQ(lib.FW_GetTrigListSize(1), 3);
    ASSERT_EQ(lib.FW_GetTrigList(1, names), 3);
    EXPECT_STREQ(names[0], "SendData");
    // Checked before the comparison, because a bit without a name must give a pointer to an empty
    // string, not null.
    ASSERT_NE(names[1], nullptr);
    EXPECT_STREQ(names[1], "");
    ASSERT_NE(names[2], nullptr);
    EXPECT_STREQ(names[2], "");
}

// The list calls return 0 for an open format 2000 pack, just as the size calls do.
TEST_F(PackReading, Format2000HasNoLists)
{
    const std::vector<ModeContent> modes = threeModes();
    ASSERT_TRUE(open(write(spec("2000", 2000, {mode(modes[0])}))));
    uint32_t freq[32];
    const char *names[8];
    EXPECT_EQ(lib.FW_GetNomalFreq(0, freq), 0);
    EXPECT_EQ(lib.FW_GetNomalFreqSize(0), 0);
    EXPECT_EQ(lib.FW_GetTrChModeSize(0), 0);
    EXPECT_EQ(lib.FW_GetTrigList(0, names), 0);
}

TEST_F(PackReading, OnePackAtATimeAndNothingAfterClose)
{
    const std::vector<ModeContent> modes = threeModes();
    const QString first = write(spec("2000", 2000, {mode(modes[0])}));
    const QString second = write(spec("old", 1004, {mode(modes[1]), mode(modes[2])}));
    ASSERT_TRUE(open(first));
    // The refused call must leave the first pack as it was, which the count and uid below confirm.
    EXPECT_FALSE(open(second));
    EXPECT_EQ(lib.FW_GetModeNum(), 1);
    EXPECT_EQ(lib.FW_GetUniqueID(0), 200u);
    EXPECT_EQ(lib.FW_GetCode(0, nullptr), 5000); // null destination: the size, nothing written
    EXPECT_EQ(lib.FW_GetFWFileFullPath(nullptr), 0);

    EXPECT_EQ(lib.FW_Close(), 1);
    // Closing again with nothing open also reports 1, so callers may close without tracking the
    // state.
    EXPECT_EQ(lib.FW_Close(), 1);
    EXPECT_EQ(lib.FW_GetModeNum(), 0);
    EXPECT_EQ(lib.FW_GetUniqueID(0), 0u);
    // With no pack open the answer is 0, not the -1 that an open pack gives for an unknown uid. A
    // caller cannot take 0 as found without knowing that a pack is open.
    EXPECT_EQ(lib.FW_GetIndex(200), 0);
    EXPECT_EQ(lib.FW_GetCodeSize(0), 0);
    EXPECT_EQ(lib.FW_GetDemoSize(0), 0);
    EXPECT_EQ(lib.FW_GetType(0), 0);
    // The path of the last pack outlives the close.
    EXPECT_EQ(lib.packPath(), first.toStdString());
    EXPECT_TRUE(open(second));
    EXPECT_EQ(lib.FW_GetModeNum(), 2);
}

TEST_F(PackReading, PackWrittenWithAnotherKeyNeedsThatKeySet)
{
    const std::vector<ModeContent> modes = threeModes();
    QJsonObject packSpec = spec("2000", 2000, {mode(modes[0])});
    packSpec["key"] = "000102030405060708090a0b0c0d0e0f";
    const QString path = write(packSpec);
    ASSERT_TRUE(open(path));
    // The wrong key does not stop the pack from opening. The entries decrypt to other values, so
    // the uid does not match and no image size is reported.
    EXPECT_NE(lib.FW_GetUniqueID(0), 200u);
    EXPECT_EQ(lib.FW_GetCodeSize(0), 0);
    lib.FW_Close();

    qputenv("JX_FWSTORE_KEY", "000102030405060708090a0b0c0d0e0f");
    const bool opened = open(path);
    // Unset before the assertion, so a failure cannot carry the key into later tests. The image is
    // still decoded below, so the key was taken when the pack was opened.
    qunsetenv("JX_FWSTORE_KEY");
    ASSERT_TRUE(opened);
    EXPECT_EQ(lib.FW_GetUniqueID(0), 200u);
    EXPECT_EQ(lib.code(0), modes[0].image);
}

TEST_F(PackReading, OverlongNamesAreRefused)
{
    // 260 characters and a terminator need 261 bytes, one more than the 260-byte path buffer that
    // packPath hands in.
    EXPECT_EQ(lib.FW_Init(std::string(260, 'a').c_str()), 0);
    EXPECT_EQ(lib.FW_Init(""), 0);
}

// The default packs are built beside the library, and found there from any folder.
TEST_F(PackReading, DefaultPackIsFoundBesideTheLibrary)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const int32_t opened = lib.FW_Init(nullptr);
    // The old folder is restored before the result is asserted. Otherwise a failure would leave
    // the process in a temporary folder that is about to be deleted.
    QDir::setCurrent(previous);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(lib.packPath(), std::string(JX_BUILD_DIR) + "/lib/LAFwPack.bin");

    // One firmware mode per model family, each with an image and demo data.
    for (uint32_t uid : {200u, 0x110041Au, 0x120041Au, 0x130041Au, 300u, 1300u, 2230u, 2730u}) {
        SCOPED_TRACE(uid);
        const int32_t index = lib.FW_GetIndex(uid);
        // An unknown uid gives -1, so the index is checked before it goes into the other calls.
        ASSERT_GE(index, 0);
        EXPECT_EQ(lib.FW_GetType(index), 1);
        EXPECT_FALSE(lib.name(index).empty());
        EXPECT_GT(lib.code(index).size(), 1024u);
        EXPECT_GT(lib.demo(index).size(), 1024u);
    }
    // The USB controllers' start-up images.
    for (uint32_t uid : {12u, 23u}) {
        const int32_t index = lib.FW_GetIndex(uid);
        ASSERT_GE(index, 0);
        const std::vector<uint8_t> image = lib.code(index);
        // Two bytes must be there before the first two are looked at.
        ASSERT_GE(image.size(), 2u);
        EXPECT_EQ(image[0], 'C');
        EXPECT_EQ(image[1], 'Y');
    }
}

TEST_F(PackReading, EveryFamilysPackNameOpensTheSameModes)
{
    for (const char *name : {"LAFwPack.bin", "QVFWPack.bin", "KXFWPack.bin", "ZDFWPack.bin", "ZD5FWPack.bin"}) {
        SCOPED_TRACE(name);
        // A bare file name is enough; uids 2230 and 200 must turn up under each of the five names.
        ASSERT_EQ(lib.FW_Init(name), 1);
        EXPECT_GE(lib.FW_GetIndex(2230), 0);
        EXPECT_GE(lib.FW_GetIndex(200), 0);
        lib.FW_Close();
    }
}

} // namespace
