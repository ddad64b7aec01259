// The interface between the hardware controller and one physical instrument: the controller
// never touches registers or transfers itself, it calls these operations in this order.
#pragma once

#include "libs/scopehw/core/DevInfo.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct WAVE_DATA;

namespace scopehw {

class AbstractDsoHW
{
public:
    virtual ~AbstractDsoHW() = default;
    virtual _DEV_INFO GetInfo() = 0;
    virtual void Close() = 0;
    // `value` points at the id's own type (int, int64, double, byte or pointer).
    virtual bool SetParam(uint32_t id, const void *value) = 0;
    virtual bool SetData(uint32_t, void *) { return false; }
    virtual bool GetParam(uint32_t id, int64_t *value) = 0;
    virtual bool GetData(uint32_t id, void *out) = 0;
    virtual std::vector<int64_t> GetValueList(int kind) const = 0;
    virtual bool IsSettingChanged(bool first) = 0;
    virtual bool Arm(bool first) = 0;
    virtual bool Stop() = 0;
    virtual bool ForceTrigger() = 0;
    // w may be null (the block is read and dropped); progress may be null. The reading thread is
    // the progress word's only writer, so a load and a store advance it.
    virtual bool ReadWaveform(WAVE_DATA *w, int position, std::atomic<double> *progress) = 0;
    // 0-3 acquiring, 4 data ready, 255 the status read failed; in streaming a block count.
    virtual int GetStatus() = 0;
    int TakeLastError()
    {
        const int e = lastError_;
        lastError_ = 0;
        return e;
    }
    virtual bool IsWatchDogExpired() const = 0;
    virtual bool ReconnectDevice(uint32_t device) = 0;
    // The binding's index of the instrument; -1 without one.
    virtual int DeviceNumber() const { return -1; }

protected:
    int lastError_ = 0;
};

} // namespace scopehw
