#pragma once
// A logic-analyser window as far as the capture controller asks it, with answers set by the test.

#include "apps/mixscope/logicanalyser/capture/engine/LaCaptureWindow.h"

#include <map>

class TestCaptureWindow : public LaCaptureWindow
{
public:
    int32_t GetPortCount(int) override { return ports; }
    int32_t GetChannelsPerPort(int) override { return channelsPerPort; }
    uint64_t GetMemorySize(int) override { return memory; }
    int64_t GetMaxSampleRate(int trigType, int) override
    {
        const auto it = maxRateByType.find(trigType);
        return it != maxRateByType.end() ? it->second : maxRate;
    }
    int32_t GetModelId(int) override { return model; }
    bool IsDeviceConnected() override { return connected; }
    QString SerialText(int device) override { return serial.isEmpty() ? QString("SIM-%1").arg(device) : serial; }
    int64_t UsableMemoryKiB() override { return usableKiB; }
    void onStopCapture() override { ++timedStops; }
    QWidget *DialogParent() override { return nullptr; }
    QList<const CHINFO *> ChannelLabels() override { return labels; }

    int32_t ports = 1;
    int32_t channelsPerPort = 16;
    uint64_t memory = 1ull << 30;
    int64_t maxRate = 200000000;
    std::map<int, int64_t> maxRateByType; // the rate a trigger type allows, where it differs
    int32_t model = 403;
    bool connected = true;
    int64_t usableKiB = -1; // the main window's usable memory; -1: no main window
    int timedStops = 0;
    QString serial; // every instrument's serial text when set
    QList<const CHINFO *> labels;
};
