// The I2C General page: the SCL and SDA channels and probes, the supply voltage, the speed mode
// (with the high-speed capacitance and start pattern), the frame filter and the analysed nodes.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"

#include <cstdint>
#include <memory>

namespace Ui {
class EVI2C_General;
}
class EVI2C_Struct;

class EVI2C_General : public VirtualGeneralSettings_EV
{
    Q_OBJECT
public:
    EVI2C_General(VirtualEVStruct *data, int channelCount, int reserved, QWidget *parent = nullptr);
    ~EVI2C_General() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    // The high-speed start pattern: eight characters of 0, 1 and X, the first one bit 7.
    static void parsePattern(const QString &text, uint8_t &value, uint8_t &mask);
    static QString patternText(uint8_t value, uint8_t mask);

public slots:
    void on_raCustom_clicked();
    void on_raHSMode_clicked();
    void on_raStandardMode_clicked();
    void on_raFastMode_clicked();
    void on_raFastModePlus_clicked();
    void on_raUltraFastMode_clicked();
    void on_cbProbe_SCL_currentIndexChanged(int index);
    void on_cbProbe_SDA_currentIndexChanged(int index);
    void on_cbCB_currentIndexChanged(int index);
    void on_cbSCL_currentIndexChanged(int index);
    void on_cbSDA_currentIndexChanged(int index);
    void on_cbAnalysisMode_currentIndexChanged(int index);
    void on_cbStartSelectMode_currentIndexChanged(int index);

private:
    void plainSpeed();
    void startSelectRule(int index);
    void reportValidity();

    std::unique_ptr<Ui::EVI2C_General> ui;
};
