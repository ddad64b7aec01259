#pragma once
// The MDIO trigger dialog (TrigType 12; trigger id 4109 in the oscilloscope program): the MDC
// and MDIO channels, the MDC edge MDIO is latched on, the preamble length, three simple
// triggers and a clause program of up to eight MDIO frame conditions. It edits a working copy:
// OK stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 212-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names MDC and MDIO and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <QSpinBox>

class MDIO_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;

class MDIO_Trigger : public jx::triggers::ConditionTriggerDialog<MDIO_Trigger, MDIO_ClauseStruct, 212>
{
    Q_OBJECT

public:
    // reserved is not used.
    MDIO_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);

    QList<int> GetUsedChannels() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    // Cleared with the mark, start of frame, MDC 0 and MDIO 1.
    void ResetRecord(jx::triggers::ClauseTrigRecord *target, bool keepChannels) override;
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}
    // The protocol analyser's default: start of frame on MDC channels[0] and MDIO channels[1],
    // set up for 200 MHz.
    static void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *target, const uint16_t channels[2]);

    QSpinBox *MdcBox() const { return m_pMdc; }
    QSpinBox *MdioBox() const { return m_pMdio; }

    QGroupBox *groupBox_3 = nullptr;
    QSpinBox *spMDC = nullptr;
    QSpinBox *spMDIO = nullptr;
    QComboBox *cbClockEdge = nullptr;
    QSpinBox *spIdleBit = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QCheckBox *ckFrameStart = nullptr;
    QCheckBox *ckFrameStop = nullptr;
    QCheckBox *ckTAErr = nullptr;

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();

    QHBoxLayout *m_pMdcRow = nullptr;
    QHBoxLayout *m_pMdioRow = nullptr;
    QSpinBox *m_pMdc = nullptr;
    QSpinBox *m_pMdio = nullptr;
    int m_iChannelCount;
};
