#pragma once
// The DALI trigger dialog (TrigType 31), registered for the capture engine with its
// default-record operation.

void RegisterDALITrigDialogs();
