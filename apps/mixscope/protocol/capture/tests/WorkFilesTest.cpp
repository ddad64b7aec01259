// Work files and the decode worker: real files in a temporary folder shared by a writing thread
// and the decode thread, 64-bit positions, files that failed to open, logger parts finished or
// removed, several devices merged 8 bytes at a time, a stop before the first pass, and the
// summary groups of 10000 samples.
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/protocol/capture/PACaptureUI.h"
#include "apps/mixscope/protocol/capture/paFileShare.h"
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "core/data/CaptureLists.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace pacapture_test {
namespace {

std::vector<uint8_t> pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(seed + i * 7 + (i >> 8));
    return v;
}

struct WorkFiles : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        RegisterRecordingModule();
        ASSERT_EQ(session.Create(2240), 1);
    }
    void TearDown() override
    {
        session.Release();
        UnregisterRecordingModule();
    }
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }

    FrozenClock clock;
    QTemporaryDir dir;
    PAProtocolSession session;
};

TEST_F(WorkFiles, WrittenBytesReadBackInOrderAndNeverPastTheWritePosition)
{
    paFileShare f(path("PAWorkfile.bin"));
    ASSERT_TRUE(f.IsOpen());
    const auto a = pattern(5000, 1), b = pattern(3000, 9);
    EXPECT_EQ(f.Write(a.data(), int64_t(a.size())), 5000);
    std::vector<uint8_t> got(10000);
    EXPECT_EQ(f.Read(got.data(), 4096), 4096);
    EXPECT_EQ(f.Write(b.data(), int64_t(b.size())), 3000);
    EXPECT_EQ(f.Read(got.data() + 4096, 10000 - 4096), 3904);
    EXPECT_EQ(f.Read(got.data(), 10), 0);
    got.resize(8000);
    std::vector<uint8_t> want(a);
    want.insert(want.end(), b.begin(), b.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(f.ReadPos(), 8000);
    EXPECT_EQ(f.WritePos(), 8000);
    EXPECT_EQ(QFileInfo(f.FileName()).size(), 8000);
}

TEST_F(WorkFiles, PositionsBeyondFourGiBReachTheFile)
{
    paFileShare f(path("big.bin"));
    const int64_t at = (int64_t(1) << 32) + 12345;   // a sparse file: nothing below is written
    const auto bytes = pattern(64, 3);
    ASSERT_EQ(f.WriteAt(at, bytes.data(), 64), 64);
    ASSERT_TRUE(f.Seek(0));
    f.Write(bytes.data(), 0);
    // Closed and read back by another reader.
    const QString name = f.FileName();
    EXPECT_EQ(QFileInfo(name).size(), at + 64);
    QFile check(name);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    ASSERT_TRUE(check.seek(at));
    const QByteArray back = check.read(64);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), bytes);
    f.SetReadPos(at);
    EXPECT_EQ(f.ReadPos(), at);
}

TEST_F(WorkFiles, AFileThatFailedToOpenReadsAndWritesNothing)
{
    paFileShare f(path("missing-folder/PAWorkfile.bin"));
    EXPECT_FALSE(f.IsOpen());
    uint8_t b[16] = {1, 2, 3};
    EXPECT_EQ(f.Write(b, 16), 0);
    EXPECT_EQ(f.Read(b, 16), 0);
    EXPECT_FALSE(f.Seek(4));
    EXPECT_EQ(f.WritePos(), 0);
    EXPECT_FALSE(f.FinishAs(path("x.LOG")));
}

TEST_F(WorkFiles, FinishedPartIsRenamedAndReopenedAnEmptyOneRemoved)
{
    {
        paFileShare f(path("Log_part.tmp"));
        const auto a = pattern(100, 5);
        f.Write(a.data(), 100);
        ASSERT_TRUE(f.FinishAs(path("Log_part.LOG")));
        EXPECT_EQ(f.FileName(), path("Log_part.LOG"));
        EXPECT_FALSE(QFile::exists(path("Log_part.tmp")));
        EXPECT_TRUE(f.IsOpen());   // reopened for update: the head can still be rewritten
        const uint8_t head[4] = {9, 9, 9, 9};
        EXPECT_EQ(f.WriteAt(0, head, 4), 4);
    }
    QFile done(path("Log_part.LOG"));
    ASSERT_TRUE(done.open(QIODevice::ReadOnly));
    const QByteArray all = done.readAll();
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(uint8_t(all[0]), 9);
    EXPECT_EQ(uint8_t(all[4]), pattern(100, 5)[4]);

    paFileShare empty(path("Log_empty.tmp"));
    EXPECT_FALSE(empty.FinishAs(path("Log_empty.LOG")));
    EXPECT_FALSE(QFile::exists(path("Log_empty.tmp")));
    EXPECT_FALSE(QFile::exists(path("Log_empty.LOG")));
}

// The capture thread appends blocks while the decode thread reads the same file: every byte
// reaches the module once, in order.
TEST_F(WorkFiles, OneWriterThreadAndTheDecodeThreadShareARealFile)
{
    paFileShare f(path("PAWorkfile.bin"));
    const int slotList[2] = {0, -1};
    paFileShareCommon *files[1] = {&f};
    // The decode worker on a thread joined in the open: a QThread ends through Qt's own futex
    // waits, which the thread checker cannot see, so the events its end leaves behind would
    // read as a race with the test's thread.
    auto ui = std::make_unique<PACaptureUI>(slotList, &session, PACaptureUI::kChunkSize, files, 0);
    std::shared_ptr<PADecodeControl> control = ui->Control();
    std::thread decodeThread([&] { ui->processReadAndUI(); });

    std::vector<uint8_t> want;
    std::thread writer([&] {
        for (int k = 0; k < 300; ++k) {
            const auto block = pattern(4096 + size_t(k % 3) * 512, uint8_t(k));
            f.Write(block.data(), int64_t(block.size()));
            want.insert(want.end(), block.begin(), block.end());
            if (k % 50 == 0)
                std::this_thread::yield();
        }
    });
    writer.join();
    // A stop in the first pass would end the worker without decoding (as it should): the stop
    // comes once the worker has passed it.
    const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (moduleRecord().take().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    control->endOfData.store(true);
    control->stop.store(true);
    control->Wake();
    decodeThread.join();
    EXPECT_TRUE(control->finished.load());
    EXPECT_EQ(moduleRecord().bytes(), want);
    const auto calls = moduleRecord().take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().phase, 3);
    EXPECT_EQ(calls.back().phase, 0);   // the closing call, without data
    EXPECT_TRUE(calls.back().bytes.empty());
}

TEST_F(WorkFiles, AStopBeforeTheFirstPassDecodesNothing)
{
    paFileShare f(path("PAWorkfile.bin"));
    const auto a = pattern(8192, 1);
    f.Write(a.data(), 8192);
    const int slotList[2] = {0, -1};
    paFileShareCommon *files[1] = {&f};
    PACaptureUI ui(slotList, &session, PACaptureUI::kChunkSize, files, 0);
    ui.Control()->stop.store(true);   // before the thread ran: kept, not cleared by the start
    ui.processReadAndUI();
    for (const DecodeCall &c : moduleRecord().take())
        EXPECT_TRUE(c.bytes.empty());
    EXPECT_EQ(f.ReadPos(), 0);
    EXPECT_TRUE(ui.Control()->finished.load());
    EXPECT_TRUE(ui.Control()->noSamples.load());
}

struct Unit
{
    int device;
    int offset;
    int length;
};
struct InterleaveCase
{
    const char *name;
    int lengthA, lengthB;
    std::vector<Unit> units;
};

class Interleave : public WorkFiles, public ::testing::WithParamInterface<InterleaveCase>
{
};

TEST_P(Interleave, TwoDevicesAreMergedEightBytesAtATime)
{
    const InterleaveCase &c = GetParam();
    paFileShare a(path("PAWorkfile0.bin")), b(path("PAWorkfile1.bin"));
    const auto bytesA = pattern(size_t(c.lengthA), 0x10), bytesB = pattern(size_t(c.lengthB), 0x80);
    a.Write(bytesA.data(), c.lengthA);
    b.Write(bytesB.data(), c.lengthB);
    const int slotList[3] = {0, 1, -1};
    paFileShareCommon *files[2] = {&a, &b};
    // Monitor mode: the data are all there and the end of the data ends the worker.
    PACaptureUI ui(slotList, &session, PACaptureUI::kChunkSize, files, 2);
    ui.Control()->endOfData.store(true);
    ui.processReadAndUI();
    const auto calls = moduleRecord().take();
    // The data, then the closing call without bytes (as with one device).
    ASSERT_EQ(calls.size(), c.units.size() + 1);
    EXPECT_EQ(calls.back().phase, 0);
    EXPECT_TRUE(calls.back().bytes.empty());
    for (size_t k = 0; k < c.units.size(); ++k) {
        const Unit &u = c.units[k];
        const auto &src = u.device == 0 ? bytesA : bytesB;
        EXPECT_EQ(calls[k].phase, 3) << k;
        EXPECT_EQ(calls[k].bytes, std::vector<uint8_t>(src.begin() + u.offset, src.begin() + u.offset + u.length))
            << c.name << " unit " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkFiles, Interleave,
    ::testing::Values(
        InterleaveCase{"EqualBlocks", 16, 16, {{0, 0, 8}, {1, 0, 8}, {0, 8, 8}, {1, 8, 8}}},
        InterleaveCase{"LongerFirstRestAlone", 32, 8, {{0, 0, 8}, {1, 0, 8}, {0, 8, 8}, {0, 16, 8}, {0, 24, 8}}},
        InterleaveCase{"LongerSecondRestAlone", 8, 24, {{0, 0, 8}, {1, 0, 8}, {1, 8, 8}, {1, 16, 8}}},
        InterleaveCase{"ShortRestAsItIs", 20, 8, {{0, 0, 8}, {1, 0, 8}, {0, 8, 8}, {0, 16, 4}}},
        InterleaveCase{"OneDeviceSilent", 16, 0, {{0, 0, 8}, {0, 8, 8}}}),
    [](const ::testing::TestParamInfo<InterleaveCase> &i) { return std::string(i.param.name); });

struct SummaryCase
{
    uint64_t samples;
    uint64_t groups;
};

class Summary : public ::testing::TestWithParam<SummaryCase>
{
};

TEST_P(Summary, GroupsOfTenThousandSamples)
{
    CaptureLists lists;
    lists.SetChannelBits(16);
    for (uint64_t i = 0; i < GetParam().samples; ++i) {
        const uint8_t sample[2] = {uint8_t(i & 0x0F), uint8_t(0xF0 | (i & 1))};
        ASSERT_TRUE(lists.AppendEntry(10 * i + 5, sample));
    }
    CaptureSummary summary;
    PACaptureUI::BuildSummaryLists(&lists, &summary);
    ASSERT_EQ(summary.BlockCount(), GetParam().groups);
    EXPECT_EQ(PACaptureUI::SummaryProgress(), 100);
    EXPECT_EQ(*summary.m_pTimeStamps->GetAt(0), 5u);
    EXPECT_EQ(*summary.m_pOrBytes->GetAt(0), 0x0F);
    EXPECT_EQ(*summary.m_pAndBytes->GetAt(0), 0x00);
    EXPECT_EQ(*summary.m_pOrBytes->GetAt(1), 0xF1);
    EXPECT_EQ(*summary.m_pAndBytes->GetAt(1), 0xF0);
    if (GetParam().groups == 2) {
        EXPECT_EQ(*summary.m_pTimeStamps->GetAt(1), 100005u);
        // The second group is sample 10000 alone.
        EXPECT_EQ(*summary.m_pOrBytes->GetAt(2), uint8_t(10000 & 0x0F));
        EXPECT_EQ(*summary.m_pAndBytes->GetAt(3), 0xF0);
    }
}

INSTANTIATE_TEST_SUITE_P(WorkFiles, Summary, ::testing::Values(SummaryCase{10000, 1}, SummaryCase{10001, 2}),
                         [](const ::testing::TestParamInfo<SummaryCase> &i) {
                             return std::to_string(i.param.samples) + "Samples";
                         });

} // namespace
} // namespace pacapture_test
