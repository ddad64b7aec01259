// The toolbar's device command: the device list runs over the window (connecting or
// disconnecting its device, selecting its protocol and running the protocol settings on it),
// and the toolbar learns the device the window has afterwards.
#include "apps/mixscope/protocol/window/PASubWindow.h"

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/protocol/device/PADeviceDlg.h"
#include "apps/mixscope/protocol/device/PADeviceDlgHost.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "core/seams/ModalDialogs.h"

namespace pawindow_device {

// The window as the device list sees it.
class WindowDeviceHost final : public PADeviceDlgHost
{
public:
    explicit WindowDeviceHost(PASubWindow &window) : m_window(window)
    {
        if (window.DeviceSlot(0) < PASubWindow::kNoDevice)
            m_model = VirtualSubWindow::ModelName(window.GetModelId(0));
    }

    int32_t DeviceSlot() const override
    {
        const int slot = m_window.DeviceSlot(0);
        return slot < PASubWindow::kNoDevice ? slot : kNoSlot;
    }
    void SetDeviceSlot(int32_t slot) override
    {
        m_window.SetDeviceSlot(0, slot == kNoSlot ? PASubWindow::kNoDevice : slot);
    }
    int32_t ModelSelector() const override { return m_window.ModelSelector(); }
    QString DeviceSerial() const override { return m_window.SerialNumber(0); }
    QString DeviceModel() const override { return m_model; }
    void SetDeviceTexts(const QString &serial, const QString &model, uint32_t) override
    {
        m_window.SetSerialNumber(0, serial);
        m_model = model;
    }
    void SetUsbGeneration(int32_t generation) override { m_window.SetUsbGeneration(generation); }
    void ShowDisconnected() override { m_window.ShowDeviceState(false, true, 0); }
    void ResetDeviceDisplay() override { m_window.UpdateToolbarDevice(false); }
    uint32_t ProtocolId() const override { return uint32_t(m_window.ProtocolId()); }
    void SetProtocolId(uint32_t id) override { m_window.SetProtocolId(int(id)); }
    PAProtocolSession *Session() override { return m_window.Session(); }
    void RebuildProtocol() override
    {
        // The dialog created the module: the window takes its tables and the device's protocols.
        m_window.SetTableCount(m_window.Session()->ColumnTableOf(true) ? 2 : 1);
        m_window.SetupDevice();
        m_window.SetModel();
    }
    int PortCount() const override { return m_window.GetPortCount(0); }
    QObject *MainWindow() override { return dynamic_cast<QObject *>(m_window.MainWindow()); }
    QWidget *Widget() override { return &m_window; }

private:
    PASubWindow &m_window;
    QString m_model;
};

} // namespace pawindow_device

void PASubWindow::onConnectDevice()
{
    pawindow_device::WindowDeviceHost host(*this);
    PADeviceDlg dialog(true, host, dynamic_cast<QWidget *>(MainWindow()));
    modalDialogs().execDialog(dialog);
    const bool hasDevice = DeviceSlot(0) < kNoDevice;
    UpdateToolbarDevice(hasDevice);
    if (hasDevice)
        m_pToolBar->on_DeviceTypeChanged(GetPortCount(0) * GetChannelsPerPort(0), GetPortCount(0));
    m_pToolBar->UpdateDeviceInfo(1, true);
}
