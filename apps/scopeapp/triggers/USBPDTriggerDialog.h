#pragma once
// The USB Power Delivery trigger dialog of the oscilloscope program (trigger id 4127): the shared
// family in the program's layout, with the program's channel spin box.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterUSBPDTriggerDialog();
