#pragma once
// The DUZ3 settings page's dialogs from the trigger family: the one-packet dialog behind the
// packet-dialog registry (the page's 9-byte condition and its 128-byte editor record go in;
// after an accepted run both come out) and the clock-cycle dialog.

// Installs both; the program does it at start-up.
void InstallDUZ3PacketDialog();
