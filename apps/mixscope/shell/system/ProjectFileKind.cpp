#include "apps/mixscope/shell/system/ProjectFileKind.h"

#include "apps/mixscope/shell/startpage/ProjectFileWindowType.h"

// The kind is the window type the header records.
int GetProjectFileKind(const QString &path)
{
    return ProjectFileWindowType(path);
}
