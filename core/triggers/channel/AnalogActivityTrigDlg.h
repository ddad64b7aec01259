#pragma once
// The analog activity trigger (TrigType 43): fires when the voltage on any of the checked
// analog channels changes by more than the given amount.

#include "core/triggers/channel/VirtualSimpleTrig_UI.h"

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class AnalogActivityTrigDlg;
}

class AnalogActivityTrigDlg : public VirtualSimpleTrig_UI
{
    Q_OBJECT
public:
    AnalogActivityTrigDlg(const jx::triggers::ClauseTrigRecord *record, int channelCount, QWidget *parent = nullptr);
    ~AnalogActivityTrigDlg() override;

    int GetFwBlockSize() override { return 0; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool StoreRecord(jx::triggers::ClauseTrigRecord &target) override;

    Ui::AnalogActivityTrigDlg *Form() const { return ui.get(); }
    QCheckBox *ChannelBox(int i) const { return m_boxes[size_t(i)]; }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnDefault_clicked();
    void on_slVoltDiff_valueChanged(int value);
    void on_spVoltDiff_valueChanged(double value);

private:
    std::unique_ptr<Ui::AnalogActivityTrigDlg> ui;
    std::array<QCheckBox *, 16> m_boxes{};
    int m_iChannelCount = 0;
    bool m_fUpdating = false;
};
