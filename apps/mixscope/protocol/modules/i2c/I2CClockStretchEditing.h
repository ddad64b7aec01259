#pragma once
// How the I2C family's pages edit their clock-stretching checks (I2C, and SMBus and PMBus): the
// trigger families' dialog of the bus kind over a zeroed clause structure of the bus, so that a
// page and its trigger dialog edit the same way.

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "common/triggers/I2CFamilyRecord.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"

#include <cstring>
#include <memory>

// Edits the values modally over parent (window title "Clock Stretching Settings") through the
// bus's Structure; true when the user accepted, and only then are the values changed.
template <typename Structure>
bool EditI2CFamilyClockStretch(I2CClockStretchValues &values, int busKind, QWidget *parent)
{
    auto record = std::make_unique<jx::triggers::ClauseTrigRecord>();
    std::memset(record.get(), 0, sizeof *record);
    Structure structure(record.get(), false);
    jx::triggers::ClockStretchSettings &s = structure.ClockStretch();
    s.clockStretchCheck = values.stretchCheck;
    s.timeoutCheck = values.timeoutCheck;
    s.timeoutNs = values.timeoutNs;
    s.violationCheck = values.violationCheck;
    cSetClkStretchingDlg dialog(&structure, busKind, parent);
    dialog.setWindowTitle(QObject::tr("Clock Stretching Settings"));
    if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    values.stretchCheck = s.clockStretchCheck;
    values.timeoutCheck = s.timeoutCheck;
    values.timeoutNs = s.timeoutNs;
    values.violationCheck = s.violationCheck;
    return true;
}
