#pragma once
// The three calls the sub-window base makes on its window's toolbar. The analyser toolbar
// implements them; until it exists a window may run without one.

class SubWindowToolBar
{
public:
    virtual ~SubWindowToolBar() = default;

    // Stop buttons enabled exactly when running; Go, Repeat and most controls when not.
    virtual void SetCaptureRunning(bool running) = 0;
    virtual void SetStopEnabled(bool enabled) = 0;
    // Enables what the device and its model allow.
    virtual void UpdateDeviceType(bool hasDevice, int modelId, bool noSerial) = 0;
};
