#pragma once
// The Mini/Micro LED trigger dialog (trigger id 4111): the DCLK, LE and Data channels, the data
// clock's rate and the GCLK options, and the clause program of up to eight conditions. It edits
// a working copy; OK stores it into the caller's record, Cancel leaves that record untouched.

#include "core/triggers/clause/dialog/VirtualClauseTrig_UI.h"

#include <memory>

class JxSpinBox;
class MINILED_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class MINILED_Trigger : public VirtualClauseTrig_UI
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 440;

    // value is not used by this dialog.
    MINILED_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr);
    ~MINILED_Trigger() override;

    // The four signal channels of the caller's record (DCLK, the unused signal, LE, Data).
    QList<int> GetTrigChannels() override;
    int GetFwBlockSize() override { return kFwBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool keepChannels) override;
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *, const int *, int) override {}
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return -1; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record with these four channels.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int16_t channels[4]);

    MINILED_ClauseStruct *ClauseStruct() const;

    QGroupBox *gbChannel = nullptr;
    QLabel *lbTx = nullptr;
    QLabel *lbTx_2 = nullptr;
    QLabel *lbTx_6 = nullptr;
    QSpinBox *spClk = nullptr;
    QSpinBox *spLe = nullptr;
    QSpinBox *spDat = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QLineEdit *leDClkRate = nullptr;
    QLabel *label_3 = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *lbTx_3 = nullptr;
    QComboBox *cbMulti = nullptr;
    QLabel *lbTx_5 = nullptr;
    QComboBox *cbLatch = nullptr;
    QCheckBox *ckDDR = nullptr;
    QLabel *lbTx_4 = nullptr;
    QSpinBox *sbDelay = nullptr;
    QLabel *label = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QGroupBox *gbClauseTrig = nullptr;
    QPushButton *bnDefault = nullptr;
    QPushButton *bnOK = nullptr;
    QPushButton *bnCancel = nullptr;
    JxSpinBox *pickClk = nullptr;
    JxSpinBox *pickLe = nullptr;
    JxSpinBox *pickDat = nullptr;

public slots:
    void on_bnDefault_clicked();
    void on_bnOK_clicked();
    void on_bnCancel_clicked();
    void on_cbMulti_indexChange(int index);
    void on_ckDDR_toggled(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildForm();
    void RetranslateUi();
    // The DCLK rate the entry holds, in Hz; false for a text that is no number, or a rate of 0,
    // below 1 Hz or beyond what the record keeps.
    bool ReadDclkRate(int32_t &rate) const;
    void MarkDclkRate(bool bad);

    int m_iChannelCount;
    int32_t m_iSampleRate;
};

// Registers the dialog for trigger id 4111 with the protocol trigger registry; the program runs
// it at start-up with the other families' registrations.
bool RegisterMINILEDTriggerDialog();
