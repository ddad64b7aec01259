#pragma once
// The kind of window a project file (.MSW) holds, read from its header alone: 1 a logic-analyser
// window, 2 a protocol-analyser window, any other stored value as it is; 0 when the file cannot
// be read or is not a project file. The start page labels its recent entries with it.

#include <QString>

int ProjectFileWindowType(const QString &fileName);
