#pragma once
// The logic-analyser window's pattern export: the wizard, then the worker writing the chosen
// file while the window shows its progress; installed in the window's conversion registry.

class LaSubWindow;

void RunPatternExport(LaSubWindow &window);
void RegisterPatternExport();
