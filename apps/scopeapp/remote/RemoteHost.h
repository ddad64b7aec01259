#pragma once
// What the remote-command interpreter may reach of the main window: the active window's
// settings and waveform, the instruments, the acquisition worker, and the window itself. The
// main window implements it; the interpreter's tests drive a scripted host.

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/core/DevInfo.h"

#include <QList>
#include <QString>

namespace scopeapp {

class RemoteHost
{
public:
    virtual ~RemoteHost() = default;

    // A copy of the active window's settings (defaults without a window), and storing one back.
    virtual CtrlPanelParam ctrlParam() const = 0;
    virtual void setCtrlParam(const CtrlPanelParam &param) = 0;
    // The change notice (item: change flags, -1 everything; type: update type). Queued by the
    // main window, so controls refresh and the acquisition re-arms after the reply has gone out.
    virtual void visaUpdate(int item, int type) = 0;
    virtual void updateChannelControls(int mask) = 0;

    // The active window's waveform data lock, and a copy of its current waveform.
    virtual void lockActiveWindowData(bool lock) = 0;
    virtual WAVE_DATA waveData() const = 0;

    // The instruments of the main window's device list, and what the hardware object says.
    virtual QList<_DEV_INFO> deviceList() const = 0;
    virtual QString modelName(int productId) const = 0;
    virtual int hardwareChannelCount() const = 0;

    // The acquisition worker: its status word, re-arm, wake, forced trigger.
    virtual int acquisitionStatus() const = 0;
    virtual void requestRearm() = 0;
    virtual void wakeUp() = 0;
    virtual void forceTrigger() = 0;

    // Closes the main window (its own close handling decides whether the program ends).
    virtual void closeWindow() = 0;
};

// Holds the active window's waveform lock for a scope.
class RemoteDataLock
{
public:
    explicit RemoteDataLock(RemoteHost &host) : m_host(host) { m_host.lockActiveWindowData(true); }
    ~RemoteDataLock() { m_host.lockActiveWindowData(false); }
    RemoteDataLock(const RemoteDataLock &) = delete;
    RemoteDataLock &operator=(const RemoteDataLock &) = delete;

private:
    RemoteHost &m_host;
};

} // namespace scopeapp
