#pragma once
// The DUZ3 trigger dialog (TrigType 36), registered for the capture engine; its channel boxes
// are the program's channel spin boxes. Its default record keeps what the engine writes.

void RegisterDUZ3TrigDialogs();
