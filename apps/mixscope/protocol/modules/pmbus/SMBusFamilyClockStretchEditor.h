#pragma once
// Installs the PMBus/SMBus pages' clock-stretching editor: the trigger families' dialog over a
// zeroed clause structure of the bus kind.

void InstallSMBusFamilyClockStretchEditor();
