#pragma once
// The BiSS-C trigger dialog (TrigType 45), registered for the capture engine with its
// default-record operation; its channel pickers are the program's channel spin boxes.

void RegisterBissCTrigDialogs();
