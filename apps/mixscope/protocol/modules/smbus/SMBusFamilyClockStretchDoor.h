#pragma once
// The door through which the PMBus and SMBus settings pages open the clock-stretching settings
// dialog of their trigger families, which lives with the trigger dialogs above this floor. The
// program installs the editor at start-up; without one the pages' buttons leave the settings
// as they are.

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"

#include <functional>

class QWidget;

// The bus kinds of the dialog.
namespace SMBusFamilyBus {
constexpr int kSMBus = 1;
constexpr int kPMBus = 2;
} // namespace SMBusFamilyBus

// Edits the values modally over parent for the bus kind; true when the user accepted, and only
// then are the values changed.
using SMBusFamilyClockStretchEditor = std::function<bool(I2CClockStretchValues &values, int busKind, QWidget *parent)>;

void SetSMBusFamilyClockStretchEditor(SMBusFamilyClockStretchEditor editor);
const SMBusFamilyClockStretchEditor &SMBusFamilyClockStretchEditorInstalled();
