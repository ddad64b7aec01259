// Logger-file reading, part look-up, split-off, check and repair through the exports, on files
// the test writes and damages itself.
#include "libs/acqlink/logger/LA_LogFormat.h"
#include "libs/acqlink/logger/tests/PyLogReader.h"
#include "testing/acqlink/AcqlinkLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using acqlink::LA_LOG_HEADER;
using acqlink::LA_LOG_SPLIT_INFO;
using Bytes = std::vector<uint8_t>;

namespace {

// Repeatable test bytes that betray a wrong offset. The i * 13 term alone repeats after 256 bytes;
// i >> 10 adds one per KiB, so with seed 4 byte 0 is 4 and byte 1024 is 5.
Bytes pattern(size_t n, uint8_t seed)
{
    Bytes v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(seed + i * 13 + (i >> 10));
    return v;
}

// A complete file: header, parameters, data, one entry per part size.
Bytes makeLog(const Bytes &user, const Bytes &data, const std::vector<uint64_t> &parts)
{
    LA_LOG_HEADER h = acqlink::makeLogHeader(static_cast<uint32_t>(user.size()));
    h.startTime = 1700000000;
    h.endTime = 1700000100;
    h.rawLength = data.size();
    h.splitCount = static_cast<uint32_t>(parts.size());
    Bytes out(sizeof h);
    std::memcpy(out.data(), &h, sizeof h);
    out.insert(out.end(), user.begin(), user.end());
    out.insert(out.end(), data.begin(), data.end());
    uint64_t off = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The end time comes before the start time, then size and offset. For parts of 10000,
        // 10000 and 5000 bytes, entry 1 is {1700000011, 1700000001, 10000, 10000}.
        LA_LOG_SPLIT_INFO e{1700000010 + i, 1700000000 + i, parts[i], off};
        off += parts[i];
        const auto *p = reinterpret_cast<const uint8_t *>(&e);
        out.insert(out.end(), p, p + sizeof e);
    }
    return out;
}

// A file that cannot be opened gives an empty vector, so comparing it with non-empty expected
// bytes fails instead of passing unnoticed.
Bytes readAll(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return Bytes(b.begin(), b.end());
}

// Gives each test its own directory and a reader object. The standard log built from these members
// is 152 header bytes, 3 parameter bytes, 25000 data bytes and 3 table entries of 32 bytes: 25251
// in all.
struct Files : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded());
        // Slot -1 asks for the reader object rather than a device logger; without it the exports
        // under test would just return 0. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(lib.laLogInit(-1), 1);
    }
    // Replaces a file of the same name, which lets loops reuse one name. The QFile closes on
    // return, so the bytes are in the file before the caller hands the path to the library.
    std::string write(const std::string &name, const Bytes &bytes)
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    std::string path(const std::string &name) const { return dir.path().toStdString() + "/" + name; }

    AcqlinkLibrary lib;
    QTemporaryDir dir;
    const Bytes user = {0xA1, 0xA2, 0xA3};
    const Bytes data = pattern(25000, 4);
    const std::vector<uint64_t> parts = {10000, 10000, 5000};
};

} // namespace

TEST_F(Files, CompleteFileChecksGoodAndRepairsToAnExactCopy)
{
    const Bytes log = makeLog(user, data, parts);
    const std::string src = write("good.LOG", log);
    int32_t code = -1;
    EXPECT_EQ(lib.laLogIsCorrupted(src.c_str(), &code), 0);
    EXPECT_EQ(code, 0);
    // Starts outside the 0 to 100 range, so the 100 expected below can only come from the export.
    double progress = -1;
    ASSERT_EQ(lib.laLogRepair(src.c_str(), path("copy.LOG").c_str(), &code, &progress), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(progress, 100.0);
    // An intact file is copied byte for byte, with its three-entry table kept and not merged into
    // one.
    EXPECT_EQ(readAll(path("copy.LOG")), log);
}

TEST_F(Files, DamageGivesItsCode)
{
    const Bytes log = makeLog(user, data, parts);
    struct Case
    {
        const char *name;
        size_t keep;          // bytes kept of the file
        int patchAt;          // a byte changed, -1 none
        int32_t code;
        const char *text;
    };
    // Where the split table begins: 152 + 3 + 25000 = 25155. Keeping 40 bytes more leaves one
    // whole 32-byte entry and 8 bytes of the second.
    const size_t rawEnd = 152 + user.size() + data.size();
    const std::vector<Case> cases = {
        {"shorter than the header", 100, -1, 2, "Broken Header"},
        {"inside the parameters", 153, -1, 3, "Broken UserParam"},
        {"inside the raw data", 152 + 3 + 7000, -1, 4, "Broken RawData"},
        {"inside the split table", rawEnd + 40, -1, 5, "Broken SplitInfo"},
        {"signature", log.size(), 4 + 19, 9, "Incorrect Mark"},
        {"verify code", log.size(), 36, 10, "Incorrect Verify Code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(c.keep));
        // Flipping one bit is sure to change the byte. Both patched offsets, 23 and 36, lie inside
        // the header, and the file keeps its full length, so the size checks have nothing to
        // report.
        if (c.patchAt >= 0)
            b[static_cast<size_t>(c.patchAt)] ^= 0x20;
        const std::string p = write("damaged.LOG", b);
        int32_t code = -1;
        EXPECT_EQ(lib.laLogIsCorrupted(p.c_str(), &code), 1);
        EXPECT_EQ(code, c.code);
        char text[64] = {};
        int32_t size = sizeof text;
        // The result is 1 because the code is a known one, even though that code stands for
        // damage.
        EXPECT_EQ(lib.laLogRepairErrMsg(&code, text, &size), 1);
        EXPECT_STREQ(text, c.text);
    }
    int32_t code = -1;
    // A missing file counts as damaged, with code 1; repair reports the same situation with code
    // 8.
    EXPECT_EQ(lib.laLogIsCorrupted(path("absent.LOG").c_str(), &code), 1);
    EXPECT_EQ(code, 1);
}

TEST_F(Files, RepairOfCutRawDataKeepsWhatIsThere)
{
    const Bytes log = makeLog(user, data, parts);
    // The cut file is 152 + 3 + 17000 = 17155 bytes long, while its header still promises 25000
    // data bytes and three parts.
    const size_t keep = 152 + user.size() + 17000;
    const std::string src = write("cut.LOG", Bytes(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(keep)));
    int32_t code = -1;
    double progress = 0;
    ASSERT_EQ(lib.laLogRepair(src.c_str(), path("fixed.LOG").c_str(), &code, &progress), 1);
    // After a successful repair the code is 0: it gives the outcome of the repair, not the damage
    // found in the source, which the check would report as 4.
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(progress, 100.0);
    EXPECT_EQ(lib.laLogIsCorrupted(path("fixed.LOG").c_str(), &code), 0);
    const auto m = pyReadLogger(path("fixed.LOG"));
    EXPECT_EQ(m.at("rawLength"), "17000");
    // The old bounds no longer fit the shortened data, so repair writes one new entry that covers
    // all 17000 bytes from offset 0.
    EXPECT_EQ(m.at("splitCount"), "1");
    EXPECT_EQ(m.at("user"), "a1a2a3");
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(Bytes(data.begin(), data.begin() + 17000)));
    const auto e = splitEntry(m, 0);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[2], 17000u);
    EXPECT_EQ(e[3], 0u);
    EXPECT_EQ(m.at("splitBytes"), "32");
}

TEST_F(Files, RepairOfACutTableKeepsTheRawData)
{
    const Bytes log = makeLog(user, data, parts);
    // Cutting 40 of the table's 96 bytes leaves 56: one whole entry and 24 bytes of the next.
    // Repair has to drop these remains before it writes its own table.
    const std::string src = write("table.LOG", Bytes(log.begin(), log.end() - 40));
    int32_t code = -1;
    double progress = 0;
    ASSERT_EQ(lib.laLogRepair(src.c_str(), path("fixed.LOG").c_str(), &code, &progress), 1);
    const auto m = pyReadLogger(path("fixed.LOG"));
    EXPECT_EQ(m.at("rawLength"), "25000");
    // Even the entry that survived whole is not reused: the three parts become one that spans all
    // 25000 bytes.
    EXPECT_EQ(m.at("splitCount"), "1");
    EXPECT_EQ(m.at("splitBytes"), "32");   // right after the raw data, nothing of the old table left
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(data));
}

TEST_F(Files, RepairFailsOnHeaderAndParameterDamage)
{
    const Bytes log = makeLog(user, data, parts);
    // 60 bytes end inside the header; 153 end after the first of three parameter bytes. Unlike cut
    // raw data, neither can be mended by lowering a length, so repair refuses with the code the
    // check gives.
    for (auto [keep, expected] : {std::pair<size_t, int32_t>{60, 2}, {153, 3}}) {
        const std::string src = write("short.LOG", Bytes(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(keep)));
        int32_t code = -1;
        double progress = 0;
        EXPECT_EQ(lib.laLogRepair(src.c_str(), path("never.LOG").c_str(), &code, &progress), 0);
        EXPECT_EQ(code, expected);
        // The target must not appear at all, since a caller could take an existing file for a
        // repaired one.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("never.LOG"))));
    }
    int32_t code = -1;
    double progress = 0;
    EXPECT_EQ(lib.laLogRepair(path("absent.LOG").c_str(), path("never.LOG").c_str(), &code, &progress), 0);
    // An absent source fails as a copy failure (8), not with the 1 that laLogIsCorrupted gives for
    // it.
    EXPECT_EQ(code, 8);
}

// The header size field has to be exactly 152. The check and the repair must agree on this, or
// repair could turn out files that the check then rejects.
TEST_F(Files, AHeaderThatDoesNotGiveItsSizeAs152IsBrokenForCheckAndRepair)
{
    struct Case
    {
        const char *name;
        uint32_t headerSize;
        uint64_t rawLength;
        uint32_t splitCount;
        size_t fileSize;
    };
    // The first would add up to a complete file of a 20-byte header; the second, repaired as
    // its sizes say, became a 132-byte file that checks as "Broken Header" itself.
    const Case cases[] = {
        {"sizes add up", 20, 100, 1, 152 + 100},
        {"short table", 20, 80, 100, 152 + 100},
        {"larger than the file", 0xFFFFFFF0u, 0, 0, 152 + 100},
        {"zero", 0, 100, 0, 152 + 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a valid header, so the mark and verify code are in order and the altered
        // size fields are what is tested.
        LA_LOG_HEADER h = acqlink::makeLogHeader(0);
        h.headerSize = c.headerSize;
        h.rawLength = c.rawLength;
        h.splitCount = c.splitCount;
        Bytes b = pattern(c.fileSize, 9);
        std::memcpy(b.data(), &h, sizeof h);
        const std::string src = write("odd.LOG", b);
        int32_t code = -1;
        EXPECT_EQ(lib.laLogIsCorrupted(src.c_str(), &code), 1);
        EXPECT_EQ(code, 2);
        double progress = 0;
        // Reset, so that the 2 left by the check cannot satisfy the expectation on the repair.
        code = -1;
        EXPECT_EQ(lib.laLogRepair(src.c_str(), path("never.LOG").c_str(), &code, &progress), 0);
        EXPECT_EQ(code, 2);
        // Lists the whole directory rather than testing for never.LOG alone, so a leftover
        // temporary file would show up too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"odd.LOG"}) << "nothing is written";
    }
}

// The file the fuzzer found: 156 bytes of a zero header size and a huge raw length, once
// "repaired" into a file with the header written over the data.
TEST_F(Files, TheFuzzedZeroHeaderSizeFileIsNotRepaired)
{
    // With 156 bytes the file is long enough to hold a 152-byte header, so its length alone does
    // not explain code 2; the zero size field must be what is refused.
    const std::string found = JX_SOURCE_DIR "/libs/acqlink/logger/tests/fixtures/header-size-zero.LOG";
    int32_t code = -1;
    double progress = 0;
    EXPECT_EQ(lib.laLogRepair(found.c_str(), path("never.LOG").c_str(), &code, &progress), 0);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("never.LOG"))));
}

TEST_F(Files, RepairStopsWhenTheDiskRefusesAWrite)
{
    const Bytes log = makeLog(user, data, parts);
    // Written before the limit is set. It holds 155 bytes of header and parameters and 19845 of
    // raw data.
    const std::string src = write("cut.LOG", Bytes(log.begin(), log.begin() + 20000));
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ ends the process by default when a write passes the file size limit. Ignored, it
    // lets the write fail with an error that the library can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = old;
    // Just the soft limit is lowered, so the process may raise it again afterwards. The copy ends
    // exactly at 20000 bytes, and the 32-byte table entry that follows is refused.
    lim.rlim_cur = 20000;   // the copy fits, the new table does not
    setrlimit(RLIMIT_FSIZE, &lim);
    int32_t code = -1;
    double progress = 0;
    const uint8_t ok = lib.laLogRepair(src.c_str(), path("fixed.LOG").c_str(), &code, &progress);
    // Restored before the expectations run, so that neither the test's own output nor later tests
    // are held to 20000 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("fixed.LOG"))));
    // The one file left is the source, cut.LOG.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);   // no half-made file left
}

TEST_F(Files, SparseMultiGigabyteFileRepairsIntoThreeParts)
{
    // Header says 8,000,000,000 bytes; 7,500,000,000 are there (a sparse file).
    LA_LOG_HEADER h = acqlink::makeLogHeader(0);
    h.rawLength = 8000000000ull;
    h.splitCount = 3;
    // Writes the bare header; there are no parameters, so raw data starts at byte 152.
    const std::string src = write("big.LOG", Bytes(reinterpret_cast<uint8_t *>(&h), reinterpret_cast<uint8_t *>(&h) + 152));
    // Growing a file with truncate leaves a hole that reads as zeros, so 7.5 GB of raw data takes
    // hardly any disk space.
    ASSERT_EQ(truncate(src.c_str(), 152 + 7500000000ll), 0);
    int32_t code = -1;
    EXPECT_EQ(lib.laLogIsCorrupted(src.c_str(), &code), 1);
    // The raw data is 500,000,000 bytes short of what the header says, hence code 4.
    EXPECT_EQ(code, 4);
    double progress = 0;
    const std::string fixed = path("big-fixed.LOG");
    ASSERT_EQ(lib.laLogRepair(src.c_str(), fixed.c_str(), &code, &progress), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lib.laLogIsCorrupted(fixed.c_str(), &code), 0);
    const auto m = pyReadLogger(fixed);
    EXPECT_EQ(m.at("rawLength"), "7500000000");
    ASSERT_EQ(m.at("splitCount"), "3");
    // Unlike the small files above, this one is not put into a single part: repair starts a new
    // one after 3,000,000,000 bytes, and the last takes the 1,500,000,000 that remain. The offset
    // 6,000,000,000 does not fit in 32 bits, so a narrowed offset would fail here.
    const uint64_t sizes[3] = {3000000000ull, 3000000000ull, 1500000000ull};
    const uint64_t offsets[3] = {0, 3000000000ull, 6000000000ull};
    for (int i = 0; i < 3; ++i) {
        const auto e = splitEntry(m, i);
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[2], sizes[i]);
        EXPECT_EQ(e[3], offsets[i]);
        LA_LOG_SPLIT_INFO info{};
        // No base size has been set, so the look-up must give the table's own values.
        ASSERT_EQ(lib.laLogSplitFileInfo(fixed.c_str(), i, &info), 1);
        EXPECT_EQ(info.size, sizes[i]);
        EXPECT_EQ(info.offset, offsets[i]);
    }
}

TEST_F(Files, PartsMoveToMultiplesOfTheBaseSize)
{
    const std::string src = write("parts.LOG", makeLog(user, data, parts));
    LA_LOG_SPLIT_INFO info{};
    // Looked up before a base size is set, to show that the bounds are the table's own until then.
    ASSERT_EQ(lib.laLogSplitFileInfo(src.c_str(), 1, &info), 1);
    EXPECT_EQ(info.size, 10000u);
    EXPECT_EQ(info.offset, 10000u);
    ASSERT_EQ(lib.laLogSetSplitBaseSize(4096), 1);
    // Inner bounds round up to the next multiple of 4096 and the last part ends with the data. The
    // bound at 10000 moves to 12288 and the one at 20000 to 20480, leaving 25000 - 20480 = 4520
    // bytes for part 2.
    const uint64_t sizes[3] = {12288, 8192, 4520}, offsets[3] = {0, 12288, 20480};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(lib.laLogSplitFileInfo(src.c_str(), i, &info), 1);
        EXPECT_EQ(info.size, sizes[i]);
        EXPECT_EQ(info.offset, offsets[i]);
    }
    // Three parts are numbered 0 to 2, so 3 is the first index out of range.
    EXPECT_EQ(lib.laLogSplitFileInfo(src.c_str(), 3, &info), 0);
    LA_LOG_HEADER h{};
    // Part -1 asks for the file header instead of a table entry, so the buffer must hold 152
    // bytes, not 32.
    ASSERT_EQ(lib.laLogSplitFileInfo(src.c_str(), -1, &h), 1);
    EXPECT_EQ(h.rawLength, 25000u);

    Bytes part(8192);
    ASSERT_EQ(lib.laLogSplitFileRead(src.c_str(), 1, part.data(), 8192), 1);
    EXPECT_EQ(part, Bytes(data.begin() + 12288, data.begin() + 20480));
    Bytes tooMuch(6000);
    // A request beyond the part's end is refused as a whole, not shortened to what is left.
    EXPECT_EQ(lib.laLogSplitFileRead(src.c_str(), 2, tooMuch.data(), 6000), 0);   // 4,520 bytes are left

    // Each part as a file of its own, read back by the Python reader.
    for (int i = 0; i < 3; ++i) {
        const std::string out = path("part" + std::to_string(i) + ".LOG");
        // The return value counts the part's raw bytes, without the 155 bytes of header and
        // parameters in front of them.
        ASSERT_EQ(lib.laLogSplitFile(src.c_str(), out.c_str(), i), static_cast<int64_t>(sizes[i]));
        const auto m = pyReadLogger(out);
        EXPECT_EQ(m.at("partNumber"), std::to_string(i));
        EXPECT_EQ(m.at("partSize"), std::to_string(sizes[i]));
        EXPECT_EQ(m.at("rawLength"), "25000");   // kept from the source
        EXPECT_EQ(m.at("splitCount"), "3");
        EXPECT_EQ(m.at("user"), "a1a2a3");
        // The times come from the part's table entry. The end time shows it: 1700000010 + i, where
        // the whole log ends at 1700000100.
        EXPECT_EQ(m.at("startTime"), std::to_string(1700000000 + i));
        EXPECT_EQ(m.at("endTime"), std::to_string(1700000010 + i));
        const Bytes file = readAll(out);
        ASSERT_EQ(file.size(), 152 + 3 + sizes[i]);   // no split table
        EXPECT_TRUE(std::equal(file.begin() + 155, file.end(), data.begin() + static_cast<std::ptrdiff_t>(offsets[i])));
    }
    EXPECT_EQ(lib.laLogSplitFile(src.c_str(), path("none.LOG").c_str(), 3), 0);
    // Although -1 means the header in laLogSplitFileInfo, it names no part that could be split
    // off.
    EXPECT_EQ(lib.laLogSplitFile(src.c_str(), path("none.LOG").c_str(), -1), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("none.LOG"))));
}

TEST_F(Files, DamagedCountsAreBoundedByTheFile)
{
    Bytes log = makeLog(user, data, parts);
    LA_LOG_HEADER h;
    std::memcpy(&h, log.data(), sizeof h);
    // At 32 bytes an entry, this count would ask for a table of about 137 GB, so it must not be
    // used to size a buffer or a loop before it is compared with the file length.
    h.splitCount = 0xFFFFFFFFu;   // far more entries than the file holds
    std::memcpy(log.data(), &h, sizeof h);
    const std::string many = write("many.LOG", log);
    LA_LOG_SPLIT_INFO info{};
    // Part 1 does have an entry in the file, but a count that the file cannot hold makes the
    // look-up fail altogether.
    EXPECT_EQ(lib.laLogSplitFileInfo(many.c_str(), 1, &info), 0);
    ASSERT_EQ(lib.laLogSetSplitBaseSize(4096), 1);
    // The index is below the damaged count, so comparing it with that count would not stop it. The
    // base size is set because moved bounds must be guarded as well.
    EXPECT_EQ(lib.laLogSplitFileInfo(many.c_str(), 100000000, &info), 0);

    Bytes bad = makeLog(user, data, parts);
    LA_LOG_SPLIT_INFO e{0, 0, 1000, 999999999};   // a part beyond the raw data
    // Overwrites the last 32 bytes of the file, which are the entry of part 2.
    std::memcpy(bad.data() + bad.size() - 32, &e, 32);
    const std::string beyond = write("beyond.LOG", bad);
    EXPECT_EQ(lib.laLogSplitFileInfo(beyond.c_str(), 2, &info), 0);
    EXPECT_EQ(lib.laLogSplitFile(beyond.c_str(), path("x.LOG").c_str(), 2), 0);
}

TEST_F(Files, SequentialReading)
{
    const std::string src = write("seq.LOG", makeLog(user, data, parts));
    ASSERT_EQ(lib.laLogReadFile(src.c_str()), 1);
    Bytes first(1000);
    ASSERT_EQ(lib.laLogReadData(first.data(), 1000), 1000);   // the position stands at the raw data
    EXPECT_EQ(first, Bytes(data.begin(), data.begin() + 1000));
    LA_LOG_HEADER h{};
    // Reading the header also puts the position back to the start of the raw data: the next read
    // gives bytes 0 to 999 again, not 1000 to 1999.
    EXPECT_EQ(lib.laLogReadHeader(&h, 152), 152);
    EXPECT_EQ(h.userParamLength, 3u);
    Bytes again(1000);
    ASSERT_EQ(lib.laLogReadData(again.data(), 1000), 1000);
    EXPECT_EQ(again, first);
    Bytes u(10);
    // Asks for 10 bytes and gets the 3 that the file has; a longer request is shortened here,
    // where laLogSplitFileRead would fail.
    EXPECT_EQ(lib.laLogReadUserParam(u.data(), 10), 3);
    EXPECT_EQ(Bytes(u.begin(), u.begin() + 3), user);
    EXPECT_EQ(lib.laLogReadHeader(nullptr, 152), 0);
    EXPECT_EQ(lib.laLogReadFile(nullptr), 1);
    EXPECT_EQ(lib.laLogReadFile(path("absent.LOG").c_str()), 0);
    // 400 bytes are more than a header needs, so the file is turned down for its content and not
    // its length.
    Bytes notLog = pattern(400, 1);
    EXPECT_EQ(lib.laLogReadFile(write("other.bin", notLog).c_str()), 0);
}

TEST_F(Files, ErrorTexts)
{
    struct Case
    {
        int32_t code;
        const char *text;
        uint8_t result;
    };
    // Covers codes 0 to 10 and one value on either side. Unknown codes still get a text, and the
    // result 0 sets them apart.
    const Case cases[] = {{0, "All Good", 1},          {1, "Invalid Handle Value", 1}, {2, "Broken Header", 1},
                          {3, "Broken UserParam", 1},  {4, "Broken RawData", 1},       {5, "Broken SplitInfo", 1},
                          {6, "File Not Exist", 1},    {7, "Disk is Full", 1},         {8, "Copy Fail", 1},
                          {9, "Incorrect Mark", 1},    {10, "Incorrect Verify Code", 1}, {11, "No such Error Code", 0},
                          {-1, "No such Error Code", 0}};
    for (const Case &c : cases) {
        char text[64] = {};
        int32_t code = c.code, size = sizeof text;
        EXPECT_EQ(lib.laLogRepairErrMsg(&code, text, &size), c.result);
        EXPECT_STREQ(text, c.text);
    }
    char small[6] = "zzzzz";
    // Room for 5 characters and the terminator.
    int32_t code = 9, size = sizeof small;
    lib.laLogRepairErrMsg(&code, small, &size);
    EXPECT_STREQ(small, "Incor");   // cut to the buffer, terminated
}

// A plain TEST, since the Files fixture would create the reader object whose absence is tested
// here.
TEST(FilesWithoutReader, EveryFunctionFails)
{
    AcqlinkLibrary lib;
    ASSERT_TRUE(lib.loaded());
    int32_t code = -1;
    double progress = 0;
    // The 0 does not mean an undamaged file here: with no reader, the path is not looked at.
    EXPECT_EQ(lib.laLogIsCorrupted("/", &code), 0);
    EXPECT_EQ(lib.laLogRepair("/a", "/b", &code, &progress), 0);
    EXPECT_EQ(lib.laLogReadFile("/"), 0);
    EXPECT_EQ(lib.laLogSetSplitBaseSize(4096), 0);
    char text[32];
    int32_t size = sizeof text;
    code = 6;
    EXPECT_EQ(lib.laLogRepairErrMsg(&code, text, &size), 1);   // needs no reader object
}
