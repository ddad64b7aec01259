#pragma once
// The eSPI trigger dialog (TrigType 22), registered for the capture engine with its
// default-record operation; its channel boxes are the program's channel spin boxes.

void RegisterESPITrigDialogs();
