#pragma once
// The USB 1.1 trigger dialog (TrigType 16), registered for the capture engine with its
// default-record operation; its channel boxes are the program's channel spin boxes.

void RegisterUSB11TrigDialogs();
