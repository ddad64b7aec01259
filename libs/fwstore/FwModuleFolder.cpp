#include "FwModuleFolder.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

std::string fwModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&fwModuleFolder), &info) == 0 || !info.dli_fname) {
        std::fprintf(stderr, "GetModuleHandle returned %d\n", errno);
        return {};
    }
    const std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}
