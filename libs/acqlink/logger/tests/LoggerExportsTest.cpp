// The logger through the library's exports, on a demo model: a whole run into a file the Python
// reader parses, the slot rules, and the state machine as a caller sees it.
#include "libs/acqlink/logger/LA_LogFormat.h"
#include "libs/acqlink/logger/tests/PyLogReader.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

using acqlink::LA_LOG_HEADER;

namespace {

struct Exports : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded());
        ASSERT_EQ(lib.paInit(), 1);
        ASSERT_EQ(lib.paConnectDev(3, -1, 1), 1);
        ASSERT_EQ(lib.paSetDemoModel(3, 200, 1), 1);   // demo data of the family default
    }
    std::string folder() const { return dir.path().toStdString() + "/"; }

    // Polls the caller's view until `done` holds (the writer runs on virtual time).
    template <typename F>
    int32_t pollUntil(F done, LA_LOG_HEADER &h)
    {
        int32_t state = 0;
        for (long i = 0; i < 200000000L; ++i) {
            state = lib.laLogGetInfo(3, &h);
            if (done(state, h))
                break;
            std::this_thread::yield();
        }
        return state;
    }

    SimBench bench;
    AcqlinkLibrary lib;
    QTemporaryDir dir;
};

} // namespace

TEST_F(Exports, DemoRunWritesAFileTheReaderAgreesWith)
{
    ASSERT_EQ(lib.laLogInit(3), 1);
    LA_LOG_HEADER h;
    EXPECT_EQ(lib.laLogGetInfo(3, &h), 0);
    const uint8_t user[6] = {9, 8, 7, 6, 5, 4};
    char name[300] = {};
    ASSERT_EQ(lib.laLogStart(3, folder().c_str(), user, 6, name, sizeof name, 100000), 1);
    EXPECT_EQ(lib.laLogCancel(4), 0);   // empty slot
    pollUntil([](int32_t, const LA_LOG_HEADER &x) { return x.rawLength > 500000; }, h);
    EXPECT_EQ(lib.laLogGetInfo(3, &h), 1);
    ASSERT_EQ(lib.laLogStop(3), 1);
    const int32_t state = pollUntil([](int32_t s, const LA_LOG_HEADER &) { return s == 4; }, h);
    ASSERT_EQ(state, 4);
    EXPECT_EQ(lib.laLogStop(3), 0);     // not logging any more
    EXPECT_EQ(lib.laLogCancel(3), 0);

    const std::string path = name;
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << path;
    EXPECT_EQ(QDir(dir.path()).entryList({"*.Tmp"}, QDir::Files).size(), 0);
    const auto m = pyReadLogger(path);
    EXPECT_EQ(m.at("verify"), "6150");
    EXPECT_EQ(m.at("modelId"), "200");
    EXPECT_EQ(m.at("user"), "090807060504");
    EXPECT_EQ(m.at("dataBytes"), m.at("rawLength"));
    EXPECT_EQ(std::stoull(m.at("rawLength")), h.rawLength);
    EXPECT_EQ(std::stoull(m.at("protocolId")), h.protocolId);
    const int parts = std::stoi(m.at("splitCount"));
    EXPECT_GE(parts, 5);
    uint64_t offset = 0;
    for (int i = 0; i < parts; ++i) {
        const auto e = splitEntry(m, i);
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[3], offset);
        if (i + 1 < parts) {
            EXPECT_GE(e[2], 100000u);
        }
        offset += e[2];
    }
    EXPECT_EQ(offset, h.rawLength);

    // Damaged copies of the logged file: the check tells where, the repair makes them whole.
    ASSERT_EQ(lib.laLogInit(-1), 1);
    int32_t code = -1;
    EXPECT_EQ(lib.laLogIsCorrupted(name, &code), 0);
    const qint64 size = QFileInfo(name).size();
    const qint64 rawEnd = 152 + 6 + static_cast<qint64>(h.rawLength);
    for (auto [keep, expected] : {std::pair<qint64, int32_t>{rawEnd - 1000, 4}, {size - 1, 5}}) {
        const QString cut = dir.filePath("cut.LOG");
        QFile::remove(cut);
        ASSERT_TRUE(QFile::copy(name, cut));
        ASSERT_TRUE(QFile::resize(cut, keep));
        EXPECT_EQ(lib.laLogIsCorrupted(cut.toLocal8Bit().constData(), &code), 1);
        EXPECT_EQ(code, expected);
        const QString fixed = dir.filePath("fixed.LOG");
        double progress = 0;
        ASSERT_EQ(lib.laLogRepair(cut.toLocal8Bit().constData(), fixed.toLocal8Bit().constData(), &code, &progress), 1);
        EXPECT_EQ(lib.laLogIsCorrupted(fixed.toLocal8Bit().constData(), &code), 0);
        const auto r = pyReadLogger(fixed.toStdString());
        EXPECT_EQ(std::stoll(r.at("rawLength")), std::min(keep, rawEnd) - 158);
        EXPECT_EQ(r.at("user"), "090807060504");
    }
    EXPECT_EQ(lib.laLogClose(3), 1);
    EXPECT_EQ(lib.laLogGetInfo(3, &h), 0);   // no logger any more
}

TEST_F(Exports, SlotRules)
{
    EXPECT_EQ(lib.laLogInit(33), 0);
    EXPECT_EQ(lib.laLogInit(5), 0);      // empty slot
    EXPECT_EQ(lib.laLogStart(3, folder().c_str(), nullptr, 0, nullptr, 0, 0), 0);   // no logger yet
    EXPECT_EQ(lib.laLogClose(3), 0);
    EXPECT_EQ(lib.laLogClose(-1), 0);    // no reader object
    EXPECT_EQ(lib.laLogInit(-1), 1);
    EXPECT_EQ(lib.laLogClose(-1), 1);
    uint32_t total = 0, free = 0;
    EXPECT_EQ(lib.laLogGetDiskInfo(3, 'C', &total, &free), 0);
    ASSERT_EQ(lib.laLogInit(3), 1);
    ASSERT_EQ(lib.laLogGetDiskInfo(3, 'C', &total, &free), 1);
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
}

TEST_F(Exports, ModelWithoutMemoryValueIsRefused)
{
    ASSERT_EQ(lib.paConnectDev(4, -1, 0), 1);
    ASSERT_EQ(lib.paSetDemoModel(4, 100, 0), 1);   // family 0 rows carry no memory value
    EXPECT_EQ(lib.laLogInit(4), 0);
}

TEST_F(Exports, InitAndCloseDuringARunCancelFirst)
{
    ASSERT_EQ(lib.laLogInit(3), 1);
    char name[300] = {};
    ASSERT_EQ(lib.laLogStart(3, folder().c_str(), nullptr, 0, name, sizeof name, 0), 1);
    LA_LOG_HEADER h;
    pollUntil([](int32_t, const LA_LOG_HEADER &x) { return x.rawLength > 10000; }, h);
    // A new object replaces the running one only after its writer has finished the file.
    ASSERT_EQ(lib.laLogInit(3), 1);
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_EQ(lib.laLogGetInfo(3, &h), 0);
    char second[300] = {};
    ASSERT_EQ(lib.laLogStart(3, folder().c_str(), nullptr, 0, second, sizeof second, 0), 1);
    EXPECT_STRNE(name, second);
    pollUntil([](int32_t, const LA_LOG_HEADER &x) { return x.rawLength > 10000; }, h);
    ASSERT_EQ(lib.laLogClose(3), 1);
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.Tmp"}, QDir::Files).size(), 0);
}

TEST_F(Exports, StartIntoAMissingFolderFails)
{
    ASSERT_EQ(lib.laLogInit(3), 1);
    char name[300] = "x";
    EXPECT_EQ(lib.laLogStart(3, (folder() + "missing/").c_str(), nullptr, 0, name, sizeof name, 0), 0);
    EXPECT_EQ(name[0], 0);
    LA_LOG_HEADER h;
    EXPECT_EQ(lib.laLogGetInfo(3, &h), 0);
}

TEST(RealDevice, BlockWriterReadsTheInstrumentAndSendsItsCommands)
{
    SimBench bench;
    sim::SimAnalyser::Config c;
    c.modelId = 200;
    c.speed = jxusb::Speed::High;
    auto dev = bench.plug(c);
    AcqlinkLibrary lib;
    QTemporaryDir dir;
    ASSERT_EQ(lib.paInit(), 1);
    ASSERT_EQ(lib.paConnectDev(0, 0, 1), 1);
    ASSERT_EQ(lib.laLogInit(0), 1);
    std::vector<uint8_t> data(300000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 11 + (i >> 12));
    dev->queueBulkIn(data);
    dev->clearTransfers();
    const size_t blocksBefore = dev->commandBlocks().size();
    char name[300] = {};
    const std::string folder = dir.path().toStdString() + "/";
    ASSERT_EQ(lib.laLogStart(0, folder.c_str(), nullptr, 0, name, sizeof name, 0), 1);
    // The simulated instrument answers the first status request with "memory full".
    LA_LOG_HEADER h;
    int32_t state = 0;
    for (long i = 0; i < 200000000L && ((state = lib.laLogGetInfo(0, &h)) != 6 || h.rawLength < data.size()); ++i)
        std::this_thread::yield();
    ASSERT_EQ(state, 6);
    EXPECT_EQ(lib.laLogStop(0), 0);     // only a run in state 1 takes a stop request
    ASSERT_EQ(lib.laLogCancel(0), 1);   // ends the run at once
    EXPECT_EQ(lib.laLogGetInfo(0, &h), 4);
    const auto m = pyReadLogger(name);
    EXPECT_EQ(m.at("rawLength"), std::to_string(data.size()));
    EXPECT_EQ(m.at("dataSha256"), sha256Hex(data));
    // Command 3 with the mode in the word at 21 (bit 4: slower than USB 3), then 5 twice.
    const auto blocks = dev->commandBlocks();
    std::vector<std::pair<int, int>> sent;
    for (size_t i = blocksBefore; i < blocks.size(); ++i)
        sent.emplace_back(blocks[i][20], blocks[i][21] | blocks[i][22] << 8);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[0], (std::pair<int, int>{3, 0x10}));   // start with the mode word
    EXPECT_EQ(sent[1], (std::pair<int, int>{3, 0x10}));   // status pass: mode 0
    EXPECT_EQ(sent[2], (std::pair<int, int>{3, 0x12}));   // status request
    EXPECT_EQ(sent[3], (std::pair<int, int>{3, 0x10}));   // the mode word again
    EXPECT_EQ(sent[sent.size() - 2].first, 5);
    EXPECT_EQ(sent.back().first, 5);
}
