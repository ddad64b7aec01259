#pragma once
// The PMBus trigger dialog (TrigType 28; trigger id 4113 in the oscilloscope program) on the I2C
// family's dialog: PMBCLK and PMBDAT channels, clock stretching with its settings dialog, the
// simple events, "Check PEC" with the group-command choice, and a clause program of up to eight
// PMBus match conditions. It edits a working copy: OK stores it into the caller's record, Cancel
// leaves that record untouched. BuildFwBlock gives the 307-byte block in the I2C family's layout.
//
// An entry that does not read as its pattern turns red and keeps OK disabled until it does.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its buttons carry that
// program's pictures and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/clause/dialog/ClauseDialogParts.h"
#include "core/triggers/protocol/smbus/SMBus_FamilyTrigger.h"

class PMBus_ClauseStruct;
class QPushButton;

class PMBus_Trigger : public SMBus_FamilyTrigger
{
    Q_OBJECT

public:
    // value is not used by this dialog.
    PMBus_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr,
                  ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~PMBus_Trigger() override;

    PMBus_ClauseStruct *ClauseStruct() const;
    // The "Default" button: LA port, PMBCLK 0, PMBDAT 1, no simple event, no PEC, no group
    // command and the clause program cleared; the clock-stretching settings stay.
    void ApplyDefaults() override;

    QPushButton *bnClkStretching = nullptr;
    QGroupBox *gbPEC = nullptr;
    QRadioButton *rdGroupCmd = nullptr;
    QRadioButton *rdNoneGroupCmd = nullptr;

public slots:
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

protected:
    // "Check PEC", the group-command choice and "Clock Stretching".
    void ExchangeFamilyControls(bool toRecord) override;

private:
    I2CFamilyTriggerForm BuildForm(ClauseDialogLayout layout);

};
