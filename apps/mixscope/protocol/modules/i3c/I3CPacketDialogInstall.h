#pragma once
// The I3C settings page's packet dialog: the trigger family's single-condition dialog over the
// page's stored 18-byte condition, so that the page and the trigger dialog edit the same way.

// Installs it on the packet-dialog registry (the program does it at start-up).
void InstallI3CPacketDialog();
