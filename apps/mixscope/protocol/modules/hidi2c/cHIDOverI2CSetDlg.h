#pragma once
// The HID over I2C page of the protocol settings dialog: channels, threshold and address mode.

#include "apps/mixscope/protocol/modules/common/cI2CFamilySetDlg.h"

#include <memory>

class cHIDOverI2CParam;
namespace Ui {
class cHIDOverI2CSetDlg;
}

class cHIDOverI2CSetDlg : public cI2CFamilySetDlg
{
    Q_OBJECT
public:
    explicit cHIDOverI2CSetDlg(cHIDOverI2CParam *param, QWidget *parent = nullptr);
    ~cHIDOverI2CSetDlg() override;

    Ui::cHIDOverI2CSetDlg *Form() const { return ui.get(); }

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cHIDOverI2CSetDlg> ui;
    cHIDOverI2CParam *m_pParam;
};
