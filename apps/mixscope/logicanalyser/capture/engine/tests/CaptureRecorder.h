#pragma once
// Records what the capture controller tells its window, in order.

#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"

#include <QString>
#include <QStringList>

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
