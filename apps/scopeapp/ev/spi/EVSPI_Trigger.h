// The SPI Trigger page: the data line the packet trigger watches, an optional fixed byte offset
// and up to eight data words with don't-care bits, validated as they are typed.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EVSPI_Trigger;
}
class cEditValueChecker;

class EVSPI_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    explicit EVSPI_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVSPI_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_cbTrigType_currentIndexChanged(int iIndex);
    void on_ckOffset_clicked();
    void on_EditValueErr(QObject *edit, bool error);

private:
    std::unique_ptr<Ui::EVSPI_Trigger> ui;
    std::unique_ptr<cEditValueChecker> m_checker;
    uint32_t m_errorMask = 0; // bit i: data entry i + 1 is invalid
};
