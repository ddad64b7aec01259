#pragma once

#include <QString>

// The window type a project file holds (1 logic analyser, 2 protocol analyser, or whatever other
// number its header records); 0 when the file cannot be read or is not a project file.
int ProjectFileWindowType(const QString &fileName);
