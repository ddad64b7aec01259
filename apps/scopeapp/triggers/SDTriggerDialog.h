#pragma once
// The SD/SDIO/eMMC trigger dialog of the oscilloscope program (trigger ids 4101 "eMMC" and 4116
// "SD / SDIO", one dialog in which SD or eMMC is chosen): the shared family in the program's
// layout, with the program's channel spin boxes and its working folder for the user commands.

// Registers the dialog under both ids with the protocol trigger registry; the program runs it
// at start-up.
bool RegisterSDTriggerDialog();
