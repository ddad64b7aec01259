#pragma once
// Installs the SMBus and PMBus pages' clock-stretching editor: the trigger families' dialog
// over a zeroed clause structure of the bus kind.

void InstallSMBusFamilyClockStretchEditor();
