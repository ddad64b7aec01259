// Every saver and export on a disk that fills up part-way through the save: the failure is
// reported, the old file stays whole and nothing half-written is left beside it. Each row runs
// in a child process on a small tmpfs (as root) or under a file-size limit.
#include "testing/fulldisk/FullDisk.h"

#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/files/export/BinaryExport.h"
#include "apps/mixscope/files/export/TextExport.h"
#include "apps/mixscope/files/export/VcdExport.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"
#include "core/settings/EnvSettingsFile.h"
#include "libs/acqlink/logger/LA_LogReader.h"
#include "libs/acqlink/logger/LA_Logger.h"
#include "libs/acqlink/logger/tests/ScriptedLoggerDevice.h"
#include "platform/usb/HostMessages.h"

#include <atomic>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs save steps against a disk with too little room and checks what is left in the folder. A row
// of the table pairs a step that writes the old files with a save that returns kReported when it
// gave its failure as one. Unless the row asks for no room at all, the save first runs in this
// process in a roomy folder to measure what it writes, and the child then gets that amount less
// the row's shortfall. The folder images from before and after are compared: old files must be
// unchanged, and a new one must match the row's pattern.
extern char **environ;

namespace {

using jxtest::FolderImage;
using Bytes = std::vector<uint8_t>;

// A failure reported as one: what a save step returns then.
const std::string kReported;

// The text in `what` is for the case that went wrong: checkRow compares the outcome with
// kReported, so the text shows up in the failed comparison.
std::string failed(bool reported, const char *what) { return reported ? kReported : what; }

void writeFile(const std::string &path, const std::string &bytes)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the next step reads the folder. An existing file of that name is truncated.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string pattern(size_t n, uint8_t seed)
{
    std::string s(n, '\0');
    // The step of 13 repeats after 256 bytes; adding i >> 10 shifts the sequence by one for each
    // further KiB. With seed 1, byte 0 is 1, byte 1 is 14, byte 256 is 1 again and byte 1024 is 2.
    for (size_t i = 0; i < n; ++i)
        s[i] = char(seed + i * 13 + (i >> 10));
    return s;
}

// ---- waveform exports: 16 channels, an entry every 10 sample periods at 100 MHz.
struct Capture
{
    // `src` points at this member, so a capture must outlive the exports that read it and must not
    // be copied or moved: the pointer would still name the first object's lists.
    CaptureLists lists;
    jx::files::ExportSource src;
    explicit Capture(int entries)
    {
        lists.SetChannelBits(16);
        for (int i = 0; i < entries; ++i) {
            const uint16_t v = uint16_t(i * 0x2B);
            // The 16 channel bits go in low byte first: entry 10 has the value 430 = 0x01AE and is
            // stored as AE 01. In the longer capture the value wraps: entry 1525 gives 65575 -
            // 65536 = 39.
            const uint8_t s[2] = {uint8_t(v), uint8_t(v >> 8)};
            // Times are in picoseconds: 10 periods of 10 ns are 100 ns, or 100000.
            lists.AppendEntry(uint64_t(i) * 100000, s);
        }
        src.lists = &lists;
        src.labels = {jx::files::testing::Channel("CH0", 0), jx::files::testing::Channel("CH1", 1),
                      jx::files::testing::Bus("Bus A", {3, 4, 5})};
        // The end is the time of the last entry, not one step past it: 650 entries end at
        // 64900000. There must be at least one entry, since -1 would turn into a huge unsigned
        // time.
        src.captureEnd = uint64_t(entries - 1) * 100000;
    }
};

// 650 entries: the VCD and binary files are one block of 12 to 16 KiB, which a buffered file
// would keep until the flush inside its commit. The others need more entries to fill the disk.
constexpr int kOneLastBlock = 650;
constexpr int kSeveralBlocks = 3000;

Capture &capture(int entries)
{
    // The first call builds both captures, and they live until the program ends, so `src` stays
    // valid for a save at any time. A count other than kOneLastBlock gets the larger capture.
    static Capture oneBlock(kOneLastBlock), several(kSeveralBlocks);
    return entries == kOneLastBlock ? oneBlock : several;
}

constexpr uint64_t kRate = 100000000;
using jx::files::kAllOnes;

jx::files::ExportControl control()
{
    // The control carries a pointer to the counter, so the counter has to outlive this call. All
    // exports of the table share it, and no check reads it.
    static std::atomic<int> progress{0};
    return jx::files::ExportControl{&progress, nullptr};
}

QString qpath(const std::string &folder, const char *name) { return QString::fromStdString(folder + "/" + name); }

// The name is the one that exportStep and analog save to, so the export meets an existing file and
// checkRow can see whether it survived.
void oldExport(const std::string &folder) { writeFile(folder + "/export.out", "the export of yesterday\n"); }

// The returned step keeps its own copies of both arguments because it runs long after the table
// was built. The capture is looked up when the step runs, so building the table builds no capture.
std::function<std::string(const std::string &)> exportStep(
    int entries, std::function<bool(const jx::files::ExportSource &, const QString &)> save)
{
    return [entries, save](const std::string &folder) {
        return failed(!save(capture(entries).src, qpath(folder, "export.out")), "the export reported success");
    };
}

bool analog(const std::string &folder)
{
    // The channel below holds a bare pointer to these codes, which are filled with the same values
    // at each call. The largest is 3999 * 7 = 27993, so none wraps in 16 bits.
    static std::vector<uint16_t> codes(4000);
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = uint16_t(i * 7);
    jx::files::AnalogExportSource src;
    jx::files::AnalogExportChannel ch;
    ch.interval = 1000;
    ch.count = codes.size();
    ch.codes = codes.data();
    src.dso = {ch};
    src.hasDsoArray = true;
    jx::files::SaveAnalogSetting setting = jx::files::DefaultSaveAnalogSetting();
    // Both default masks are cleared first, so the one entry set below is the whole selection and
    // agrees with the single channel in the source.
    std::memset(setting.baDsoChMask, 0, sizeof setting.baDsoChMask);
    std::memset(setting.baExtDsoChMask, 0, sizeof setting.baExtDsoChMask);
    setting.baDsoChMask[0] = 1;
    // The path goes into a field of fixed size and is cut to one character less than the field
    // holds; the last byte stays as the default setting had it.
    std::strncpy(setting.szFileName, (folder + "/export.out").c_str(), sizeof setting.szFileName - 1);
    const bool stop = false;
    return jx::files::SaveAnalog(src, setting, nullptr, &stop);
}

// ---- logger files
std::string logFile(const std::string &data, const std::vector<uint64_t> &parts)
{
    // The file is laid out as header, three bytes, data and then one entry per part. The 3 given
    // to makeLogHeader must agree with the three bytes appended below, and the sizes in `parts`
    // should add up to the length of `data`.
    LA_LOG_HEADER h = acqlink::makeLogHeader(3);
    h.rawLength = data.size();
    h.splitCount = uint32_t(parts.size());
    std::string out(reinterpret_cast<const char *>(&h), sizeof h);
    out += "\xA1\xA2\xA3";
    out += data;
    uint64_t offset = 0;
    for (uint64_t size : parts) {
        // The offset is the sum of the sizes before it: parts of 20000, 30000 and 10000 bytes
        // start at 0, 20000 and 50000.
        const LA_LOG_SPLIT_INFO e{1700000010, 1700000000, size, offset};
        out.append(reinterpret_cast<const char *>(&e), sizeof e);
        offset += size;
    }
    return out;
}

// A block-writer run of 20 reads of 8 KiB; "" when the failure was reported and the file
// that was kept checks as damaged.
std::string logRun(const std::string &folder)
{
    // Messages sent to this sink are dropped. It stays set after the step returns, in the test
    // process too, because bytesWritten runs the step there.
    jxusb::setHostMessageSink([](const std::string &, const std::string &) {});
    acqlink::LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    for (int i = 0; i < 20; ++i) {
        const std::string p = pattern(8192, uint8_t(i));
        d->reads.emplace_back(p.begin(), p.end());
    }
    // Taken before the move below, which hands the device to the logger; the pointer is good only
    // while the logger keeps the device.
    ScriptedLoggerDevice *dev = d.get();
    char name[512];
    const Bytes user = {1, 2, 3};
    if (!logger.start(std::move(d), (folder + "/").c_str(), user.data(), 3, name, sizeof name, 1ull << 40))
        return "the logger did not start";
    // A logger that gives up early may never drain the script, so its finished state ends the wait
    // as well; without that test the loop would spin for ever.
    while (!dev->drained() && logger.state() != acqlink::LogFinished)
        std::this_thread::yield();
    logger.requestStop();
    logger.waitFinished();
    int32_t code = 0;
    acqlink::LA_LogReader check;
    // On the roomy run of bytesWritten a complete file is what one expects; the text returned here
    // does no harm there, as that function drops the outcome.
    if (!check.isCorrupted(name, code))
        return "the kept file checks as complete";
    return failed(!logger.failure().empty(), "no failure reported");
}

std::string logStartWithoutRoom(const std::string &folder)
{
    jxusb::setHostMessageSink([](const std::string &, const std::string &) {});
    acqlink::LA_Logger logger;
    char name[512];
    const bool started = logger.start(std::make_unique<ScriptedLoggerDevice>(), (folder + "/").c_str(), nullptr, 0,
                                      name, sizeof name, 0);
    // Ends a run that should not have begun, before the logger goes out of scope.
    if (started)
        logger.cancel();
    return failed(!started, "the logger started without room for its header");
}

void oldLogs(const std::string &folder)
{
    // The name fits the pattern of the logger row, but the file is there before the save, so
    // checkRow compares its bytes and does not treat it as a new log.
    writeFile(folder + "/LogLA_240101_120000.LOG", logFile(pattern(5000, 1), {5000}));
}

void logToSplit(const std::string &folder)
{
    // The source counts as an old file as well: checkRow wants it unchanged after the split, just
    // like the earlier part.
    writeFile(folder + "/source.LOG", logFile(pattern(60000, 2), {20000, 30000, 10000}));
    writeFile(folder + "/part.LOG", "the part of yesterday");
}

void logToRepair(const std::string &folder)
{
    const std::string whole = logFile(pattern(60000, 3), {60000});
    // The cut keeps the header of 152 bytes, the three bytes after it and 40000 of the 60000 data
    // bytes, so the rest of the data and the part entry at the end are missing.
    writeFile(folder + "/cut.LOG", whole.substr(0, 152 + 3 + 40000));
    writeFile(folder + "/fixed.LOG", "the repair of yesterday");
}

// ---- the pack builder, run as the build runs it
std::string packTool(const std::string &folder)
{
    const std::string target = folder + "/LAFwPack.bin";
    const char *argv[] = {FWPACKTOOL, PACK_MANIFEST, target.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 of the builder goes to /dev/null, so the error text this row expects does not
    // mix with the test output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The builder inherits the mount namespace, the file-size limit and the ignored SIGXFSZ of the
    // process that starts it, so it meets the same full disk. posix_spawn returns its error number
    // directly, and `argv` has to end with a null pointer.
    const int spawned = posix_spawn(&pid, FWPACKTOOL, &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid)
        return "the pack builder did not run";
    // A builder ended by a signal has no exit status to read, and a crash must not pass for a
    // reported failure.
    if (!WIFEXITED(status))
        return "the pack builder crashed";
    return failed(WEXITSTATUS(status) != 0, "the pack builder reported success");
}

struct Saver
{
    const char *name;
    std::function<void(const std::string &)> prepare;         // the old files
    std::function<std::string(const std::string &)> save;     // kReported when it reported its failure
    // All bits set means no room at all: checkRow then skips the measuring and leaves the room at
    // 0.
    uint64_t shortBy;      // the disk lacks this many bytes of what the save writes on a roomy disk
    // A regular expression that must match the whole path relative to the folder.
    const char *keeps;     // a new file the saver keeps with what fit ("" none)
};

const char kKzr[] = "[A]\r\n1;\r\n[B]\r\nsecond;\r\n[C]\r\n3;\r\n";

const std::vector<Saver> &savers()
{
    static const std::vector<Saver> table = {
        {"settings store rewrite", [](const std::string &f) { writeFile(f + "/Test.kzr", kKzr); },
         [](const std::string &f) {
             EnvSettingsFile store;
             store.preparePath(qpath(f, "Test.kzr"), 1);
             return failed(!store.writeString("B", QString(20000, QLatin1Char('x'))), "the store reported success");
         },
         8192, ""},
        {"VCD export", oldExport, exportStep(kOneLastBlock, [](const auto &src, const QString &p) {
             return jx::files::SaveVCDFile(src, p, control(), kAllOnes, kAllOnes, kRate);
         }),
         8192, ""},
        {"binary export", oldExport, exportStep(kOneLastBlock, [](const auto &src, const QString &p) {
             return jx::files::SaveBinFile(src, p, control(), kAllOnes, kAllOnes, kRate, false);
         }),
         8192, ""},
        {"timestamp binary export", oldExport, exportStep(kSeveralBlocks, [](const auto &src, const QString &p) {
             return jx::files::SaveTrBinFile(src, p, control(), kAllOnes, kAllOnes, 16);
         }),
         8192, ""},
        {"Matlab export", oldExport, exportStep(kSeveralBlocks, [](const auto &src, const QString &p) {
             return jx::files::SaveMatlabFile(src, p, control(), kAllOnes, kAllOnes, kRate, false);
         }),
         8192, ""},
        {"transition text export", oldExport, exportStep(kSeveralBlocks, [](const auto &src, const QString &p) {
             return jx::files::SaveTransText(src, p, control(), kAllOnes, kAllOnes, kRate, 0);
         }),
         8192, ""},
        {"sample text export", oldExport, exportStep(kSeveralBlocks, [](const auto &src, const QString &p) {
             return jx::files::SaveSampleText(src, p, control(), kAllOnes, kAllOnes, kRate, 0);
         }),
         8192, ""},
        {"state text export", oldExport, exportStep(kSeveralBlocks, [](const auto &src, const QString &p) {
             return jx::files::SaveStateText(src, p, control(), kAllOnes, kAllOnes, 0);
         }),
         8192, ""},
        {"analog channel export", oldExport,
         [](const std::string &f) { return failed(!analog(f), "the export reported success"); }, 8192, ""},
        {"logger run", oldLogs, logRun, 65536, R"(LogLA_\d{6}_\d{6}\.LOG)"},
        {"logger start without room for the header", oldLogs, logStartWithoutRoom, ~uint64_t(0), ""},
        {"logger part split-off", logToSplit,
         [](const std::string &f) {
             acqlink::LA_LogReader reader;
             const int64_t n = reader.splitFile((f + "/source.LOG").c_str(), (f + "/part.LOG").c_str(), 1);
             return failed(n == -1, "the split did not report a full disk");
         },
         8192, ""},
        {"logger repair", logToRepair,
         [](const std::string &f) {
             acqlink::LA_LogReader reader;
             int32_t code = 0;
             double progress = 0;
             const bool ok = reader.repair((f + "/cut.LOG").c_str(), (f + "/fixed.LOG").c_str(), code, progress);
             // A failure alone is not enough: the code must name the full disk, or a repair that
             // refused cut.LOG for another reason would pass.
             return failed(!ok && code == acqlink::LogDiskFull, "the repair did not report a full disk");
         },
         8192, ""},
        {"pack builder", [](const std::string &f) { writeFile(f + "/LAFwPack.bin", "the pack of yesterday"); },
         packTool, 8192, ""},
    };
    return table;
}

// Bytes of the files a save writes or changes when the disk has room.
uint64_t bytesWritten(const Saver &s)
{
    // mkdtemp replaces the six X characters in place, so it is handed the string's own buffer and
    // `folder` then holds the real name.
    std::string folder = (std::filesystem::temp_directory_path() / "roomy-XXXXXX").string();
    // The 0 cannot go unnoticed: checkRow asserts that more than the shortfall was written.
    if (!::mkdtemp(folder.data()))
        return 0;
    s.prepare(folder);
    const FolderImage before = jxtest::imageOf(folder);
    s.save(folder);
    uint64_t n = 0;
    for (const auto &[name, bytes] : jxtest::imageOf(folder)) {
        const auto old = before.find(name);
        // A changed file counts with its full size, a file the save merely read not at all. In the
        // split row source.LOG adds nothing and part.LOG adds all its bytes.
        if (old == before.end() || old->second != bytes)
            n += bytes.size();
    }
    std::filesystem::remove_all(folder);
    return n;
}

// A failed ASSERT returns from this function only, so the loops in the tests go on with the next
// row.
void checkRow(const Saver &s, bool allowTmpfs)
{
    SCOPED_TRACE(s.name);
    jxtest::FullDiskOptions options;
    options.allowTmpfs = allowTmpfs;
    if (s.shortBy != ~uint64_t(0)) {
        const uint64_t written = bytesWritten(s);
        // More than one page of room must be left, so that some of the save fits and it fails
        // part-way, not at its first byte.
        ASSERT_GT(written, s.shortBy + 4096) << "the save must need more than the room a tmpfs rounds up to";
        // A save of 20000 bytes that is short by 8192 gets 11808. A tmpfs with pages of 4096
        // rounds this up to 12288, which is still too little.
        options.room = written - s.shortBy;
    }
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(options, s.prepare, s.save);
    ASSERT_TRUE(run.ran) << "the save crashed or hung";
    SCOPED_TRACE(jxtest::kindName(run.kind));
    EXPECT_EQ(run.outcome, kReported);
    // With an empty image the loop below would pass without comparing anything.
    ASSERT_FALSE(run.before.empty());
    for (const auto &[name, bytes] : run.before) {
        const auto now = run.after.find(name);
        ASSERT_NE(now, run.after.end()) << name << " is gone";
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps kilobytes of binary data out of the
        // test output when it fails.
        EXPECT_TRUE(now->second == bytes) << name << " was changed: " << now->second.size() << " bytes now";
    }
    // "$^" matches nothing but empty text, so a row with no pattern accepts no new file.
    const std::regex keeps(*s.keeps ? s.keeps : "$^");
    for (const auto &[name, bytes] : run.after)
        if (!run.before.count(name)) {
            EXPECT_TRUE(std::regex_match(name, keeps)) << name << " was left behind";
        }
}

} // namespace

TEST(SaversOnAFullDisk, ReportTheFailureKeepTheOldFileAndLeaveNothingBehind)
{
    for (const Saver &s : savers())
        checkRow(s, true);
}

// Where the tmpfs can be mounted, the file-size limit is run too: the two fail writes in
// different ways ("No space left on device" part-way through a block, "File too large" at an
// exact byte).
TEST(SaversOnAFullDisk, UnderAFileSizeLimitToo)
{
    for (const Saver &s : savers())
        checkRow(s, false);
}

// The full disk itself: exactly the room is writable, one byte more is not, and neither the
// limit nor the mount outlives the child.
TEST(FullDisk, TakesTheRoomAndNotOneByteMore)
{
    for (const bool allowTmpfs : {true, false}) {
        jxtest::FullDiskOptions options;
        // Three whole pages of 4096, so a tmpfs has nothing to round up and the byte after them
        // must be refused.
        options.room = 3 * 4096;
        options.allowTmpfs = allowTmpfs;
        const auto write = [](const std::string &path, size_t n) {
            std::ofstream out(path, std::ios::binary);
            out << std::string(n, 'x');
            // The bytes may sit in the stream's buffer until the close, so the state is read after
            // it; earlier it could still look good on a full disk.
            out.close();
            return out.good() ? "fits" : "refused";
        };
        const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
            options, [](const std::string &f) { writeFile(f + "/old", "old"); },
            [&](const std::string &f) {
                // The file that fills the room has to come first: the second then asks for one
                // byte where nothing is left.
                const std::string room = write(f + "/room", options.room);
                return room + " " + write(f + "/more", 1);
            });
        ASSERT_TRUE(run.ran);
        SCOPED_TRACE(jxtest::kindName(run.kind));
        if (!allowTmpfs) {
            EXPECT_EQ(run.kind, jxtest::FullDiskKind::FileSizeLimit);
            // A limit is per file: the second file fits; its growth past the room would not.
            EXPECT_EQ(run.outcome, "fits fits");
        } else if (run.kind == jxtest::FullDiskKind::SmallTmpfs) {
            // When the mount was refused the kind is FileSizeLimit here, and the outcome is left
            // to the second pass of the loop, which always uses the limit.
            EXPECT_EQ(run.outcome, "fits refused");
        }
        EXPECT_EQ(run.before.at("old"), "old");
        EXPECT_EQ(run.after.at("room").size(), options.room);
    }
    // Read in the test process after both children are done. The check expects no limit at all, so
    // the tests have to be started without a file-size limit of their own.
    rlimit lim;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &lim), 0);
    EXPECT_EQ(lim.rlim_cur, RLIM_INFINITY) << "the limit stayed in the child";
}
