// Loaded by the module-folder test: answers with the folder this library was loaded from.
#include "platform/os/ModuleFolder.h"

#include <QByteArray>

extern "C" __attribute__((visibility("default"))) const char *ProbeModuleFolder()
{
    static QByteArray folder;
    folder = ModuleFolder().toUtf8();
    return folder.constData();
}
