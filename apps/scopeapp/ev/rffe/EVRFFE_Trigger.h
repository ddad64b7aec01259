// The MIPI RFFE Trigger page: the command type of the frame to trigger on and bit patterns for
// the slave address, the register address bytes and up to eight data bytes, with a fixed data
// offset or any. The fields a command type does not carry are disabled.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

class cEditValueChecker;

namespace Ui {
class EVRFFE_Trigger;
}

class EVRFFE_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVRFFE_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVRFFE_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // Bit 0 lower register address, 1 upper, 2 slave address, 3..10 data 1..8.
    uint32_t errorBits() const { return m_errorBits; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_DefaultClicked() override;
    void on_cbCmdType_currentIndexChanged(int iIndex);
    void on_raAnyOffset_clicked();
    void on_raFixedOffset_clicked();
    void on_EditValueErr(QObject *edit, bool error);

private:
    void watchTypeWidths();

    std::unique_ptr<Ui::EVRFFE_Trigger> ui;
    std::unique_ptr<cEditValueChecker> m_checker;
    uint32_t m_errorBits = 0;
};
