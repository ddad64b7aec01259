#pragma once
// The serial-flash trigger dialog of the oscilloscope program (trigger id 4118): the shared
// family in the program's layout (the older 43-byte conditions and the 484-byte block), with the
// program's channel spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterSFlashTriggerDialog();
