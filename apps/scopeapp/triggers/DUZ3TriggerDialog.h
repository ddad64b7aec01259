#pragma once
// The DUZ3 trigger dialog of the oscilloscope program (trigger id 4124): the shared family in the
// program's layout, with the program's channel spin boxes; it names its three signal channels.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterDUZ3TriggerDialog();
