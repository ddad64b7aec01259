#pragma once
// The I2C (TrigType 9) and HID over I2C (TrigType 29) trigger dialogs, registered for the
// capture engine with their default-record operations; their channel pickers are the
// program's channel spin boxes.

void RegisterI2CFamilyTrigDialogs();
