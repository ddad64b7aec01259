// The SPI Decode page: chip-select level, the data lines' clock edges, the frame guard time of
// the types without chip select, bit order, word size and data-valid delay.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVSPI_Decode;
}

class EVSPI_Decode : public VirtualDecodeSettings_EV
{
    Q_OBJECT
public:
    explicit EVSPI_Decode(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVSPI_Decode() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_btnFrameGuardTime_clicked();
    void on_FrameGuardTimeUpdated(int iCustData, const QString &strValue);

private:
    std::unique_ptr<Ui::EVSPI_Decode> ui;
};
