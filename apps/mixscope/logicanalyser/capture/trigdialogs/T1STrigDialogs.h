#pragma once
// The 10BASE-T1S trigger dialog (TrigType 48), registered for the capture engine; its DATA
// channel picker is the program's channel spin box. Its default record is the dialog's own
// (which writes nothing: the capture engine's zeroed record stands).

void RegisterT1STrigDialogs();
