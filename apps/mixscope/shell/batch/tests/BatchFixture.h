#pragma once
// The batch conversion's tests: a main window with real logic-analyser windows, the run time's
// demo analyser and the shipped decoders; demo captures with a UART decode label saved as real
// project files through the main window's save.

#include "core/data/CaptureLists.h"
#include "apps/mixscope/decode/DecodeRowsControl.h"
#include "apps/mixscope/shell/batch/BatchConvertThread.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/EnvSettingsFile.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"
#include "testing/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

// What the demo's UART decoder reads: the greeting twice.
inline QByteArray DemoGreeting()
{
    return QByteArray("Hello from the demo!\r\nHello from the demo!\r\n");
}

// The bytes of the report cells holding two hexadecimal digits (CSV cells in their ="..." form),
// in order, over rows.
inline QByteArray HexCells(const QJsonArray &rows, bool header = true)
{
    static const QRegularExpression hexByte(QStringLiteral("^(=\")?([0-9A-F]{2})\"?$"));
    QByteArray bytes;
    for (int r = header ? 1 : 0; r < rows.size(); ++r)
        for (const QJsonValue &cell : rows[r].toArray()) {
            const QRegularExpressionMatch m = hexByte.match(cell.toString());
            if (m.hasMatch())
                bytes.append(char(m.captured(2).toInt(nullptr, 16)));
        }
    return bytes;
}

// The files read by Python's csv module: path -> rows of cells.
inline QJsonObject ReadReports(const QStringList &paths)
{
    const jxtest::PythonRun run =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/shell/batch/tests/read_reports.py"), paths);
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

class BatchTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        if (!realStoreBuilt())
            GTEST_SKIP() << "the firmware store and its default pack are not built";
        RegisterLaSubWindow();
        RegisterDecodeRows();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        settingsFile().writeString(QStringLiteral("Working Directory"), path("work") + "/");
        ReloadEnvSettingCache();
        EnvSettingsFile cache;
        ScanAllDecodeDLL(cache);
        ASSERT_GE(GetDecodeIndexFromDecodeName(QStringLiteral("UART(RS232)")), 0) << "the shipped plug-ins are missing";
        clock.setAutoAdvance(true);
        runtime = std::make_unique<DemoRuntime>();
        ASSERT_TRUE(runtime->ready()) << runtime->why();
        ASSERT_TRUE(QDir().mkpath(out()));
    }
    void TearDown() override
    {
        for (int i = 0; window && i < window->subWindowCount(); ++i)
            window->subWindowAt(i)->SetModified(false);
        window.reset();
        runtime.reset();
        SetWaveformDecodeRows({});
        ShownMainWindowTest::TearDown();
    }

    QString folder() const { return documents() + QLatin1Char('/'); }
    QString out() const { return documents() + QStringLiteral("/reports/"); }

    // A demo capture with a UART decode label on channel 5 (100 sample periods a bit), saved as
    // a project at path through the main window.
    void SaveDemoProject(const QString &path, const char *labelName = "RX")
    {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
        w->show();
        auto *la = qobject_cast<LaSubWindow *>(w->widget());
        ASSERT_NE(la, nullptr);
        RunDemoCapture(*la);
        WaveformArea &view = *la->Waveform();
        ASSERT_GT(view.GetCaptureLists()->EntryCount(), 100u);
        const uint64_t rate = uint64_t(la->GetSampleRate());
        CHINFO r;
        r.iType = kLabelDecode;
        r.iDecodeIndex = GetDecodeIndexFromDecodeName(QStringLiteral("UART(RS232)"));
        std::strcpy(r.szName, labelName);
        r.iHeight = 45;
        const int32_t channel = 5;
        r.SetChannels(&channel, 1);
        ASSERT_TRUE(view.onAddLabel(&r));
        const int label = view.LabelCount() - 1;
        DecodeRowsControl &control = DecodeRowsControl::Of(view);
        control.m_fNoAutoDecode = true;
        view.RunDecode(label);
        control.m_fNoAutoDecode = false;
        LaDecodeHandler *h = view.DecodeHandler(label);
        ASSERT_NE(h, nullptr);
        h->DefaultSetting();
        h->Settings().dwSettings[0] = uint32_t(rate / 100);
        h->Settings().iChannelMap[0] = channel;
        view.RunDecode(label);
        ASSERT_TRUE(WaitUntil([&] { return !h->IsDecodeProcessing() && view.DecodeRunning() == 0; }));
        la->SetUntitled(1);
        la->SetModified(true);
        dialogs.chooseNext(path);
        ASSERT_TRUE(window->onSave_triggered(w));
        la->SetModified(false);
    }

    struct Run {
        QList<QPair<int, QString>> errors;
        QList<QList<QVariant>> progress;
    };
    // Runs a worker over request to its end while this thread serves its window loads; stop,
    // when given, is set (on the worker's thread) by the first error.
    Run RunBatch(const BatchConvertSettings &request, std::atomic<bool> *stopOnError = nullptr)
    {
        std::atomic<bool> stop{false};
        std::atomic<bool> *flag = stopOnError ? stopOnError : &stop;
        Run result;
        auto *worker = new BatchConvertThread(request, flag);
        QObject::connect(worker, &BatchConvertThread::sig_Error, worker,
                         [flag, stopOnError](int, const QString &) {
                             if (stopOnError)
                                 *flag = true;
                         },
                         Qt::DirectConnection);
        QSignalSpy errors(worker, &BatchConvertThread::sig_Error);
        QSignalSpy progress(worker, &BatchConvertThread::sig_UpdateProgress);
        worker->start();
        EXPECT_TRUE(WaitUntil([&] { return worker->isFinished(); }));
        QCoreApplication::processEvents();
        for (const QList<QVariant> &e : qAsConst(errors))
            result.errors.append({e[0].toInt(), e[1].toString()});
        for (const QList<QVariant> &p : qAsConst(progress))
            result.progress.append(p);
        delete worker;
        return result;
    }

    ScriptedClock clock;
    std::unique_ptr<DemoRuntime> runtime;
};
