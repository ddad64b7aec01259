#pragma once
// The I2C and HID over I2C trigger dialogs of the oscilloscope program (trigger ids 4104 and
// 4103): the shared family in the program's layout, with the program's channel spin boxes.

// Register the dialogs with the protocol trigger registry; the program runs them at start-up.
bool RegisterI2CTriggerDialog();
bool RegisterHIDoverI2CTriggerDialog();
