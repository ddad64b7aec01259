#pragma once
// The analyser page of the operating-mode dialog: repetition, the record-count stop, the device
// memory limit. The PC-memory controls sit outside the page's width and are never offered; the
// dialog stores the PC-memory limit as off.

#include "apps/mixscope/protocol/modes/cPACfgCommon.h"

#include <memory>

namespace Ui {
class cPACfgRT;
}

class cPACfgRT : public cPACfgCommon
{
    Q_OBJECT
public:
    cPACfgRT(uint8_t *block, QWidget *parent = nullptr);
    ~cPACfgRT() override;

    void SetDeviceMemoryText(const char *name) override;

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private slots:
    void on_m_cbDeviceRAM_clicked(bool checked);
    void on_m_cbPCRAM_clicked(bool checked);

private:
    void Load();
    // The usable PC memory at the PC slider's share.
    void on_SliderChange();

    std::unique_ptr<Ui::cPACfgRT> m_pUi;
};
