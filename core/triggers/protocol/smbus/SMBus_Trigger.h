#pragma once
// The SMBus trigger dialog (TrigType 27; trigger id 4119 in the oscilloscope program) on the I2C
// family's dialog: SMBCLK and SMBDAT channels, the main protocol (SMBus, SBS, SPD with its
// memory type), clock stretching with its settings dialog, the simple events with "Check PEC",
// and a clause program of up to eight SMBus match conditions. It edits a working copy: OK
// stores it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives
// the 307-byte block in the I2C family's layout.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its form at 856 x 633 in
// Arial 10 with that program's button pictures, and BuildFwBlock leaving usedChannels alone.

#include "core/triggers/protocol/smbus/SMBus_FamilyTrigger.h"
#include "core/triggers/clause/dialog/ClauseDialogParts.h"

class SMBus_ClauseStruct;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QToolButton;

class SMBus_Trigger : public SMBus_FamilyTrigger
{
    Q_OBJECT

public:
    // value is not used by this dialog.
    SMBus_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr,
                  ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~SMBus_Trigger() override;

    SMBus_ClauseStruct *ClauseStruct() const;

    QGroupBox *gbSelProtocols = nullptr;
    QComboBox *cbMainProtocols = nullptr;
    QComboBox *cbSubProtocols = nullptr;
    QToolButton *bnClkStretching = nullptr;
    QCheckBox *ckPEC = nullptr;

public slots:
    void on_cbMainProtocols_currentIndexChanged(int index);
    void on_cbSubProtocols_currentIndexChanged(int index);
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

protected:
    void ApplyDefaults() override;
    // "Check PEC", the protocol choices and "Clock Stretching".
    void ExchangeFamilyControls(bool toRecord) override;

private:
    I2CFamilyTriggerForm BuildForm(ClauseDialogLayout layout);
    void UpdatePortControls();

};
