#pragma once
// The I2S trigger dialog of the oscilloscope program (trigger id 4105): the shared simple-trigger
// dialog, which the settings record's opener runs with its own steps, with the program's channel
// spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterI2STriggerDialog();
