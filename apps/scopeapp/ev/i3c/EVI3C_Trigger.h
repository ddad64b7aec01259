// The MIPI I3C Trigger page: the packet trigger on a 7-bit target address pattern or on a
// common command code (CCC).
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <memory>

namespace Ui {
class EVI3C_Trigger;
}
class cEditValueChecker;

class EVI3C_Trigger : public VirtualTriggerSettings_EV
{
    Q_OBJECT
public:
    EVI3C_Trigger(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI3C_Trigger() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    int errorCount() const { return m_iErrorCnt; }

signals:
    void sig_Valid(int iErrorCnt);

public slots:
    void on_raTrigAddress_clicked();
    void on_raCCCCode_clicked();
    void on_EditValueErr(QObject *entry, bool error);

private:
    void fillCommandCodes();

    std::unique_ptr<Ui::EVI3C_Trigger> ui;
    cEditValueChecker *m_checker;
    int m_iErrorCnt = 0;
};
