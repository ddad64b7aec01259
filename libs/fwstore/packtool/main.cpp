// fwpacktool: writes a firmware pack from a manifest.
//   fwpacktool MANIFEST OUTPUT [COPY ...]
// The pack is written beside OUTPUT and renamed into place; each COPY receives the same bytes.

#include "PackManifest.h"
#include "PackWriter.h"

#include "libs/fwstore/FwSettings.h"
#include "platform/files/PlaceFile.h"
#include "platform/os/PositionedIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Written beside the target and put in place only when complete and on the disk, so that a full
// disk or a crash leaves the old pack whole.
bool saveAtomically(const std::string &path, const std::vector<uint8_t> &bytes, std::string &error)
{
    std::string sibling;
    const int fd = jxfiles::createSibling(path, sibling);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = jxos::WriteAllAt(fd, 0, bytes.data(), bytes.size());
    if (!ok)
        error = std::strerror(errno);
    else
        ok = jxfiles::placeFile(fd, sibling, path, jxfiles::Place::Replace, error);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok)
        ::unlink(sibling.c_str());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTPUT [COPY ...]\n", argv[0]);
        return 2;
    }
    PackPlan plan;
    std::string error;
    if (!readPackManifest(argv[1], plan, error)) {
        std::fprintf(stderr, "fwpacktool: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> pack;
    if (!buildPack(plan, fwSettings(), pack, error)) {
        std::fprintf(stderr, "fwpacktool: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        std::string why;
        if (!saveAtomically(argv[i], pack, why)) {
            std::fprintf(stderr, "fwpacktool: cannot write %s: %s\n", argv[i], why.c_str());
            return 1;
        }
    }
    return 0;
}
