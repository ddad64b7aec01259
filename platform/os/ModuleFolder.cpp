/*
 * Gives Qt callers the jxos module look-ups, decoding the returned bytes as file names.
 */
#include "platform/os/ModuleFolder.h"

#include "platform/os/ModulePath.h"

#include <QFile>

QString ModuleFilePathOf(const void *address)
{
    return QFile::decodeName(jxos::ModuleFilePathOfAddress(address).c_str());
}

QString ModuleFolderOf(const void *address)
{
    return QFile::decodeName(jxos::ModuleFolderOfAddress(address).c_str());
}

QString ModuleFolder()
{
    return ModuleFolderOf(reinterpret_cast<const void *>(&ModuleFolder));
}
