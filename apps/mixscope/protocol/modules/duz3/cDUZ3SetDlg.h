#pragma once
// The DUZ3 page of the protocol settings dialog: the SVC, SVD and SVT channels, the threshold,
// the sample rate and revision, CRC verification and the selected address at start-up, the
// trigger conditions (voltage type, error types, clock-cycle checks, one DUZ3 packet) and the
// type and scales of the regulators at addresses 1 to 6. It writes the block only in SettingOK.

#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"

#include <cstdint>
#include <functional>
#include <memory>

class MultipleVRTableViewEx;
class cDUZ3Param;
namespace Ui {
class cDUZ3SetDlg;
}

// The clock-cycle checks the page shares with the clock-cycle dialog.
struct ClkCycleCheckSettings
{
    uint8_t InitClkCheck = 0;   // "N SVC_INIT CLK cycles"
    uint8_t AckWaitCheck = 0;   // "ACK wait CLK cycles"
    uint8_t TlmWaitCheck = 0;   // "TLM wait CLK cycles"
    int32_t TimeoutIndex = 0;   // 0 400 ns, 1 500 ns, 2 600 ns
    uint8_t SlaveCount = 0;     // startup slave count, 1 to 63
    uint8_t StoredTiming = 0;   // SvcInitTiming as the page found it
};

// The clock-cycle dialog, installed by the program (the trigger family's dialog); it edits the
// settings in place when accepted. None installed: the button does nothing.
using DUZ3ClkCycleDialog = std::function<void(ClkCycleCheckSettings &settings, QWidget *parent)>;
void SetDUZ3ClkCycleDialog(DUZ3ClkCycleDialog dialog);

class cDUZ3SetDlg : public cCommonSetDlg
{
    Q_OBJECT
public:
    explicit cDUZ3SetDlg(cDUZ3Param *param, QWidget *parent = nullptr);
    ~cDUZ3SetDlg() override;

    Ui::cDUZ3SetDlg *Form() const { return ui.get(); }
    MultipleVRTableViewEx *VRModel() const { return m_pVRModel; }
    ClkCycleCheckSettings &ClockSettings() { return m_clock; }
    const uint8_t *PacketHeader() const { return m_header; }
    const uint8_t *PacketCondition() const { return m_condition; }

public slots:
    void SettingOK() override;
    void SettingDefault() override;
    void on_bnDUZ3packet_clicked();
    void on_ckDUZ3packet_clicked(bool checked);
    void on_BnChkClkCycles_clicked();
    void on_cbRevision_currentIndexChanged(int index);

private:
    struct ColumnMap
    {
        int vrType, iOut, iIn, vIn, pwr, iOutCustom, iInCustom, vInMin, vInMax, pwrMax;   // -1: none
    };
    ColumnMap GetColumnMap() const;
    void LoadVRTable();
    void StoreVRTable();
    void defaultRows();

    std::unique_ptr<Ui::cDUZ3SetDlg> ui;
    MultipleVRTableViewEx *m_pVRModel = nullptr;
    cDUZ3Param *m_pParam;
    ClkCycleCheckSettings m_clock;
    uint8_t m_header[9] = {};
    uint8_t m_condition[128] = {};
};
