#pragma once
// Installs the SPMI trigger family's one-packet dialog as the settings page's packet dialog.

void InstallSPMIPacketDialog();
