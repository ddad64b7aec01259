#include "platform/os/ModuleFolder.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString ModuleFilePathOf(const void *address)
{
    Dl_info info {};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    // The program itself may be reported by the name it was started with; make it absolute.
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

QString ModuleFolderOf(const void *address)
{
    const QString file = ModuleFilePathOf(address);
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString ModuleFolder()
{
    return ModuleFolderOf(reinterpret_cast<const void *>(&ModuleFolder));
}
