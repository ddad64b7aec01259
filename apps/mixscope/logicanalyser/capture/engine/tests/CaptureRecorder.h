#pragma once
// Records what the capture controller tells its window, in order.

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "testing/EventLoopWait.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

struct CaptureRecorder
{
    explicit CaptureRecorder(ZUV_LaCapture &capture)
    {
        QObject::connect(&capture, &ZUV_LaCapture::SetRunning, [this] { events << "SetRunning"; });
        QObject::connect(&capture, &ZUV_LaCapture::ClearRunning, [this] {
            events << "ClearRunning";
            cleared = true;
        });
        QObject::connect(&capture, &ZUV_LaCapture::UpdateCaptureProgress, [this](double p, int f) {
            progress << qMakePair(p, f);
            if (flags.isEmpty() || flags.last() != f)
                flags << f;
        });
        QObject::connect(&capture, &ZUV_LaCapture::UpdateTrigCursorPos, [this](qulonglong at, bool valid) {
            events << QString("UpdateTrigPos(%1,%2)").arg(at).arg(valid ? "true" : "false");
            trigger = at;
            triggerValid = valid;
        });
    }

    QStringList events;
    QList<QPair<double, int>> progress;
    QList<int> flags; // the flag of each progress report, repeats folded
    bool cleared = false;
    qulonglong trigger = 0;
    bool triggerValid = false;
};

// Starts the capture the window's way and runs the status timer's ticks for as long as the
// capture polls (a streamed capture may take many); then waits, bounded, for the conversion's end.
inline void RunPolledToEnd(ZUV_LaCapture &capture, CaptureRecorder &rec)
{
    capture.BeginCapture();
    capture.CheckDsoReady(); // the scope-ready tick: no stacked oscilloscope
    ASSERT_TRUE(capture.IsRunning());
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (capture.IsPolling())
                capture.on_CheckDataReady();
            return !capture.IsPolling();
        }));
    ASSERT_TRUE(WaitUntil([&] { return rec.cleared; }));
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}
