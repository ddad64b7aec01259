#pragma once
// The PROFIBUS trigger dialog (TrigType 13), registered for the capture engine with its
// default-record operation; its channel box is the program's channel spin box.

void RegisterProfibusTrigDialogs();
