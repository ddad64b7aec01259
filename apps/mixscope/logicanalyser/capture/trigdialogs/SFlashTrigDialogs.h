#pragma once
// The serial-flash trigger dialog (TrigType 21), registered for the capture engine; its channel
// boxes are the program's channel spin boxes. Its default record takes the protocol analyser's
// twelve channels.

void RegisterSFlashTrigDialogs();
