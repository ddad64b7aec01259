#pragma once
// The 10BASE-T1S trigger dialog (TrigType 48; trigger id 4130 in the oscilloscope program): the
// DATA channel, the line event and error triggers, the preamble count and the two reference
// positions, and a clause program of up to eight Ethernet frame conditions. It edits a working
// copy: OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock
// gives the 564-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the DATA channel, BuildFwBlock leaves usedChannels alone, ResetRecordChannels does
// nothing and the positions convert with the plain sample period both ways.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <QSpinBox>

#include <memory>
#include <utility>
#include <vector>

class XBaseT1S_ClauseStruct;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QFrame;

class XBaseT1S_Trigger : public jx::triggers::ConditionTriggerDialog<XBaseT1S_Trigger, XBaseT1S_ClauseStruct, 564>
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    XBaseT1S_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                     ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~XBaseT1S_Trigger() override;

    bool ExchangeSettings(bool toRecord) override;
    // port: 1 the 10BASE-T1S port, 0 the LA port. The positions are the dialog's current ones.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool port) override;
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    bool IsPortMapping() override;
    int GetChMapBegin() override { return 15; }
    // A record made without the dialog holds only what the caller writes.
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    QSpinBox *DataPicker() const { return m_pDataPicker; }

    QGroupBox *gbChannel = nullptr;
    QRadioButton *raAuxPort = nullptr;
    QRadioButton *raLAPort = nullptr;
    QFrame *line = nullptr;
    QLabel *lbData = nullptr;
    QSpinBox *spData = nullptr;
    QGroupBox *groupBox = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QSpinBox *spPreambleUpper = nullptr;
    QSpinBox *spPreambleLower = nullptr;
    QGroupBox *gbReference = nullptr;
    QSpinBox *sp1stPos = nullptr;
    QSpinBox *sp2ndPos = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckStart = nullptr;
    QCheckBox *ckEnd = nullptr;
    QCheckBox *ckCommit = nullptr;
    QCheckBox *ckSSD = nullptr;
    QCheckBox *ckBeacon = nullptr;
    QCheckBox *ckESDHB = nullptr;
    QCheckBox *ckESDBRS = nullptr;
    QCheckBox *ckESDJAB = nullptr;
    QCheckBox *ckESDOK = nullptr;
    QCheckBox *ckESDERR = nullptr;
    QCheckBox *ckPreambleError = nullptr;
    QCheckBox *ckSymbolError = nullptr;
    QCheckBox *ckFrameError = nullptr;
    QCheckBox *ckCRCError = nullptr;

public slots:
    void on_raAuxPort_clicked(bool checked);
    void on_raLAPort_clicked(bool checked);
    void on_spPreambleUpper_valueChanged(int value);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void UpdatePortState();
    // The check boxes with the structure's flag each one sets.
    std::vector<std::pair<QCheckBox *, bool *>> FlagBoxes() const;

    QSpinBox *m_pDataPicker = nullptr;
    int m_iChannelCount;
};
