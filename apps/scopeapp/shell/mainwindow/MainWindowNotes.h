#pragma once
// What the main window's operations tell the test hooks: a panel was built, an operation ran
// (with two of its values).

#include "apps/scopeapp/shell/mainwindow/MainWindow.h"

inline void NotePanel(const char *name, int a, int b)
{
    if (mainWindowHooks().panelBuilt)
        mainWindowHooks().panelBuilt(name, a, b);
}

inline void NoteOperation(const char *name, int a, int b)
{
    if (mainWindowHooks().operationCalled)
        mainWindowHooks().operationCalled(name, a, b);
}
