#pragma once
// A window as far as the device list sees it, and what the device list's tests put back.

#include "apps/mixscope/protocol/device/PADeviceDlgHost.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"

#include <QEvent>
#include <QObject>

#include <cstring>
#include <vector>

namespace device_test {

// It records what it was told.
class TestWindow : public PADeviceDlgHost, public QObject
{
public:
    int32_t DeviceSlot() const override { return slot; }
    void SetDeviceSlot(int32_t s) override { slot = s; }
    int32_t ModelSelector() const override { return 4; }
    QString DeviceSerial() const override { return serial; }
    QString DeviceModel() const override { return model; }
    void SetDeviceTexts(const QString &s, const QString &m, uint32_t f) override
    {
        serial = s;
        model = m;
        flags = f;
    }
    void SetUsbGeneration(int32_t g) override { usb = g; }
    void ShowDisconnected() override { ++disconnectedShown; }
    void ResetDeviceDisplay() override { ++displayResets; }
    uint32_t ProtocolId() const override { return protocol; }
    void SetProtocolId(uint32_t id) override { protocol = id; }
    PAProtocolSession *Session() override { return &session; }
    void RebuildProtocol() override { ++rebuilds; }
    int PortCount() const override { return 4; }
    QObject *MainWindow() override { return this; }
    QWidget *Widget() override { return nullptr; }
    bool event(QEvent *e) override
    {
        events.push_back(int(e->type()));
        return QObject::event(e);
    }

    int32_t slot = kNoSlot;
    QString serial, model;
    uint32_t flags = 0;
    int32_t usb = -1;
    uint32_t protocol = 2240;
    int disconnectedShown = 0, displayResets = 0, rebuilds = 0;
    std::vector<int> events;
    PAProtocolSession session;
};

// What a test changed of the process: the window's module, the test modules, the settings
// dialog's factory, the binding and its slot table.
inline void PutBack(TestWindow &window)
{
    window.session.Release();
    UnregisterAllTestModules();
    SetPAProtocolDlgFactory(nullptr);
    RuntimeLibraryLoader::unload();
    RuntimeLibraryLoader::setLibraryFolder(QString());
    std::memset(RuntimeLibraryLoader::DeviceSlotTable, 0, sizeof RuntimeLibraryLoader::DeviceSlotTable);
}

} // namespace device_test
