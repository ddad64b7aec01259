#pragma once
// The SENT trigger dialog of the oscilloscope program (trigger id 4117): the shared family in
// the program's layout (its second version item reads "2010"), with the program's channel box.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterSENTTriggerDialog();
