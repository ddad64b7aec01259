#pragma once
// The filter worker's tests: a temporary folder of the test's own (block files below "Temp/",
// mapped lists' files beside it), captures written straight into real capture lists, and a
// receiver in the test's thread that the worker's signals reach queued, as they reach the
// capture engine.

#include "core/data/CaptureLists.h"
#include "core/data/TempNameSource.h"
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterThread.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// A capture as plain vectors: entry i has time stamp ts[i] and samples[i * bytes ..].
struct PlainCapture
{
    uint16_t bytes = 1;
    uint16_t channels = 8;
    std::vector<uint64_t> ts;
    std::vector<uint8_t> samples;

    uint64_t Count() const { return ts.size(); }
    int Level(uint64_t i, uint32_t c) const { return (samples[i * bytes + c / 8] >> (c % 8)) & 1; }

    // Writes the entries into the lists as they are (time stamps that do not increase too) and
    // makes the lists readable.
    void Fill(CaptureLists &lists) const
    {
        lists.Clear();
        lists.m_u16SampleBytes = bytes;
        lists.m_u16ChannelBits = channels;
        constexpr uint64_t kPiece = 65536;
        for (uint64_t at = 0; at < ts.size(); at += kPiece) {
            const uint64_t n = std::min<uint64_t>(kPiece, ts.size() - at);
            lists.m_pTimeStamps->AppendArray(ts.data() + at, int32_t(n));
            lists.m_pSamples->AppendArray(samples.data() + at * bytes, int32_t(n * bytes));
        }
        lists.m_i64LastTimeStamp = ts.empty() ? -1 : int64_t(ts.back());
        ASSERT_TRUE(lists.PrepareForRead());
    }

    // What the lists hold now.
    static PlainCapture Of(const CaptureLists &lists)
    {
        PlainCapture c;
        c.bytes = lists.m_u16SampleBytes;
        c.channels = lists.m_u16ChannelBits;
        const uint64_t n = lists.m_pTimeStamps->GetCount();
        c.ts.resize(n);
        c.samples.resize(n * c.bytes);
        for (uint64_t i = 0; i < n; ++i)
            c.ts[i] = *lists.m_pTimeStamps->GetAt(i);
        for (uint64_t i = 0; i < n * c.bytes; ++i)
            c.samples[i] = *lists.m_pSamples->GetAt(i);
        return c;
    }

    bool operator==(const PlainCapture &o) const { return bytes == o.bytes && ts == o.ts && samples == o.samples; }
};

// Records what a run reports; lives in the test's thread.
class RunRecorder : public QObject
{
    Q_OBJECT
public:
    explicit RunRecorder(SWFilterThread &worker)
    {
        connect(&worker, &SWFilterThread::sig_Load_Processing, this, &RunRecorder::onProgress, Qt::QueuedConnection);
        connect(&worker, &SWFilterThread::sig_UpdateSize, this, &RunRecorder::onSize, Qt::QueuedConnection);
        connect(&worker, &SWFilterThread::sig_Failed, this, &RunRecorder::onFailed, Qt::QueuedConnection);
        connect(&worker, &SWFilterThread::Done, this, &RunRecorder::onDone, Qt::QueuedConnection);
        connect(&worker, &SWFilterThread::sig_Save_Processing, this, &RunRecorder::onSave, Qt::QueuedConnection);
        connect(&worker, &SWFilterThread::sig_Replace_Processing, this, &RunRecorder::onReplace, Qt::QueuedConnection);
    }

    int done = 0;
    QStringList failures;
    std::vector<double> progress;
    std::vector<qint64> sizes;
    // The steps in order: L progress, S saved, R replacing, D done.
    QString steps;

    // The steps of the last run that ended.
    QString LastRunSteps() const
    {
        const int end = steps.lastIndexOf(QLatin1Char('D'));
        const int begin = steps.lastIndexOf(QLatin1Char('D'), end - 1);
        return end < 0 ? QString() : steps.mid(begin + 1, end - begin);
    }

    // Delivers queued signals until `runs` runs have ended, for at most two minutes.
    bool WaitForDone(int runs = 1)
    {
        QElapsedTimer bound;
        bound.start();
        while (done < runs && bound.elapsed() < jx::test::HangBound())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done >= runs;
    }

private slots:
    void onProgress(double p)
    {
        progress.push_back(p);
        steps += QLatin1Char('L');
    }
    void onSize(qint64 n) { sizes.push_back(n); }
    void onFailed(const QString &why) { failures << why; }
    void onDone()
    {
        ++done;
        steps += QLatin1Char('D');
    }
    void onSave(double p)
    {
        steps += QLatin1Char('S');
        saveValues.push_back(p);
    }
    void onReplace(double p)
    {
        steps += QLatin1Char('R');
        replaceValues.push_back(p);
    }

public:
    std::vector<double> saveValues, replaceValues;
};

inline SWFilterJob FilterJob(CaptureLists &lists, double widthPs, const std::vector<uint32_t> &channels, bool save,
                             const QString &temp)
{
    SWFilterJob job;
    job.pLists = &lists;
    job.dWidthPs = widthPs;
    for (uint32_t c : channels)
        job.aiEnable[c] = 1;
    job.fSaveUnfiltered = save;
    job.sTempFolder = temp;
    return job;
}

class SWFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString folder = m_dir.path();
        m_previousNames = jx::data::SetTempNameFunction([folder, this] {
            return folder + QStringLiteral("/Jx%1.tmp").arg(m_nameCounter++);
        });
    }
    void TearDown() override { jx::data::SetTempNameFunction(m_previousNames); }

    QString Root() const { return m_dir.path(); }
    QString Temp() const { return m_dir.path() + QStringLiteral("/Temp/"); }

    // One whole run of the job; fails the test when it is refused or does not end.
    static void RunJob(SWFilterThread &worker, RunRecorder &recorder, const SWFilterJob &job)
    {
        const int before = recorder.done;
        QString why;
        ASSERT_TRUE(worker.SetJob(job, &why)) << why.toStdString();
        ASSERT_TRUE(worker.StartRun(&why)) << why.toStdString();
        ASSERT_TRUE(recorder.WaitForDone(before + 1));
    }

    QTemporaryDir m_dir;
    int m_nameCounter = 0;
    jx::data::TempNameFunction m_previousNames;
};
