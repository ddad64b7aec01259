#pragma once
// The SVID trigger dialog (TrigType 24), registered for the capture engine; its channel boxes
// are the program's channel spin boxes. Its default record keeps what the engine writes.

void RegisterSVIDTrigDialogs();
