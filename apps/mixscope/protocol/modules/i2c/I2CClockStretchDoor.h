#pragma once
// The door through which the I2C settings page opens the I2C family's clock-stretching settings
// dialog, which lives with the trigger dialogs above this floor. The program installs the editor
// at start-up; without one the page's button leaves the settings as they are.

#include <cstdint>
#include <functional>

class QWidget;

struct I2CClockStretchValues
{
    bool stretchCheck = false;   // clock-stretching check
    bool timeoutCheck = false;   // timeout check
    uint32_t timeoutNs = 0;      // 0 to 67,108,860
    bool violationCheck = false; // position-violation check
};

// Edits the values modally over parent (window title "Clock Stretching Settings", bus kind 0);
// true when the user accepted, and only then are the values changed.
using I2CClockStretchEditor = std::function<bool(I2CClockStretchValues &values, QWidget *parent)>;

void SetI2CClockStretchEditor(I2CClockStretchEditor editor);
const I2CClockStretchEditor &I2CClockStretchEditorInstalled();
