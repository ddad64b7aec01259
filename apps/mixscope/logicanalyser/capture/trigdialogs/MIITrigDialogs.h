#pragma once
// The MII / RMII / RGMII trigger dialog (TrigType 39), registered for the capture engine with
// its default-record operation; its channel boxes (in the channel settings dialog) are the
// program's channel spin boxes.

void RegisterMIITrigDialogs();
