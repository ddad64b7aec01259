#pragma once
// The serial-flash trigger dialog (TrigType 21; trigger id 4118 in the oscilloscope program):
// the channels of the twelve bus signals, three bus-timing triggers (a CS# glitch narrower than a
// width, a minimum tSHSL and tCLQV) and a clause program over up to eight transaction
// conditions. It edits a working copy: OK stores it into the caller's record, Cancel leaves that
// record as the constructor left it (a record of the older condition layout is converted there).
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its conditions use the
// older 43-byte entries and its block is 484 bytes.

#include "core/triggers/protocol/kit/ProtocolTriggerDialog.h"
#include "core/triggers/protocol/sflash/SFlash_ClauseStruct.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QSpinBox;

class SFlash_Trigger : public jx::triggers::kit::ProtocolTriggerDialog
{
    Q_OBJECT

public:
    // reserved is not used by this dialog.
    SFlash_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                   ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SFlash_Trigger() override;

    // The program's channel spin box for the twelve signals; empty: a plain spin box.
    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);
    // The default trigger of twelve channels: the record ResetRecordChannels makes of them.
    static void MakeDefaultRecordWith(jx::triggers::ClauseTrigRecord *record, const uint16_t *channels);

    QList<int> GetUsedChannels() override;
    int GetFwBlockSize() override;
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    bool ExchangeSettings(bool toRecord) override;
    void ResetRecord(jx::triggers::ClauseTrigRecord *, bool) override {}
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;
    void UpdateTiming() override {}
    bool IsPortMapping() override { return false; }
    QStringList GetMappingNames() override { return {}; }
    int GetChMapBegin() override { return 0; }
    void MakeDefaultRecord(jx::triggers::ClauseTrigRecord *) override {}

    SFlash_ClauseStruct *ClauseStruct() const;
    jx::triggers::sflash::SFlashLayout ConditionLayout() const;

    QSpinBox *spChannel[jx::triggers::sflash::kSignalCount] = {};
    QLabel *lbAuxCh = nullptr;
    QGroupBox *gbSimpleTrig = nullptr;
    QComboBox *cbGlitchTrig = nullptr;
    QLabel *lbGlitchTrigTime = nullptr;
    QSlider *slGlitchTrigTime = nullptr;
    QGroupBox *gbtSHSL = nullptr;
    QSlider *sltSHSL = nullptr;
    QGroupBox *gbtCLQV = nullptr;
    QSlider *sltCLQV = nullptr;

public slots:
    void on_cbGlitchTrig_currentIndexChanged(int index);
    void on_gbtSHSL_clicked();
    void on_sltSHSL_valueChanged(int value);
    void on_sltCLQV_valueChanged(int value);
    void on_slGlitchTrigTime_valueChanged(int value);

protected:
    void ApplyDefaults() override;

private:
    void BuildForm();
    void UpdateTimeLabels();
    uint64_t CallerRate() const;

    int m_iChannelCount;
    double m_dTimeStep = 1.25;     // S, ns
    double m_dTimeOffset = 1.25;   // S, ns
};
