#include "platform/os/ModulePath.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>

namespace jxos {

namespace {

std::string folderOf(const std::string &file)
{
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

} // namespace

std::string ModuleFilePathOfAddress(const void *address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return std::string();
    // The program itself may be reported by the name it was started with; make it absolute.
    // A file gone since it was loaded keeps the name it was loaded by.
    std::unique_ptr<char, decltype(&::free)> real(::realpath(info.dli_fname, nullptr), &::free);
    return real ? std::string(real.get()) : std::string(info.dli_fname);
}

std::string ModuleFolderOfAddress(const void *address)
{
    return folderOf(ModuleFilePathOfAddress(address));
}

std::string ProgramFolder()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    return folderOf(std::string(buf, static_cast<size_t>(n)));
}

} // namespace jxos
