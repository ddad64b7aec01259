// The MIPI I3C Decode page: the I2C legacy devices on the bus (at most eight), each with its
// static address, for the decoder of the validation capture.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVI3C_Decode;
}
class QStandardItemModel;

class EVI3C_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    static constexpr int kMaxListed = 8;

    EVI3C_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI3C_Decode() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    QStandardItemModel *deviceModel() const { return m_pDeviceModel; }
    int deviceCount() const { return m_iDeviceCount; }

public slots:
    void on_btnAddDevice_clicked();
    void on_btnDeleteDevice_clicked();

private:
    void appendRow(const QString &type, const QString &address);

    std::unique_ptr<Ui::EVI3C_Decode> ui;
    QStandardItemModel *m_pDeviceModel;
    int m_iDeviceCount = 0;
};
