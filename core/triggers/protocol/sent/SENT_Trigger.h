#pragma once
// The SENT trigger dialog (TrigType 44; trigger id 4117 in the oscilloscope program): the data
// channel, the bus options (clock tick, data nibbles, SENT and CRC version, pause pulse, message
// format), the simple start and error triggers and a clause program of up to eight SENT
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves that
// record untouched. BuildFwBlock gives the 288-byte firmware block, with the clock tick brought
// up to date for the sample rate the dialog was opened with.
//
// The oscilloscope program's layout names the second version "2010".

#include "core/triggers/protocol/sent/SENT_ClauseStruct.h"

#include <QSpinBox>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;

class SENT_Trigger : public jx::triggers::timedentry::EntryTriggerDialog<SENT_ClauseStruct>
{
    Q_OBJECT

public:
    static constexpr int kFwBlockSize = 288;

    // reserved is not used.
    SENT_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SENT_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);

    QList<int> GetUsedChannels() override;
    int GetFwBlockSize() override { return kFwBlockSize; }
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    // A cleared record on channels[0] (0 without one), version "2010/2016", AUX off.
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    QSpinBox *ChannelBox() const { return m_pChannel; }

    QGroupBox *gbChannel = nullptr;
    QCheckBox *ckAUX = nullptr;
    QComboBox *cbTick = nullptr;
    QComboBox *cbNumOfNubbles = nullptr;
    QComboBox *cbVerSENT = nullptr;
    QComboBox *cbPause = nullptr;
    QComboBox *cbVerCRC = nullptr;
    QComboBox *cbMsgFormat = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckTrigFastStart = nullptr;
    QCheckBox *ckTrigShortStart = nullptr;
    QCheckBox *ckTrigEnhancedStart = nullptr;
    QCheckBox *ckTrigSyncErr = nullptr;
    QCheckBox *ckTrigPauseErr = nullptr;
    QCheckBox *ckTrigEnhancedCrcErr = nullptr;
    QCheckBox *ckTrigShortCrcErr = nullptr;
    QCheckBox *ckTrigFastCrcErr = nullptr;

public slots:
    void on_cbVerSENT_currentIndexChanged(int index);
    void on_cbMsgFormat_currentIndexChanged(int index);

protected:
    void ApplyDefaults() override;
    QList<QSpinBox *> SignalBoxes() const override { return {m_pChannel}; }
    void StoreOptions(SENT_ClauseStruct &family) override;
    void ShowOptions(SENT_ClauseStruct &family) override;

private:
    void BuildForm();
    QList<QCheckBox *> TriggerBoxes() const;

    QGridLayout *m_pChannelGrid = nullptr;
    QSpinBox *m_pChannel = nullptr;
    int m_iChannelCount;
};
