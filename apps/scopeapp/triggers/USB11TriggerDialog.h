#pragma once
// The USB 1.1 trigger dialog of the oscilloscope program (trigger id 4128): the shared family in
// the program's layout, with the program's channel spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterUSB11TriggerDialog();
