#pragma once
// The analog edge trigger (TrigType 41): one analog channel, rising or falling, at a level in
// volts chosen on a slider or a spin box.

#include "core/triggers/channel/VirtualSimpleTrig_UI.h"

#include <memory>

namespace Ui {
class AnalogTrigDlg;
}

class AnalogTrigDlg : public VirtualSimpleTrig_UI
{
    Q_OBJECT
public:
    // oneBased: the channels are shown numbered from 1 ("DSO CH1").
    AnalogTrigDlg(const jx::triggers::ClauseTrigRecord *record, int channelCount, bool oneBased,
                  QWidget *parent = nullptr);
    ~AnalogTrigDlg() override;

    int GetFwBlockSize() override { return 0; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool StoreRecord(jx::triggers::ClauseTrigRecord &target) override;

    Ui::AnalogTrigDlg *Form() const { return ui.get(); }

public slots:
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_VoltageSliderChanged(int iValue);
    void on_VoltageSpinBoxChanged(double dbValue);

private:
    std::unique_ptr<Ui::AnalogTrigDlg> ui;
    bool m_fUpdating = false;
    bool m_fOneBased = false;
};

class QDoubleSpinBox;
class QSlider;

// The level's slider (millivolts) and spin box (volts) follow each other; updating breaks the
// echo and is set while a dialog loads its values.
void EchoSliderToSpinBox(int mv, QDoubleSpinBox *spin, bool &updating);
void EchoSpinBoxToSlider(double volts, QSlider *slider, bool &updating);
