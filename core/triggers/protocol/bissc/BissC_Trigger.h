#pragma once
// The BiSS-C trigger dialog (TrigType 45; trigger id 4097 in the oscilloscope program): the MA
// and SLO channels, the serial data length and type of data, start and stop of frame, the CRC6
// and CRC4 error triggers, and a clause program of up to eight BiSS-C match conditions. It edits
// a working copy: OK stores it into the caller's record, Cancel leaves that record untouched.
// BuildFwBlock gives the 344-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the channels, BuildFwBlock leaves usedChannels alone and MakeDefaultRecord does nothing.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <QSpinBox>

#include <functional>
#include <memory>

class BissC_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class BissC_Trigger : public jx::triggers::ConditionTriggerDialog<BissC_Trigger, BissC_ClauseStruct, 344>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    BissC_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                  ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~BissC_Trigger() override;

    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool unused) override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target) override;
    // The default record with these two channels (MA, SLO); (0, 1) for null.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const int32_t channels[2]);

    QSpinBox *MaPicker() const { return m_pMaPicker; }
    QSpinBox *SloPicker() const { return m_pSloPicker; }

    QGroupBox *gbChannel = nullptr;
    QLabel *lbMA = nullptr;
    QLabel *lbSLO = nullptr;
    QSpinBox *spMA = nullptr;
    QSpinBox *spSLO = nullptr;
    QGroupBox *gbOption = nullptr;
    QLabel *label = nullptr;
    QLineEdit *leBitLength = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cbType = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStartFrame = nullptr;
    QCheckBox *ckEndFrame = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QCheckBox *ckCRC6Err = nullptr;
    QCheckBox *ckCRC4Err = nullptr;

public slots:
    void on_cbType_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();

    QSpinBox *m_pMaPicker = nullptr;
    QSpinBox *m_pSloPicker = nullptr;
    int m_iChannelCount;
};
