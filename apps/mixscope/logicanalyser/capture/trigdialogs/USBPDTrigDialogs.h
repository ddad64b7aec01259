#pragma once
// The USB Power Delivery trigger dialog (TrigType 25), registered for the capture engine with its
// default-record operation; its channel box is the program's channel spin box.

void RegisterUSBPDTrigDialogs();
