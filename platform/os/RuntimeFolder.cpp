/*
 * Tries two folders in turn: the one the environment names is returned at once when it passes the
 * privacy check, otherwise one under the temporary folder is made on request and put through the
 * same check. A refusal writes its reason to a string, and the caller gets the reasons of both.
 */
#include "platform/os/RuntimeFolder.h"

#include "platform/os/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace jxos {

namespace {

bool IsPrivateFolder(const std::string &path, bool followLink, std::string *why)
{
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    // With lstat() a symbolic link is seen as itself, so it stops here even when it leads to a
    // folder.
    if (!S_ISDIR(st.st_mode)) {
        *why = path + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = path + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
        return false;
    }
    // Mode 0755 leaves 055 under this mask and is refused; 0700 leaves 0.
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        *why = path + " is open to other users (mode " + mode + ")";
        return false;
    }
    return true;
}

} // namespace

std::string UserRuntimeFolder(bool create, std::string *why)
{
    std::string runtimeWhy, fallbackWhy;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string folder = runtime;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (IsPrivateFolder(folder, true, &runtimeWhy)) {
            if (why)
                why->clear();
            return folder;
        }
    }
    const std::string folder = TempFolder() + "/jxremote-" + std::to_string(::geteuid());
    bool usable;
    // EEXIST is no failure yet: whatever holds the name must still pass the check below.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fallbackWhy = folder + ": " + std::strerror(errno);
        usable = false;
    } else {
        usable = IsPrivateFolder(folder, false, &fallbackWhy);
    }
    if (why)
        *why = usable ? std::string() : runtimeWhy.empty() ? fallbackWhy : runtimeWhy + "; " + fallbackWhy;
    return usable ? folder : std::string();
}

} // namespace jxos
