#pragma once
// The PMBus trigger dialog of the oscilloscope program (trigger id 4113): the shared family in
// the program's layout, with the program's channel spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterPMBusTriggerDialog();
