#pragma once
// What the device dialog needs of the analyser window that opens it: the window's device slot
// and device texts, its protocol and session, its port count, and the rebuilds the window makes
// when its device or protocol changes. Analyser windows implement it; tests give their own.

#include <QString>

#include <cstdint>
#include <functional>

class PAProtocolSession;
class QDialog;
class QObject;
class QWidget;

class PADeviceDlgHost
{
public:
    static constexpr int32_t kNoSlot = 32;

    virtual ~PADeviceDlgHost() = default;

    virtual int32_t DeviceSlot() const = 0; // 0-31, kNoSlot without a device
    virtual void SetDeviceSlot(int32_t slot) = 0;
    virtual int32_t ModelSelector() const = 0; // the model family the run time is asked with
    // The serial text ("Demo Mode" for a demo model) and model name of the window's device.
    virtual QString DeviceSerial() const = 0;
    virtual QString DeviceModel() const = 0;
    virtual void SetDeviceTexts(const QString &serial, const QString &model, uint32_t modelFlags) = 0;
    virtual void SetUsbGeneration(int32_t generation) = 0;
    // The status line says disconnected; the device panels forget the device.
    virtual void ShowDisconnected() = 0;
    virtual void ResetDeviceDisplay() = 0;

    virtual uint32_t ProtocolId() const = 0;
    virtual void SetProtocolId(uint32_t id) = 0;
    virtual PAProtocolSession *Session() = 0;
    // The protocol settings archive and the views, after the protocol module was created.
    virtual void RebuildProtocol() = 0;
    virtual int PortCount() const = 0;

    // Receives the posted "device and protocol chosen" event.
    virtual QObject *MainWindow() = 0;
    virtual QWidget *Widget() = 0;
};

// The protocol settings dialog is made by the protocol modules' side, which registers its
// factory at start-up; the device dialog runs what the factory makes (null: no dialog).
using PAProtocolDlgFactory = std::function<QDialog *(PADeviceDlgHost &host, QWidget *parent)>;
void SetPAProtocolDlgFactory(PAProtocolDlgFactory factory);
QDialog *CreatePAProtocolDlg(PADeviceDlgHost &host, QWidget *parent);
