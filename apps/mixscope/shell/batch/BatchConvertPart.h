#pragma once
// The logic-analyser window's batch conversion: the dialog, run modally with the window as its
// parent; installed in the window's conversion registry at start-up.

class LaSubWindow;

void RunBatchConvert(LaSubWindow &window);
void RegisterBatchConvert();
