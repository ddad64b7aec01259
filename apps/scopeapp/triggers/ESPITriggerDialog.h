#pragma once
// The eSPI trigger dialog of the oscilloscope program (trigger id 4102): the shared family in
// the program's layout and older record encoding, with the program's channel spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterESPITriggerDialog();
