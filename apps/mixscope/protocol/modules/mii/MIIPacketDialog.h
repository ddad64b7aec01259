#pragma once
// The MII settings page's custom trigger packet: the trigger family's single-packet dialog
// behind the packet-dialog registry. The page's stored 48-byte condition and its 128-byte
// context go in; after an accepted run the condition the user made comes out.

// Installs the MII entry of the packet-dialog registry; the program does it at start-up.
void RegisterMiiPacketDialog();
