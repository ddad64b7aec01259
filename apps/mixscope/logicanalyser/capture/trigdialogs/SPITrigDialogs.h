#pragma once
// The SPI trigger dialog (TrigType 14), registered for the capture engine with its
// default-record operation; its channel boxes are the program's channel spin boxes.

void RegisterSPITrigDialogs();
