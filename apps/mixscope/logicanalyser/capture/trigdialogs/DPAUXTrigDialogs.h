#pragma once
// The DisplayPort AUX trigger dialog (TrigType 34), registered for the capture engine with its
// default-record operation; its channel picker is the program's channel spin box.

void RegisterDPAUXTrigDialogs();
