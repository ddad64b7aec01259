#pragma once
// The LPC (TrigType 23), MDIO (TrigType 12), Modbus (TrigType 33) and PMBus (TrigType 28)
// trigger dialogs, registered for the capture engine with MDIO's, Modbus's and PMBus's
// default-record operations; their channel boxes are the program's channel spin boxes.

void RegisterLPCMDIOModbusPMBusTrigDialogs();
