#pragma once
// The SD/SDIO/eMMC trigger dialog (TrigType 17), registered for the capture engine; its channel
// boxes are the program's channel spin boxes. No SD record is made without the dialog.

void RegisterSDTrigDialogs();
