// The I2C Trigger page: the packet trigger of the validation capture, an address pattern with
// its read/write bit and acknowledge, and up to four data patterns with their acknowledges,
// compared for equality or inequality at any or at a fixed byte offset.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EVI2C_Trigger;
}
class cEditValueChecker;

class EVI2C_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVI2C_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI2C_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    int errorTotal() const { return m_errorTotal; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_edAddress_textChanged(const QString &text);
    void on_bnAddrEqual_clicked();
    void on_bnDataEqual_clicked();
    void on_raAnyOfs_clicked();
    void on_raFixedOfs_clicked();
    void on_EditValueErr(QObject *entry, bool error);

private:
    void refreshEnabling();
    void refreshIcons();

    std::unique_ptr<Ui::EVI2C_Trigger> ui;
    VirtualEVStruct *m_data;
    cEditValueChecker *m_checker;
    int m_errors[5] = {};
    int m_errorTotal = 0;
    bool m_addrEqual = true;
    bool m_dataEqual = true;
    int m_addressMode = 0;
};
