#pragma once
// Installs the SVID trigger family's one-packet dialog as the settings page's packet dialog.

void InstallSVIDPacketDialog();
