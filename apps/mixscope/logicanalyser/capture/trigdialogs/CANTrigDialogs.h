#pragma once
// The CAN / CAN FD trigger dialog (TrigType 8), registered for the capture engine with its
// default-record operation; its channel pickers are the program's channel spin boxes.

void RegisterCANTrigDialogs();
