#pragma once
// A main window for the interpreter's tests: real settings and waveform records, a device list,
// an acquisition status word, and a record of every notice, lock and call the handlers make.

#include "apps/scopeapp/remote/RemoteHost.h"

#include "common/scope/TrigParamProtocol.h"
#include "common/scope/TrigParamStandard.h"
#include "common/scope/tests/ScopeDevice.h"
#include "common/scope/wave/tests/WaveFixture.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace scopeapp::testing {

// A four-channel instrument's settings with every standard trigger object and the I2C one.
inline CtrlPanelParam FourChannelSettings()
{
    CtrlPanelParam p = ScopeDevice();
    QList<int32_t> types;
    QList<TrigParamPtr> objects;
    objects << std::make_shared<TrigParam_Edge>() << std::make_shared<TrigParam_Video>()
            << std::make_shared<TrigParam_Width>() << std::make_shared<TrigParam_Runt>()
            << std::make_shared<TrigParam_Pattern>() << std::make_shared<TrigParam_State>()
            << std::make_shared<TrigParam_Timeout>() << std::make_shared<TrigParam_Transition>()
            << std::make_shared<TrigParam_SetupHold>() << std::make_shared<TrigParam_B_Trig>()
            << std::make_shared<TrigParam_B_Event>() << std::make_shared<TrigParam_Window>()
            << std::make_shared<TrigParam_Protocol>(4104);
    for (const TrigParamPtr &o : objects)
        types << o->GetTypeId();
    p.SetTrigParams(types, objects);
    p.SetTrigType(0);
    return p;
}

// Two one-channel devices of 8-bit samples: channel c's sample i is codes[c][i].
inline WAVE_DATA TwoChannelWave(const QList<QByteArray> &codes)
{
    WAVE_DATA w;
    w.analogSampleRate = 1000000000;
    w.recordLength = codes.isEmpty() ? 0 : codes.first().size();
    for (const QByteArray &c : codes) {
        w.analogCodes.append(50);
        AddDeviceBuffer(w, c);
        w.scaleRecords.append(WaveScaleRecord{128.0, 0.25, 0.0390625, 0.0, 1.0});
    }
    w.dataPresent = true;
    return w;
}

class ScriptedRemoteHost : public RemoteHost
{
public:
    CtrlPanelParam settings = FourChannelSettings();
    WAVE_DATA wave;
    QList<_DEV_INFO> devices;
    int status = 0x400;
    int channels = 4;

    std::vector<std::pair<int, int>> notices;  // (item, type) of each change notice
    QStringList calls;                         // "rearm", "wake", "force", "close", "channels 255"
    int stores = 0;
    int lockDepth = 0;
    int locks = 0;
    bool copiedUnderLock = true;               // every waveform copy was taken with the lock held

    CtrlPanelParam ctrlParam() const override { return settings; }
    void setCtrlParam(const CtrlPanelParam &param) override
    {
        settings = param;
        ++stores;
    }
    void visaUpdate(int item, int type) override { notices.emplace_back(item, type); }
    void updateChannelControls(int mask) override { calls << QStringLiteral("channels %1").arg(mask); }
    void lockActiveWindowData(bool lock) override
    {
        lockDepth += lock ? 1 : -1;
        locks += lock;
    }
    WAVE_DATA waveData() const override
    {
        const_cast<ScriptedRemoteHost *>(this)->copiedUnderLock &= lockDepth > 0;
        return wave;
    }
    QList<_DEV_INFO> deviceList() const override { return devices; }
    QString modelName(int productId) const override { return QStringLiteral("MODEL-%1").arg(productId); }
    int hardwareChannelCount() const override { return channels; }
    int acquisitionStatus() const override { return status; }
    void requestRearm() override { calls << QStringLiteral("rearm"); }
    void wakeUp() override { calls << QStringLiteral("wake"); }
    void forceTrigger() override { calls << QStringLiteral("force"); }
    void closeWindow() override { calls << QStringLiteral("close"); }
};

} // namespace scopeapp::testing
