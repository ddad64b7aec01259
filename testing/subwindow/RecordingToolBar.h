#pragma once
// A window toolbar for tests: a plain widget that records the base's three calls as text.

#include "apps/mixscope/subwindow/SubWindowToolBar.h"

#include <QLabel>
#include <QStringList>

class RecordingToolBar : public QLabel, public SubWindowToolBar
{
public:
    explicit RecordingToolBar(QWidget *parent = nullptr) : QLabel(QStringLiteral("Toolbar"), parent) {}

    void SetCaptureRunning(bool running) override { calls << QStringLiteral("SetCaptureRunning(%1)").arg(running); }
    void SetStopEnabled(bool enabled) override { calls << QStringLiteral("SetStopEnabled(%1)").arg(enabled); }
    void UpdateDeviceType(bool hasDevice, int modelId, bool noSerial) override
    {
        calls << QStringLiteral("UpdateDeviceType(%1,%2,%3)").arg(hasDevice).arg(modelId).arg(noSerial);
    }

    QStringList calls;
};
