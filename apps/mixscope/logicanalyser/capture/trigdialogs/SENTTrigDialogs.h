#pragma once
// The SENT trigger dialog (TrigType 44), registered for the capture engine; its channel box is
// the program's channel spin box. The protocol analyser makes no SENT default records.

void RegisterSENTTrigDialogs();
