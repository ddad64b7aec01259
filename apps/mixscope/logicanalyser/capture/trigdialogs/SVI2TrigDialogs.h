#pragma once
// The SVI2 trigger dialog (TrigType 26), registered for the capture engine; its channel boxes
// are the program's channel spin boxes. Its default record keeps what the engine writes.

void RegisterSVI2TrigDialogs();
