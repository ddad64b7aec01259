#include "apps/mixscope/services/system/ProjectFileKind.h"

#include "apps/mixscope/services/project/ProjectFileWindowType.h"

// The kind is the window type the header records.
int GetProjectFileKind(const QString &path)
{
    return ProjectFileWindowType(path);
}
