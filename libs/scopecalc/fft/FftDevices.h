// The OpenCL devices the FFT worker can transform on, and the rules that pick one: an index
// named by the one-line device file, else the FP64 GPU with the most memory, else the first
// FP64 device. Pure over a list, so the rules run on lists made up by hand.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

struct FFT_DEVICE_INFO
{
    int32_t platformIndex = 0;   // position of the platform in the platform list
    int32_t deviceIndex = 0;     // position of the device in its platform's list
    QString platformName;
    QString deviceName;
    QString vendor;
    QString driverVersion;
    QString type;                // "GPU", "CPU" or "Other"
    int32_t computeUnits = 0;
    int32_t clockMHz = 0;
    int64_t globalMemoryMiB = 0;
    bool fp64 = false;
};

using FftLog = std::function<void(const QString &)>;

// Where the device file lives unless a test names another one: the temporary folder.
QString DefaultFftDeviceFile();

// The device to switch to, -1 for none, with the messages of each rule on the way.
int ChooseFFTDevice(const QList<FFT_DEVICE_INFO> &devices, const QString &deviceFile, const FftLog &log);
// The default rule alone: -1 when no device has FP64.
int DefaultFFTDevice(const QList<FFT_DEVICE_INFO> &devices);
