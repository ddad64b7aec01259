#pragma once
// Puts the 10BASE-T1S trigger family's one-frame dialog on the packet-dialog registry, where the
// module's settings page finds it.

void InstallXBaseT1SPacketDialog();
