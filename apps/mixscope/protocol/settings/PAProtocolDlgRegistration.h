#pragma once
// Lets the device list run the protocol settings dialog for the window whose device it has just
// connected: the window (the device host itself, or the widget it names) is the dialog's host.
// Windows that are no protocol-settings host get no dialog.
void RegisterPAProtocolDlg();
