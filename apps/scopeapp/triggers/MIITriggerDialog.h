#pragma once
// The MII / RMII trigger dialog of the oscilloscope program (trigger id 4110): the shared family
// in the program's older form and record encoding, with the program's channel spin boxes.

// Registers the dialog with the protocol trigger registry; the program runs it at start-up.
bool RegisterMIITriggerDialog();
