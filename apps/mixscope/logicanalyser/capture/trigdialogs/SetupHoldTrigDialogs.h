#pragma once
// The setup/hold violation trigger dialog (TrigType 42), registered for the capture engine; its
// channel boxes are the program's channel spin boxes. The protocol analyser hands it no default
// record: a record that has not been through its OK opens with the dialog's defaults.

void RegisterSetupHoldTrigDialogs();
