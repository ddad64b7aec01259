#pragma once
// The MIPI SPMI trigger dialog of the oscilloscope program (trigger id 4122): the shared family
// in the program's layout, with the program's channel spin boxes, its "Data Frame" box shown.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterSPMITriggerDialog();
