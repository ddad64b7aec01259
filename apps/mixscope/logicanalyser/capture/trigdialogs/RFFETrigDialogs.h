#pragma once
// The MIPI RFFE trigger dialog (TrigType 35), registered for the capture engine; its channel
// boxes are the program's channel spin boxes. Its default record keeps what the engine writes.

void RegisterRFFETrigDialogs();
