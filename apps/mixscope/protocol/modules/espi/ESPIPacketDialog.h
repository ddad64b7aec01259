#pragma once
// Installs the eSPI trigger family's one-packet dialog on the packet-dialog registry, for the
// settings page's packet trigger.
void InstallESPIPacketDialog();
