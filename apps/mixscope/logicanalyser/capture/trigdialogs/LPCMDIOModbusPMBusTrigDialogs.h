#pragma once
// The LPC (TrigType 23) and MDIO (TrigType 12) trigger dialogs, registered for the capture
// engine with MDIO's default-record operation; their channel boxes are the program's channel
// spin boxes.

void RegisterLPCMDIOModbusPMBusTrigDialogs();
