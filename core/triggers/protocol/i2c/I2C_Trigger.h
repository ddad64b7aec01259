#pragma once
// The I2C trigger dialog (TrigType 9): SCL and SDA channels, the simple events (start,
// repeated start, stop, ACK, NACK), the error triggers (timing violation, clock stretching)
// and a clause program of up to eight I2C match conditions. It edits a working copy: OK stores
// it into the caller's record, Cancel leaves that record untouched. BuildFwBlock gives the
// 307-byte firmware block of the stored record.
//
// The oscilloscope program builds it with ClauseDialogLayout::Scope: its buttons carry that
// program's pictures and BuildFwBlock leaves usedChannels alone.

#include "core/triggers/protocol/i2c/I2CFamilyTrigger.h"

#include <memory>

class I2C_ClauseStruct;

namespace Ui {
class I2C_Trigger;
}

class I2C_Trigger : public I2CFamilyTrigger
{
    Q_OBJECT

public:
    static constexpr int kChMapBegin = 14;

    // value is not used by this dialog.
    I2C_Trigger(jx::triggers::LPTRIG record, int value, int channelCount, QWidget *parent = nullptr,
                ClauseDialogLayout layout = ClauseDialogLayout::Analyser);
    ~I2C_Trigger() override;

    // Refreshes the record's timeout count for its sample rate when that changed, then builds
    // the block from the record; usedChannels becomes (SCL, SDA).
    std::unique_ptr<uint8_t[]> BuildFwBlock() override;
    int GetChMapBegin() override { return kChMapBegin; }

    I2C_ClauseStruct *ClauseStruct() const;
    Ui::I2C_Trigger *Form() const { return ui.get(); }

public slots:
    void on_bnTimingViolation_clicked();
    void on_ckClkStretching_clicked(bool checked);
    void on_bnClkStretching_clicked();

protected:
    void ApplyDefaults() override;
    // The "Clock Stretching" box.
    void ExchangeFamilyControls(bool toRecord) override;

private:
    void ClearClockStretchChecks();

    std::unique_ptr<Ui::I2C_Trigger> ui;
};
