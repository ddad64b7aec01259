// The device dialog of the I3C Decode page: the type and static address of one device on the bus
// that is not itself an I3C device.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class EVI3C_Device;
}

// The caller's record of one device.
struct I3CDeviceConfig
{
    uint8_t valid = 0;        // 1 = holds a configuration; 0 = the dialog shows its defaults
    uint8_t typeValid = 0;    // set when the dialog is accepted
    uint8_t addressValid = 0; // 1 = staticAddress is to be shown
    int32_t deviceType = 0;   // 0 = an I2C device, the only type offered
    int32_t staticAddress = 0; // the 7-bit static address
};
static_assert(sizeof(I3CDeviceConfig) == 12);

class EVI3C_Device : public QDialog
{
    Q_OBJECT
public:
    EVI3C_Device(I3CDeviceConfig *config, QWidget *parent = nullptr);
    ~EVI3C_Device() override;

    void setDefaults();

public slots:
    void on_btnDefault_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void fillChoices();
    void loadConfig();

    std::unique_ptr<Ui::EVI3C_Device> ui;
    I3CDeviceConfig *m_config;
};

// The grey look several small dialogs of the program share.
QString SharedDialogStyleSheet();
