#pragma once
// The LPC (TrigType 23), MDIO (TrigType 12) and Modbus (TrigType 33) trigger dialogs,
// registered for the capture engine with MDIO's and Modbus's default-record operations; their
// channel boxes are the program's channel spin boxes.

void RegisterLPCMDIOModbusPMBusTrigDialogs();
