#pragma once
// The I2S trigger dialog (trigger type 10): a simple trigger on the audio sample words (a data
// match, level edges, mute and clip) or a timing-violation check of the bus clock. It edits a
// private copy of the capture's record and, on OK, encodes its form into it; the capture takes
// the 78-byte block, the three channels (SCK, WS, SD) and the record afterwards.

#include "core/triggers/channel/VirtualSimpleTrig_UI.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/i2s/I2SRecord.h"

#include <QTimer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class I2S_Trigger : public VirtualSimpleTrig_UI
{
    Q_OBJECT

public:
    // value is not used; channelCount bounds the channel boxes.
    I2S_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr);
    ~I2S_Trigger() override;

    int GetFwBlockSize() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool StoreRecord(jx::triggers::ClauseTrigRecord &target) override;

    // The protocol analyser's I2S setting as a trigger: the three channels (SCK, WS, SD) and the
    // marks; the caller has cleared the record and set its rate.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *record, const uint16_t *channels);
    static jx::triggers::ChannelPickerFactory &PickerFactory();
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    const jx::triggers::ClauseTrigRecord &RecordCopy() const { return *m_pRecord; }

    QSpinBox *m_pSCK = nullptr;
    QSpinBox *m_pWS = nullptr;
    QSpinBox *m_pSD = nullptr;

public slots:
    void on_cbMethod_currentIndexChanged(int index);
    void on_raPUValue_clicked();
    void on_raPUVoltage_clicked();
    void on_raPUdB_clicked();
    void on_cbCompare_currentIndexChanged(int index);
    void onResizeTimer();
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_pbDefault_clicked();
    void on_raMaster_clicked();
    void on_raSlave_clicked();
    void on_raCustom_clicked();

private:
    void BuildForm(int channelCount);
    void ApplyDefaults();
    void ReadRecord();
    void WriteRecord();
    void UpdateControls();
    void ShowTimingTexts(const std::array<const char *, jx::triggers::i2s::kTimingCount> &texts);
    QLineEdit *TimingEdit(int entry) const;

    jx::triggers::LPTRIG m_pCallerRecord = nullptr;
    QTimer m_ResizeTimer;

    QComboBox *cbDataBit = nullptr;
    QComboBox *cbMethod = nullptr;
    QComboBox *cbCompare = nullptr;
    QLabel *lbFSVoltage = nullptr;
    QLineEdit *edFSVoltage = nullptr;
    QLabel *lbFSVoltUnit = nullptr;
    QGroupBox *gbDataTrigger = nullptr;
    QRadioButton *raChBoth = nullptr;
    QRadioButton *raChLeft = nullptr;
    QRadioButton *raChRight = nullptr;
    QRadioButton *raPUValue = nullptr;
    QRadioButton *raPUVoltage = nullptr;
    QRadioButton *raPUdB = nullptr;
    QLabel *lbValueTitle = nullptr;
    QLabel *lbPtnEqual = nullptr;
    QLabel *lbPatternA = nullptr;
    QLineEdit *edPatternA = nullptr;
    QLabel *lbPtnAUnit = nullptr;
    QLabel *lbPatternB = nullptr;
    QLineEdit *edPatternB = nullptr;
    QLabel *lbPtnBUnit = nullptr;
    QLabel *lbDuration = nullptr;
    QLineEdit *edDuration = nullptr;
    QGroupBox *gbTimeViolation = nullptr;
    QRadioButton *raMaster = nullptr;
    QRadioButton *raSlave = nullptr;
    QRadioButton *raCustom = nullptr;
    QLineEdit *edPeriodMin = nullptr;
    QLineEdit *edPeriodMax = nullptr;
    QLineEdit *edDutyMin = nullptr;
    QLineEdit *edDutyMax = nullptr;
    QLineEdit *edSetupTime = nullptr;
    QLineEdit *edHoldTime = nullptr;
    QLabel *lbPassCount = nullptr;
    QSpinBox *spPassCount = nullptr;
    QSpinBox *spSCK = nullptr;
    QSpinBox *spWS = nullptr;
    QSpinBox *spSD = nullptr;
};
