#pragma once
// The DUZ3 trigger dialog (TrigType 36; trigger id 4124 in the oscilloscope program): the SVC,
// SVD and SVT channels, CRC checking and the voltage type, the start/end triggers of SVD or SVT
// packets, the packet and CRC error triggers, the clock-cycle checks and a clause program of up
// to eight packet conditions. It edits a working copy: OK stores it into the caller's record,
// Cancel leaves that record untouched. BuildFwBlock gives the 216-byte firmware block of the
// stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the three channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/duz3/cChkClkCyclesDlg.h"
#include "core/triggers/protocol/svid/VRBusFamily.h"

class DUZ3_ClauseStruct;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class DUZ3_Trigger : public jx::triggers::vrbus::VRTriggerDialog<216>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    DUZ3_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~DUZ3_Trigger() override;

    // The program's channel spin box for the three lines; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    bool ExchangeSettings(bool toRecord) override;
    // channels[0 ... 2] as SVC, SVD and SVT, no clause program. A fourth channel would land on
    // the flags and is not written.
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;

    DUZ3_ClauseStruct *ClauseStruct() const;
    const ChkClkCyclesSetting &ClockChecks() const { return m_clockChecks; }

    QSpinBox *spSVC = nullptr;
    QSpinBox *spSVD = nullptr;
    QSpinBox *spSVT = nullptr;
    QCheckBox *ckEnableCRC = nullptr;
    QRadioButton *raVoltType1 = nullptr;
    QRadioButton *raVoltType2 = nullptr;
    QCheckBox *ckSVDStart = nullptr;
    QCheckBox *ckSVDEnd = nullptr;
    QCheckBox *ckSVTStart = nullptr;
    QCheckBox *ckSVTEnd = nullptr;
    QCheckBox *ckTrigSVDErr = nullptr;
    QCheckBox *ckTrigSVDErrCRC = nullptr;
    QCheckBox *ckTrigSVTErr = nullptr;
    QCheckBox *ckTrigSVTErrCRC = nullptr;
    QPushButton *BnClkCycleChk = nullptr;

public slots:
    void on_ckEnableCRC_clicked(bool checked);
    void on_raVoltType1_clicked(bool checked);
    void on_raVoltType2_clicked(bool checked);
    void on_BnClkCycleChk_clicked();
    void on_ckSVDStart_clicked(bool checked);
    void on_ckSVDEnd_clicked(bool checked);
    void on_ckSVTStart_clicked(bool checked);
    void on_ckSVTEnd_clicked(bool checked);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void SetVoltType1(bool type1);

    ChkClkCyclesSetting m_clockChecks;
    int m_iChannelCount;
};
