#pragma once
// The SVI2 trigger dialog of the oscilloscope program (trigger id 4123): the shared family in the
// program's layout, with the program's channel spin boxes; it names its four signal channels.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterSVI2TriggerDialog();
