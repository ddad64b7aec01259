#pragma once
// The PROFIBUS trigger dialog of the oscilloscope program (trigger id 4114): the shared family
// in the program's layout, with the program's channel spin box.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterProfibusTriggerDialog();
