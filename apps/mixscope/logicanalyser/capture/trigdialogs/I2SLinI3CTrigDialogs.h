#pragma once
// The I2S, LIN and MIPI I3C trigger dialogs, registered for the capture engine with their
// default-record operations; their channel boxes are the program's channel spin boxes.

void RegisterI2SLinI3CTrigDialogs();
