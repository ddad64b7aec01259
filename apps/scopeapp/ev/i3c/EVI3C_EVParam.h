// The MIPI I3C Validation page: three frequency rows, 52 timing rows in three groups (towards
// I2C legacy devices, open drain, push-pull) and two voltage rows, written into the I3C limit
// block. The default limits follow the speed mode, the working voltage and the presence of
// legacy devices (with their speed) chosen on the General page.
#pragma once

#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "common/tables/ev/EvParamSpec.h"

#include <QStringList>

#include <cstdint>
#include <memory>

namespace Ui {
class EVI3C_EVParam;
}

class EVI3C_EVParam : public VirtualEVSettings_EV
{
    Q_OBJECT
public:
    enum Group { kGroupFreq, kGroupLegacy, kGroupOpenDrain, kGroupPushPull, kGroupVolt };

    EVI3C_EVParam(VirtualEVStruct *data, QWidget *parent = nullptr);
    ~EVI3C_EVParam() override;

    void StoreToStruct(VirtualEVStruct *data) override;
    void LoadFromStruct(VirtualEVStruct *data) override;
    void SetDefaults() override;

    void updateSpecTables(int mode, int64_t workingVoltage, bool mixedBus, bool fastModePlus);
    QList<EV_PARAM_SPEC> groupRows(int group, int mode) const;
    // The first timing row of a timing group.
    static int firstTimingRow(int group);
    bool overwriteBarShown() const;

public slots:
    void on_DefaultClicked() override;
    void on_btnOverwrite_clicked();
    void on_btnCancel_clicked();
    void on_ckCustomEnable_clicked(bool checked);
    void on_btnFreq_clicked();
    void on_btnTime_LegacyI2C_clicked();
    void on_btnTime_OD_clicked();
    void on_btnTime_PP_clicked();
    void on_btnVolt_clicked();
    void on_bnSelectAllFreq_clicked();
    void on_bnDeselectAllFreq_clicked();
    void on_bnSelectAllTime_LegacyI2C_clicked();
    void on_bnDeselectAllTime_LegacyI2C_clicked();
    void on_bnSelectAllTime_OD_clicked();
    void on_bnDeselectAllTime_OD_clicked();
    void on_bnSelectAllTime_PP_clicked();
    void on_bnDeselectAllTime_PP_clicked();
    void on_bnSelectAllVolt_clicked();
    void on_bnDeselectAllVolt_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showOverwriteBar(bool shown);
    void setDefaultLists();
    void update();

    std::unique_ptr<Ui::EVI3C_EVParam> ui;
    QStringList m_labels;
    EVSpecWorkingTable m_freq;
    EVSpecWorkingTable m_time;
    EVSpecWorkingTable m_volt;
    VirtualEVStruct *m_data = nullptr;
    uint8_t m_speedMode = 0;
    int64_t m_workingVoltage = 1800000;
    bool m_mixedBus = false;
    bool m_fastModePlus = false;
};
