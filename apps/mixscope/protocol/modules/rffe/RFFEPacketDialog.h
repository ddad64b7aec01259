#pragma once
// The RFFE settings page's packet condition: the RFFE trigger family's one-packet dialog behind
// the packet-dialog registry. The page's stored 26-byte condition and its 128-byte option
// block go in; after an accepted run the condition and the option block (byte 17 the command
// name index) come out.

// Installs the RFFE entry of the packet-dialog registry; the program does it at start-up.
void InstallRFFEPacketDialog();
