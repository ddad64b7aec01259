#pragma once
// The monitor page of the operating-mode dialog: waiting for the stop or for the trigger, the
// trigger position, what happens once triggered, and the device memory limit. Repetition is
// kept in the record but not offered (stored as off).

#include "apps/mixscope/protocol/modes/cPACfgCommon.h"

#include <memory>

namespace Ui {
class cPACfgMT;
}

class cPACfgMT : public cPACfgCommon
{
    Q_OBJECT
public:
    static constexpr int kPositionItems = 11;   // 1, 10, 20 ... 100 %

    cPACfgMT(uint8_t *block, QWidget *parent = nullptr);
    ~cPACfgMT() override;

    void SetDeviceMemoryText(const char *name) override;

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private slots:
    void on_m_rbWaitForStop_clicked();
    void on_m_rbWaitForTrigger_clicked();
    void on_m_rbTrig_WaitSecond_toggled(bool checked);
    void on_m_cbDeviceRAM_clicked(bool checked);

private:
    void Load();
    // The "When Triggered" choice and repetition are offered only while waiting for the trigger.
    void EnableTriggeredChoice(bool on);

    std::unique_ptr<Ui::cPACfgMT> m_pUi;
};
