#pragma once
// The UART trigger dialog (TrigType 15), registered for the capture engine with its
// default-record operation; its channel boxes are the program's channel spin boxes.

void RegisterUARTTrigDialogs();
