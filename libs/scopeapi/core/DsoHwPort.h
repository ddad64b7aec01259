// The operations of the hardware controller that the core uses, behind one small interface: the
// controller's run and read operations have ordinals only (scopehw.h), and the core's tests put
// a scripted controller in its place.
#pragma once

#include "libs/scopehw/core/DevInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

class CtrlPanelParam;
class DsoHwCtrl;
struct ResolutionInfo;
struct WAVE_DATA;

class DsoHwPort
{
public:
    virtual ~DsoHwPort();
    virtual QList<_DEV_INFO> ScanDevices() = 0;
    virtual bool OpenDevices(const QList<QString> &names) = 0;
    virtual void CloseDevices() = 0;
    virtual bool ApplySettings(const CtrlPanelParam &settings) = 0;
    virtual bool Stop() = 0;
    virtual bool Run(uint8_t mode) = 0;
    virtual int GetAcqStatus() = 0;            // 0-4 (4 data ready), 255 read failed, -1 no device
    virtual void ForceTrigger() = 0;
    virtual bool GetDeviceParam(int dev, uint32_t key, int64_t *out) = 0;
    virtual QList<ResolutionInfo> GetResolutionList(int dev) = 0;
    virtual QList<int64_t> GetTimeBaseList(int dev) = 0;
    virtual QList<int64_t> GetRecordLengthList(int dev) = 0;
    virtual QList<int64_t> GetVoltDivList(int dev) = 0;
    virtual QList<int64_t> GetOffsetRangeList(int dev) = 0; // quadruples: volt/div, upper, lower, step
    virtual int GetChannelCount() = 0;
    virtual int GetDeviceCount() = 0;
    virtual WAVE_DATA *ReadWaveform(bool newRead) = 0;    // the controller's own set, or null
};

// The port over a real controller (not owned).
DsoHwPort *NewDsoHwCtrlPort(DsoHwCtrl *ctrl);
