#pragma once
// The MIPI SPMI trigger dialog (TrigType 30), registered for the capture engine; its channel
// boxes are the program's channel spin boxes. Its default record keeps what the engine writes.

void RegisterSPMITrigDialogs();
