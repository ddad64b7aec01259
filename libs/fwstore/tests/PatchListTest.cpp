// The patch list and its log: parsing, the log line, and overrides through the loaded library.

#include "FwStoreLibrary.h"
#include "PythonPack.h"

#include "libs/fwstore/FwPatchList.h"
#include "libs/fwstore/FwPatchLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the text through an in-memory stream, so no file is needed. The table starts with a stale
// entry for 999 that no expected table contains, so a reader that only added to the table it was
// given would fail every comparison, including the one for empty text.
std::map<int32_t, std::string> parse(const std::string &text)
{
    std::FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
    std::map<int32_t, std::string> table{{999, "stale"}};
    fwReadPatchList(file, table);
    std::fclose(file);
    return table;
}

TEST(FwPatchListParsing, LinesMapUidsToPaths)
{
    // The uid takes C number prefixes: 0x1A is 26 and 017 is octal, 1 * 8 + 7 = 15. A word counts
    // as 0, and 4294967295 wraps to -1 in the signed key. Empty fields are skipped, fields after
    // the path are ignored, a line with a uid alone is dropped, and the first of two lines for one
    // uid wins.
    struct Case
    {
        const char *text;
        std::map<int32_t, std::string> table;
    } const cases[] = {
        {"12, /fw/test.bin\r\n", {{12, "/fw/test.bin"}}},
        {"0x1A,img.bin\n", {{26, "img.bin"}}},
        {"0X1a , img.bin , ignored\n", {{26, "img.bin"}}},
        {"017,octal.bin\n", {{15, "octal.bin"}}},
        {"12\n", {}},
        {"12,\n", {{12, ""}}}, // the line break is a field of its own, trimmed to nothing
        {",,12,,  spaced path.bin  ,x\n", {{12, "spaced path.bin"}}},
        {"12,first.bin\n12,second.bin\n", {{12, "first.bin"}}},
        {"word,none.bin\n", {{0, "none.bin"}}},
        {"4294967295,all.bin\n", {{-1, "all.bin"}}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.table);
    }
}

TEST(FwPatchListParsing, LongLinesGoOnAsLinesOfTheirOwn)
{
    // 259 characters make the first piece; the rest of the line is read as a line of its own.
    const std::string first = "1," + std::string(257, 'a');
    // The 2 characters of "1," and 257 letters fill the first piece exactly, so the 7 opens the
    // next one. With a piece one character longer, the 7 would end the first path and uid 7 would
    // be missing.
    const std::map<int32_t, std::string> table = parse(first + "7,b.bin\n");
    EXPECT_EQ(table.at(1), std::string(257, 'a'));
    EXPECT_EQ(table.at(7), "b.bin");
}

TEST(FwPatchLog, LineCarriesTheLocalTimeAndTheMessage)
{
    // std::tm counts months from 0 and years from 1900, so 11 is December and 2026 is stored as
    // 126.
    std::tm when{};
    when.tm_mday = 19;
    when.tm_mon = 11;
    when.tm_year = 2026 - 1900;
    when.tm_hour = 13;
    when.tm_min = 24;
    when.tm_sec = 5;
    // The day comes first, single digits are padded (5 seconds become 05), and the line brings its
    // own line break.
    EXPECT_EQ(fwPatchLogLine(when, "[LOG] cFwInfoCollect::GetExternalFw - UID: 12, File /fw/test.bin loaded."),
              "19/12/2026 13:24:05 [LOG] cFwInfoCollect::GetExternalFw - UID: 12, File /fw/test.bin loaded.\n");
}

// Gives each test a fresh folder that serves as the patch folder, and an open pack with two modes:
// index 0 has uid 12 and index 1 has uid 40. Both modes share one 3000-byte image while the patch
// file has 1234 other bytes, so the returned bytes show which source was used. No list exists
// until a test writes one.
class PatchOverride : public ::testing::Test
{
protected:
    // A failed ASSERT here makes the test framework skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.error;
        ASSERT_TRUE(dir.isValid());
        qputenv("JX_FWSTORE_PATCH_DIR", dir.path().toLocal8Bit());
        packImage = randomBytes(3000, 21);
        const QString image = writeBytes(dir.filePath("pack.img"), packImage);
        const QJsonObject spec{{"layout", "2000"},
                               {"version", 2000},
                               {"key", defaultKeyHex()},
                               {"counter", defaultCounterHex()},
                               {"modes", QJsonArray{QJsonObject{{"uid", 12}, {"type", 3}, {"name", "boot"}, {"image", image}},
                                                    QJsonObject{{"uid", 40}, {"type", 1}, {"name", "la"}, {"image", image}}}}};
        QString error;
        ASSERT_TRUE(writePythonPack(spec, dir.filePath("pack.bin"), error)) << error.toStdString();
        lib.FW_Close();
        ASSERT_EQ(lib.FW_Init(dir.filePath("pack.bin").toLocal8Bit().constData()), 1);
        patchImage = patternBytes(1234, 5);
        patchPath = writeBytes(dir.filePath("test.bin"), patchImage);
    }
    // Members are destroyed in reverse order, so dir deletes its folder before lib goes. Closing
    // here ends the use of the pack while its file still exists. The variable is process-wide and
    // would otherwise point later tests at a deleted folder.
    void TearDown() override
    {
        lib.FW_Close();
        qunsetenv("JX_FWSTORE_PATCH_DIR");
    }

    void writeList(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        writeBytes(dir.filePath("FWPatchList.txt"), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    // A missing log and an empty one both give an empty list. The last line break would add an
    // empty entry, which SkipEmptyParts drops so that the size equals the number of log lines.
    QStringList logLines()
    {
        QFile log(dir.filePath("FWPatchLog.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The message part of a log line, after checking its time stamp.
    static std::string message(const QString &line)
    {
        const QRegularExpression stamp("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (.*)$");
        const QRegularExpressionMatch match = stamp.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        // Without a match the capture is empty, so the caller's comparison fails as well. The
        // check above is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        return match.captured(1).toStdString();
    }

    FwStoreLibrary lib;
    QTemporaryDir dir;
    std::vector<uint8_t> packImage, patchImage;
    QString patchPath;
};

TEST_F(PatchOverride, ListedFileReplacesTheImageAndIsLogged)
{
    writeList("12, " + patchPath + "\n");
    EXPECT_EQ(lib.code(0), patchImage);
    EXPECT_EQ(lib.code(1), packImage); // uid 40 is not listed
    const QStringList lines = logLines();
    // Uid 12 logs its size request and its load. Uid 40 logs only the size request, and the fetch
    // from the pack that follows adds no line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(message(lines[0]), "[LOG] cFwInfoCollect::GetExternalFwSize - File path " + patchPath.toStdString()
                                     + " with size: 1234");
    EXPECT_EQ(message(lines[1]), "[LOG] cFwInfoCollect::GetExternalFw - UID: 12, File " + patchPath.toStdString()
                                     + " loaded.");
    EXPECT_EQ(message(lines[2]), "[LOG] cFwInfoCollect::GetExternalFwSize - UID: 40 not found in config.");
    // Demo data never comes from the list.
    EXPECT_EQ(lib.FW_GetDemoSize(0), 0);
}

TEST_F(PatchOverride, RelativePathsResolveAgainstTheCurrentFolder)
{
    // 0xC is 12, the uid of the first mode.
    writeList("0xC,test.bin\n");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The result is kept and compared only after the old folder is restored, because the current
    // folder belongs to the whole process and this one is deleted with the fixture.
    const std::vector<uint8_t> image = lib.code(0);
    QDir::setCurrent(previous);
    EXPECT_EQ(image, patchImage);
}

TEST_F(PatchOverride, MissingListedFileFallsBackToThePackImage)
{
    writeList("12, " + dir.filePath("missing.bin") + "\n");
    EXPECT_EQ(lib.code(0), packImage);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1); // only the size request logs
    EXPECT_EQ(message(lines[0]), "[LOG] cFwInfoCollect::GetExternalFwSize - UID: 12, File path "
                                     + dir.filePath("missing.bin").toStdString() + " not found.");
}

TEST_F(PatchOverride, WithoutAListNoLogIsWritten)
{
    EXPECT_EQ(lib.code(0), packImage);
    EXPECT_FALSE(QFile::exists(dir.filePath("FWPatchLog.txt")));
}

TEST_F(PatchOverride, FileGrownAfterTheSizeRequestIsNotWritten)
{
    writeList("12, " + patchPath + "\n");
    // Size and fetch are separate calls here so that the file can change between them.
    const int32_t size = lib.FW_GetCodeSize(0);
    ASSERT_EQ(size, 1234);
    writeBytes(patchPath, patternBytes(5000, 6));
    // The buffer is larger than the grown file, so a wrong write would show up as changed 0xEE
    // bytes instead of damaging memory. The limit that counts is the reported 1234, since
    // FW_GetCode is not told the real buffer size.
    std::vector<uint8_t> buffer(8192, 0xEE);
    EXPECT_EQ(lib.FW_GetCode(0, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(8192, 0xEE));

    // A smaller file still fits the caller's buffer.
    writeBytes(patchPath, patternBytes(100, 7));
    EXPECT_EQ(lib.FW_GetCode(0, buffer.data()), 100);
}

TEST_F(PatchOverride, ListRemovedAfterTheSizeRequestNeverOverrunsTheBuffer)
{
    writeList("12, " + patchPath + "\n");
    std::vector<uint8_t> small = patternBytes(10, 1);
    writeBytes(patchPath, small);
    // The 10 reported here stays the limit for the next fetch, even though that fetch takes its
    // bytes from another source.
    ASSERT_EQ(lib.FW_GetCodeSize(0), 10);
    QFile::remove(dir.filePath("FWPatchList.txt"));
    // The pack image (3000 bytes) does not fit what was reported.
    std::vector<uint8_t> buffer(4096, 0xEE);
    EXPECT_EQ(lib.FW_GetCode(0, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4096, 0xEE));
}

TEST_F(PatchOverride, FilesOthersCanWriteAreIgnored)
{
    writeList("12, " + patchPath + "\n");
    ASSERT_EQ(::chmod(patchPath.toLocal8Bit().constData(), 0666), 0);
    EXPECT_EQ(lib.code(0), packImage);
    // Restores the patch file first, so that the list's own mode is the only reason left for the
    // second fallback.
    ASSERT_EQ(::chmod(patchPath.toLocal8Bit().constData(), 0644), 0);
    ASSERT_EQ(::chmod(dir.filePath("FWPatchList.txt").toLocal8Bit().constData(), 0666), 0);
    EXPECT_EQ(lib.code(0), packImage);
}

// A readable regular file of another user that others cannot write: as root, the patch file given
// to nobody; as a plain user, a system file that root owns. Empty when there is none.
QString otherUsersImage(const QString &patchPath)
{
    if (::geteuid() == 0)
        return ::chown(patchPath.toLocal8Bit().constData(), 65534, 65534) == 0 ? patchPath : QString();
    // stat follows links, so a candidate that is a link is judged by its target. The conditions
    // rule out other grounds for refusal, leaving the owner as the only one.
    for (const char *candidate : {"/etc/passwd", "/etc/hostname", "/bin/sh"}) {
        struct stat info {};
        if (::stat(candidate, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid != ::geteuid()
            && !(info.st_mode & S_IWOTH) && ::access(candidate, R_OK) == 0)
            return QString::fromLatin1(candidate);
    }
    return {};
}

TEST_F(PatchOverride, FilesOfOtherUsersAreIgnored)
{
    const QString image = otherUsersImage(patchPath);
    ASSERT_FALSE(image.isEmpty()) << "neither root nor a system file of another user to list";
    writeList("12, " + image + "\n");
    EXPECT_EQ(lib.code(0), packImage);
}

// A list of another user's can only be made by root: it names a file the list's reader owns.
TEST_F(PatchOverride, ListsOfOtherUsersAreIgnored)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a list to another user needs root";
    writeList("12, " + patchPath + "\n");
    // Shows that the list works before its owner changes, so the fallback below can only come from
    // the chown. It also shows that the list is looked at again for each request.
    ASSERT_EQ(lib.code(0), patchImage);
    ASSERT_EQ(::chown(dir.filePath("FWPatchList.txt").toLocal8Bit().constData(), 65534, 65534), 0);
    EXPECT_EQ(lib.code(0), packImage);
}

TEST_F(PatchOverride, LogIsNotWrittenThroughALink)
{
    // The link is in place before the first request, so the library finds it when it comes to log.
    // An untouched target keeps its size of 0.
    const QString target = writeBytes(dir.filePath("elsewhere.txt"), {});
    ASSERT_TRUE(QFile::link(target, dir.filePath("FWPatchLog.txt")));
    writeList("12, " + patchPath + "\n");
    EXPECT_EQ(lib.code(0), patchImage); // the override still works
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

} // namespace
