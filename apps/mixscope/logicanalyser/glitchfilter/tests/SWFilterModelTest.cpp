// The worker against an independent Python model: seeded random captures of 1, 2, 4, 9 and 16
// bytes per sample, one block, one block and one entry, and several blocks with glitches across
// the boundaries; the rebuilt lists and every block file are compared with what the model gives.
#include "apps/mixscope/logicanalyser/glitchfilter/tests/RandomCapture.h"
#include "apps/mixscope/logicanalyser/glitchfilter/tests/SWFilterFixture.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

enum class Size { OneBlock, OneBlockAndOne, Several };

struct ModelCase
{
    const char *name;
    uint16_t bytes;
    uint16_t channels; // below bytes x 8 leaves channels that the filter must not touch
    Size size;
    bool backwards;    // time stamps that repeat or step back
};

uint64_t TotalOf(const ModelCase &c)
{
    const uint64_t n = swfilter::BlockSamples(c.bytes);
    switch (c.size) {
    case Size::OneBlock: return n;
    case Size::OneBlockAndOne: return n + 1;
    default: return 2 * n + n / 2 + 7;
    }
}

// Channels 0 (the one straddling the boundaries), two seeded others, and one past the channel
// count where the samples have one.
std::vector<uint32_t> EnabledOf(const ModelCase &c, uint64_t seed)
{
    std::vector<uint32_t> on{0, uint32_t(1 + seed % (c.channels - 1)), uint32_t(c.channels - 1)};
    if (c.channels < c.bytes * 8)
        on.push_back(c.channels);
    return on;
}

bool WriteBytes(const QString &path, const void *data, uint64_t n)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(static_cast<const char *>(data), qint64(n)) == qint64(n);
}

class SWFilterModel : public SWFilterTest
{
protected:
    // Writes the case folder the model reads: the capture before the run and the settings.
    QString WriteInput(const QString &name, const PlainCapture &in, const SWFilterJob &job)
    {
        const QString folder = Root() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(WriteBytes(folder + QStringLiteral("/in_ts.bin"), in.ts.data(), in.ts.size() * 8));
        EXPECT_TRUE(WriteBytes(folder + QStringLiteral("/in_samples.bin"), in.samples.data(), in.samples.size()));
        m_jobs[folder] = job;
        return folder;
    }

    // Adds the lists after the run and the block files' paths, then runs the model.
    void Check(const QString &folder, const PlainCapture &in, const CaptureLists &lists, const SWFilterThread &worker)
    {
        const PlainCapture out = PlainCapture::Of(lists);
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("/out_ts.bin"), out.ts.data(), out.ts.size() * 8));
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("/out_samples.bin"), out.samples.data(), out.samples.size()));
        const SWFilterJob &job = m_jobs[folder];
        QJsonObject cfg;
        cfg[QStringLiteral("bytes")] = in.bytes;
        cfg[QStringLiteral("channels")] = in.channels;
        cfg[QStringLiteral("width")] = QString::number(job.dWidthPs, 'g', 17);
        QJsonArray enable, unfiltered, filtered;
        for (int32_t e : job.aiEnable)
            enable.append(e);
        ASSERT_NE(worker.BlockFiles(), nullptr);
        for (uint64_t b = 0; b < swfilter::BlockCount(in.Count(), in.bytes); ++b) {
            unfiltered.append(worker.BlockFiles()->UnfilteredPath(b));
            filtered.append(worker.BlockFiles()->FilteredPath(b));
        }
        cfg[QStringLiteral("enable")] = enable;
        cfg[QStringLiteral("block_samples")] = qint64(swfilter::BlockSamples(in.bytes));
        cfg[QStringLiteral("unfiltered")] = unfiltered;
        cfg[QStringLiteral("filtered")] = filtered;
        QFile f(folder + QStringLiteral("/settings.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(cfg).toJson());
        f.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/mixscope/logicanalyser/glitchfilter/tests/swfilter_model.py"), {folder});
        EXPECT_TRUE(run.ok()) << run;
    }

    std::map<QString, SWFilterJob> m_jobs;
};

class SWFilterModelCases : public SWFilterModel, public ::testing::WithParamInterface<ModelCase>
{
};

TEST_P(SWFilterModelCases, RebuiltListsAndBlockFilesMatchTheModel)
{
    const ModelCase &c = GetParam();
    const uint64_t seed = uint64_t(c.bytes) * 31 + uint64_t(c.size);
    const PlainCapture in = MakeRandomCapture(c.bytes, c.channels, TotalOf(c), seed, 0, c.backwards);
    CaptureLists lists;
    in.Fill(lists);
    SWFilterThread worker;
    RunRecorder recorder(worker);
    const SWFilterJob job = FilterJob(lists, kRandomWidthPs, EnabledOf(c, seed), true, Temp());
    const QString folder = WriteInput(QString::fromLatin1(c.name), in, job);

    RunJob(worker, recorder, job);
    EXPECT_TRUE(recorder.failures.isEmpty()) << recorder.failures.join(QLatin1Char('\n')).toStdString();
    const uint64_t blocks = swfilter::BlockCount(in.Count(), in.bytes);
    // Once per block of phase 1 each: the size, and the progress up to 0.5; then phase 2's
    // progress from 0.5 up to below 1.
    EXPECT_EQ(recorder.sizes, std::vector<qint64>(size_t(blocks), qint64(in.Count())));
    ASSERT_EQ(recorder.progress.size(), size_t(2 * blocks));
    EXPECT_DOUBLE_EQ(recorder.progress[size_t(blocks) - 1], 0.5);
    EXPECT_TRUE(std::is_sorted(recorder.progress.begin(), recorder.progress.end()));
    EXPECT_LT(recorder.progress.back(), 1.0);
    Check(folder, in, lists, worker);
}

const ModelCase kModelCases[] = {
    {"b1_one_block", 1, 6, Size::OneBlock, false},
    {"b1_block_and_one", 1, 6, Size::OneBlockAndOne, false},
    {"b1_several", 1, 6, Size::Several, true},
    {"b2_one_block", 2, 16, Size::OneBlock, false},
    {"b2_block_and_one", 2, 16, Size::OneBlockAndOne, true},
    {"b2_several", 2, 16, Size::Several, false},
    {"b4_one_block", 4, 27, Size::OneBlock, true},
    {"b4_block_and_one", 4, 27, Size::OneBlockAndOne, false},
    {"b4_several", 4, 27, Size::Several, true},
    {"b9_one_block", 9, 70, Size::OneBlock, false},
    {"b9_block_and_one", 9, 70, Size::OneBlockAndOne, false},
    {"b9_several", 9, 70, Size::Several, true},
    {"b16_one_block", 16, 128, Size::OneBlock, false},
    {"b16_block_and_one", 16, 128, Size::OneBlockAndOne, true},
    {"b16_several", 16, 128, Size::Several, false},
};

INSTANTIATE_TEST_SUITE_P(Captures, SWFilterModelCases, ::testing::ValuesIn(kModelCases),
                         [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

// Two windows filtering at once: each worker names its own files, so each capture comes out as
// the model says.
TEST_F(SWFilterModel, TwoWorkersAtOnceEachMatchTheModel)
{
    const ModelCase a{"two_a", 2, 16, Size::Several, false}, b{"two_b", 4, 32, Size::Several, true};
    const PlainCapture inA = MakeRandomCapture(a.bytes, a.channels, TotalOf(a), 7, 0, a.backwards);
    const PlainCapture inB = MakeRandomCapture(b.bytes, b.channels, TotalOf(b), 8, 0, b.backwards);
    CaptureLists listsA, listsB;
    inA.Fill(listsA);
    inB.Fill(listsB);
    SWFilterThread workerA, workerB;
    RunRecorder recorderA(workerA), recorderB(workerB);
    const SWFilterJob jobA = FilterJob(listsA, kRandomWidthPs, EnabledOf(a, 7), true, Temp());
    const SWFilterJob jobB = FilterJob(listsB, kRandomWidthPs, EnabledOf(b, 8), true, Temp());
    const QString folderA = WriteInput(QStringLiteral("two_a"), inA, jobA);
    const QString folderB = WriteInput(QStringLiteral("two_b"), inB, jobB);

    ASSERT_TRUE(workerA.SetJob(jobA));
    ASSERT_TRUE(workerB.SetJob(jobB));
    ASSERT_TRUE(workerA.StartRun());
    ASSERT_TRUE(workerB.StartRun());
    ASSERT_TRUE(recorderA.WaitForDone());
    ASSERT_TRUE(recorderB.WaitForDone());
    EXPECT_TRUE(recorderA.failures.isEmpty() && recorderB.failures.isEmpty());
    EXPECT_NE(workerA.BlockFiles()->FilteredPath(0), workerB.BlockFiles()->FilteredPath(0));
    Check(folderA, inA, listsA, workerA);
    Check(folderB, inB, listsB, workerB);
}

} // namespace
