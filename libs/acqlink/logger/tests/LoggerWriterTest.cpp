// The writers fed through the device interface: the file read back by the Python reader, the
// status-block search, the state machine, parts, the stream buffer, names and write failures.
#include "libs/acqlink/logger/LA_LogReader.h"
#include "libs/acqlink/logger/LA_Logger.h"
#include "libs/acqlink/logger/tests/PyLogReader.h"
#include "libs/acqlink/logger/tests/ScriptedLoggerDevice.h"

#include "platform/files/PlaceFile.h"
#include "platform/usb/HostMessages.h"
#include "platform/usb/UsbClock.h"
#include "testing/TimeFactor.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/resource.h>

using acqlink::LA_LOG_HEADER;
using acqlink::LA_Logger;
using Bytes = ScriptedLoggerDevice::Bytes;

namespace {

Bytes pattern(size_t n, uint8_t seed)
{
    Bytes v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return v;
}

void append(Bytes &to, const Bytes &from) { to.insert(to.end(), from.begin(), from.end()); }

// A status block: marker, write and read positions, status word.
Bytes statusBlock(uint16_t w, uint16_t p, uint32_t word)
{
    Bytes b(1024, 0);
    const uint32_t marker = LA_Logger::kStatusMarker;
    std::memcpy(b.data(), &marker, 4);
    std::memcpy(b.data() + 44, &w, 2);
    std::memcpy(b.data() + 46, &p, 2);
    std::memcpy(b.data() + 48, &word, 4);
    return b;
}

struct Writer : ::testing::Test
{
    Writer()
    {
        jxusb::setUsbClock(&clock);
        jxusb::setHostMessageSink([this](const std::string &text, const std::string &title) {
            messages.push_back(title + ": " + text);
        });
    }
    ~Writer() override
    {
        jxusb::setHostMessageSink(nullptr);
        jxusb::setUsbClock(nullptr);
    }

    std::string folder() const { return dir.path().toStdString() + "/"; }

    // Starts a logger on the scripted device (kept for the test to look at).
    bool start(LA_Logger &logger, std::unique_ptr<ScriptedLoggerDevice> d, uint64_t split = 1ull << 40,
               const Bytes &user = Bytes{1, 2, 3, 4, 5})
    {
        dev = d.get();
        char name[512];
        const bool ok = logger.start(std::move(d), folder().c_str(), user.data(), static_cast<int32_t>(user.size()),
                                     name, sizeof name, split);
        finalName = name;
        return ok;
    }

    LA_LOG_HEADER header(LA_Logger &logger)
    {
        LA_LOG_HEADER h;
        logger.info(&h);
        return h;
    }

    jxusb::ManualClock clock;
    QTemporaryDir dir;
    ScriptedLoggerDevice *dev = nullptr;
    std::string finalName;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(Writer, BlockWriterFileReadsBackFieldByField)
{
    LA_Logger logger(0x10000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    const Bytes a = pattern(5000, 1), b = pattern(3000, 2);
    d->reads = {a, b};
    d->status = {statusBlock(0, 0, 0)};
    d->protocol = 321;
    d->model = 205;
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d)));
    EXPECT_EQ(logger.state(), acqlink::LogRunning);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(logger.tempName())));
    EXPECT_EQ(logger.tempName().substr(logger.tempName().size() - 4), ".Tmp");
    raw->waitDrained();
    ASSERT_TRUE(logger.requestStop());
    logger.waitFinished();
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(logger.tempName())));
    ASSERT_EQ(finalName, logger.finalName());
    EXPECT_EQ(finalName.substr(finalName.size() - 4), ".LOG");

    Bytes expected = a;
    append(expected, b);
    const auto m = pyReadLogger(finalName);
    EXPECT_EQ(m.at("headerSize"), "152");
    EXPECT_EQ(m.at("signature"), "Mirel LA Logger File V01");
    EXPECT_EQ(m.at("lineFeed"), "10");
    EXPECT_EQ(m.at("zeros"), "1");
    EXPECT_EQ(m.at("verify"), "6150");
    EXPECT_EQ(m.at("protocolId"), "321");
    EXPECT_EQ(m.at("modelId"), "205");
    EXPECT_EQ(m.at("rawLength"), "8000");
    EXPECT_EQ(m.at("userLength"), "5");
    EXPECT_EQ(m.at("user"), "0102030405");
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(expected));
    EXPECT_EQ(m.at("splitCount"), "1");
    EXPECT_EQ(m.at("splitBytes"), "32");
    EXPECT_EQ(m.at("partNumber"), "0");
    const auto e = splitEntry(m, 0);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[2], 8000u);
    EXPECT_EQ(e[3], 0u);
    EXPECT_GE(e[0], e[1]);
    EXPECT_GE(std::stoull(m.at("startTime")), 1700000000ull);
    EXPECT_EQ(std::stoull(m.at("endTime")), e[0]);
    // Stop: command 3 with 0x80 stays the mode word; command 5 twice at the end.
    EXPECT_EQ(raw->word, 0x80);
    EXPECT_EQ(raw->stops, 2);
    EXPECT_EQ(raw->drains, 0);   // a demo device is not drained
}

TEST_F(Writer, NameFollowsTheStartTimeInTheDirectoryText)
{
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(start(logger, std::move(d)));
    ASSERT_TRUE(logger.cancel());
    std::tm lt{};
    localtime_r(&before, &lt);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "LogLA_%02d%02d%02d_", lt.tm_year % 100, lt.tm_mon + 1, lt.tm_mday);
    EXPECT_EQ(finalName.rfind(folder() + stamp, 0), 0u) << finalName;
    EXPECT_EQ(finalName.size(), folder().size() + std::strlen("LogLA_240305_140309.LOG"));
}

TEST_F(Writer, StatusMarkerPositions)
{
    struct Case
    {
        const char *name;
        std::vector<Bytes> pieces;   // status-request reads of the first pass
        Bytes data;                  // what of them is data
        int reads;                   // status reads the pass makes
        uint16_t progress;           // from the status block found
    };
    const Bytes d1 = pattern(1024, 9);
    Bytes unaligned = d1;
    const uint32_t marker = LA_Logger::kStatusMarker;
    std::memcpy(unaligned.data() + 2, &marker, 4);   // not at a 4-byte position: data
    const Bytes st = statusBlock(0x8000, 0, 0);      // half the ring unread: 50 %
    Bytes at1020 = pattern(1024, 3);
    std::memcpy(at1020.data() + 1020, st.data(), 4);
    Bytes next(1024 + 0);
    std::memcpy(next.data(), st.data() + 4, 1020);
    const Bytes tail = pattern(4, 77);
    std::memcpy(next.data() + 1020, tail.data(), 4);
    Bytes data1020(at1020.begin(), at1020.begin() + 1020);
    append(data1020, tail);
    const std::vector<Case> cases = {
        {"marker at 0", {st}, {}, 1, 50},
        {"marker at 1020", {at1020, next}, data1020, 2, 50},
        {"unaligned then at 0", {unaligned, st}, unaligned, 2, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LA_Logger logger(0x10000);
        auto d = std::make_unique<ScriptedLoggerDevice>();
        for (const Bytes &p : c.pieces)
            d->status.push_back(p);
        ScriptedLoggerDevice *raw = d.get();
        ASSERT_TRUE(start(logger, std::move(d), 1ull << 40, {}));
        // The first pass runs before the first read; then the device gives nothing.
        raw->waitDrained();
        const int seen = [&] {
            for (;;) {
                std::lock_guard<std::recursive_timed_mutex> l(raw->mutex());
                if (raw->statusReads >= c.reads)
                    return raw->statusReads;
            }
        }();
        EXPECT_EQ(seen, c.reads);
        EXPECT_EQ(header(logger).progress, c.progress);
        ASSERT_TRUE(logger.cancel());
        EXPECT_EQ(logger.state(), acqlink::LogFinished);
        const auto m = pyReadLogger(finalName);
        EXPECT_EQ(m.at("dataSha256"), sha256Hex(c.data));
        EXPECT_EQ(raw->statusReads, c.reads);   // the cancel ends the loop without a pass
    }
}

TEST_F(Writer, MemoryFullDrainsThenFinishes)
{
    LA_Logger logger(1000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    ScriptedLoggerDevice *raw = d.get();
    // Every read moves time past the status interval, so each iteration makes a pass.
    d->onRead = [this] { clock.sleepMs(2001); };
    std::vector<uint32_t> states;
    d->onStatus = [&] { states.push_back(logger.state()); };
    d->status = {statusBlock(100, 10, 1),     // memory full: state 6, final write position 100
                 statusBlock(100, 50, 0),     // 50 units left
                 statusBlock(100, 100, 0),    // reached: state 5
                 statusBlock(100, 100, 0)};   // state 5: the loop ends
    Bytes expected;
    for (int i = 0; i < 12; ++i) {
        const Bytes b = pattern(100, static_cast<uint8_t>(i));
        d->reads.push_back(b);
        append(expected, b);
    }
    ASSERT_TRUE(start(logger, std::move(d)));
    logger.waitFinished();
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], acqlink::LogRunning);
    EXPECT_EQ(states[1], acqlink::LogMemoryFull);
    EXPECT_EQ(states[2], acqlink::LogMemoryFull);
    EXPECT_EQ(states[3], acqlink::LogDrained);
    (void)raw;
    const auto m = pyReadLogger(finalName);
    const uint64_t rawLength = std::stoull(m.at("rawLength"));
    EXPECT_EQ(m.at("dataBytes"), m.at("rawLength"));
    // Every read of the run is in the file, in order (pass reads included).
    Bytes got(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(rawLength, expected.size())));
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(got));
}

TEST_F(Writer, StalledStopEndsWithoutDeviceProgress)
{
    LA_Logger logger(1000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    d->onRead = [this] { clock.sleepMs(2001); };
    // The device keeps saying 500 units are left; after 5 s without data the drain gives up.
    d->status.push_back(statusBlock(600, 100, 0));
    d->repeatStatus = true;
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d)));
    // Counted once the writer has taken the stop: until then it reads as a running logger does,
    // as often as this thread is kept from asking.
    ASSERT_TRUE(logger.requestStop());
    const int before = raw->StatusReads();
    logger.waitFinished();
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_LT(raw->StatusReads() - before, 20);
}

TEST_F(Writer, PartsCoverTheRawDataWithoutGaps)
{
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    Bytes expected;
    for (int i = 0; i < 10; ++i) {
        const Bytes b = pattern(4096, static_cast<uint8_t>(i * 3));
        d->reads.push_back(b);
        append(expected, b);
    }
    d->status = {statusBlock(0, 0, 0)};
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d), 10000));
    raw->waitDrained();
    ASSERT_TRUE(logger.requestStop());
    logger.waitFinished();
    const auto m = pyReadLogger(finalName);
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(expected));
    ASSERT_EQ(m.at("splitCount"), "4");
    uint64_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        const auto e = splitEntry(m, i);
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[3], offset);
        if (i < 3) {
            EXPECT_EQ(e[2], 12288u);   // closed at the first check after reaching 10,000
        }
        offset += e[2];
    }
    EXPECT_EQ(offset, expected.size());
}

TEST_F(Writer, StreamWriterKeepsShortChunksWhole)
{
    LA_Logger logger(0x4000000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    d->la = true;
    Bytes expected;
    // 30,000-byte chunks never fill 4 MiB exactly: the buffer is written before it would overflow.
    for (int i = 0; i < 200; ++i) {
        Bytes c = pattern(30000, static_cast<uint8_t>(i));
        const uint32_t flags = i == 199 ? 1u : 0u;
        const uint32_t w = static_cast<uint32_t>(i) * 0x10000u;
        std::memcpy(c.data() + c.size() - 8, &flags, 4);
        std::memcpy(c.data() + c.size() - 4, &w, 4);
        d->chunks.push_back(c);
        append(expected, c);
    }
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d), 1000000));
    logger.waitFinished();
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_EQ(raw->streamStarts, 1);
    EXPECT_EQ(raw->fullStops, 1);
    const auto m = pyReadLogger(finalName);
    EXPECT_EQ(m.at("rawLength"), std::to_string(expected.size()));
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(expected));
    uint64_t offset = 0;
    const int parts = std::stoi(m.at("splitCount"));
    for (int i = 0; i < parts; ++i) {
        const auto e = splitEntry(m, i);
        EXPECT_EQ(e[3], offset);
        if (i + 1 < parts) {
            EXPECT_GE(e[2], 1000000u);
        }
        offset += e[2];
    }
    EXPECT_EQ(offset, expected.size());
}

TEST_F(Writer, StreamStopRequestEndsTheStream)
{
    LA_Logger logger(0x4000000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    d->la = true;
    d->real = true;
    for (int i = 0; i < 3; ++i)
        d->chunks.push_back(pattern(32768, static_cast<uint8_t>(i)));
    // The stream is held at its first chunk until the stop has been asked for, so that the
    // request meets a running stream rather than one that already ran dry.
    std::mutex gateMutex;
    std::condition_variable gateCv;
    bool stopAsked = false;
    d->onChunk = [&] {
        std::unique_lock<std::mutex> lock(gateMutex);
        gateCv.wait_for(lock, jx::test::HangGuard(), [&] { return stopAsked; });
    };
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d)));
    const bool accepted = logger.requestStop();   // returns at once for a streaming device
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        stopAsked = true;
    }
    gateCv.notify_all();
    ASSERT_TRUE(accepted);
    logger.waitFinished();
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_EQ(raw->drains, 1);
}

TEST_F(Writer, CancelFinishesTheFileUnderItsFinalName)
{
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    const Bytes a = pattern(7000, 5);
    d->reads = {a};
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d)));
    raw->waitDrained();
    ASSERT_TRUE(logger.cancel());
    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_FALSE(logger.cancel());     // nothing runs any more
    EXPECT_FALSE(logger.requestStop());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.Tmp"}, QDir::Files).size(), 0);
    const auto m = pyReadLogger(finalName);
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(a));
}

TEST_F(Writer, StartFailsWhenNoFileCanBeCreated)
{
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    char name[256] = "x";
    const std::string missing = folder() + "no/such/folder/";
    EXPECT_FALSE(logger.start(std::move(d), missing.c_str(), nullptr, 0, name, sizeof name, 0));
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(logger.state(), acqlink::LogCreated);
    EXPECT_FALSE(logger.requestStop());
}

TEST_F(Writer, TwoLoggersInOneSecondGetTwoFiles)
{
    LA_Logger one, two;
    ASSERT_TRUE(start(one, std::make_unique<ScriptedLoggerDevice>()));
    const std::string first = finalName;
    ASSERT_TRUE(start(two, std::make_unique<ScriptedLoggerDevice>()));
    const std::string second = finalName;
    EXPECT_NE(first, second);
    one.cancel();
    two.cancel();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(first)));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(second)));
}

TEST_F(Writer, ShortNameBufferGetsAnEmptyText)
{
    LA_Logger logger;
    char name[8] = "xxxxxxx";
    ASSERT_TRUE(logger.start(std::make_unique<ScriptedLoggerDevice>(), folder().c_str(), nullptr, 0, name, sizeof name, 0));
    EXPECT_EQ(name[0], 0);
    logger.cancel();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(logger.finalName())));
    const auto m = pyReadLogger(logger.finalName());
    EXPECT_EQ(m.at("rawLength"), "0");
    EXPECT_EQ(m.at("splitCount"), "0");   // no data: header and parameters only
    EXPECT_EQ(m.at("splitBytes"), "0");
}

TEST_F(Writer, WriteFailureStopsAndCountsOnlyWhatWasWritten)
{
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    for (int i = 0; i < 10; ++i)
        d->reads.push_back(pattern(8192, static_cast<uint8_t>(i)));
    d->status = {statusBlock(0, 0, 0)};
    // The file system refuses the file beyond 40,000 bytes (as a full disk would).
    const rlim_t limit = 40000;
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = old;
    lim.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lim);
    ASSERT_TRUE(start(logger, std::move(d)));
    logger.waitFinished();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(logger.state(), acqlink::LogFinished);
    EXPECT_NE(logger.failure(), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Logging stopped"), std::string::npos);
    const auto m = pyReadLogger(finalName);
    // The header counts what reached the file, no more.
    EXPECT_EQ(m.at("rawLength"), std::to_string(limit - 152 - 5));
    EXPECT_EQ(m.at("dataBytes"), m.at("rawLength"));
    // The split table did not fit: the check tells, and the repair makes the file whole.
    acqlink::LA_LogReader reader;
    int32_t code = -1;
    EXPECT_TRUE(reader.isCorrupted(finalName.c_str(), code));
    EXPECT_EQ(code, acqlink::LogBrokenSplitInfo);
    double progress = 0;
    const std::string fixed = folder() + "fixed.LOG";
    ASSERT_TRUE(reader.repair(finalName.c_str(), fixed.c_str(), code, progress));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(reader.isCorrupted(fixed.c_str(), code));
    const auto r = pyReadLogger(fixed);
    EXPECT_EQ(r.at("rawLength"), m.at("rawLength"));
    EXPECT_EQ(r.at("dataSha256"), m.at("dataSha256"));
}

namespace {
// A device read that never returns until the test opens the gate, as a device stuck in a bulk
// read; `entered` tells that the writer is inside it.
struct StuckRead
{
    void hold()
    {
        std::unique_lock<std::mutex> lock(m);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [this] { return open; });
    }
    void waitEntered()
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [this] { return entered; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m);
        open = true;
        cv.notify_all();
    }
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, open = false;
};
} // namespace

TEST_F(Writer, WaitsOnAWriterStuckInADeviceReadEndWithATimeOut)
{
    // The bound is a parameter, so that the waits give up after a few milliseconds here.
    constexpr uint32_t kBound = 20;
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream writer, chunk read" : "block writer, device read");
        messages.clear();
        LA_Logger logger;
        auto d = std::make_unique<ScriptedLoggerDevice>();
        d->la = stream;
        StuckRead stuck;
        (stream ? d->onChunk : d->onRead) = [&stuck] { stuck.hold(); };
        ASSERT_TRUE(start(logger, std::move(d)));
        stuck.waitEntered();

        // A streaming device's stop is only asked for; the block writer's is waited for.
        EXPECT_EQ(logger.requestStop(kBound), stream);
        EXPECT_FALSE(logger.waitFinished(kBound));
        EXPECT_FALSE(logger.cancel(kBound));
        EXPECT_EQ(logger.state(), acqlink::LogCancelled);
        const size_t timeOuts = stream ? 2 : 3;
        ASSERT_EQ(messages.size(), timeOuts);
        for (const std::string &m : messages)
            EXPECT_NE(m.find("is still waiting on its device"), std::string::npos) << m;

        // Once the read returns, the cancelled run ends as every run does.
        stuck.release();
        EXPECT_TRUE(logger.waitFinished());
        EXPECT_EQ(logger.state(), acqlink::LogFinished);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(finalName)));
        EXPECT_EQ(messages.size(), timeOuts);
    }
}

TEST_F(Writer, ATemporaryNameThatCannotBeRemovedIsReported)
{
    // The file system refuses the removal of the temporary name after the final one was linked,
    // as a folder whose entries may be added but not removed would.
    static jxfiles::FileCalls calls = jxfiles::realFileCalls();
    calls.unlink = [](const char *) {
        errno = EPERM;
        return -1;
    };
    jxfiles::setFileCalls(&calls);
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    const Bytes a = pattern(3000, 6);
    d->reads = {a};
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(logger, std::move(d)));
    raw->waitDrained();
    ASSERT_TRUE(logger.cancel());
    jxfiles::setFileCalls(nullptr);

    EXPECT_NE(logger.failure().find("cannot remove " + logger.tempName()), std::string::npos) << logger.failure();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be put in place"), std::string::npos) << messages[0];
    // The data are whole under the final name all the same.
    EXPECT_EQ(pyReadLogger(finalName).at("dataSha256"), sha256Hex(a));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(logger.tempName())));
}

namespace {
// The placing calls a file's writer makes, in order.
std::vector<std::string> g_placing;
const jxfiles::FileCalls kRecordPlacing = {
    [](int fd) { return g_placing.emplace_back("fdatasync"), jxfiles::realFileCalls().fdatasync(fd); },
    [](int fd) { return g_placing.emplace_back("fsync"), jxfiles::realFileCalls().fsync(fd); },
    [](const char *a, const char *b) { return g_placing.emplace_back("link"), jxfiles::realFileCalls().link(a, b); },
    [](const char *p) { return g_placing.emplace_back("unlink"), jxfiles::realFileCalls().unlink(p); },
    [](const char *a, const char *b) { return g_placing.emplace_back("rename"), jxfiles::realFileCalls().rename(a, b); },
};
} // namespace

TEST_F(Writer, EveryLoggerFileReachesTheDiskBeforeItsNameAndItsFolderAfter)
{
    // A finished run whose file then serves the split-off and, cut short, the repair.
    LA_Logger logger;
    auto d = std::make_unique<ScriptedLoggerDevice>();
    d->reads = {pattern(6000, 2)};
    ScriptedLoggerDevice *raw = d.get();
    jxfiles::setFileCalls(&kRecordPlacing);
    g_placing.clear();
    ASSERT_TRUE(start(logger, std::move(d), 2000));
    raw->waitDrained();
    ASSERT_TRUE(logger.cancel());
    const std::vector<std::string> run = g_placing;

    acqlink::LA_LogReader reader;
    g_placing.clear();
    ASSERT_GT(reader.splitFile(finalName.c_str(), (folder() + "part.LOG").c_str(), 0), 0);
    const std::vector<std::string> split = g_placing;

    QFile::resize(QString::fromStdString(finalName), 152 + 5 + 4000);
    int32_t code = -1;
    double progress = 0;
    g_placing.clear();
    ASSERT_TRUE(reader.repair(finalName.c_str(), (folder() + "fixed.LOG").c_str(), code, progress));
    const std::vector<std::string> repair = g_placing;
    jxfiles::setFileCalls(nullptr);

    using V = std::vector<std::string>;
    EXPECT_EQ(run, (V{"fdatasync", "link", "unlink", "fsync"}));
    EXPECT_EQ(split, (V{"fdatasync", "rename", "fsync"}));
    EXPECT_EQ(repair, (V{"fdatasync", "rename", "fsync"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({QString::fromStdString(finalName).section('/', -1), "fixed.LOG", "part.LOG"}))
        << "no temporary is left";
}

TEST(RingSize, HalvesUntilTheMemoryReachesTheUnit)
{
    uint32_t ring = 0;
    EXPECT_FALSE(acqlink::loggerRingSize(3, 0, false, ring));   // no memory value: refused
    ASSERT_TRUE(acqlink::loggerRingSize(3, 1024, false, ring));
    EXPECT_EQ(ring, 0x10000u);
    ASSERT_TRUE(acqlink::loggerRingSize(3, 256, false, ring));
    EXPECT_EQ(ring, 0x4000u);
    ASSERT_TRUE(acqlink::loggerRingSize(1, 1024, false, ring));
    EXPECT_EQ(ring, 0x4000u);   // families 1 and 2 count in 4096
    ASSERT_TRUE(acqlink::loggerRingSize(4, 512, true, ring));
    EXPECT_EQ(ring, 0x2000000u);
}

TEST_F(Writer, DestroyingTheObjectInStateSixWaitsForTheWriter)
{
    auto logger = std::make_unique<LA_Logger>(1000);
    auto d = std::make_unique<ScriptedLoggerDevice>();
    d->status = {statusBlock(500, 10, 1)};   // memory full: the run goes on draining
    const Bytes a = pattern(9000, 8);
    d->reads = {a};
    ScriptedLoggerDevice *raw = d.get();
    ASSERT_TRUE(start(*logger, std::move(d)));
    raw->waitDrained();
    for (;;) {
        std::lock_guard<std::recursive_timed_mutex> l(raw->mutex());
        if (logger->state() == acqlink::LogMemoryFull)
            break;
    }
    const std::string tmp = logger->tempName();
    logger.reset();   // as laLogClose does: cancel, wait, then free
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tmp)));
    const auto m = pyReadLogger(finalName);
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(a));
    EXPECT_EQ(m.at("splitCount"), "1");
}
