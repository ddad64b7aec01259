#pragma once
// The SVID trigger dialog (TrigType 24; trigger id 4125 in the oscilloscope program): the SCLK,
// SDATA, Alert and AUX channels (Alert and AUX each switched on or off), the parity-error
// trigger and a clause program of up to eight packet conditions. It edits a working copy: OK
// stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 216-byte firmware block of the stored record.
//
// OK with the Ctrl key held stores a fixed two-state program instead of the clause tabs'; the
// Ctrl state is kept program-wide until the next OK of an SVID dialog, so a later store from
// another caller writes the same program.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: there GetUsedChannels
// names the four channels and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/svid/VRBusFamily.h"

class SVID_ClauseStruct;
class QCheckBox;
class QLabel;
class QSpinBox;

class SVID_Trigger : public jx::triggers::vrbus::VRTriggerDialog<216>
{
    Q_OBJECT

public:
    SVID_Trigger(jx::triggers::LPTRIG record, int reserved, int channelCount, QWidget *parent = nullptr,
                 ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SVID_Trigger() override;

    static void SetChannelPickerFactory(jx::triggers::ChannelPickerFactory factory);
    // The Ctrl state of the last OK of an SVID dialog.
    static bool CtrlHeldAtLastOk();
    // The fixed program OK with Ctrl held stores into the caller's record.
    static void WriteCtrlProgram(jx::triggers::ClauseTrigRecord &target);

    bool ExchangeSettings(bool toRecord) override;
    // Alert in use, a one-state program, the value slots cleared to "none", channels[0 ... 3].
    void ResetRecordChannels(jx::triggers::ClauseTrigRecord *target, const int *channels, int count) override;

    SVID_ClauseStruct *ClauseStruct() const;

    QSpinBox *spSCLK = nullptr;
    QSpinBox *spSDATA = nullptr;
    QSpinBox *spAlert = nullptr;
    QSpinBox *spAUX = nullptr;
    QCheckBox *ckAlert = nullptr;
    QCheckBox *ckAUX = nullptr;
    QCheckBox *ckParity = nullptr;

public slots:
    void on_ckAlert_clicked();
    void on_ckAUX_clicked(bool checked);

protected:
    void ApplyDefaults() override;
    bool AcceptSettings() override;

private:
    void BuildForm();

    int m_iChannelCount;
};
