#pragma once
// The SMBus trigger dialog (TrigType 27), registered for the capture engine with its
// default-record operation; its channel boxes are the program's channel spin boxes.

void RegisterSMBusTrigDialogs();
