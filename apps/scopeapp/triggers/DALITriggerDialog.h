#pragma once
// The DALI trigger dialog of the oscilloscope program (trigger id 4099): the shared family in
// the program's layout.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterDALITriggerDialog();
