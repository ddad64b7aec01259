#pragma once
// What the capture controller reads of the logic-analyser window that owns it: the device
// queries, the connected flag, the serial texts, the usable memory and the timed stop. The window implements it;
// tests use a small window of their own.

#include <QList>
#include <QString>

#include <cstdint>

class QWidget;

class LaLabelSource;
class jXDataStream;
struct CHINFO;

class LaCaptureWindow
{
public:
    virtual ~LaCaptureWindow() = default;

    virtual int32_t GetPortCount(int device) = 0;
    virtual int32_t GetChannelsPerPort(int device) = 0;
    // Device memory in bytes, 0 when not reported.
    virtual uint64_t GetMemorySize(int device) = 0;
    virtual int64_t GetMaxSampleRate(int trigType, int device) = 0;
    virtual int32_t GetModelId(int device) = 0;
    // Non-zero while an instrument is connected to the window.
    virtual bool IsDeviceConnected() = 0;
    virtual QString SerialText(int device) = 0;
    // The window's stop, used when a timed capture has run its length.
    virtual void onStopCapture() = 0;
    // The physical memory a capture may plan with, in KiB, as the main window's memory manager
    // reads it now; -1 when the window has no main window.
    virtual int64_t UsableMemoryKiB() { return -1; }
    // Parent of the boxes the controller raises; may be null.
    virtual QWidget *DialogParent() = 0;
    // The channel labels the channel-trigger dialogs offer; none unless the window has them.
    virtual LaLabelSource *LabelSource() { return nullptr; }
    // The window's settings as its own settings save writes them (the logger file keeps them).
    virtual void SaveSettings(jXDataStream &) {}
    // The window's flag that the next logger file is not opened, and its clearing.
    virtual bool DoNotOpenLoggerFile() { return false; }
    virtual void ClearDoNotOpenLoggerFile() {}
    // Asks the main window to open a file as a capture.
    virtual void OpenFile(const QString &) {}
    // The waveform view's channel labels, in their order; none unless the window has them.
    virtual QList<const CHINFO *> ChannelLabels() { return {}; }
};
