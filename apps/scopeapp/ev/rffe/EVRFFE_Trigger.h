// The MIPI RFFE Trigger page: the command type of the frame to trigger on and bit patterns for
// the slave address, the register address bytes and up to eight data bytes, with a fixed data
// offset or any. The fields a command type does not carry are disabled. Error bits: 0 lower
// register address, 1 upper, 2 slave address, 3..10 data 1..8.
#pragma once

#include "apps/scopeapp/ev/EvMipiTriggerPage.h"

#include <memory>

namespace Ui {
class EVRFFE_Trigger;
}

class EVRFFE_Trigger : public EvMipiTriggerPage
{
    Q_OBJECT
public:
    EVRFFE_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVRFFE_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

public slots:
    void on_cbCmdType_currentIndexChanged(int iIndex);
    void on_raAnyOffset_clicked();
    void on_raFixedOffset_clicked();

private:
    void watchTypeWidths();

    std::unique_ptr<Ui::EVRFFE_Trigger> ui;
};
