#pragma once
// The setup/hold violation trigger dialog (trigger type 42): one clock channel and its edge, a
// set of data channels (a quick range or ticked one by one) and a setup and a hold window in
// samples. It edits a private copy of the capture's record; the capture takes the record and the
// dialog's own 116-byte block afterwards. The windows are kept in picoseconds, so a record reopened
// at another sample rate shows other sample counts.

#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/setuphold/SetupHoldRecord.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

class SetupHold_Trigger : public VirtualSimpleTrig_UI
{
    Q_OBJECT

public:
    // portNamingFlag is what every caller passes as 0 (plain channel numbers).
    SetupHold_Trigger(const jx::triggers::ClauseTrigRecord *record, int channelCount, uint8_t portNamingFlag = 0,
                      QWidget *parent = nullptr);
    ~SetupHold_Trigger() override;

    int GetFwBlockSize() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool StoreRecord(jx::triggers::ClauseTrigRecord &target) override;

    static jx::triggers::ChannelPickerFactory &PickerFactory();
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    const jx::triggers::ClauseTrigRecord &RecordCopy() const { return *m_pRecord; }

    // The three selectors' change: the clock into the record and, in quick mode, the mask
    // rebuilt from the range. Connected by hand (it has no sender of its own name).
    void on_ChannelSelectChanged(int);

    // The three channel selectors: clock, quick-range start and end.
    QSpinBox *m_pClock = nullptr;
    QSpinBox *m_pStart = nullptr;
    QSpinBox *m_pEnd = nullptr;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_bnManualSetup_clicked();
    void on_spSetupTime_valueChanged(int);
    void on_spHoldTime_valueChanged(int);
    void on_cbClkEdge_currentIndexChanged(int);
    void on_raQuickSetup_clicked();
    void on_raManualSetup_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    void SetDefaults();
    void LoadSettings();
    void ApplyToRecord();
    void UpdateSetupModeWidgets();
    void UpdateChannelText();
    void UpdateTimeLabels();
    void DrawPreview();
    bool Manual() const;
    uint64_t Period() const;
    QString TimeText(int samples) const;

    int m_iChannelCount = 0;

    QComboBox *cbClkEdge = nullptr;
    QLabel *lbSignal = nullptr;
    QRadioButton *raQuickSetup = nullptr;
    QRadioButton *raManualSetup = nullptr;
    QLabel *lbQuickTO = nullptr;
    QToolButton *bnManualSetup = nullptr;
    QSpinBox *spSetupTime = nullptr;
    QSpinBox *spHoldTime = nullptr;
    QLabel *lbSetupTime = nullptr;
    QLabel *lbHoldTime = nullptr;
    QLabel *lbPreview = nullptr;
};
