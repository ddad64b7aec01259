#pragma once
// The kind of a project file, told from its header and type text without reading the window
// section behind them.

#include <QString>

// 1 a logic-analyser file, 2 a protocol-analyser file (the window type recorded in the file, any
// value it holds); 0 when the file cannot be opened or is not a project file.
int GetProjectFileKind(const QString &path);
